/*
 * Implements one graph as a container of two lists, curve families and charts, and passes most
 * requests on to both. Searches ask the curve families first and turn to the charts only without
 * an answer, while counts and collected lists join the two. The items refer back to their graph,
 * so adoptItems() has to run again whenever the lists are refilled by copying or loading. An open
 * curve family takes over the drawing of the whole graph. The record written by save() and read by
 * load() has a fixed order, with parts that depend on the version.
 */
#include "model/entities/GraphRep.h"

#include "core/Canvas.h"
#include "core/FileLimits.h"
#include "core/TokenFile.h"
#include "database/ObjectRecord.h"
#include "database/TypeIds.h"

namespace {

// Graph records: the icon's place from 39, the charts from 98.
constexpr int kVersionGraphPlace = 39;
constexpr int kVersionGraphCharts = 98;
constexpr int kCopyShift = 10;
// Colours hold red in the lowest byte: 0x00FFFF is full green plus full red, and 0x0000AA is red
// alone.
constexpr int kYellow = 0x00FFFF;
constexpr int kDarkRed = 0x0000AA;

// The families' answer, else the charts'.
template <class Ask>
auto firstAnswer(GraphRep& graph, Ask ask)
{
    // The charts are not asked once a curve family answers, so where both would match, the curve
    // family wins.
    if (auto* answer = ask(graph.curves.members))
        return answer;
    return ask(graph.charts.members);
}

}  // namespace

GraphRep::GraphRep(const char* text) : NoPointObj(kType, text)
{
    adoptItems();
}

GraphRep::GraphRep(const GraphRep& other) : NoPointObj(kType, "")
{
    // The casts are needed because copyTo() is not a const method.
    const_cast<GraphRep&>(other).copyTo(this);
    // With id -1 the copy counts as new, and GraphList::add() then gives it and its items fresh
    // ids.
    id = -1;
    const_cast<GraphRep&>(other).curves.copyTo(curves);
    const_cast<GraphRep&>(other).charts.copyTo(charts);
    // The shift keeps the copy's icon from hiding the source's: a graph at (100, 150) is copied to
    // (110, 160).
    x = other.x + kCopyShift;
    y = other.y + kCopyShift;
    reserved = other.reserved;
    // Runs last so that the items just copied belong to this graph and not to the source.
    adoptItems();
}

GraphRep::~GraphRep() = default;

void GraphRep::adoptItems()
{
    // A graph is its own owner graph, and both lists must name this very object, not one it was
    // copied from.
    ownerGraph = this;
    curves.setOwner(this);
    charts.setOwner(this);
}

BaseObj* GraphRep::newItem(int type, int px, int py, const char* text)
{
    if (type == CurvesRep::kType)
        return curves.create(this, px, py, text);
    if (type == ChartRep::kType)
        return charts.create(this, px, py, text);
    return nullptr;
}

void GraphRep::addItem(BaseObj* item)
{
    if (!item)
        return;
    // Set before the item is stored, so it already knows its graph when the list takes it in.
    item->setOwnerGraph(this);
    if (item->type == CurvesRep::kType)
        curves.add(static_cast<CurvesRep*>(item));
    else if (item->type == ChartRep::kType)
        charts.add(static_cast<ChartRep*>(item));
}

void GraphRep::delItem(BaseObj* item, int mode)
{
    // The charts are tried only when the curve families did not hold the item.
    if (!curves.remove(item, mode))
        charts.remove(item, mode);
}

CurvesRep* GraphRep::getOpenCurves()
{
    for (int i = 0; i < curves.count(); ++i)
        if (curves.itemAt(i)->open)
            return curves.itemAt(i);
    return nullptr;
}

void GraphRep::refreshOpenCurves()
{
    if (CurvesRep* family = getOpenCurves())
        family->updateScreen();
}

int GraphRep::countSelected(int type)
{
    // The type only decides which lists are counted; inside a chosen list each selected item
    // counts. A type that is neither of the two nor kAnyType gives 0.
    const int families = type == CurvesRep::kType || type == kAnyType ? curves.members.countSelected(kAnyType) : 0;
    const int charted = type == ChartRep::kType || type == kAnyType ? charts.members.countSelected(kAnyType) : 0;
    return families + charted;
}

std::unique_ptr<GfxObjList> GraphRep::getAll(int type)
{
    auto list = std::make_unique<GfxObjList>("GraphRep::getAll");
    if (type == CurvesRep::kType || type == kAnyType)
        for (BaseObj* item : curves.members)
            list->add(item);
    if (type == ChartRep::kType || type == kAnyType)
        for (BaseObj* item : charts.members)
            list->add(item);
    // Callers must test for null, as an empty result is never handed out as a list.
    return list->nbElem() ? std::move(list) : nullptr;
}

GfxObjList* GraphRep::getObjList1(int type)
{
    // One list shared by all graphs and refilled on each call, so a result is good only until the
    // next call, even on another graph. Unlike getAll(), kAnyType gives an empty list here.
    static GfxObjList shared("GraphRep::getObjList1");
    shared.clear();
    GfxObjList* items = type == CurvesRep::kType ? &curves.members : type == ChartRep::kType ? &charts.members : nullptr;
    if (items)
        for (BaseObj* item : *items)
            shared.add(item);
    shared.sortByName();
    return &shared;
}

int GraphRep::newId()
{
    // The items are renumbered along with the graph, so ids of its curves or charts noted earlier
    // no longer find them.
    Root::newId();
    curves.members.newIds();
    charts.members.newIds();
    return id;
}

