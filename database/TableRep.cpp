#include "database/TableRep.h"

#include <algorithm>
#include <cstring>

#include "core/Canvas.h"
#include "core/CodeText.h"
#include "core/FormatVersion.h"
#include "core/Preferences.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "core/Ui.h"
#include "database/Database.h"
#include "database/DiagramGeometry.h"
#include "database/ObjectRecord.h"
#include "database/SharedBitmap.h"
#include "database/SqlExchange.h"
#include "database/TableList.h"
#include "launch/DiagramOffset.h"
#include "launch/LockIcon.h"
#include "workspace/WorkspaceState.h"

namespace {

constexpr int kBlue = 0xFF0000;
constexpr int kRed = 0x0000FF;
constexpr int kMagenta = 0xFF00FF;
constexpr int kOrange = 0x0080FF;
constexpr int kGreen = 0x008000;
constexpr int kGrey = 0x808080;
constexpr int kSilver = 0xC0C0C0;
constexpr int kBodyColour = 0xF8EED8;
constexpr int kCreateHeader = 0xE0F8D8;
constexpr int kOpenHeader = 0x8EC7FF;

constexpr int kHeaderHeight = 22;
constexpr int kFirstRow = 30;
constexpr int kRowHeight = 16;
constexpr int kRowMiddle = 8;
constexpr int kCharWidth = 9;
constexpr int kMinWidth = 100;
constexpr int kBaseHeight = 45;
constexpr int kMinDragSize = 5;
constexpr int kRelationStub = 20;
constexpr int kMarkOffset = 3;
constexpr int kHookMark = 1112;

int textLength(const char* text)
{
    return static_cast<int>(std::strlen(text));
}

} // namespace

TableRep::TableRep(int px, int py, const char* text, TableList* owner)
    : SimpleObj(kType, px, py, text), list(owner)
{
}

TableRep::TableRep(const TableRep& source) : SimpleObj(kType, source.x, source.y, source.name), list(source.list)
{
    const_cast<TableRep&>(source).copyBoxTo(this);
    recordFloat = source.recordFloat;
    disabled = source.disabled;
    action = source.action;
    dropFirst = source.dropFirst;
    generateFlag = source.generateFlag;
    left = source.left;
    top = source.top;
    right = source.right;
    bottom = source.bottom;
    copyColumnsFrom(source);
    computeBox(source.scale);
}

TableRep::~TableRep() = default;

void TableRep::copyColumnsFrom(const TableRep& source)
{
    for (TColumn* column : source.columns) {
        auto* copy = new TColumn(*column, this);
        columns.addElem(copy, MULTIPLE);
        resolveRelation(copy);
    }
}

void TableRep::clear()
{
    if (!destroying)
        columns.clean(MDELETE);
    SimpleObj::clear();
}

void TableRep::save(FILE* file)
{
    SimpleObj::save(file);
    saveNumbers(file, disabled, recordFloat, action, dropFirst, generateFlag);
    saveNumbers(file, columns.nbElem());
    for (TColumn* column : columns)
        column->save(file);
}

int TableRep::load(FILE* file, int version)
{
    columns.clean(MDELETE);
    if (!SimpleObj::load(file, version))
        return 0;
    if (version >= kVersionTableAction) {
        if (loadNumbers(file, disabled, recordFloat, action, dropFirst, generateFlag) != 5)
            return recordBroken(name, "the table's switches");
    } else {
        action = kCreate;
        dropFirst = 1;
        generateFlag = 0;
        if (loadNumbers(file, disabled, recordFloat) != 2)
            return recordBroken(name, "the table's disabled flag");
    }
    int count = 0;
    if (loadNumbers(file, count) != 1 || !countFits(file, count))
        return recordBroken(name, "the column count");
    for (int i = 0; i < count; ++i) {
        auto* column = new TColumn(this);
        if (!column->load(file, version)) {
            delete column;
            return 0;
        }
        if (!addColumn(column))
            delete column;
    }
    return 1;
}

