/*
 * Edits the sets of the current scenario's SVG map directly, so changes show on the map at once,
 * and keeps each set's place and size from the activation to put them back on Cancel. Sets are
 * held by index and identity, not by pointer, and looked up again at each use, since the map or
 * its list may change in between. Shifts, rescales, optimizing and pruning all end in the same
 * step, which counts the modification, updates the map's bounds and repaints.
 */
#include "editors/terrain/SvgMapEditor.h"

#include <algorithm>
#include <cmath>

#include "core/GuiLog.h"
#include "core/LeadingDecimal.h"
#include "core/Ui.h"
#include "database/MainHooks.h"
#include "model/scenario/ScnRep.h"
#include "terrain/TerrainRep.h"

namespace {

// Tries the remembered index first and searches the whole list only if another set is there now.
// If the set at index 2 moved to index 1, the identity still finds it. Identity 0 stands for no
// set. The pointer leads into the vector, so it must not be kept across a change of the list.
SvgMapSet* findSet(SvgMapRep* map, int index, std::uint64_t identity)
{
    if (!map || identity == 0)
        return nullptr;
    std::vector<SvgMapSet>& sets = map->sets;
    if (index >= 0 && index < static_cast<int>(sets.size()) && sets[index].identity == identity)
        return &sets[index];
    const auto found =
        std::find_if(sets.begin(), sets.end(), [identity](const SvgMapSet& set) { return set.identity == identity; });
    return found == sets.end() ? nullptr : &*found;
}

// The map's box and map-pane points after its sets changed, and the panes painted again.
void showChanged(SvgMapRep& map)
{
    map.updateBounds();
    if (currentScenario && currentScenario->terrain)
        map.reproject(*currentScenario->terrain);
    if (MainApp)
        MainApp->repaintAll();
}

} // namespace

SvgMapRep* SvgMapEditor::current()
{
    return currentScenario && currentScenario->terrain ? &currentScenario->terrain->svgMap : nullptr;
}

std::vector<std::string> SvgMapEditor::activate()
{
    backups_.clear();
    std::vector<std::string> rows;
    if (const SvgMapRep* map = current())
        for (const SvgMapSet& set : map->sets) {
            rows.push_back(set.name);
            // Added in step with the names, so a row number is also the index of its backup;
            // setOfRow() depends on this.
            backups_.push_back({set.identity, set.lowerLeft, set.getWidth(), set.getHeight()});
        }
    modifications_ = 0;
    return rows;
}

SvgMapSet* SvgMapEditor::currentSet() const
{
    return findSet(current(), currentIndex_, currentIdentity_);
}

SvgMapSet* SvgMapEditor::setOfRow(std::size_t row) const
{
    return row < backups_.size() ? findSet(current(), static_cast<int>(row), backups_[row].identity) : nullptr;
}

void SvgMapEditor::choose(const SvgMapSet* set)
{
    const SvgMapRep* map = current();
    // The subtraction gives the index only for a set inside the current map's own vector, which is
    // what findSet() returns.
    currentIndex_ = set && map ? static_cast<int>(set - map->sets.data()) : -1;
    currentIdentity_ = set ? set->identity : 0;
}

void SvgMapEditor::listClicked(const std::vector<bool>& checked)
{
    for (std::size_t row = 0; row < checked.size(); ++row)
        if (checked[row]) {
            if (const SvgMapSet* set = setOfRow(row))
                choose(set);
            // Ends at the first checked row even if its set is gone: the current set then stays
            // and later checked rows are not tried.
            return;
        }
}

template <class Act>
void SvgMapEditor::eachChecked(const std::vector<bool>& checked, Act act)
{
    // Cleared first, so that no current set remains when no row is checked or none of the checked
    // sets exists any more.
    choose(nullptr);
    for (std::size_t row = 0; row < checked.size(); ++row)
        if (SvgMapSet* set = checked[row] ? setOfRow(row) : nullptr) {
            choose(set);
            act(*set);
        }
}

void SvgMapEditor::modified()
{
    // Counts calls and not sets, and also calls with no row checked. cancel() only asks whether
    // the count is zero.
    ++modifications_;
    if (SvgMapRep* map = current())
        showChanged(*map);
    else if (MainApp)
        MainApp->repaintAll();
}

