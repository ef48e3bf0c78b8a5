/*
 * Lists the roads of the current scenario's network and runs the dialog's commands on it. The
 * network is remembered by address at each fill, and commands first compare it with the current
 * scenario's before using it. Rows and road addresses are filled together, which lets stale()
 * notice a changed list. Settings reach the network through store(), and apply() also makes it act
 * on them. The chosen road is the program-wide currentRoad, not a member here.
 */
#include "editors/terrain/RoadNetEditor.h"

#include <cstdio>

#include "core/Format.h"
#include "core/LeadingDecimal.h"
#include "core/Ui.h"
#include "database/CurrentObjects.h"
#include "database/MainHooks.h"
#include "model/scenario/ScnRep.h"
#include "terrain/RoadMgr.h"

namespace {

void repaintMain()
{
    if (MainApp)
        MainApp->repaintAll();
}

std::string printed(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

bool confirmed(const char* title, const char* question)
{
    return TQuestionDlg::AskQuestion(title, question, "") == 1;
}

} // namespace

std::string RoadNetEditor::rowText(const RoadRep& road)
{
    char text[256];
    // The length is scaled by 0.001 for kilometres: 2500 prints as "2.50 km".
    std::snprintf(text, sizeof text, "%s [%d strips] for %.2f km - travel time %s", road.name, road.strips.nbElem(),
                  road.length() * 0.001, secondsToText(road.travelTime()));
    return text;
}

bool RoadNetEditor::current() const
{
    // Compares addresses only, so a remembered network that is gone is never read.
    return network_ && currentScenario && &currentScenario->roads == network_;
}

bool RoadNetEditor::fillRows()
{
    // Emptied before the scenario is tested, so no rows of an earlier network remain when there is
    // none.
    rowRoads_.clear();
    fields.rows.clear();
    fields.roadChosen = false;
    network_ = currentScenario ? &currentScenario->roads : nullptr;
    if (!network_)
        return false;
    fields.points = std::to_string(network_->points.nbElem());
    for (RoadRep* road : network_->roads) {
        // Both lists grow together: row i always shows the road at rowRoads_[i].
        rowRoads_.push_back(road);
        fields.rows.push_back(rowText(*road));
    }
    return true;
}

bool RoadNetEditor::fill()
{
    if (!fillRows())
        return false;
    const RoadMgr& network = *network_;
    fields.navigationRow = network.mode;
    // Fifteen digits show the stored float closely, rounding included: 0.1 reads
    // "0.100000001490116".
    fields.findDistance = printed("%.15g", static_cast<double>(network.nodeDistance));
    fields.drawWays = network.drawWays != 0;
    fields.showSimplified = network.showSimplified != 0;
    fields.simplification = std::to_string(network.simplification);
    fields.costCode = network.costCode.text ? network.costCode.text : RoadMgr::defaultCostCode();
    return true;
}

bool RoadNetEditor::stale() const
{
    // Equal counts are established first, which keeps the loop below inside both lists. Order
    // matters too: two roads swapped make the rows stale.
    if (!current() || static_cast<int>(rowRoads_.size()) != network_->roads.nbElem())
        return true;
    for (int i = 0; i < network_->roads.nbElem(); ++i)
        if (network_->roads[i] != rowRoads_[i])
            return true;
    return false;
}

void RoadNetEditor::store()
{
    if (!current())
        return;
    RoadMgr& network = *network_;
    network.costCode.set(fields.costCode.c_str(), RoadMgr::defaultCostCode());
    network.mode = fields.navigationRow;
    network.nodeDistance = static_cast<float>(leadingReal(fields.findDistance.c_str()));
    network.drawWays = fields.drawWays ? 1 : 0;
    network.showSimplified = fields.showSimplified ? 1 : 0;
    network.simplification = leadingDecimal(fields.simplification.c_str());
}

void RoadNetEditor::apply()
{
    if (!current())
        return;
    // The settings must be in the network before applySettings() works from them.
    store();
    network_->applySettings();
    repaintMain();
}

void RoadNetEditor::select(int row)
{
    if (RoadRep* road = currentRoad) {
        // The former road is unselected before another is chosen, and row -1 stops there with no
        // current road.
        road->select(0);
        currentRoad = nullptr;
    }
    fields.roadChosen = false;
    if (current() && row >= 0 && row < network_->roads.nbElem()) {
        // Taken from the network's present list, not from rowRoads_, so the row number is right
        // only while the rows are not stale.
        RoadRep* road = network_->roads[row];
        currentRoad = road;
        road->select(1);
        fields.roadChosen = true;
    }
    repaintMain();
}

bool RoadNetEditor::deleteRoad()
{
    RoadRep* road = currentRoad;
    // With another scenario current, nothing is deleted and no question is asked; the rows are
    // only filled again.
    if (!current())
        return fill();
    // currentRoad is shared, so a road of another network is refused before the user is asked.
    if (!road || road->network != network_ || !confirmed("Delete", "Delete selected Road"))
        return false;
    network_->removeRoad(road);
    currentRoad = nullptr;
    return fill();
}

bool RoadNetEditor::deleteAll()
{
    if (!current())
        return fill();
    if (!confirmed("Warning", "Delete All Roads"))
        return false;
    network_->clear();
    return fill();
}

bool RoadNetEditor::optimize()
{
    if (!current())
        return fill();
    if (!confirmed("Optimization", "Remove all roads outside terrain"))
        return false;
    // Without a terrain there is no outside to test against: no road is removed, but the rows are
    // still filled again.
    if (const TerrainRep* terrain = currentScenario->terrain.get())
        network_->removeOutside(*terrain);
    return fill();
}