int TableRep::rename(const char* text, int check)
{
    if (check && list) {
        const char* converted = toObjectName(text);
        BaseObj* other = converted ? list->find(converted, nullptr) : nullptr;
        if (other && other != this) {
            const char* schemaName = parent ? parent->name : "";
            size_t size = std::strlen(schemaName) + std::strlen(converted) + 48;
            char* message = strGetNew(static_cast<int>(size));
            std::snprintf(message, size, "SqlDb [%s] has an item\nwith the same name: %s", schemaName, converted);
            TErrorDlg::ShowError("Rename Error", message, 1);
            return 0;
        }
    }
    return Base::rename(text, check);
}

void TableRep::moveTo(CanvasPoint point)
{
    dragDx = static_cast<int32_t>(point.x / scale - x);
    dragDy = static_cast<int32_t>(point.y / scale - (y + height / 2));
    if (locked)
        return;
    if (hitPart <= 0) {
        x = point.x;
        y = point.y;
        return;
    }
    switch (hitPart) {
    case 1:
        width -= point.x - x;
        height -= point.y - y;
        x = point.x;
        y = point.y;
        break;
    case 3:
        width = point.x - x;
        height += y - point.y;
        y = point.y;
        break;
    case 5:
        width = point.x - x;
        height = point.y - y;
        break;
    case 7:
        width -= point.x - x;
        height = point.y - y;
        x = point.x;
        break;
    default:
        break;
    }
    width = std::max(width, kMinDragSize);
    height = std::max(height, kMinDragSize);
}

int TableRep::selectInRect(int x1, int y1, int x2, int y2)
{
    if (!(x1 < left && right < x2 && y1 < top && bottom < y2))
        return 0;
    select(1);
    return 1;
}

Base* TableRep::pointedBy(int px, int py, int)
{
    if (!mouseMoving)
        hitPart = -1;
    if (isHidden())
        return nullptr;
    if (left < px && px < right && top < py && py < bottom)
        return this;
    hitPart = static_cast<int16_t>(boxHandleAt(px, py));
    return hitPart != 0 && kindOperation() ? this : nullptr;
}

int TableRep::boxHandleAt(int px, int py)
{
    for (int handle = 0; handle < kHandles; ++handle) {
        CanvasPoint at;
        SimpleObj::anchorPoint(handle, &at);
        if (isNear(at, px, py, kHandleReach))
            return handle;
    }
    return -1;
}

TableRep* TableRep::clone()
{
    return new TableRep(*this);
}

void TableRep::draw(Canvas* canvas, int mode)
{
    drawScaled(canvas, static_cast<float>(mode));
}

void TableRep::anchorPoint(int handle, CanvasPoint* out)
{
    switch (handle) {
    case 0: *out = {left, top}; break;
    case 1: *out = {right, top}; break;
    case 2: *out = {right, bottom}; break;
    case 3: *out = {left, bottom}; break;
    default: break;
    }
}

Base* TableRep::getSelected()
{
    return win ? this : SimpleObj::getSelected();
}

void TableRep::resetModified()
{
    unselect();
    SimpleObj::resetModified();
    resolveAll();
    computeBox(scale);
}

int TableRep::refresh()
{
    resolveAll();
    hitPart = -1;
    return 1;
}

const char* TableRep::checkErrors()
{
    if (columns.nbElem() > 0)
        return nullptr;
    const char* schemaName = parent ? parent->name : "";
    size_t size = std::strlen(name) + std::strlen(schemaName) + 24;
    char* message = strGetNew(static_cast<int>(size));
    std::snprintf(message, size, "Table %s of %s is empty!", name, schemaName);
    return message;
}

PointRep* TableRep::getPoint(int)
{
    return nullptr;
}

PointRep* TableRep::addPoint(PointRep*)
{
    return nullptr;
}

int TableRep::isPointFree(int)
{
    return 0;
}

void TableRep::dropPoint(int) {}

void TableRep::defaultSize() {}

void TableRep::unselect()
{
    select(0);
    selectColumn(nullptr);
}

int TableRep::isEnabled()
{
    return disabled == 0;
}

int TableRep::isDisabled()
{
    return disabled;
}

int TableRep::kindOperation()
{
    return hitPart == 1 || hitPart == 3 || hitPart == 5 || hitPart == 7;
}

