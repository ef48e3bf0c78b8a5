#include "database/FolderMgr.h"

#include <cstdlib>
#include <cstring>

#include "core/Str.h"
#include "database/SharedBitmap.h"

namespace {

constexpr int kTestOnly = 1118;
constexpr int kBlue = 0xFF0000;
constexpr int kBlack = 0x000000;

// The folder picture, shared by every icon and kept for the whole run.
const SharedBitmap& folderPicture()
{
    return resourceBitmap("folder.bmp");
}

// Two levels are the same when both are the top level or their paths are equal.
bool sameLevel(const char* a, const char* b)
{
    if (!a || !b)
        return !a && !b;
    return std::strcmp(a, b) == 0;
}

} // namespace

// A folder keeps its name as given: "???" names a new one.
VFolder::VFolder(const char* name) : Base(kType, nullptr)
{
    copyName(name, 0);
}

VFolder::VFolder(const VFolder& other) : Base(kType, other.name)
{
    const_cast<VFolder&>(other).copyTo(this);
}

VFolder::~VFolder()
{
    std::free(parentPath);
}

void VFolder::clear()
{
    Base::clear();
    std::free(parentPath);
    parentPath = nullptr;
}

void VFolder::copyTo(Root* other)
{
    Base::copyTo(other);
    auto* folder = dynamic_cast<VFolder*>(other);
    if (!folder || folder == this)
        return;
    std::free(folder->parentPath);
    folder->parentPath = strAlloc(parentPath);
    folder->x = x;
    folder->y = y;
    folder->iconSelected = iconSelected;
}

void VFolder::translate(int dx, int dy)
{
    if (!iconSelected)
        return;
    x += dx;
    y += dy;
}

void VFolder::moveTo(CanvasPoint point)
{
    if (!iconSelected)
        return;
    x = point.x;
    y = point.y;
}

int VFolder::selectInRect(int x1, int y1, int x2, int y2)
{
    if (x1 < x && y1 < y && x + kWidth < x2 && y + kRectHeight < y2)
        iconSelected = 1;
    return iconSelected;
}

Base* VFolder::pointedBy(int px, int py, int)
{
    if (x < px && px < x + kWidth && y < py && py < y + kPointHeight)
        return this;
    return nullptr;
}

VFolder* VFolder::clone()
{
    return new VFolder(*this);
}

void VFolder::draw(Canvas* canvas, int)
{
    const SharedBitmap& picture = folderPicture();
    if (picture.loaded)
        canvas->drawBitmap(x, y, picture.path.c_str());
    int colour = iconSelected ? kBlue : kBlack;
    canvas->setPenColor(colour);
    canvas->setFontColor(colour);
    canvas->textOut(x + 5, y + 35, name);
}

void VFolder::anchorPoint(int, CanvasPoint*) {}

const char* VFolder::conditionText()
{
    return nullptr;
}

FolderMgr::FolderMgr(const char* name) : name(strAlloc(name)), folders("FolderMgr::folders")
{
    folderPicture();
}

FolderMgr::~FolderMgr()
{
    std::free(name);
    std::free(currentPath);
}

VFolder* FolderMgr::find(const char* folderName) const
{
    for (VFolder* folder : folders)
        if (isShown(folder) && std::strcmp(folder->name, folderName) == 0)
            return folder;
    return nullptr;
}

void FolderMgr::add(const char* folderName, int x, int y)
{
    if (find(folderName))
        return;
    auto* folder = new VFolder(folderName);
    folder->parentPath = strAlloc(currentPath);
    folder->x = x;
    folder->y = y;
    folders.addElem(folder, MULTIPLE);
}

int FolderMgr::isShown(const VFolder* folder) const
{
    return sameLevel(currentPath, folder->parentPath);
}

void FolderMgr::draw(Canvas* canvas, int mode)
{
    for (VFolder* folder : folders)
        if (isShown(folder))
            folder->draw(canvas, mode);
}

void FolderMgr::translate(int dx, int dy)
{
    for (VFolder* folder : folders)
        if (isShown(folder))
            folder->translate(dx, dy);
}

int FolderMgr::selectInRect(int x1, int y1, int x2, int y2)
{
    for (VFolder* folder : folders)
        if (isShown(folder))
            folder->selectInRect(x1, y1, x2, y2);
    return 0;
}

VFolder* FolderMgr::pointedBy(int x, int y, int mode)
{
    for (VFolder* folder : folders)
        if (isShown(folder) && folder->pointedBy(x, y, mode))
            return folder;
    if (mode != kTestOnly)
        unselectAll();
    return nullptr;
}

void FolderMgr::unselectAll()
{
    for (VFolder* folder : folders)
        folder->iconSelected = 0;
}

void FolderMgr::clear()
{
    std::free(currentPath);
    currentPath = nullptr;
    for (VFolder* folder : folders)
        folder->clear();
    folders.clean(-1);
}
