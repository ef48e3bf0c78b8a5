/*
 * Keeps a database's graphs in one owned list and serves the icon view that shows them. Graphs
 * enter through add(), which settles id, name and order, or through load(), which appends them as
 * the file has them and leaves sorting to a later resetModified() or add(). With a folder, save()
 * and load() put each graph in its own file, and unreadFiles links the two: load() notes there the
 * graphs whose file could not be opened, and save() then leaves those files alone. Painting, hit
 * tests and moves all work from the x and y stored in each graph.
 */
#include "model/entities/GraphList.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/Canvas.h"
#include "core/FileLimits.h"
#include "core/GuiLog.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "database/Database.h"
#include "database/FolderPath.h"
#include "database/IconView.h"
#include "database/MainHooks.h"
#include "database/ObjectRecord.h"
#include "database/OwnFile.h"
#include "database/SharedBitmap.h"
#include "database/SqlExchange.h"
#include "database/TableList.h"
#include "database/TypeIds.h"
#include "launch/DiagramOffset.h"
#include "model/entities/GraphRep.h"

namespace {

constexpr const char* kExtension = "gph";
constexpr int kTestOnly = 1118;
constexpr int kSpacing = 50;
// The high byte is blue and the low byte red, so 0xFF0000 is pure blue here, not red.
constexpr int kBlue = 0xFF0000;

const SharedBitmap& icon()
{
    return resourceBitmap("graph.bmp");
}

// The cast is unchecked; it holds because add() and load() put only GraphRep objects into members.
GraphRep* graphOf(BaseObj* object)
{
    return static_cast<GraphRep*>(object);
}

// Gives references, not copies, so a helper that gets this function can change the graph's place
// as well as read it.
std::pair<int32_t&, int32_t&> placeOf(BaseObj* object)
{
    return {graphOf(object)->x, graphOf(object)->y};
}

}  // namespace

GraphList::GraphList() = default;

GraphList::~GraphList()
{
    clear();
}

// A null name is compared as the empty name, so it can match a graph that has no name yet.
BaseObj* GraphList::find(const char* name, const char*)
{
    for (BaseObj* graph : members)
        if (std::strcmp(graph->name, name ? name : "") == 0)
            return graph;
    return nullptr;
}

void GraphList::clear()
{
    for (BaseObj* graph : members)
        delete graph;
    members.clear();
    // The entries are the graphs just deleted above, so they are dropped with MKEEP; deleting them
    // here would free them twice.
    unreadFiles.clean(MKEEP);
}

GraphRep* GraphList::add(GraphRep* graph)
{
    if (graph->id == -1)
        graph->newId();
    // The graph may already be in the list, and finding itself under its own name is no clash.
    auto takenByOther = [&](const char* text) {
        BaseObj* found = find(text, nullptr);
        return found && found != graph;
    };
    if (!graph->name[0] || takenByOther(graph->name)) {
        char text[Root::kNameSize];
        const char* proposal = BaseList::newName(graph->name, nullptr);
        std::snprintf(text, sizeof text, "%s", proposal ? proposal : "");
        // The fallback is built from the id, which is why a missing id is filled in first: a graph
        // with id 12 becomes "Gph_12".
        if (!*text || takenByOther(text))
            std::snprintf(text, sizeof text, "%s_%d", graph->defaultPrefix(), graph->id);
        graph->setName(text);
    }
    if (!members.hasElem(graph))
        members.add(graph);
    members.sortByName();
    return graph;
}

GraphRep* GraphList::newGraph(const char* name)
{
    // The start value is also a floor: with the lowest icon at y 20 the new graph still lands at
    // 50 + 100 = 150, while one at y 300 gives 400.
    int lowest = kSpacing;
    for (BaseObj* graph : members)
        lowest = std::max(lowest, graphOf(graph)->y);
    auto* graph = new GraphRep(name);
    graph->x = GraphRep::kStartX;
    graph->y = lowest + GraphRep::kStartY;
    return add(graph);
}