TColumn* TableRep::newColumn()
{
    selectColumn(nullptr);
    auto* column = new TColumn(this);
    column->isSelected = 1;
    return column;
}

int TableRep::addColumn(TColumn* column)
{
    if (!column || !column->name[0] || columnNamedLike(column->name, column))
        return 0;
    column->table = this;
    columns.addElem(column, UNIQ);
    selectColumn(column);
    return 1;
}

TColumn* TableRep::columnNamedLike(const char* text, const TColumn* except) const
{
    for (TColumn* other : columns)
        if (other != except && strSame(other->name, text))
            return other;
    return nullptr;
}

int TableRep::removeColumn(TColumn* column)
{
    if (!column || !columns.hasElem(column))
        return 0;
    columns.delItem(column, MDELETE, 0);
    // Columns of other tables may have pointed at it.
    if (list)
        list->resolveAll();
    else
        resolveAll();
    return 1;
}

void TableRep::selectColumn(TColumn* column)
{
    for (TColumn* each : columns)
        each->isSelected = each == column ? 1 : 0;
}

TColumn* TableRep::selectedColumn() const
{
    for (TColumn* column : columns)
        if (column->isSelected)
            return column;
    return nullptr;
}

TColumn* TableRep::findColumn(const char* text) const
{
    if (!text || !*text)
        return nullptr;
    for (TColumn* column : columns)
        if (std::strcmp(column->name, text) == 0)
            return column;
    return nullptr;
}

void TableRep::resolveRelation(TColumn* column)
{
    column->related = nullptr;
    column->unresolved = 0;
    if (!column->relTable || !*column->relTable)
        return;
    auto* other = list ? dynamic_cast<TableRep*>(list->find(column->relTable, nullptr)) : nullptr;
    column->related = other ? other->findColumn(column->relColumn) : nullptr;
    column->unresolved = column->related ? 0 : 1;
}

void TableRep::resolveAll()
{
    for (TColumn* column : columns)
        resolveRelation(column);
}

void TableRep::computeBox(float s)
{
    int longest = textLength(name);
    for (TColumn* column : columns)
        longest = std::max(longest, textLength(column->name) + 3);
    width = std::max(kCharWidth * longest, kMinWidth);
    height = columns.nbElem() < 2 ? kBaseHeight : kRowHeight * columns.nbElem() + kBaseHeight;
    left = static_cast<int32_t>(x - width * 0.5 * s);
    top = static_cast<int32_t>(y - height * 0.5 * s);
    right = static_cast<int32_t>(x + width * 0.5 * s);
    bottom = static_cast<int32_t>(y + height * 0.5 * s);
    int rowTop = top + kFirstRow;
    for (TColumn* column : columns) {
        column->rowY = static_cast<int16_t>(rowTop + kRowMiddle);
        rowTop += kRowHeight;
    }
}

int TableRep::lineColour()
{
    if (selected >= 1)
        return kBlue;
    if (highlight != 0) {
        const int fade = programPreferences().highlightFade;
        if (highlight >= fade)
            return kMagenta;
        --highlight;
        return highlight >= fade / 2 ? kOrange : kGreen;
    }
    if (disabled)
        return kGrey;
    return checkErrors() ? kRed : 0;
}

// The box, the marks and the lines are computed on the table's own position and drawn shifted by
// the scroll offset of the diagram view; the box kept for the hit tests stays unshifted.
void TableRep::drawScaled(Canvas* canvas, float s)
{
    if (isHidden())
        return;
    scale = s;
    computeBox(s);
    const int dx = getDiagOffsetX();
    const int dy = getDiagOffsetY();
    const int l = left + dx;
    const int t = top + dy;
    const int r = right + dx;
    const int b = bottom + dy;

    canvas->setPenWidth(highlight > 1 ? 2 : 1);
    const int colour = lineColour();
    canvas->setPenStyle(PenStyle::Solid);
    canvas->setPenColor(colour);
    canvas->setBrushStyle(BrushStyle::Solid);
    canvas->setBrushColor(kBodyColour);
    canvas->rectangle(l, t + kHeaderHeight, r, b);
    canvas->setBrushColor(action == kOpen ? kOpenHeader : kCreateHeader);
    canvas->rectangle(l, t, r, t + kHeaderHeight);

    canvas->setFontStyle(disabled ? FontStrikeOut : FontPlain);
    canvas->setFontColor(colour);
    if (s >= 1.0f)
        canvas->textOut(l + 5, t + 3, name);
    if (s >= 1.0f)
        drawRows(canvas, dx, dy);
    if (selected >= 1 || mapMark)
        drawMarks(canvas, dx, dy);
    if (locked)
        drawLockIcon(canvas, x + dx, y + dy, s);
    drawRelations(canvas, dx, dy);
}

