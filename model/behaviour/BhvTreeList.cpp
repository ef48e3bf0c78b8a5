#include "model/behaviour/BhvTreeList.h"

#include <string>

#include "core/FileLimits.h"
#include "core/FormatVersion.h"
#include "core/GuiLog.h"
#include "core/TokenFile.h"
#include "database/CycleRate.h"
#include "database/FolderPath.h"
#include "database/NoPointObj.h"

namespace {

// The object part of a tree node, read to be dropped.
class TreeNodeRecord final : public NoPointObj {
public:
    TreeNodeRecord() : NoPointObj(0, "") {}

    void translate(int, int) override {}
    void moveTo(CanvasPoint) override {}
    int selectInRect(int, int, int, int) override { return 0; }
    Base* pointedBy(int, int, int) override { return nullptr; }
    BaseObj* clone() override { return nullptr; }
    void draw(Canvas*, int) override {}
    void anchorPoint(int, CanvasPoint*) override {}
    void generate(FILE*, int) override {}
};

int skipNode(FILE* file, int version, int depth)
{
    if (depth > kMaxRecordDepth)
        return readFailure(file, "a behaviour-tree node nested less deeply");
    TreeNodeRecord node;
    if (!node.load(file, version))
        return 0;
    CycleRate rate;
    if (version >= kVersionTreeNodeRate && !rate.load(file, version))
        return readFailure(file, "the rate of a behaviour-tree node");
    int16_t disabled = 0;
    int32_t kind = 0;
    int32_t value = 0;
    int16_t context = 0;
    int16_t minimized = 0;
    int16_t x = 0;
    int16_t y = 0;
    int16_t width = 0;
    int16_t height = 0;
    int16_t order = 0;
    if (loadNumbers(file, disabled, kind, value, context, minimized) != 5
        || loadNumbers(file, x, y, width, height) != 4 || loadNumbers(file, order, disabled) != 2)
        return readFailure(file, "the fields of a behaviour-tree node");
    int32_t children = 0;
    if (!loadCount(file, "behaviour-tree children", children))
        return 0;
    for (int i = 0; i < children; ++i)
        if (!skipNode(file, version, depth + 1))
            return 0;
    return 1;
}

// A tree's own file: "%d\t%d\n" whose second value is the version of the record that follows.
void skipTreeFile(const std::string& path)
{
    FILE* in = path.empty() ? nullptr : std::fopen(path.c_str(), "r");
    if (!in)
        return;
    int32_t unused = 0;
    int32_t fileVersion = 0;
    if (loadNumbers(in, unused, fileVersion) != 2 || !skipTreeRecord(in, fileVersion))
        guiLogPrintf("Cannot read the behaviour tree file <%s>; it is dropped\n", path.c_str());
    std::fclose(in);
}

} // namespace

int skipTreeRecord(FILE* file, int version)
{
    return skipNode(file, version, 0);
}

int BhvTreeList::load(FILE* file, int version, const char* folder)
{
    int32_t count = 0;
    if (!loadCount(file, "behaviour trees", count))
        return 0;
    for (int i = 0; i < count; ++i) {
        if (!folder || !*folder) {
            if (!skipTreeRecord(file, version))
                return 0;
            continue;
        }
        const char* token = loadString(file);
        if (!token || !*token)
            return readFailure(file, "the name of a behaviour tree");
        skipTreeFile(pathInside(folder, (std::string(token) + ".bvt").c_str()));
    }
    return 1;
}
