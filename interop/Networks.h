#pragma once

// Not built yet: the networks section of the database with its DIS, LAN, HLA, STANAG 4586 and
// CIGI managers. It holds no item; the networks subsystem replaces it.

#include <cstdint>
#include <cstdio>

#include "database/EmptySection.h"

struct RuntimeMsg;

// The HLA manager: inactive while it holds no federation object.
class FedList {
public:
    bool isActive() const { return false; }
    // The RTI chosen (1 Pitch RTI 1516, 4 Mak RTI 1516, 7 KD-RTI ...).
    int rti() const { return 0; }
    // The federate glue of the pass: none without federation objects.
    void genAmbassador(FILE*, int) {}
    // Adds (1) or removes (-1) the entity among the users of the federation item of that
    // name: there is none.
    void markUser(const char*, const Base*, int) {}

    // Not built yet: the manager's SOM entry ids and the SOM diagram's axis.
    int32_t entryIdCounter = 0;  // the last id given to a SOM entry
    int axisY = 0;               // in view pixels
};

// The STANAG 4586 manager: no message definition.
class StnMsgList {
public:
    bool isEmpty() const { return true; }
    void genStanag4586(FILE*, int) {}
};

// The LAN socket manager: no socket.
class SocketList {
public:
    // Not disabled, with a socket, and connecting before the start.
    bool connectsBeforeStart() const { return false; }
};

// The CIGI manager: no packet to highlight.
class CigiList {
public:
    int rtEnter(const RuntimeMsg*) { return 0; }
    int rtLeave(const RuntimeMsg*) { return 0; }
};

class Networks final : public EmptySection {
public:
    Networks() : EmptySection("the networks") {}

    // Clears the five managers.
    void clear() {}
    // Resets the settings of the HLA and STANAG 4586 managers.
    void resetSettings() {}
    // The network item of the type and id, or null.
    BaseObj* find(int, int) { return nullptr; }
    // A new socket (54), federation item (53), CIGI packet (127) or STANAG 4586 message (125)
    // at (x, y) in its manager: none is made yet. The diagram's placement leaves the database's
    // modified flag to this creation, which must set it once it makes an item.
    BaseObj* newItem(int, int, int, const char*) { return nullptr; }
    // The section inline or, with a folder, in the managers' list files: all empty.
    void save(FILE* file, const char*) const { EmptySection::save(file); }
    int load(FILE* file, int, const char*) const { return EmptySection::load(file); }
    void relink() {}
    const char* checkWarnings() { return nullptr; }
    const char* checkErrors() { return nullptr; }
    void runStart() {}
    void runStop() {}
    void fadeAll() {}
    // The monitor records of the network managers (kinds 8 to 10).
    int rtEnter(const RuntimeMsg*) { return 0; }
    int rtLeave(const RuntimeMsg*) { return 0; }
    // Drops the references of the managers' items to the entity.
    void forgetEntity(const Base*) {}
    void unselectAll() {}
    void newIds() {}
    void layout() {}
    int findText(const char*, const char*, int, int, KArray<Root>*) { return 0; }
    // Adds the federation items that use the object of the type and id.
    void usedBy(KArray<Root>*, int, int) {}
    // The network glue of the pass: none without managers' items.
    void generate(FILE*, int) {}

    // The type of the items the networks page shows: 53 federation items, 90 object-model
    // items, 54 sockets, 55 PDUs, 125 STANAG 4586 messages, 126 their definitions, 127 CIGI
    // packets.
    int shownSection = 0;
    FedList hla;
    StnMsgList stanag;
    SocketList lan;
    CigiList cigi;
};