void SvgMapEditor::shift(Shift direction, const std::string& offsetText, const std::vector<bool>& checked)
{
    const double offset = leadingReal(offsetText.c_str());
    if (!std::isfinite(offset)) {
        guiLogPrintf("SvgMapProp: shift refused: the offset \"%s\" is not a finite number\n", offsetText.c_str());
        return;
    }
    // One axis moves and the other stays 0: "10" with kLeft gives dx = -10 and dy = 0. A negative
    // offset reverses the direction.
    const double dx = direction == kRight ? offset : direction == kLeft ? -offset : 0.0;
    const double dy = direction == kUp ? offset : direction == kDown ? -offset : 0.0;
    eachChecked(checked, [&](SvgMapSet& set) { set.shift(dx, dy); });
    modified();
}

void SvgMapEditor::rescale(Rescale which, const std::string& factorText, const std::vector<bool>& checked)
{
    const double factor = leadingReal(factorText.c_str());
    // A zero would collapse the set or divide by zero below, and a negative factor would turn its
    // size negative.
    if (!std::isfinite(factor) || factor <= 0.0) {
        guiLogPrintf("SvgMapProp: rescale refused: the factor \"%s\" is not a number greater than 0\n",
                     factorText.c_str());
        return;
    }
    eachChecked(checked, [&](SvgMapSet& set) {
        // The same size again would only add rounding.
        if (factor == 1.0)
            return;
        double width = set.getWidth();
        double height = set.getHeight();
        // Down divides by the same factor that up multiplies by: with 2, a height of 100 becomes
        // 200 or 50, and the width is passed on unchanged.
        switch (which) {
        case kHeightUp: height *= factor; break;
        case kHeightDown: height /= factor; break;
        case kWidthUp: width *= factor; break;
        case kWidthDown: width /= factor; break;
        }
        set.resize(static_cast<float>(width), static_cast<float>(height));
    });
    modified();
}

std::string SvgMapEditor::checkedOffset(const std::string& text)
{
    // Only the sign is checked, and a valid text is returned exactly as typed. "-5" becomes "0",
    // and so does a NaN, for which the comparison is false.
    return leadingReal(text.c_str()) >= 0.0 ? text : std::string("0");
}

std::array<std::string, 9> SvgMapEditor::infos() const
{
    const SvgMapSet* set = currentSet();
    if (!set)
        return {"No layer selected", "-", "-", "-", "-", "-", "-", "-", "-"};
    // The order here is the order of the lines on the page; changing it would put counts beside
    // the wrong labels.
    constexpr SvgKind kLines[9] = {kSvgPolygon, kSvgPolyline, kSvgRect, kSvgCircle, kSvgEllipse,
                                   kSvgLine,    kSvgImage,    kSvgPath, kSvgText};
    std::array<std::string, 9> texts;
    for (int line = 0; line < 9; ++line)
        texts[line] = std::to_string(set->countOf(kLines[line]));
    return texts;
}

void SvgMapEditor::optimize()
{
    if (SvgMapSet* set = currentSet()) {
        set->optimize();
        modified();
    }
}

void SvgMapEditor::prune()
{
    SvgMapSet* set = currentSet();
    if (!set)
        return;
    // Needs no null check: a current set is only found through current(), which requires both a
    // scenario and its terrain.
    const TerrainRep& terrain = *currentScenario->terrain;
    set->prune(terrain.getLowerLeft(), terrain.getUpperRight());
    modified();
}

void SvgMapEditor::cancel()
{
    SvgMapRep* map = current();
    if (modifications_ == 0 || !map)
        return;
    // Goes by the rows of the activation: a set that has since left the map is skipped, and one
    // added later is not touched.
    for (std::size_t row = 0; row < backups_.size(); ++row)
        if (SvgMapSet* set = setOfRow(row)) {
            set->moveTo(backups_[row].position);
            set->resize(backups_[row].width, backups_[row].height);
        }
    // A second Cancel does nothing until something is modified again. The backups stay, so it
    // would return to the same places.
    modifications_ = 0;
    showChanged(*map);
}

void SvgMapEditor::save()
{
    // Asked before the map is looked up, so the question appears even without a map; a Yes then
    // ends without a message.
    const bool yes = TQuestionDlg::AskQuestion("", "Overwrite SVG Map file", "") == 1;
    SvgMapRep* map = current();
    if (!yes || !map)
        return;
    // The qualified name calls the save of SvgMapDb itself, bypassing any override or a function
    // of the same name in the derived class.
    if (map->SvgMapDb::save(map->file.c_str()))
        TInformDlg::ShowInform("Done", "SvgMap Layers saved!", 1);
    else
        TErrorDlg::ShowError("Error", ("Cannot save SvgMap Layers:\n" + map->file).c_str(), 1);
}
