// The data library of the example feature plug-in TestPoints ("Points", manager id 1, kind 1):
// every slot a plug-in implements records its call. A point lies at (attrA, attrB). The
// manager's file "<folder>/<database>/<scenario>.pts" holds the count and the feature records.
// BRX_POINTS_SEED, a list of names, gives each scenario's new manager those points.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

#include "GuiEntries.h"
#include "PluginRecord.h"
#include "plugins/sdk/FeatureMgr.h"
#include "plugins/sdk/brx_addon.h"

namespace {

// Goes into each new manager and each new point as its kindCode.
constexpr int kPointKind = 1;
// The first number of a saved file. load() hands the number it finds there to each point's load,
// so a file written under another number is read by that one, not by this constant.
constexpr int kRecordVersion = 490;

// The Latin-1 text as KML text: UTF-8, the markup characters escaped.
std::string kmlText(const char* text)
{
    std::string out;
    for (const char* at = text; *at; ++at) {
        // Through unsigned char a byte from 0x80 up stays positive. As a signed char it would be
        // negative, pass the test c < 0x80 and be copied unencoded.
        const auto c = static_cast<unsigned char>(*at);
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default:
            if (c < 0x80) {
                out += static_cast<char>(c);
            } else {
                // A Latin-1 byte is its own code point and needs two bytes in UTF-8: 0xE9 gives
                // 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
                out += static_cast<char>(0xC0 | (c >> 6));
                out += static_cast<char>(0x80 | (c & 0x3F));
            }
        }
    }
    return out;
}

// Most overrides put the point's name first in their record line, which tells the calls of several
// points apart.
class Point final : public Feature {
public:
    Point() { kindCode = kPointKind; }
    ~Point() override { recordLine("~Point %s", name); }
    void draw(Draw* drawing) override { recordLine("%s draw %p", name, static_cast<void*>(drawing)); }
    const char* generateText(int code) override
    {
        recordLine("%s generateText %d", name, code);
        // Only code 100 has a text; any other code is recorded and answered with null.
        if (code != 100)
            return nullptr;
        // KML puts the longitude first, so attrA serves as the longitude and attrB as the
        // latitude.
        text_ = "<Placemark><name>" + kmlText(name) + "</name><Point><coordinates>" + std::to_string(attrA) + "," +
                std::to_string(attrB) + "</coordinates></Point></Placemark>\n";
        return text_.c_str();
    }
    void reserved11() override { recordLine("%s reserved11", name); }
    // The two numbers are only recorded. The copy takes over what copyTo carries and is not added
    // to a manager here.
    Feature* clone(int a, int b) override
    {
        recordLine("%s clone %d %d", name, a, b);
        auto* copy = new Point;
        copyTo(copy);
        return copy;
    }
    int canClone() override
    {
        recordLine("%s canClone", name);
        return 1;
    }
    Root* lookup3(std::intptr_t a, std::intptr_t b, std::intptr_t c) override
    {
        recordLine("%s lookup3 %ld %ld %ld", name, static_cast<long>(a), static_cast<long>(b), static_cast<long>(c));
        // Both coordinates must match exactly, with no tolerance around the point; the third value
        // is recorded but not compared.
        return a == attrA && b == attrB ? this : nullptr;
    }
    int dispatchInput(void* input) override
    {
        // The input is read through its leading int. A null input counts as type 0, which can't
        // match the 2 tested below.
        const int type = input ? *static_cast<int*>(input) : 0;
        recordLine("%s dispatchInput %d", name, type);
        return selected && type == 2 ? id : 0;
    }
    int mouseMove(std::intptr_t a, std::intptr_t b) override
    {
        recordLine("%s mouseMove %ld %ld", name, static_cast<long>(a), static_cast<long>(b));
        return 0;
    }
    int mouseUp(std::intptr_t a, std::intptr_t b) override
    {
        recordLine("%s mouseUp %ld %ld", name, static_cast<long>(a), static_cast<long>(b));
        return selected ? 1 : 0;
    }
    int edit(Root* object) override
    {
        recordLine("%s edit %s", name, object ? object->name : "(nil)");
        return object == this;
    }
    void reserved45() override { recordLine("%s reserved45", name); }
    void runtimeUpdate(const EvtItem*) override { recordLine("%s runtimeUpdate", name); }

private:
    // Holds the text whose characters generateText returns, so that pointer lasts until the next
    // call with code 100 on this point or until the point is deleted.
    std::string text_;
};