GraphRep* GraphList::findById(int type, int id)
{
    for (BaseObj* graph : members)
        if (graph->findById(type, id))
            return graphOf(graph);
    return nullptr;
}

GraphRep* GraphList::findGraphById(int id)
{
    for (BaseObj* graph : members)
        if (graph->id == id)
            return graphOf(graph);
    return nullptr;
}

BaseObj* GraphList::findObject(int type, int id)
{
    // Graphs are handled apart because a graph's own findById() searches its curve families and
    // charts, never the graph itself.
    if (type == GraphRep::kType)
        return findGraphById(id);
    for (BaseObj* graph : members)
        if (BaseObj* item = graph->findById(type, id))
            return item;
    return nullptr;
}

std::unique_ptr<GfxObjList> GraphList::getAll(int type)
{
    if (type == GraphRep::kType)
        return members.getAll(kAnyType);
    auto list = std::make_unique<GfxObjList>("GraphList::getAll");
    for (BaseObj* graph : members)
        if (auto items = graphOf(graph)->getAll(type))
            for (BaseObj* item : *items)
                list->add(item);
    return list;
}

int GraphList::rename(const char* oldName, const char* newName)
{
    return renameMember(oldName, newName);
}

void GraphList::remove(BaseObj* graph, int mode)
{
    if (!graph || !members.hasElem(graph))
        return;
    // Both lookups must drop the graph before takeOut(), which by default deletes it and would
    // leave them a dangling pointer.
    database().forget(graph);
    unreadFiles.delItem(graph, MKEEP, 1);
    members.takeOut(graph, mode);
}

void GraphList::save(FILE* file, const char* folder)
{
    saveNumbers(file, members.nbElem());
    for (BaseObj* graph : members) {
        if (!folder) {
            graph->save(file);
            continue;
        }
        // The name is written even when the graph's file is then left alone, so the catalog keeps
        // its entry and the count stays right.
        saveString(file, graph->name);
        if (unreadFiles.hasElem(graph) || !saveObjectFile(graph, folder, kExtension))
            database().addInfo(strAdd3("Graph <", graph->name, "> is read-only!\n"));
    }
}

int GraphList::load(FILE* file, int version, const char* folder)
{
    clear();
    int32_t count = 0;
    if (!loadCount(file, "graphs", count))
        return 0;
    for (int i = 0; i < count; ++i) {
        auto* graph = new GraphRep("");
        // Set before reading, as a fallback for records too old to hold a place: the third graph
        // (i = 2) gets y 100 + 50 * 2 = 200. A newer record overwrites it.
        graph->y = GraphRep::kStartY + kSpacing * i;
        // The list owns the graph before its record is read, so a failed load leaks nothing; the
        // graphs read so far stay until clear().
        members.add(graph);
        bool read = true;
        if (folder) {
            char name[Root::kNameSize];
            cutName(name, loadString(file));
            read = ownFileName(file, name, "graph") && loadOwnFile(graph, name, folder);
        } else {
            read = graph->load(file, version);
        }
        if (!read)
            return 0;
    }
    return 1;
}

