#pragma once

#include <cstdint>
#include <cstdio>

#include "database/CodeItem.h"
#include "interop/NetManager.h"

class SocketRep;

// The settings that all sockets of the LAN share.
struct SocketDef {
    // Empties the declarations.
    void clearCode() { declarations.clear(); }
    // The values other than the declarations.
    void copyValues(const SocketDef& other);

    int32_t connectMode = 1;   // 0 before the start, 1 after it, 2 manually
    int32_t pragmaPack = 0;    // 1: the message classes are declared packed
    int32_t sourceId = 0;      // stamped on the messages sent; 0 for none
    int32_t filterOut = 0;     // 1: received messages of this source id are dropped
    CodeItem declarations;     // the user's message data classes
};

// The LAN manager: the sockets that the simulation sends and receives through, drawn above
// (emitters) and below (receivers) the bus band across the LAN diagram.
class SocketList final : public NetManager, public SocketDef {
public:
    SocketList();

    // Deletes the sockets and sets every setting back to its default.
    void clear() override;
    // The lock word, the disabled switch, the source id and its filter, the declarations, the
    // connect mode and packing, then the sockets.
    void save(FILE* file) override;
    // Reads the record of a file of that version into the cleared manager; 0, logged with the
    // place, when it is broken.
    int load(FILE* file, int version) override;
    bool saveList(FILE* db, const char* folder) override;
    // The bus band, then every socket's outline from it.
    void layout() override;
    std::vector<CodeItem*> ownTexts() override { return {&declarations}; }

    // Deletes the emitters (0) or the receivers (1).
    void removeByMode(int mode);
    // Every socket back to the default box and offset of its mode.
    void revertAll();

    // The ".lan" package of a path: the header and the manager record, the safe way; an
    // existing file only after a yes.
    bool exportFile(const char* path);
    // Replaces the settings, declarations and sockets by those of a whole ".lan" package, each
    // socket with a fresh id; false leaves the manager as it was.
    bool importFile(const char* path);
    static const char* defaultDeclarations();
    // Why the LAN glue cannot be generated (an enabled socket's name that is no identifier);
    // null when it can.
    const char* generationError();
    // The socket table (pass 38), its accessor and the socket factory (2), and the sockets'
    // passes 0, 1 and 3.
    void generate(FILE* out, int pass);

    // Not disabled, connecting before the start, with a socket.
    bool connectsBeforeStart() const { return !disabled && connectMode == 0 && items.nbElem() > 0; }

    int (&band)[4] = title;    // the bus band: left, top, right, bottom

protected:
    // "LAN " and the machine's address.
    std::string titleText() const override;

private:
    int readRecord(FILE* file, int version);
    // The settings and sockets of other, which is left empty.
    void takeContents(SocketList& other);
};
