#pragma once

// A CIGI packet that the simulation sends to the image generator or receives from it, with the
// user code that fills or reads it. On the CIGI panel it is an octagonal node: sending packets
// above the middle line, receiving ones below, chained by their exit links. x is the node's
// centre, y its centre relative to the middle line M = (int)(H * 0.5) of the diagram pane.
//
// Code sections: 2 the initialization callback, 3 the runtime code, 4 the private data.

#include <cstdint>
#include <cstdio>
#include <string>

#include "database/CycleRate.h"
#include "database/StateObj.h"

class CigiList;

class CigiPkt final : public StateObj, public CycleRate {
public:
    static constexpr int kType = 127;
    static constexpr int kSending = 0;
    static constexpr int kReceiving = 1;
    static constexpr int kWidth = 90;
    static constexpr int kHeight = 40;
    static constexpr int kMinimumSize = 5;
    // The exit link's start, when dragged, and its end.
    static constexpr int kLinkStart = 10;
    static constexpr int kLinkEnd = 11;
    // The outline: the vertices V1 to V8, the bottom centre B and the top centre T.
    static constexpr int kOutlinePoints = 10;

    // A packet centred on (x, y) in diagram pixels, receiving below the middle line, in the
    // standard geometry, its exit link free below it.
    CigiPkt(int x = 0, int y = 0, const char* name = nullptr);
    // A copy of source, id -1.
    explicit CigiPkt(CigiPkt* source);
    CigiPkt(const CigiPkt&) = delete;
    CigiPkt& operator=(const CigiPkt&) = delete;
    ~CigiPkt() override;

    // The node record, the owner entity, the on-message name, the flags line, the rate.
    void save(FILE* file) override;
    int load(FILE* file, int version) override;
    void translate(int dx, int dy) override;
    // The drag of the pointer: a resize by the anchor grabbed, the link's free end, or a move
    // that keeps the packet on its side of the middle line.
    void moveTo(CanvasPoint point) override;
    int selectInRect(int x1, int y1, int x2, int y2) override;
    // The points and the exit link, then a grab handle, then the octagon's box.
    Base* pointedBy(int x, int y, int mode) override;
    CigiPkt* clone() override;
    // The mode is the scale.
    void draw(Canvas* canvas, int mode) override;
    // Anchors 1 top left, 2 top right, 3 bottom right, 4 bottom left, 5 bottom centre, 6 top
    // centre; other codes leave out untouched.
    void anchorPoint(int handle, CanvasPoint* out) override;
    // After a load or an import: keeps the side, re-attaches the points, re-links the exit
    // link by its target's name or by what lies under its end, and takes fresh ids.
    void resetModified() override;
    // The end of a drag: re-anchors the link's dragged start or attaches its dragged end to
    // the packet under it. 1.
    int refresh() override;
    // A packet that goes away frees the exit link that ended on it.
    void forget(Base* object) override;
    const char* checkWarnings() override { return nullptr; }
    int handleAt(int x, int y) override { return anchorAt(x, y); }
    // The packet's declarations (pass 0), class (1), react (2), init and tic (3), point rows
    // (125) and its points' cases (126, 127); nothing when disabled.
    void generate(FILE* out, int pass) override;
    // "CigiPkt_" and the name: the packet's generated class.
    std::string className() const;
    const char* defaultCallback() override;
    const char* defaultCondition() override;
    const char* defaultLocalData() override;
    void unselect() override;
    int rtLeave(const RuntimeMsg* record) override;
    int rtEnter(const RuntimeMsg* record) override;
    // The standard geometry.
    void defaultSize() override;
    int isEnabled() override { return !disabled; }
    int isDisabled() override { return disabled; }
    // The packet (127), its entry point (2) or exit point (3) with the id.
    BaseObj* findById(int filter, int objectId) override;
    void copyTo(BaseObj* other) override;
    int kindOperation() override { return 0; }

    // The first anchor, 1 to 6, within 10 pixels of (x, y) on both axes; else -1.
    int anchorAt(int x, int y) const;
    static int isGrabHandle(int code);
    // A sending packet below the middle line or a receiving one above it is mirrored back.
    void keepSide();
    // Adds an entry point (kEntryPoint) or an exit point (any other kind); 0 when the packet
    // has one or, for an entry, when another packet's exit link ends on it.
    int addPoint(int kind);
    using StateObj::addPoint;
    // The ".pkt" file beside the path's folder, else in the data folder's shared folder.
    int exportFile(const char* path);
    // Replaces the packet by the file's, renamed as a new packet of its manager; 0 with the
    // packet unchanged when the file is missing, of another type or broken.
    int importFile(const char* path, const char* ext = nullptr);
    // The outline from x, y, width and height.
    void updateShape();
    // The middle line of the diagram pane.
    static int middle();
    int centreY() const { return middle() + y; }
    // Whether (x, y) grabs the node: a grab handle or strictly inside its box.
    bool covers(int px, int py) const;

    char onMessage[kNameSize] = {};
    char ownerEntity[kNameSize] = {};
    int16_t disabled = 0;
    int16_t trace = 0;
    int16_t monitor = 1;
    int16_t mode = kSending;
    int16_t once = 0;
    CanvasPoint outline[kOutlinePoints] = {};
    CigiList* list = nullptr;

private:
    int loadFlags(FILE* file, int version);
    // The outline point of an anchor code 1 to 6.
    CanvasPoint anchor(int code) const;
    void resize(CanvasPoint point);
    void dropLink();
    void relinkExit();
    void drawLabel(Canvas* canvas, int colour, float zoom);
    // The handle picture at anchors 1, 2, 3, 4 and 6 of a packet marked in the map.
    void drawHandles(Canvas* canvas);
    int penColour();
};