// A missing or unopenable file is no failure: the graph stays empty under its catalog name and
// loading goes on. Only a file that opens but does not read properly to its end returns false,
// which stops the whole load.
bool GraphList::loadOwnFile(GraphRep* graph, const char* name, const char* folder)
{
    const std::string path = pathInside(folder, strAdd3(name, ".", kExtension));
    // An empty path gets a default status, which exists() reports as false, so it is treated as a
    // missing file.
    const std::filesystem::file_status status = path.empty() ? std::filesystem::file_status()
                                                             : std::filesystem::status(path);
    const bool exists = std::filesystem::exists(status);
    // A directory or device with this name is not opened; it counts as existing but unreadable and
    // so ends up in unreadFiles.
    FILE* in = exists && !std::filesystem::is_regular_file(status) ? nullptr
                                                                   : graph->openFile("r", folder, kExtension, name);
    if (!in) {
        graph->copyName(name, 0);
        if (exists)
            unreadFiles.addElem(graph, UNIQ);
        guiLogPrintf("Graph %s: its file <%s> %s; the graph stays empty\n", name, path.c_str(),
                     exists ? "cannot be opened and is not saved over" : "is missing");
        return true;
    }
    int fileVersion = 0;
    bool read = readFileHeader(in, graph->filePath, GraphRep::kType, &fileVersion);
    // The position just after the header, where the graph's record begins; nameAsRenamed() needs
    // it once the record has been read.
    const long start = std::ftell(in);
    read = read && graph->load(in, fileVersion) && nameAsRenamed(in, start, graph->name) && readToEnd(in);
    std::fclose(in);
    return read;
}

void GraphList::resetModified()
{
    for (BaseObj* graph : members)
        graph->resetModified();
    members.sortByName();
}

void GraphList::refreshOpenCurves()
{
    for (BaseObj* graph : members)
        graphOf(graph)->refreshOpenCurves();
}

void GraphList::draw(Canvas* canvas)
{
    if (members.nbElem() == 0) {
        drawEmptyPane(canvas);
        return;
    }
    // The scroll offset is added for painting only; the stored places stay unshifted.
    const int dx = getDiagOffsetX();
    const int dy = getDiagOffsetY();
    const CanvasFont before = canvas->font();
    canvas->setFontStyle(FontBold);
    for (BaseObj* object : members) {
        GraphRep* graph = graphOf(object);
        const int left = graph->x + dx;
        const int top = graph->y + dy;
        const int w = icon().width;
        const int h = icon().height;
        if (icon().loaded)
            canvas->drawBitmap(left, top, icon().path.c_str());
        const bool chosen = graph->selected >= 1;
        if (chosen) {
            const SharedBitmap& mark = resourceBitmap("handle.bmp");
            // The marks sit outside the icon's corners: a 32 by 32 icon at (100, 100) gets them at
            // (90, 92), (132, 92), (132, 132) and (90, 132).
            if (mark.loaded)
                for (CanvasPoint at : {CanvasPoint{left - 10, top - 8}, CanvasPoint{left + w, top - 8},
                                       CanvasPoint{left + w, top + h}, CanvasPoint{left - 10, top + h}})
                    canvas->drawBitmap(at.x, at.y, mark.path.c_str());
        }
        canvas->setFontColor(chosen ? kBlue : 0);
        // Centres the name under the icon: with left 100, icon width 32 and text width 50 it
        // starts at 100 + 16 - 25 = 91.
        canvas->textOut(left + w / 2 - canvas->textWidth(graph->name) / 2, top + h + 8, graph->name);
    }
    canvas->setFont(before);
}

Base* GraphList::pointedBy(int x, int y, int mode)
{
    if (BaseObj* graph = iconAt(members, x, y, icon().width, icon().height, placeOf))
        return graph;
    if (mode != kTestOnly)
        members.unselectAll();
    return nullptr;
}

int GraphList::selectInRect(int x1, int y1, int x2, int y2)
{
    return selectIconsInRect(members, x1, y1, x2, y2, icon().width, icon().height, placeOf);
}

int GraphList::moveSelected(int dx, int dy)
{
    return moveSelectedIcons(members, dx, dy, placeOf);
}

void GraphList::popupChart(int chartId)
{
    GraphRep* graph = findById(80, chartId);
    // The first search gives the graph that holds the chart, so a second one inside that graph is
    // needed to reach the chart itself.
    BaseObj* chart = graph ? graph->findById(80, chartId) : nullptr;
    if (!chart || !MainApp)
        return;
    currentAttachment = chart;
    MainApp->openPropertyDialog("TChartProp", chart);
}
