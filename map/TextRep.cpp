/*
 * Keeps a text note of a diagram: its lines, font, place and the object it is attached to. Text
 * enters through setText, which splits it into lines and derives the box from their number and
 * longest length; saving joins the lines again and loading goes back through setText. The box is
 * in unscaled diagram units, and drawScaled records the zoom that moveTo and selectInRect later
 * use to convert canvas positions. An attachment is read from file as an id and a type, and relink
 * must run afterwards to find the object. isHidden depends on that object and gates drawing,
 * picking and selection.
 */
#include "map/TextRep.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/FileLimits.h"
#include "core/FormatVersion.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "core/UniqueId.h"
#include "database/Database.h"
#include "database/MainHooks.h"
#include "database/ObjectRecord.h"
#include "model/behaviour/BaseBhv.h"
#include "model/behaviour/NodeLook.h"
#include "model/entities/EntRep.h"
#include "workspace/WorkspaceState.h"

namespace {

// Blue sits in the high byte of a colour value.
constexpr int kSelectionBlue = 0xFF0000;
constexpr int kSelectionMargin = 5;
constexpr int16_t kNoPart = -1;

} // namespace

TextRep::TextRep(int x, int y) : NoPointObj(kType, "Info"), x0(x), y0(y)
{
    std::snprintf(fontName, sizeof fontName, "%s", kDefaultFont);
    id = newUniqueId();
}

// A null source leaves a default note without a new id. Otherwise the id is drawn last, so the
// copy never keeps one that copyTo may have brought over.
TextRep::TextRep(TextRep* source) : NoPointObj(kType, "Info")
{
    if (!source)
        return;
    source->copyTo(static_cast<BaseObj*>(this));
    charset = source->charset;
    color = source->color;
    std::memcpy(fontName, source->fontName, sizeof fontName);
    size = source->size;
    bold = source->bold;
    italic = source->italic;
    underline = source->underline;
    // Each string is duplicated, so clearing one note leaves the other's lines intact.
    for (char* line : source->lines)
        lines.addElem(strAlloc(line), MULTIPLE);
    x0 = source->x0;
    y0 = source->y0;
    x1 = source->x1;
    y1 = source->y1;
    textLength = source->textLength;
    maxLine = source->maxLine;
    attachedId = source->attachedId;
    attachedType = source->attachedType;
    holder = source->holder;
    attached = source->attached;
    id = newUniqueId();
}

TextRep::~TextRep()
{
    clear();
}

void TextRep::clear()
{
    lines.clean(-1);
}

void TextRep::save(FILE* file)
{
    BaseObj::save(file);
    saveNumbers(file, x0, y0, charset, color);
    saveNumbers(file, size, bold, italic, underline);
    saveString(file, fontName);
    std::string text = getText();
    saveText(file, text.data());
    // The live object's id and type win over the stored ones. An attachment that relink could not
    // find is written back as it was read, so it isn't lost by saving.
    if (attached)
        saveNumbers(file, attached->id, attached->type);
    else
        saveNumbers(file, attachedId, attachedType);
}

int TextRep::load(FILE* file, int version)
{
    if (!BaseObj::load(file, version))
        return 0;
    int32_t x = 0;
    int32_t y = 0;
    // The place goes into locals first: x0 and y0 change only once the text has been read too.
    if (loadNumbers(file, x, y, charset, color) != 4 || !onDiagram(x, y))
        return readFailure(file, "the place of a text note");
    if (loadNumbers(file, size, bold, italic, underline) != 4 || !onDiagram(size))
        return readFailure(file, "the font of a text note");
    cutName(fontName, loadString(file));
    char* text = nullptr;
    if (!loadText(file, text))
        return readFailure(file, "the text of a text note");
    // As a save and a read give it back: a lone CR a blank, which a line's start drops.
    normalizeCodeText(text);
    // Place and size must be set before setText, whose computeBox derives the far corner from
    // them.
    x0 = x;
    y0 = y;
    setText(text);
    std::free(text);
    // Files older than kVersionNoteAttachment hold no attachment, so the note must not keep a
    // former one.
    attachedId = 0;
    attachedType = 0;
    attached = nullptr;
    if (version >= kVersionNoteAttachment && loadNumbers(file, attachedId, attachedType) != 2)
        return readFailure(file, "the attachment of a text note");
    return 1;
}

void TextRep::translate(int dx, int dy)
{
    x0 += dx;
    y0 += dy;
    x1 += dx;
    y1 += dy;
}

// Centres the box on a canvas point. At scale 2, a point at x 200 is 100 in diagram units, and a
// box 40 wide then starts at 80.
void TextRep::moveTo(CanvasPoint point)
{
    if (scale == 0.0f)
        return;
    x0 = static_cast<int>(point.x / scale) - (x1 - x0) / 2;
    y0 = static_cast<int>(point.y / scale) - (y1 - y0) / 2;
    computeBox();
}

int TextRep::selectInRect(int ax0, int ay0, int ax1, int ay1)
{
    if (isHidden())
        return 0;
    // The whole box must lie strictly inside, compared in canvas units; the caller has to pass the
    // smaller corner first.
    if (x0 * scale > ax0 && x1 * scale < ax1 && y0 * scale > ay0 && y1 * scale < ay1) {
        select(1);
        return 1;
    }
    return 0;
}