void GraphRep::clear()
{
    curves.clear();
    charts.clear();
    BaseObj::clear();
}

void GraphRep::save(FILE* file)
{
    // The full current layout is written each time; load() must read the same fields in the same
    // order.
    saveNumbers(file, reserved);
    saveNumbers(file, x, y);
    BaseObj::save(file);
    curves.members.save(file);
    charts.members.save(file);
}

int GraphRep::load(FILE* file, int version)
{
    if (loadNumbers(file, reserved) != 1)
        return readFailure(file, "the first line of a graph");
    // A record of version 38 skips this and keeps the place set before loading; one of version 50
    // reads the place but skips the charts further down.
    if (version >= kVersionGraphPlace && loadNumbers(file, x, y) != 2)
        return readFailure(file, "the place of a graph");
    if (!BaseObj::load(file, version))
        return 0;
    if (type != kType)
        return recordBroken(name, "the type of a graph");
    if (!curves.load(file, version, "the curve families of a graph"))
        return 0;
    if (version >= kVersionGraphCharts && !charts.load(file, version, "the charts of a graph"))
        return 0;
    // The items just read do not belong to this graph until this call.
    adoptItems();
    return 1;
}

void GraphRep::translate(int dx, int dy)
{
    // Moves the items inside the graph; x and y are the place of the graph's icon among all graphs
    // and stay as they are.
    curves.members.translate(dx, dy, kAnyType);
    charts.members.translate(dx, dy, kAnyType);
}

int GraphRep::selectInRect(int x1, int y1, int x2, int y2)
{
    return curves.members.selectInRect(x1, y1, x2, y2) + charts.members.selectInRect(x1, y1, x2, y2);
}

Base* GraphRep::pointedBy(int px, int py, int mode)
{
    return firstAnswer(*this, [&](GfxObjList& items) -> Base* { return items.pointedBy(px, py, mode); });
}

void GraphRep::draw(Canvas* canvas, int mode)
{
    // An open family is drawn alone, without the other items and without the lock notice.
    if (CurvesRep* family = getOpenCurves()) {
        family->draw(canvas, mode);
        return;
    }
    if (locked) {
        canvas->setFontColor(kYellow);
        canvas->setBrushStyle(BrushStyle::Solid);
        canvas->setBrushColor(kDarkRed);
        canvas->textOut(10, 56, " Locked! ");
    }
    curves.draw(canvas, mode, itemCount());
    charts.draw(canvas, mode, itemCount());
}

Base* GraphRep::getSelected()
{
    return firstAnswer(*this, [&](GfxObjList& items) -> Base* { return items.getSelected(); });
}

Base* GraphRep::getSelectedOfType(int filter)
{
    // The graph itself can be the answer here, before its items; getSelected() looks at the items
    // only.
    if (filter == kType && selected >= 1)
        return this;
    if (Base* item = curves.members.getSelectedOfType(filter))
        return item;
    return charts.members.getSelectedOfType(filter);
}

std::unique_ptr<KArray<Base>> GraphRep::getAllSelected()
{
    auto list = std::make_unique<KArray<Base>>("GraphRep::getAllSelected");
    for (GfxObjList* items : {&curves.members, &charts.members})
        for (BaseObj* item : *items)
            if (item->selected >= 1)
                list->addElem(item, UNIQ);
    return list->nbElem() ? std::move(list) : nullptr;
}

void GraphRep::resetModified()
{
    // The owner links are restored first, before the items are reset and sorted by name.
    adoptItems();
    BaseObj::resetModified();
    for (GfxObjList* items : {&curves.members, &charts.members}) {
        items->resetModified();
        items->sortByName();
    }
}

void GraphRep::forget(Base* object)
{
    charts.members.forget(object);
}

const char* GraphRep::checkErrors()
{
    if (const char* message = curves.members.checkErrors())
        return message;
    return charts.members.checkErrors();
}

Base* GraphRep::pointedByExcept(int px, int py, int mode, Base* ignored)
{
    return firstAnswer(*this, [&](GfxObjList& items) -> Base* { return items.pointedByExcept(px, py, mode, ignored); });
}

Base* GraphRep::pointedByType(int px, int py, int mode, int filter)
{
    return firstAnswer(*this, [&](GfxObjList& items) -> Base* { return items.pointedByType(px, py, mode, filter); });
}

Base* GraphRep::pointedByTypeExcept(int px, int py, int mode, int filter, Base* ignored)
{
    return firstAnswer(*this, [&](GfxObjList& items) -> Base* { return items.pointedByTypeExcept(px, py, mode, filter, ignored); });
}

void GraphRep::unselect()
{
    // Clears the items' selection only; the graph's own selected value, which marks its icon, is
    // left unchanged.
    curves.unselectAll();
    charts.unselectAll();
}

BaseObj* GraphRep::findById(int filter, int objectId)
{
    return firstAnswer(*this, [&](GfxObjList& items) -> BaseObj* { return items.findById(filter, objectId); });
}

BaseObj* GraphRep::find(int filter, const char* text)
{
    // With kAnyType a curve family hides a chart of the same name; pass the chart type to reach
    // that chart.
    if (filter == kAnyType || filter == CurvesRep::kType)
        if (BaseObj* family = curves.find(text, nullptr))
            return family;
    if (filter == kAnyType || filter == ChartRep::kType)
        return charts.find(text, nullptr);
    return nullptr;
}