class PointsMgr final : public FeatureMgr {
public:
    PointsMgr()
    {
        kindCode = kPointKind;
        id = 1;
        std::snprintf(name, sizeof name, "Points");
    }
    ~PointsMgr() { recordLine("~PointsMgr"); }
    // A point of the name, added; a name with a blank is refused.
    const char* newFeature(const char* pointName, int flag) override
    {
        recordLine("newFeature %s %d", pointName, flag);
        // Tested before a point is made, so a refusal leaves nothing to undo. The answer is the
        // reason as text, or null on success.
        if (std::strchr(pointName, ' '))
            return "A point name has no blank";
        auto* point = new Point;
        point->copyName(pointName, 1);
        addFeature(point);
        return nullptr;
    }
    void copyTo(FeatureMgr* other) override
    {
        recordLine("copyTo %s %d", other->name, features.nbElem());
        for (Feature* feature : features) {
            // The other manager gets points of its own, so the two lists share no feature. It is
            // not emptied first.
            auto* copy = new Point;
            feature->copyTo(copy);
            other->addFeature(copy);
        }
    }
    int save(const char* scenarioName, const char* folder, const char* databaseName) override
    {
        recordLine("save %s %s %s", scenarioName, folder, databaseName);
        // A first point named "Unsaveable" makes the save fail on demand, before the file is
        // opened, so a file from an earlier save keeps its content.
        if (features.nbElem() > 0 && std::strcmp(features[0]->name, "Unsaveable") == 0)
            return 0;
        FILE* file = std::fopen(path(scenarioName, folder, databaseName).c_str(), "w");
        if (!file)
            return 0;
        std::fprintf(file, "%d\n%d\n", kRecordVersion, features.nbElem());
        for (Feature* feature : features)
            feature->save(file);
        // Closing writes out what is still buffered, so a write error can first show here; the
        // save counts as done only if closing succeeds.
        return std::fclose(file) == 0;
    }
    int load(const char* scenarioName, const char* folder, const char* databaseName) override
    {
        recordLine("load %s %s %s", scenarioName, folder, databaseName);
        FILE* file = std::fopen(path(scenarioName, folder, databaseName).c_str(), "r");
        // A missing file counts as success: the manager simply gets no points from it.
        if (!file)
            return 1;
        int version = 0;
        int count = 0;
        // Both the answer and the loop's guard: a bad header skips the loop, and a count of 0
        // leaves 1.
        int read = std::fscanf(file, "%d %d", &version, &count) == 2;
        for (int i = 0; read && i < count; ++i) {
            auto* point = new Point;
            point->setManager(this);
            read = point->load(file, version, version);
            if (read)
                addFeature(point);
            else
                delete point;
        }
        std::fclose(file);
        return read;
    }
    void saveRuntime(const char* folder, const char* file) override
    {
        recordLine("saveRuntime %s", file);
        // Opened for appending, so what is already in the file is kept.
        FILE* out = std::fopen((std::string(folder) + "/" + file + ".rt").c_str(), "ab");
        if (!out)
            return;
        std::fprintf(out, "points %d\n", features.nbElem());
        std::fclose(out);
    }
    void clearFeatures() override
    {
        recordLine("clearFeatures");
        features.clean(MDELETE);
    }
    const char* className() override
    {
        recordLine("className");
        return "PointsMgr";
    }

private:
    // Folder "/data", database "Air" and scenario "S1" give "/data/Air/S1.pts". save() and load()
    // both build the name here and so agree on it.
    static std::string path(const char* scenarioName, const char* folder, const char* databaseName)
    {
        return std::string(folder) + "/" + databaseName + "/" + scenarioName + ".pts";
    }
};


} // namespace

BRX_PLUGIN_DECLARE()

BRX_PLUGIN_EXPORT void* dataFactory(const char* name, void* context1, void* context2)
{
    auto* manager = new PointsMgr;
    const char* seed = std::getenv("BRX_POINTS_SEED");
    // A manager named "tmp" gets no seed points, nor does any when the variable is unset. The
    // stream splits at white space, so no seeded name can hold the blank that newFeature refuses.
    std::istringstream names(seed && std::strcmp(name, "tmp") != 0 ? seed : "");
    int at = 0;
    for (std::string point; names >> point; at += 10) {
        manager->newFeature(point.c_str(), 1);
        // The point just added is taken as the last in the list. The seed "A B C" sets attrA to 0,
        // 10 and 20.
        manager->features[manager->features.nbElem() - 1]->attrA = at;
    }
    recordLine("dataFactory %s %p %p -> %p", name, context1, context2, static_cast<void*>(manager));
    // A void pointer carries no type, so the manager leaves as a FeatureMgr pointer and dataClean
    // must cast back through that same type before it deletes.
    return static_cast<FeatureMgr*>(manager);
}

BRX_PLUGIN_EXPORT void dataClean(void* manager)
{
    recordLine("dataClean %p", manager);
    delete static_cast<PointsMgr*>(static_cast<FeatureMgr*>(manager));
}

