// The generated graph table and the factories of graphs, curve families and charts.

#include <cstdio>

#include "codegen/GenShapes.h"
#include "model/entities/GraphList.h"
#include "model/entities/GraphRep.h"

namespace {

// The pass numbers of the factory lines. GraphList hands them to the curves and charts of each
// graph directly; GraphRep::generate writes nothing for them.
constexpr int kCurvesPass = 37;
constexpr int kChartPass = 73;
constexpr const char* kBanner = "//**********************************\n";

// Passes 1 to 3 and the list's own factory pass go on to the items. Another list's factory pass
// stops here, so no curves line can land in the chart factory.
template <class Item>
void generateItems(PlotList<Item>& list, FILE* out, int pass, int factoryPass)
{
    if (pass == 1)
        genText(out, "\n\n");
    if (pass == 1 || pass == 2 || pass == 3 || pass == factoryPass)
        list.members.generate(out, pass);
}

// A factory under its banner: the head, the lines of its items, then NULL for any other id.
template <class Lines>
void writeFactory(FILE* out, const char* head, Lines lines)
{
    // The head has to open the function body, because the closing brace is written here after the
    // fixed ending.
    genText(out, kBanner);
    genText(out, head);
    lines();
    genText(out, kFactoryEnd);
    genText(out, "}\n\n");
}

}  // namespace

void CurvesList::generate(FILE* out, int pass)
{
    generateItems(*this, out, pass, kCurvesPass);
}

void ChartList::generate(FILE* out, int pass)
{
    generateItems(*this, out, pass, kChartPass);
}

void CurvesRep::generate(FILE* out, int pass)
{
    if (pass == kCurvesPass)
        genf(out, "  if (id == %d) return new Qx_Curves(%d);\n", id, id);
}

// For id 7 the line is "if (id == 7) return new Qx_Chart(owner->getId(), 7);". The word owner is
// the parameter in the createChart head that GraphList::generate writes, so the two have to be
// renamed together.
void ChartRep::generate(FILE* out, int pass)
{
    if (pass == kChartPass)
        genf(out, "  if (id == %d) return new Qx_Chart(owner->getId(), %d);\n", id, id);
}

void GraphRep::generate(FILE* out, int pass)
{
    switch (pass) {
    case 0:
        genText(out, getCode0());
        genText(out, "\n");
        break;
    case 1:
        genText(out, "\n\n");
        curves.generate(out, pass);
        genText(out, "\n");
        break;
    case 2:
    case 3:
        curves.generate(out, pass);
        genText(out, "\n");
        break;
    default:
        break;
    }
}

void GraphList::generate(FILE* out, int pass)
{
    // Pass 2 is the one pass with text of the list's own: the table comes first, since
    // getGraphTbl() names graph_tbl.
    if (pass != 2) {
        members.generate(out, pass);
        return;
    }
    genText(out, "\n\n\n\n//==================================\nGraphTbl graph_tbl[] = {\n");
    for (BaseObj* graph : members)
        genf(out, "\t{1, %d, \"%s\" },\n", graph->id, cLiteral(graph->name));
    genText(out, kListTableEnd);
    members.generate(out, 2);
    genText(out, "\n\n");
    genText(out, kBanner);
    genText(out, "GraphTbl* getGraphTbl() { return graph_tbl; }\n\n");
    genText(out, kBanner);
    genText(out, "Qx_Graph* createGraph(int id)\n{\n  return new Qx_Graph(id);\n}\n\n");
    // The curves of all graphs share one factory, so ids are looked up across graphs. An id used
    // twice adds a second line that is never reached.
    writeFactory(out, "Qx_Curves* Qx_Graph::createCurves(int id)\n{\n", [&] {
        for (BaseObj* graph : members)
            static_cast<GraphRep*>(graph)->curves.generate(out, kCurvesPass);
    });
    writeFactory(out, "Qx_Chart* Qx_Graph::createChart(Qx_Entity* owner, int id)\n{\n", [&] {
        for (BaseObj* graph : members)
            static_cast<GraphRep*>(graph)->charts.generate(out, kChartPass);
    });
}
