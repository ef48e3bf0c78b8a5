/*
 * Holds the CIGI link's settings and its packets, and moves them between memory, the database and
 * exchange files. save and load walk the same sequence, so a change to one needs the same change
 * in the other. Packets belong to items, and each path that puts one there first sets its list
 * pointer, which the packet needs to look up link targets and other packets. An import is read
 * into a second manager, and its contents are moved over when the whole record has been read.
 */
#include "interop/cigi/CigiList.h"

#include <string>
#include <utility>

#include "core/FormatVersion.h"
#include "core/TokenFile.h"
#include "database/ObjectRecord.h"
#include "database/SqlExchange.h"
#include "interop/cigi/CigiPkt.h"
#include "model/behaviour/ArrowRep.h"
#include "model/behaviour/PointRep.h"

namespace {

const NetManager::Kind kCigi = {101, "CIGI", "CigiList", {"cigi.db", 101, "CIGI is read-only!"},
                                190, 100, 190, "Send", "Receive"};

CigiPkt* asPacket(BaseObj* item)
{
    return dynamic_cast<CigiPkt*>(item);
}

}  // namespace

CigiList::CigiList() : NetManager(kCigi) {}

CigiList::~CigiList()
{
    clear();
}

void CigiList::clear()
{
    // A new database starts from a new manager's settings, not the previous database's.
    clearToNew(settings);
}

void CigiList::save(FILE* file)
{
    BaseList::save(file);
    settings.save(file);
    saveNumbers(file, disabled);
    saveNumbers(file, items.nbElem());
    for (BaseObj* packet : items)
        packet->save(file);
}

int CigiList::load(FILE* file, int version)
{
    int32_t count = 0;
    if (!BaseList::load(file, version) || !settings.load(file, version))
        return 0;
    if (loadNumbers(file, disabled) != 1 || loadNumbers(file, count) != 1 || !countFits(file, count))
        return recordBroken("CIGI", "the disabled flag and a packet count that the file holds");
    for (int i = 0; i < count; ++i) {
        auto* packet = new CigiPkt(0, 0, "");
        packet->list = this;
        if (!packet->load(file, version)) {
            // The packet is not in items yet, so nothing else would free it.
            delete packet;
            return 0;
        }
        // Files before this version get an entry point here. addPoint asks the packet's list
        // whether an exit link already ends on it, so the list pointer is set beforehand.
        if (version < kVersionCigiPktEntry)
            packet->addPoint(kEntryPoint);
        items.addElem(packet, MULTIPLE);
    }
    return 1;
}

bool CigiList::saveList(FILE* db, const char* folder)
{
    return saveListFile(db, folder, kind.listFile, this, [this](FILE* file) { save(file); });
}

BaseObj* CigiList::add(BaseObj* item)
{
    if (CigiPkt* packet = asPacket(item)) {
        packet->list = this;
        packet->refresh();
    }
    return NetManager::add(item);
}

void CigiList::remove(BaseObj* item)
{
    if (items.takeOut(item, MKEEP) > 0) {
        // The packets that remain must release their exit links while the item still exists;
        // afterwards their targets would dangle.
        items.forget(item);
        delete item;
        return;
    }
    // The item is no packet of this manager, so it may be a point. The test for null keeps a null
    // item from matching a packet that has no such point.
    for (BaseObj* packet : items)
        for (int kind : {kEntryPoint, kExitPoint})
            if (item && packet->getPoint(kind) == item)
                packet->dropPoint(kind);
}

const char* CigiList::checkErrors()
{
    if (items.nbElem() > 0)
        if (const char* message = settings.checkErrors())
            return message;
    return items.checkErrors();
}

const char* CigiList::checkWarnings()
{
    return items.checkWarnings();
}

BaseObj* CigiList::findById(int id)
{
    for (BaseObj* packet : items)
        if (BaseObj* found = packet->findByIdOnly(id))
            return found;
    return nullptr;
}

CigiPkt* CigiList::findLinkedFrom(const BaseObj* object)
{
    for (BaseObj* item : items)
        if (CigiPkt* packet = asPacket(item); packet && packet->exitLink && packet->exitLink->target == object)
            return packet;
    return nullptr;
}

CigiPkt* CigiList::packetAt(int x, int y)
{
    // Runs backwards so that, where packets overlap, the later one in items wins.
    for (int i = items.nbElem() - 1; i >= 0; --i)
        if (CigiPkt* packet = asPacket(items[i]); packet && packet->covers(x, y))
            return packet;
    return nullptr;
}

void CigiList::relayoutAll()
{
    for (BaseObj* packet : items)
        packet->defaultSize();
}

void CigiList::layout()
{
    NetManager::layout();
    for (BaseObj* item : items)
        if (CigiPkt* packet = asPacket(item))
            packet->updateShape();
}

int CigiList::exportFile(const char* path)
{
    return writeExchangeFile(exchangePath(path, "cigi"), kind.type, [this](FILE* file) { save(file); });
}

int CigiList::importFile(const char* path)
{
    const std::string file = exchangePath(path, "cigi");
    FILE* in = std::fopen(file.c_str(), "r");
    if (!in)
        return 0;
    CigiList read;
    // Settings that an older file version lacks then keep this manager's values instead of a new
    // manager's.
    read.settings.copyValues(settings);
    int version = 0;
    const bool whole = readFileHeader(in, file.c_str(), kind.type, &version) && read.load(in, version);
    std::fclose(in);
    if (!whole)
        return 0;
    takeContents(read);
    // Has to follow takeContents: relinkExit finds targets by name through the packet's list,
    // which must be this manager and hold all the packets by then.
    items.resetModified();
    items.sortByName();
    newIds();
    return 1;
}

void CigiList::takeContents(CigiList& other)
{
    clear();
    settings.copyValues(other.settings);
    // Swapping the pointers leaves each text with one owner. This manager was cleared just before,
    // so other receives what a new manager's sections hold.
    for (int i = 0; i < 5; ++i)
        std::swap(settings.sections[i]->text, other.settings.sections[i]->text);
    disabled = other.disabled;
    for (BaseObj* item : other.items) {
        asPacket(item)->list = this;
        items.addElem(item, MULTIPLE);
    }
    // The packets now belong to this manager, so other must let go of them before its destructor
    // runs clear.
    other.items.clear();
}
