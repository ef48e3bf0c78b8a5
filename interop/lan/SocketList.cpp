/*
 * Keeps the LAN's settings and sockets as one record, shared by the database's list file and the
 * ".lan" package. save() and readRecord() must go through the fields in the same order, while the
 * version tells which lines an older file lacks. An import fills a separate manager and hands its
 * contents over only after the whole record was read, so a broken package changes nothing here.
 * The list owns its sockets, and removing one with MDELETE deletes it.
 */
#include "interop/lan/SocketList.h"

#include <memory>
#include <utility>

#include "core/FileLimits.h"
#include "core/FormatVersion.h"
#include "core/GuiLog.h"
#include "core/TokenFile.h"
#include "database/SqlExchange.h"
#include "hla/som/RecordRead.h"
#include "interop/lan/LanFile.h"
#include "interop/lan/SocketRep.h"

namespace {

const NetManager::Kind kLan = {86, "LAN", "SocketList", {"sockets.db", 54, "Sockets are read-only!"},
                               100, 190, 190, "Send", "Receive"};

// The source id that old files stored for none.
constexpr int kOldNoSource = 1125;

}  // namespace

void SocketDef::copyValues(const SocketDef& other)
{
    // The declarations are left out, so takeContents() moves them itself.
    connectMode = other.connectMode;
    pragmaPack = other.pragmaPack;
    sourceId = other.sourceId;
    filterOut = other.filterOut;
}

SocketList::SocketList() : NetManager(kLan) {}

void SocketList::clear()
{
    clearToNew<SocketDef>(*this);
}

void SocketList::save(FILE* file)
{
    BaseList::save(file);
    saveNumbers(file, disabled);
    saveNumbers(file, sourceId, filterOut);
    declarations.save(file);
    saveNumbers(file, connectMode, pragmaPack);
    saveNumbers(file, items.nbElem());
    for (BaseObj* socket : items)
        socket->save(file);
}

int SocketList::load(FILE* file, int version)
{
    if (readRecord(file, version))
        return 1;
    // A half-read list keeps none of its sockets.
    items.clean(MDELETE);
    // Settings read before the failure stay as read, which is why importFile() loads into a
    // manager of its own.
    return 0;
}

int SocketList::readRecord(FILE* file, int version)
{
    // Files older than kVersionLanSourceId have no such line, so the values must not survive from
    // before.
    sourceId = 0;
    filterOut = 0;
    if (!BaseList::load(file, version))
        return readFailure(file, "the LAN's lock word");
    if (version >= kVersionLanDisabled && !loadLine(file, "the LAN's disabled switch", disabled))
        return 0;
    if (version >= kVersionLanSourceId) {
        if (!loadLine(file, "the LAN's source id and filter", sourceId, filterOut))
            return 0;
        // In these files 1125 meant no source id, and the filter falls with it. From
        // kVersionLanSourceKept on, 1125 is an ordinary id.
        if (sourceId == kOldNoSource && version < kVersionLanSourceKept)
            sourceId = filterOut = 0;
    }
    if (!declarations.load(file, version))
        return readFailure(file, "the LAN's declarations");
    // Newer files hold both values on one line, the ones before only the connect mode, and still
    // older ones neither, which leaves both members untouched.
    if (version >= kVersionLanPragmaPack) {
        if (!loadLine(file, "the LAN's connect mode and packing", connectMode, pragmaPack))
            return 0;
    } else if (version >= kVersionLanConnectMode && !loadLine(file, "the LAN's connect mode", connectMode)) {
        return 0;
    }
    int32_t count = 0;
    if (!loadCount(file, "sockets", count))
        return 0;
    for (int i = 0; i < count; ++i) {
        // The pointer owns the socket until it is read whole, so an early return frees a half-read
        // one.
        auto socket = std::make_unique<SocketRep>(0, 0, "");
        if (!socket->load(file, version)) {
            guiLogPrintf("%s: socket %d of the LAN cannot be read\n", streamPlace(file).c_str(), i + 1);
            return 0;
        }
        items.add(socket.release());
    }
    return 1;
}

bool SocketList::saveList(FILE* db, const char* folder)
{
    return saveListFile(db, folder, kind.listFile, this, [this](FILE* file) { save(file); });
}

void SocketList::layout()
{
    NetManager::layout();
    for (BaseObj* socket : items)
        static_cast<SocketRep*>(socket)->updateShape();
}

void SocketList::removeByMode(int mode)
{
    // Runs backwards because a removal moves the later sockets down: after removing index 2, the
    // former 3 sits at 2 and has already been checked.
    for (int i = items.nbElem() - 1; i >= 0; --i)
        if (static_cast<SocketRep*>(items[i])->mode == mode)
            items.removeAt(i, MDELETE);
}

void SocketList::revertAll()
{
    for (BaseObj* socket : items)
        static_cast<SocketRep*>(socket)->resetPlacement();
}

bool SocketList::exportFile(const char* path)
{
    return writeExchangeFile(exchangePath(path, "lan"), type, [this](FILE* file) { save(file); }) == 1;
}

bool SocketList::importFile(const char* path)
{
    int version = 0;
    FILE* in = openLanFile(exchangePath(path, "lan"), type, &version);
    if (!in)
        return false;
    SocketList package;
    const bool read = package.load(in, version) == 1;
    std::fclose(in);
    if (!read)
        return false;
    takeContents(package);
    // The outlines and sides are settled only now, when the sockets belong to this manager.
    for (BaseObj* socket : items)
        static_cast<SocketRep*>(socket)->afterLoad();
    items.sortByName();
    newIds();
    return true;
}

void SocketList::takeContents(SocketList& other)
{
    items.clean(MDELETE);
    for (BaseObj* socket : other.items)
        items.add(socket);
    // Until here both lists hold the same sockets; other has to let go of them before it is
    // destroyed.
    other.items.clear();
    disabled = other.disabled;
    copyValues(other);
    // The old text goes to other and disappears with it.
    std::swap(declarations.text, other.declarations.text);
}

const char* SocketList::defaultDeclarations()
{
    return "// Add here all your message data classes\n// using the following format for each message definition:\n\n"
           "class MyMsg : public MsgData {\n  public: \n     MyMsg() { size = sizeof(*this); type = 123; }\n"
           "     // where 123 is the class type integer of your choice.\n\n  public: \n"
           "     // add here your specific data...\n};\n\n";
}

std::string SocketList::titleText() const
{
    return std::string("LAN ") + SocketRep::localAddress();
}