void TableRep::drawRows(Canvas* canvas, int dx, int dy)
{
    canvas->setBrushColor(kBodyColour);
    for (TColumn* column : columns) {
        const char* text = column->primaryKey ? strAdd("* ", column->name) : column->name;
        canvas->textOut(left + dx + 10, column->rowY - kRowMiddle + dy, text);
    }
}

void TableRep::drawMarks(Canvas* canvas, int dx, int dy)
{
    const SharedBitmap& mark = resourceBitmap(mapMark == kHookMark ? "hook.bmp" : "handle.bmp");
    if (!mark.loaded)
        return;
    for (int handle = 0; handle < 4; ++handle) {
        CanvasPoint at;
        anchorPoint(handle, &at);
        canvas->drawBitmap(at.x + dx - kMarkOffset, at.y + dy - kMarkOffset, mark.path.c_str());
    }
}

void TableRep::drawRelations(Canvas* canvas, int dx, int dy)
{
    for (TColumn* column : columns) {
        TColumn* related = column->related;
        if (!related)
            continue;
        TableRep* other = related->table;
        if (other != this)
            other->computeBox(other->scale);
        const int d = kRelationStub;
        const CanvasPoint a{right + dx, column->rowY + dy};
        const CanvasPoint bPoint{a.x + d, a.y};
        const CanvasPoint e{other->left + dx, related->rowY + dy};
        const CanvasPoint dPoint{e.x - d, e.y};
        canvas->setPenWidth(2);
        canvas->moveTo(a.x, a.y);
        canvas->lineTo(bPoint.x, bPoint.y);
        canvas->setPenWidth(1);
        if (other->left <= right + 2 * d) {
            const int middle = (a.y + e.y) / 2;
            canvas->lineTo(bPoint.x, middle);
            canvas->lineTo(dPoint.x, middle);
        }
        canvas->lineTo(dPoint.x, dPoint.y);
        canvas->setPenWidth(2);
        canvas->lineTo(e.x, e.y);
        canvas->setPenWidth(1);
        int32_t head[6];
        drawArrowHead(dPoint.x, dPoint.y, e.x, e.y, head, 1.0f, 10.0, 0);
        const CanvasPoint wings[3] = {{head[0], head[1]}, {head[2], head[3]}, {head[4], head[5]}};
        canvas->setBrushColor(kSilver);
        canvas->polygon(wings, 3);
    }
}

int TableRep::exportTbl(const char* path)
{
    return writeExchangeFile(exchangePath(path, "tbl"), kType, [this](FILE* file) { save(file); });
}

int TableRep::importTbl(const char* path)
{
    const std::string file = exchangePath(path, "tbl");
    FILE* in = std::fopen(file.c_str(), "r");
    if (!in)
        return 0;
    int version = 0;
    bool read = readFileHeader(in, file.c_str(), kType, &version);
    // The record is read once on its own first, so that a broken one changes nothing.
    const long start = std::ftell(in);
    if (read) {
        TableRep trial(0, 0, "", list);
        read = trial.load(in, version) && std::fseek(in, start, SEEK_SET) == 0 && load(in, version);
    }
    std::fclose(in);
    if (!read)
        return 0;
    // The file's name and id may be another table's here: the next free name, a new id.
    if (idTaken())
        newId();
    if (list) {
        list->admit(this);
        list->resolveAll();
    }
    resetModified();
    return 1;
}

bool TableRep::idTaken()
{
    if (list)
        for (BaseObj* table : list->tables)
            if (table != this && table->id == id)
                return true;
    Base* holder = database().getObject(type, id);
    return holder && holder != this;
}
