#pragma once

// A message that the simulation emits (mode 0) or receives (mode 1) on the STANAG 4586 link,
// with its definition, rate, trigger event, user code (the condition section) and parameter
// set. On the messages tab it is a box above the band (emitters) or below it (receivers),
// joined to the band's midline by a vertical line. left and top are the box's corner in
// diagram pixels; storedX and offset, the box's place kept in the file, are its left edge and
// the distance of its top from the midline in diagram units.

#include <cstdint>
#include <cstdio>
#include <memory>

#include "database/CycleRate.h"
#include "database/NoPointObj.h"

class StnDef;
class StnMsgList;
class UsrInterface;

class StnMsg final : public NoPointObj, public CycleRate {
public:
    static constexpr int kType = 125;
    static constexpr int kEmitter = 0;
    static constexpr int kReceiver = 1;
    static constexpr int kTextSize = 80;

    // A message centred on (x, y) in diagram pixels: a receiver when its box's top lies below
    // the midline, else an emitter.
    StnMsg(int x, int y, const char* name);
    explicit StnMsg(const StnMsg* source);
    StnMsg(const StnMsg&) = delete;
    StnMsg& operator=(const StnMsg&) = delete;
    ~StnMsg() override;

    void setMode(int value) { mode = value; }

    // The object record, the trigger event, the mode and box lines, the rate, the parameter
    // set and the definition's name ("NULL" for none).
    void save(FILE* file) override;
    // 0 when the record is broken (logged with the place); texts longer than their fields are
    // cut and logged.
    int load(FILE* file, int version) override;
    // Links the definition of the name read (or of the one linked) in the manager, keeping the
    // name while none has it; drops the parameter set.
    void afterLoad();
    void resetModified() override { afterLoad(); }
    void dropParameters();
    UsrInterface* getInterface() override { return params.get(); }

    // The ".4586e" or ".4586r" file beside the path's folder, else in the data folder's shared
    // folder; an existing one is replaced only after a yes. 1 when written.
    int exportFile(const char* path);
    // Reads the message file (of the extension, else of the mode) into the message, which then
    // takes a fresh name of its manager and a new id; 0 with the message unchanged when it has
    // no manager or the file is missing, of another type, newer or broken.
    int importFile(const char* path, const char* ext = nullptr);
    // "4586e" for an emitter, "4586r" for a receiver.
    const char* fileExtension() const;

    const char* checkErrors() override;
    const char* checkWarnings() override { return nullptr; }
    const char* defaultCondition() override;
    StnMsg* clone() override;
    // Every field; the copy gets its own parameter set.
    void copyTo(BaseObj* other) override;
    // Its pieces of the generated interface: pass 1 the runtime class "StnE_<name>" or
    // "StnR_<name>", 113 the handler's declaration, 3 the handler and the class's init. Nothing
    // while disabled or without a definition.
    void generate(FILE* out, int pass) override;
    // Whether it has pieces in the generated interface: enabled, with a definition.
    bool isGenerated() const;
    // 'E' for an emitter, 'R' for any other mode.
    char classLetter() const;
    // A receiver's lines in its definition's case of the dispatch.
    void writeDispatch(FILE* out);

    // Run start and stop: the parameter set's edits applied, then dropped.
    void runStart() override;
    void runDetach() override;
    void fade() override;
    // The highlight follows a monitor record of the message's name that carries no text.
    int rtEnter(const RuntimeMsg* record) override;
    int rtLeave(const RuntimeMsg* record) override;
    int isEnabled() override { return disabled == 0; }
    int isDisabled() override { return disabled; }

    // Diagram.
    // The band's midline in diagram pixels: the middle of the diagram pane.
    static int panelMidline();
    // 90 x 50, offset three heights from the midline on the mode's side.
    void setDefaultSize();
    // The corner from the stored place at the zoom.
    void updateShape();
    // The corner at (x, y) in diagram pixels, kept as the stored place.
    void setPosition(int x, int y);
    void translate(int dx, int dy) override;
    // An emitter's box moved onto the emitters' side, a receiver's onto the receivers'.
    void fixSide();
    // The drag of the pointer: a resize by the handle grabbed or a move, kept on the mode's side.
    void moveTo(CanvasPoint point) override;
    // 0 the centre, 1 left, 2 top, 3 right and 4 bottom middle, at the zoom.
    void anchorPoint(int handle, CanvasPoint* out) override;
    // The first anchor within 10 pixels on both axes (unzoomed), else -1.
    int handleAt(int x, int y) override;
    static bool isHandle(int handle) { return handle >= 1 && handle <= 4; }
    Base* pointedBy(int x, int y, int mode) override;
    int selectInRect(int x1, int y1, int x2, int y2) override;
    void draw(Canvas* canvas, int mode) override { drawAt(canvas, static_cast<float>(mode)); }
    void drawAt(Canvas* canvas, float zoom);
    // The trigger tag above the left middle: a line, a dot and, from zoom 1, the event's name.
    void drawTrigger(Canvas* canvas, int colour, const char* event, float zoom);

    int32_t mode = kEmitter;
    int32_t trace = 1;
    int32_t disabled = 0;
    char triggerEvent[kTextSize] = {};
    StnDef* def = nullptr;
    StnMsgList* list = nullptr;
    std::unique_ptr<UsrInterface> params;
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 90;
    int32_t height = 50;
    int32_t storedX = 0;
    int32_t offset = 0;
    int32_t blink = 0;
    // The definition's name read from a file, written back while no definition is linked.
    char defName[kTextSize] = {};

private:
    int readRecord(FILE* file, int version);
    void writeFunctions(FILE* out);
    int penColour();
    // Whether the condition section holds more than its template.
    bool hasUserCode();
};
