/*
 * Keeps the database's knowledge in one list, names it, reads and writes it, and shows it as a
 * pane of icons. save and load have to agree on the folder: with one, the main file holds just the
 * names and each record lies in its own file; with null or "", the records follow inline. load
 * keeps the order of the file, so relink has to run after it to restore name order. The pane's hit
 * test, rectangle selection and moves all reach an icon's position through placeOf.
 */
#include "model/behaviour/KnowList.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <sys/stat.h>

#include "core/Canvas.h"
#include "core/FileLimits.h"
#include "core/FormatVersion.h"
#include "core/GuiLog.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "database/Database.h"
#include "database/DiagramGeometry.h"
#include "database/FolderPath.h"
#include "database/ObjectRecord.h"
#include "database/IconView.h"
#include "database/OwnFile.h"
#include "database/SharedBitmap.h"
#include "database/SqlExchange.h"
#include "database/TypeIds.h"
#include "launch/DiagramOffset.h"
#include "workspace/WorkspaceState.h"

namespace {

constexpr int kBlack = 0x000000;

// The picture of a knowledge; both pictures have one size, which the icon of no knowledge gives.
const SharedBitmap& iconOf(const KnowRep* knowledge)
{
    return resourceBitmap(knowledge && knowledge->disabled ? "knowledge_off.bmp" : "knowledge_on.bmp");
}

// Gives references, so that a move can write the new position through them. The cast relies on add
// and load putting nothing but KnowRep into the list.
std::pair<int&, int&> placeOf(BaseObj* member)
{
    auto* knowledge = static_cast<KnowRep*>(member);
    return {knowledge->iconX, knowledge->iconY};
}

} // namespace

KnowList::~KnowList()
{
    clear();
}

BaseObj* KnowList::find(const char* text, const char*)
{
    return members.find(KnowRep::kType, text);
}

KnowRep* KnowList::newKnow(const char* text)
{
    // Starting at 50 sets a floor: a lone icon at y 20 still puts the new one at 150, while one at
    // y 300 puts it at 400.
    int lowest = 50;
    for (BaseObj* member : members)
        lowest = std::max(lowest, static_cast<KnowRep*>(member)->iconY);
    auto* knowledge = new KnowRep(text);
    knowledge->iconY = lowest + 100;
    return add(knowledge);
}

KnowRep* KnowList::add(KnowRep* knowledge)
{
    if (!knowledge)
        return nullptr;
    // The id comes before the name, since newName may build the name from it.
    if (knowledge->id == -1)
        knowledge->newId();
    knowledge->rename(newName(knowledge), 0);
    members.add(knowledge);
    members.sortByName();
    return knowledge;
}

const char* KnowList::newName(KnowRep* knowledge)
{
    // A knowledge already in the list does not block its own name.
    auto taken = [&](const char* text) {
        BaseObj* found = find(text, nullptr);
        return found && found != knowledge;
    };
    if (knowledge->name[0] && !taken(knowledge->name))
        return strGetCopy(knowledge->name);
    // The proposal is tested again with taken before use; when it fails, a knowledge with id 7
    // tries "Know_7", and idName joins name and id if that is taken too.
    const char* proposal = BaseList::newName(knowledge->name, nullptr);
    if (proposal && *proposal && !taken(proposal))
        return proposal;
    char* numbered = strGetNew(Root::kNameSize);
    std::snprintf(numbered, Root::kNameSize, "Know_%d", knowledge->id);
    if (taken(numbered))
        idName(numbered, knowledge->name, knowledge->id);
    return numbered;
}

KnowRep* KnowList::byId(int knowledgeId)
{
    for (BaseObj* member : members)
        if (member->id == knowledgeId)
            return static_cast<KnowRep*>(member);
    return nullptr;
}

int KnowList::rename(const char* oldName, const char* newText)
{
    return renameMember(oldName, newText);
}

void KnowList::delKnow(BaseObj* knowledge, int mode)
{
    if (!knowledge)
        return;
    // Told first, while the object is still alive: takeOut deletes it under MDELETE.
    database().forget(knowledge);
    members.takeOut(knowledge, mode);
}

void KnowList::clear()
{
    while (members.nbElem() > 0)
        members.removeAt(members.nbElem() - 1, MDELETE);
}

void KnowList::save(FILE* file, const char* folder)
{
    saveNumbers(file, members.nbElem());
    for (BaseObj* member : members) {
        auto* knowledge = static_cast<KnowRep*>(member);
        if (folder && *folder)
            saveOwnFile(file, knowledge, folder);
        else
            knowledge->save(file);
    }
}

