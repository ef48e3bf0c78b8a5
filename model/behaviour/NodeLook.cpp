#include "model/behaviour/NodeLook.h"

#include "core/Preferences.h"
#include "database/Base.h"
#include "database/SharedBitmap.h"
#include "launch/DiagramOffset.h"

namespace {

constexpr int kBlue = 0xFF0000;
constexpr int kBlack = 0x000000;
constexpr int kMagenta = 0xFF00FF;
constexpr int kOrange = 0x0080FF;
constexpr int kGreen = 0x008000;
constexpr int kMarkOffset = 3;

void drawMarksAt(Canvas* canvas, const char* picture, const CanvasPoint* points, int count, float zoom)
{
    const SharedBitmap& mark = resourceBitmap(picture);
    if (!mark.loaded)
        return;
    for (int i = 0; i < count; ++i)
        canvas->drawBitmap(zoomed(points[i].x - kMarkOffset, zoom), zoomed(points[i].y - kMarkOffset, zoom),
                           mark.path.c_str());
}

}  // namespace

int applyOutline(Canvas* canvas, Base* node)
{
    canvas->setPenWidth(node->highlight > 1 ? 2 : 1);
    int colour;
    const int length = programPreferences().highlightFade;
    if (node->selected >= 1) {
        colour = kBlue;
    } else if (node->highlight == 0) {
        colour = kBlack;
    } else if (node->highlight >= length) {
        colour = kMagenta;
    } else {
        --node->highlight;
        colour = node->highlight >= length / 2 ? kOrange : kGreen;
    }
    canvas->setPenStyle(PenStyle::Solid);
    canvas->setPenColor(colour);
    return colour;
}

void drawAnchorMarks(Canvas* canvas, int mark, const CanvasPoint* hooks, int hookCount,
                     const CanvasPoint* handles, int handleCount, float zoom)
{
    if (mark == kHookMark)
        drawMarksAt(canvas, "hook.bmp", hooks, hookCount, zoom);
    else if (mark != 0)
        drawMarksAt(canvas, "handle.bmp", handles, handleCount, zoom);
}

void stepDown(Base* object)
{
    if (object && object->highlight > 0)
        --object->highlight;
}

ScrollShift::ScrollShift(Base* node) : node_(node), dx_(getDiagOffsetX()), dy_(getDiagOffsetY())
{
    if (isDiagOffset())
        node_->translate(dx_, dy_);
}

ScrollShift::~ScrollShift()
{
    if (dx_ != 0 || dy_ != 0)
        node_->translate(-dx_, -dy_);
}