Base* TextRep::pointedBy(int x, int y, int)
{
    // While the mouse moves, the part hit earlier is kept even if the pointer leaves the box.
    if (!mouseMoving)
        hitPart = kNoPart;
    if (isHidden())
        return nullptr;
    if (x0 < x && x < x1 && y0 < y && y < y1) {
        hitPart = 0;
        return this;
    }
    return nullptr;
}

TextRep* TextRep::clone()
{
    return new TextRep(this);
}

void TextRep::draw(Canvas* canvas, int mode)
{
    // The mode serves as the zoom factor, so 1 draws at diagram size.
    drawScaled(canvas, static_cast<float>(mode));
}

void TextRep::drawScaled(Canvas* canvas, float zoom)
{
    // Returning here leaves scale at the value of the last real drawing.
    if (isHidden() || lines.nbElem() == 0)
        return;
    scale = zoom;
    const CanvasFont former = canvas->font();
    drawScrolled(this, [&] {
        canvas->setFontName(fontName);
        canvas->setFontColor(color);
        canvas->setFontSize(static_cast<int>(size * zoom));
        canvas->setFontStyle((bold ? FontBold : 0) | (italic ? FontItalic : 0) | (underline ? FontUnderline : 0));
        canvas->setBrushColor(diagramBackground);
        canvas->setBrushStyle(BrushStyle::Solid);
        if (selected >= 1) {
            canvas->setPenColor(kSelectionBlue);
            canvas->setPenStyle(PenStyle::Dash);
            canvas->rectangle(x0 - kSelectionMargin, y0 - kSelectionMargin, x1 + kSelectionMargin,
                              y1 + kSelectionMargin);
        }
        for (int i = 0; i < lines.nbElem(); ++i)
            canvas->textOut(static_cast<int>(x0 * zoom), static_cast<int>((y0 + 2 * size * i) * zoom), lines[i]);
    });
    canvas->setFont(former);
}

void TextRep::halfSize(int which, CanvasPoint* out) const
{
    if (which == 0)
        *out = {(x1 - x0) / 2, (y1 - y0) / 2};
}

void TextRep::relink(GfxObjList*)
{
    attached = nullptr;
    if (attachedId == 0)
        return;
    // The holder's own objects come before the database. If neither knows the id, the pointer
    // stays null but the id is kept.
    BaseObj* found = holder ? holder->findById(attachedType, attachedId) : nullptr;
    if (!found)
        found = dynamic_cast<BaseObj*>(database().getObject(attachedType, attachedId));
    attached = found;
}

void TextRep::forget(Base* object)
{
    // Detaching through attachTo also clears the id, so a later relink won't look for the object
    // again.
    if (object && object == attached)
        attachTo(nullptr);
}

int TextRep::isHidden()
{
    if (EntRep* entity = holder; entity && MainApp) {
        const struct {
            int shown;
            int kind;
        } views[] = {{MainApp->diagFocusOnLogics(), BaseBhv::kLogicKind},
                     {MainApp->diagFocusOnKnowledge(), BaseBhv::kKnowledgeKind},
                     {MainApp->diagFocusOnModels(), BaseBhv::kModelKind}};
        // The first focused view with an open behaviour decides, logics before knowledge before
        // models: only notes attached to that behaviour show, and an unattached note is hidden.
        for (const auto& view : views)
            if (BaseObj* open = view.shown ? entity->getOpenBhv(view.kind) : nullptr)
                return attached != open;
    }
    return BaseObj::isHidden();
}

void TextRep::setText(const char* text)
{
    clear();
    textLength = text ? static_cast<int32_t>(std::strlen(text)) + 5 : 0;
    // Without text the box stays that of the last text.
    if (!text)
        return;
    splitLines(text);
    maxLine = 0;
    for (const char* line : lines)
        maxLine = std::max(maxLine, static_cast<int32_t>(std::strlen(line)));
    computeBox();
}

void TextRep::splitLines(const char* text)
{
    for (const char* line = text; *line;) {
        // Skips leading blanks and empty lines; trailing blanks stay. "  ab\n\n cd " gives "ab"
        // and "cd ". When only blanks remain, the length is 0 and the loop ends at the terminator.
        line += std::strspn(line, " \n");
        const size_t length = std::strcspn(line, "\n");
        if (length == 0)
            continue;
        char* copy = strAllocN(static_cast<int>(length) + 1);
        std::memcpy(copy, line, length);
        copy[length] = 0;
        lines.addElem(copy, MULTIPLE);
        line += length;
    }
}

std::string TextRep::getText() const
{
    std::string text;
    // The last line gets a newline too, which splitLines drops again.
    for (const char* line : lines)
        text.append(line).push_back('\n');
    return text;
}

void TextRep::computeBox()
{
    // An estimate from character counts, not measured text: at (100, 50) with size 10, a longest
    // line of 12 and 3 lines, the far corner is (196, 104). Run it after any change to these
    // values.
    x1 = static_cast<int32_t>(x0 + 0.8 * size * maxLine);
    y1 = static_cast<int32_t>(y0 + 1.8 * size * lines.nbElem());
}

void TextRep::attachTo(BaseObj* object)
{
    // Pointer, id and type change together; an id of 0 means unattached to relink.
    attached = object;
    attachedId = object ? object->id : 0;
    attachedType = object ? object->type : 0;
    setFolder(object ? object->name : nullptr);
}