void KnowList::saveOwnFile(FILE* file, KnowRep* knowledge, const char* folder)
{
    const std::string fileName = std::string(knowledge->name) + ".knw";
    // The name goes into the main file before anything can fail, so the count written by save
    // matches the entries even when the knowledge's own file is not written.
    saveString(file, knowledge->name);
    const std::string target = pathInside(folder, fileName.c_str());
    bool written = false;
    // A file that was there but could not be opened at load is left alone; writing would replace
    // its content with the empty knowledge that stands in for it.
    if (!target.empty() && !knowledge->unreadable) {
        OwnFile out(target);
        written = out.write(KnowRep::kType, [knowledge](FILE* own) { knowledge->save(own); });
        std::free(knowledge->filePath);
        knowledge->filePath = strAlloc(target.c_str());
        knowledge->locked = out.locked();
        knowledge->fileTime = out.time();
        knowledge->lockFile();
    }
    // The same message covers each way of not writing: no usable path, an unreadable file, or a
    // failed write.
    if (!written)
        database().addInfo(strAdd3("\nKnowledge <", knowledge->name, "> is read-only!"));
}

int KnowList::load(FILE* file, int version, const char* folder)
{
    clear();
    int32_t count = 0;
    if (!loadCount(file, "knowledge", count))
        return 0;
    for (int i = 0; i < count; ++i) {
        auto knowledge = std::make_unique<KnowRep>("");
        // A fallback place, 200 for the third knowledge; it stays when the record is too old to
        // hold a position or its own file cannot be opened.
        knowledge->iconY = 100 + 50 * i;
        const int read = folder && *folder ? loadOwnFile(file, knowledge.get(), folder)
                                           : knowledge->load(file, version);
        // The knowledge read before this one stays in the list; the broken one is deleted by its
        // unique_ptr.
        if (!read)
            return 0;
        members.add(knowledge.release());
    }
    return 1;
}

int KnowList::loadOwnFile(FILE* file, KnowRep* knowledge, const char* folder)
{
    char* token = strGetCopy(loadString(file));
    if (!ownFileName(file, token, "knowledge"))
        return 0;
    const std::string fileName = std::string(token) + ".knw";
    const std::string source = pathInside(folder, fileName.c_str());
    unsigned found = 0;
    FILE* in = source.empty() ? nullptr : knowledge->openFile("r", folder, "knw", token, &found);
    if (!in) {
        // The knowledge keeps its token's name, so that a save writes the same name back.
        knowledge->setName(token);
        knowledge->nameInterface();
        // found is the mode of what lies at the path. A missing file leaves it 0, so the next save
        // may create the file; an existing one that is not a directory blocks that save.
        knowledge->unreadable = found && !S_ISDIR(found);
        guiLogPrintf("Cannot open the knowledge file <%s>\n", source.empty() ? token : source.c_str());
        // A file that cannot be opened does not stop the load: the rest of the list is still read.
        return 1;
    }
    int fileVersion = 0;
    // Header, record and end of file must all be right, so data left after the record fails as
    // well. Unlike a file that cannot be opened, this gives 0 and ends the whole load.
    const int read = readFileHeader(in, source.c_str(), KnowRep::kType, &fileVersion)
                     && knowledge->load(in, fileVersion) && readToEnd(in);
    std::fclose(in);
    if (!read)
        guiLogPrintf("Cannot load the knowledge file <%s>\n", source.c_str());
    return read;
}

void KnowList::relink()
{
    for (BaseObj* member : members)
        member->resetModified();
    members.sortByName();
}

void KnowList::draw(Canvas* canvas)
{
    const int dx = getDiagOffsetX();
    const int dy = getDiagOffsetY();
    if (members.nbElem() == 0) {
        drawBanner(canvas, 100 + dx, 100 + dy, "Empty", kBlack, diagramBackground);
        return;
    }
    canvas->setBrushColor(diagramBackground);
    for (BaseObj* member : members) {
        auto* k = static_cast<KnowRep*>(member);
        drawIconMember(canvas, k->iconX + dx, k->iconY + dy, iconOf(k), IconLook{8, 4}, k->selected >= 1, kBlack,
                       k->disabled, k->name);
    }
}

Base* KnowList::pointedBy(int x, int y, int mode)
{
    // Any icon will do for the size, as both pictures share it.
    const SharedBitmap& icon = iconOf(nullptr);
    if (BaseObj* k = iconAt(members, x, y, icon.width, icon.height, placeOf))
        return k;
    // A click on empty ground drops the selection, except in mode 1118.
    if (mode != 1118)
        members.unselectAll();
    return nullptr;
}

int KnowList::selectInRect(int x1, int y1, int x2, int y2)
{
    const SharedBitmap& icon = iconOf(nullptr);
    return selectIconsInRect(members, x1, y1, x2, y2, icon.width, icon.height, placeOf);
}

int KnowList::moveSelected(int dx, int dy)
{
    return moveSelectedIcons(members, dx, dy, placeOf);
}
