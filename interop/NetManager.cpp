#include "interop/NetManager.h"

#include <cstdlib>
#include <cstring>

#include "core/Canvas.h"
#include "core/Format.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "database/BaseObj.h"
#include "database/DiagramGeometry.h"
#include "database/EmptySection.h"
#include "launch/DiagramOffset.h"
#include "workspace/WorkspaceState.h"

namespace {

constexpr int kBlack = 0x000000;
constexpr int kWhite = 0xFFFFFF;
constexpr int kRed = 0x0000FF;

}  // namespace

NetManager::NetManager(const Kind& kind)
    : Root(kind.type, FixedName{kind.rootName}), kind(kind), disabled(kind.disabledAtStart), items(kind.itemLabel)
{
}

NetManager::~NetManager()
{
    items.clean(MDELETE);
}

void NetManager::clear()
{
    Root::clear();
    disabled = kind.disabledAtStart;
    items.clean(MDELETE);
    // The file of the database cleared is no longer this list's: a lock would reach it.
    std::free(path);
    path = nullptr;
    locked = 0;
    fileTime = 0;
}

void NetManager::save(FILE* file)
{
    BaseList::save(file);
    EmptySection(kind.itemLabel).save(file);
}

int NetManager::load(FILE* file, int version)
{
    return BaseList::load(file, version) && EmptySection(kind.itemLabel).load(file);
}

int NetManager::findText(const char* search, const char* replacement, int replace, int byName, KArray<Root>* result)
{
    int inCode = 0;
    for (CodeItem* text : ownTexts())
        inCode += text->replace(search, replacement, replace);
    if (inCode && result)
        result->addElem(this, UNIQ);
    return inCode + BaseList::findText(search, replacement, replace, byName, result);
}

int NetManager::rename(const char* text, int)
{
    setName(text);
    return 1;
}

BaseObj* NetManager::find(const char* text, const char*)
{
    for (BaseObj* item : items)
        if (std::strcmp(item->name, text) == 0)
            return item;
    return nullptr;
}

bool NetManager::saveList(FILE* db, const char* folder)
{
    return saveListFile(db, folder, kind.listFile, this, [this](FILE* file) { save(file); });
}

int NetManager::loadList(FILE* db, int version, const char* folder)
{
    return loadListFile(db, version, folder, this, [this](FILE* file, int fileVersion) { return load(file, fileVersion); });
}

BaseObj* NetManager::add(BaseObj* item)
{
    if (item->id == -1)
        item->newId();
    if (!item->name[0]) {
        // The bare prefix counts as the first of its numbers: "Skt", then "Skt2".
        std::string proposal = newName(strAdd(item->defaultPrefix(), "1"), nullptr);
        if (find(proposal.c_str(), nullptr)) {
            char numbered[Root::kNameSize];
            idName(numbered, item->defaultPrefix(), item->id);
            if (!item->rename(numbered, 1))
                idName(numbered, item->name, item->id);
            proposal = numbered;
        }
        item->rename(proposal.c_str(), 0);
    }
    items.add(item);
    items.sortByName();
    return item;
}

void NetManager::layout()
{
    layoutAxisBand(title);
}

void NetManager::drawPanel(Canvas* canvas, float zoom)
{
    if (titleColor_ < 0)
        titleColor_ = makeColor(kind.red, kind.green, kind.blue);
    if (disabled)
        drawBanner(canvas, 10, 46, " Disabled! ", kWhite, kRed);
    const int dy = getDiagOffsetY();
    if (items.nbElem() == 0)
        drawBanner(canvas, 100, 100, "Empty", kBlack, diagramBackground);
    else
        items.draw(canvas, static_cast<int>(zoom));
    canvas->setBrushColor(titleColor_);
    canvas->setPenColor(kBlack);
    canvas->setPenWidth(1);
    canvas->rectangle(title[0], title[1] + dy, title[2], title[3] + dy);
    canvas->setFontColor(kWhite);
    canvas->setFontStyle(FontPlain);
    canvas->textOut(title[0] + 10, title[1] + dy + 1, titleText().c_str());
    drawSideLabels(canvas, kind.sendLabel, kind.receiveLabel);
}
