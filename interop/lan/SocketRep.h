#pragma once

// A socket of the LAN manager: an emitter (mode 0) that sends at its rate or on an event, or a
// receiver (mode 1) that listens at its rate, over TCP or UDP to an address and port. On the LAN
// diagram it is an arrow-like box above the bus line (emitters) or below it (receivers), joined
// to the bus by a line; posY is the centre's offset from the bus line in diagram units.

#include <cstdint>
#include <cstdio>
#include <string>

#include "database/CycleRate.h"
#include "database/DiagramGeometry.h"
#include "database/NoPointObj.h"

class SocketList;

class SocketRep final : public NoPointObj, public CycleRate {
public:
    static constexpr int kType = 54;
    static constexpr int kIpSize = 20;
    static constexpr int kNameSize = 80;
    enum Mode : int16_t { kSend = 0, kReceive = 1 };
    enum SockType : int16_t { kTcp = 0, kUdp = 1 };

    // A new socket at the diagram point: posY from the bus line, an emitter on or above it.
    SocketRep(int x = 0, int y = 0, const char* name = nullptr);
    explicit SocketRep(const SocketRep* source);
    SocketRep(const SocketRep&) = delete;
    SocketRep& operator=(const SocketRep&) = delete;

    // The object record, then the socket's lines and tokens and the rate.
    void save(FILE* file) override;
    // Reads the record of a file of that version; 0, logged with the place, when it is broken.
    int load(FILE* file, int version) override;
    SocketRep* clone() override;
    // Every field into another socket; the copy has id -1 and no window.
    void copyTo(BaseObj* other) override;
    // A removed entity that owns the socket is forgotten.
    void forget(Base* object) override;
    // The socket's part of its manager's generation (SocketList::generate writes it through
    // writeCode): nothing here.
    void generate(FILE*, int) override {}
    // The includes (pass 0), the class "<name>_Sck" (1) and its bodies (3); nothing when the
    // socket or the manager is disabled.
    void writeCode(FILE* out, int pass, const SocketList& lan);

    const char* defaultCallback() override;
    const char* defaultCondition() override;
    const char* defaultLocalData() override;
    void runStart() override { active = 0; }
    void fade() override { highlight = 0; }
    // The monitor records of the socket's name: the highlight and the active flag follow.
    int rtEnter(const RuntimeMsg* record) override;
    int rtLeave(const RuntimeMsg* record) override;
    int isEnabled() override { return disabled == 0; }
    int isDisabled() override { return disabled; }

    // The ".skt" file of a path: written the safe way, an existing one only after a yes.
    bool exportFile(const char* path);
    // Reads a whole ".skt" file into the socket, its name and id included; false leaves the
    // socket as it was.
    bool importFile(const char* path);
    // Not new, on the side of its mode.
    void afterLoad();
    // An emitter above the bus line, a receiver below it, then the outline.
    void placeBySide();
    // The default box and offset of the mode, then the outline.
    void resetPlacement();

    // The machine's address without blanks, looked up once: the default address and the bus's
    // title.
    static const char* localAddress();

    // Diagram.
    // The bus line in pane pixels.
    static int busLineY();
    // The six outline points from the position, size, mode and stored zoom.
    void updateShape();
    // posX and the offset of a pane point, then the outline.
    void setPosition(int x, int y);
    void translate(int dx, int dy) override;
    // Drags the held corner or the body to the pointer.
    void moveTo(CanvasPoint pointer) override;
    int selectInRect(int x1, int y1, int x2, int y2) override;
    Base* pointedBy(int x, int y, int mode) override;
    // The corner handle 1 to 4 within 10 pixels of the point, -1 for none.
    int handleAt(int x, int y) override;
    static bool isHandle(int part) { return part >= 1 && part <= 4; }
    void anchorPoint(int handle, CanvasPoint* out) override;
    void draw(Canvas* canvas, int zoom) override { draw(canvas, static_cast<float>(zoom)); }
    void draw(Canvas* canvas, float zoom);
    // The rate dot above the top-left corner and, at full zoom, the rate and event text.
    void drawRateLabel(Canvas* canvas, int colour, const char* event, float zoom);
    // The label beside the rate dot: the rate unless "On Event", then the event.
    std::string rateLabel(const char* event) const;

    int16_t sockType = kTcp;
    int16_t mode = kSend;
    int16_t port = 50;          // the 16-bit pattern of the port number
    int16_t cast = 0;           // 0 unicast, 1 multicast, 2 broadcast
    char ip[kIpSize] = {};
    char eventName[kNameSize] = {};
    std::string configFile;     // empty for none
    int16_t posX = 0;
    int16_t posY = 0;
    int16_t width = 120;
    int16_t height = 60;
    int16_t disabled = 0;
    int16_t trace = 1;
    int16_t monitor = 1;
    int16_t useMsgData = 1;
    char ownerEntity[kNameSize] = {};
    int32_t active = 0;         // never saved
    CanvasPoint outline[6];

private:
    void writeClass(FILE* out);
    void writeBodies(FILE* out, const SocketList& lan);
    int readRecord(FILE* file, int version);
    // The socket's centre in pane pixels.
    CanvasPoint centre() const;
    int lineColour() const;
    int fillColour() const { return sockType == kTcp ? 0x77FFFF : 0xFFFFFF; }
    // A pointer corner held: the box grows or shrinks with it.
    void resizeBy(int corner, int x, int y);
};

// The port as the user sees it, 0 to 65535.
inline unsigned portNumber(int16_t port)
{
    return static_cast<uint16_t>(port);
}
