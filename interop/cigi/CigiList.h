#pragma once

#include "interop/NetManager.h"
#include "interop/cigi/CigiDef.h"

class CigiPkt;
struct RuntimeMsg;

// The CIGI manager: the settings of the link to the image generator and the packets exchanged
// with it. Its contents record is the lock word, the settings, the disabled flag and the
// packets; the list file "cigi.db" and the ".cigi" settings file both hold it.
class CigiList final : public NetManager {
public:
    CigiList();
    ~CigiList() override;

    // Deletes every packet and sets the settings back to a new manager's.
    void clear() override;
    void save(FILE* file) override;
    // The record of a file of that version; 0 (logged) when it is broken, the packets read
    // before the break dropped.
    int load(FILE* file, int version) override;
    std::vector<CodeItem*> ownTexts() override
    {
        return {&settings.includes, &settings.declarations, &settings.init, &settings.runtime, &settings.igCtrl};
    }
    bool saveList(FILE* db, const char* folder) override;
    // A fresh id and a free name when needed, this manager as its owner, any drag ended, then
    // into the packets sorted by name.
    BaseObj* add(BaseObj* item) override;
    // Deletes the packet, whose links then end free; of a point, the packet holding it drops it.
    void remove(BaseObj* item) override;
    // The settings' check when packets exist, then the packets'.
    const char* checkErrors() override;
    const char* checkWarnings() override;

    BaseObj* findById(int id);
    // The first packet whose exit link ends on the object.
    CigiPkt* findLinkedFrom(const BaseObj* object);
    // The topmost packet that a press at (x, y) would grab.
    CigiPkt* packetAt(int x, int y);
    void relayoutAll();
    void layout() override;

    // The ".cigi" file beside the path's folder, else in the data folder's shared folder.
    int exportFile(const char* path);
    // Replaces settings and packets by the file's; 0 with the manager unchanged when the file
    // is missing, of another type or broken.
    int importFile(const char* path);

    // The monitor record's highlight of a packet.
    int rtEnter(const RuntimeMsg* record) { return items.rtEnter(record); }
    int rtLeave(const RuntimeMsg* record) { return items.rtLeave(record); }

    // Why the CIGI glue cannot be generated (a version other than 32 or 33, an enabled packet's
    // name that is no identifier); null when it can.
    const char* generationError();
    // The CIGI glue of the pass: the stub manager and empty tables without packets or with CIGI
    // disabled, else the includes, the manager class and functions, the tables and the packets'
    // passes.
    void genCigiMgr(FILE* out, int pass);

    CigiDef settings;

protected:
    // "LAN " and the image generator's address.
    std::string titleText() const override { return std::string("LAN ") + settings.address; }

private:
    // At least one packet and CIGI enabled.
    bool fullMode() const;
    // Moves the contents of other, read whole, into this manager.
    void takeContents(CigiList& other);
};
