/*
 * Keeps a road and its dialog fields in step. setRoad() only remembers the road, fill() copies it
 * into the fields, and store() writes them back once the name is accepted. ok() stores first and
 * then decides whether a road without strips is deleted. The chosen strip is a plain pointer into
 * the road, so it is dropped whenever the road changes, is filled or is stored.
 */
#include "editors/terrain/RoadEditor.h"

#include <cstdio>

#include "core/LeadingDecimal.h"
#include "core/Ui.h"
#include "core/Wording.h"
#include "terrain/RoadMgr.h"

namespace {

constexpr int kAirRow = 1;
constexpr int kTransparentRow = 2;
constexpr int kTransparencyOfRule = 50;

bool confirmed(const char* title, const char* question)
{
    // Only the answer 1 agrees; any other counts as a refusal.
    return TQuestionDlg::AskQuestion(title, question, "") == 1;
}

} // namespace

void RoadEditor::setRoad(RoadRep* road)
{
    road_ = road;
    // The chosen strip belonged to the previous road. The fields are untouched until fill() runs.
    strip_ = nullptr;
}

void RoadEditor::forget()
{
    setRoad(nullptr);
}

std::string RoadEditor::stripText(const RoadStrip& strip)
{
    char text[256];
    // A strip without a start or end node prints empty brackets there, as in "()-(B)". Text beyond
    // 255 characters is cut.
    std::snprintf(text, sizeof text, "(%s)-(%s) : [%s, %s] %.1f m/s", strip.start ? strip.start->name : "",
                  strip.end ? strip.end->name : "", strip.wayText(), strip.typeText(), strip.speed);
    return text;
}

void RoadEditor::fill()
{
    strip_ = nullptr;
    if (!road_)
        return;
    const RoadRep& road = *road_;
    fields.name = road.name;
    fields.id = std::to_string(road.id);
    fields.stripCount = std::to_string(road.strips.nbElem()) + " strips";
    fields.strips.clear();
    for (const RoadStrip* strip : road.strips)
        fields.strips.push_back(stripText(*strip));
    locationChanged(road.location);
    fields.lanesRow = road.lanes;
    fields.waysRow = road.way;
    lookChanged(road.look);
    // Must follow lookChanged(), which puts 50 in the field for the transparent look; the road's
    // own value then replaces it.
    fields.transparency = road.transparency;
    fields.colour = road.colour;
    fields.locked = road.locked != 0;
    fields.hidden = road.shown == 0;
    fields.stripChosen = false;
    fields.okEnabled = !fields.locked;
    fields.nameWanted = false;
}

void RoadEditor::locationChanged(int row)
{
    fields.locationRow = row;
    if (!road_)
        return;
    fields.width = std::to_string(road_->roadWidth);
    // The text goes by the road's stored location and the enabling by the chosen row, so a ground
    // road switched to air shows an empty but usable height.
    fields.height = road_->location == 0 ? std::string() : std::to_string(road_->roadHeight);
    fields.heightEnabled = row != 0;
}

void RoadEditor::lookChanged(int row)
{
    fields.lookRow = row;
    fields.transparencyEnabled = row == kTransparentRow;
    if (fields.transparencyEnabled)
        fields.transparency = kTransparencyOfRule;
}

void RoadEditor::lockedClicked()
{
    // Ticking the box leaves OK enabled, as otherwise the new lock could not be stored.
    if (!fields.locked)
        fields.okEnabled = true;
}

bool RoadEditor::store()
{
    fields.nameWanted = false;
    if (!road_)
        return false;
    RoadRep& road = *road_;
    // An unchanged name skips the search, which would find this very road and refuse it. The check
    // precedes every write, so a refusal leaves the road as it was.
    if (fields.name != road.name) {
        if (road.network && road.network->findRoad(fields.name.c_str())) {
            TWarningDlg::ShowWarning("", wording().getText(kLabelWord, "LexicalList", "lb_thisNameIsAlreadyDefined"), 1);
            fields.nameWanted = true;
            return false;
        }
        road.setName(fields.name.c_str());
    }
    // A height is kept for the air row only; any other row stores 0.
    road.roadHeight = fields.locationRow == kAirRow ? leadingDecimal(fields.height.c_str()) : 0;
    road.location = fields.locationRow;
    road.roadWidth = leadingDecimal(fields.width.c_str());
    road.look = fields.lookRow;
    road.lanes = fields.lanesRow;
    road.way = fields.waysRow;
    road.transparency = fields.lookRow == kTransparentRow ? fields.transparency : 0;
    road.colour = fields.colour;
    strip_ = nullptr;
    fields.stripChosen = false;
    road.unselectStrips();
    road.shown = fields.hidden ? 0 : 1;
    road.locked = fields.locked ? 1 : 0;
    return true;
}

bool RoadEditor::ok()
{
    if (!store())
        return false;
    RoadRep* road = road_;
    RoadMgr* network = road->network;
    if (road->strips.nbElem() == 0) {
        // The fields are already stored by now, so declining keeps those changes while the dialog
        // stays open.
        if (!confirmed("Question", "Road must have at least 1 Strip.\nDelete it"))
            return false;
        // Forgotten before the deletion, so the editor never holds a pointer to a deleted road. A
        // road in a network is removed through it, any other is deleted here.
        forget();
        if (network)
            network->removeRoad(road);
        else
            delete road;
        return true;
    }
    if (network)
        network->countEdit();
    road->isNew = 0;
    return true;
}

void RoadEditor::selectStrip(int row)
{
    // The previous strip is unselected first, so row -1 or a row out of range simply ends with
    // none chosen.
    if (strip_)
        strip_->select(0);
    strip_ = nullptr;
    fields.stripChosen = false;
    if (!road_ || row < 0 || row >= road_->strips.nbElem())
        return;
    strip_ = road_->strips[row];
    fields.stripChosen = true;
    strip_->select(1);
}

RoadEditor::StripDeletion RoadEditor::deleteStrip()
{
    RoadRep* road = road_;
    RoadStrip* strip = strip_;
    // The question comes last, so the user is asked only when there is a strip that can be
    // deleted.
    if (!road || !strip || !road->network || !confirmed("Delete", "Delete selected Strip"))
        return StripDeletion::kKept;
    RoadMgr& network = *road->network;
    if (road->strips.nbElem() == 1) {
        // The road is forgotten and its window link closed before the strip goes, so the dialog no
        // longer refers to it during the removal.
        forget();
        road->closeWin();
        network.removeStrip(strip);
        return StripDeletion::kClosed;
    }
    network.removeStrip(strip);
    // Counted again, in case the removal left no strip although there had been several.
    if (road->strips.nbElem() == 0) {
        forget();
        return StripDeletion::kClosed;
    }
    // Rebuilds the rows and drops the pointer to the deleted strip.
    fill();
    return StripDeletion::kRefilled;
}
