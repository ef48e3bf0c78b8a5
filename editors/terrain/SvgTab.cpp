/*
 * Backs the SVG page by turning typed text into sizes, scales and positions and applying them to
 * the sets of the terrain's map. Typed positions and sizes are checked before the user is asked,
 * so a refused value is logged and opens no question. A row that names no set means the whole map
 * for some commands and nothing for others. Commands that move, size or prune sets end with
 * reproject, which renews the map's box and then its pane points. The map is fetched through the
 * editor on each use, so no reference to it is kept between calls.
 */
#include "editors/terrain/SvgTab.h"

#include <cmath>

#include "core/Format.h"
#include "core/GuiLog.h"
#include "core/LeadingDecimal.h"
#include "core/Str.h"
#include "core/Ui.h"
#include "terrain/TerrainRep.h"

namespace {

constexpr int kReprojectView = 1116;
constexpr double kLeastSpan = 10.0;

// Fills a separate result, so the position passed in keeps its own coordinate kind.
WCoord flatOf(const WCoord& position)
{
    WCoord out;
    WCoord::convertedTo(out, position, WC_XYZ);
    return out;
}

bool asked(const char* question)
{
    return TQuestionDlg::AskQuestion("Question", question, "") == 1;
}

// A size the sets can take: a finite number above 0; anything else is logged.
bool usableSize(double width, double height)
{
    // Infinity would pass the comparison with 0, so finiteness is tested on its own.
    if (std::isfinite(width) && std::isfinite(height) && width > 0.0 && height > 0.0)
        return true;
    guiLogPrintf("SVG map: size %g x %g refused: width and height must be numbers greater than 0\n", width, height);
    return false;
}

bool usablePosition(const WCoord& position)
{
    if (std::isfinite(position.x) && std::isfinite(position.y))
        return true;
    guiLogPrintf("SVG map: a position that is not a finite number is refused\n");
    return false;
}

} // namespace

SvgMapRep& SvgTab::map() const
{
    return editor_.terrain()->svgMap;
}

void SvgTab::reproject() const
{
    map().updateBounds();
    map().reproject(*editor_.terrain());
}

void SvgTab::load()
{
    // The map keeps integers and the page booleans, both indexed by kind, so kKinds must not
    // exceed the nine entries of the page's array.
    for (int kind = 0; kind < SvgMapRep::kKinds; ++kind)
        ignore[kind] = map().ignore[kind] != 0;
}

std::array<std::string, 2> SvgTab::sizeTexts(int system) const
{
    if (!editor_.holdsItems(LayersEditor::kSvg))
        return {};
    const int chosen = editor_.chosen(LayersEditor::kSvg);
    // Without a valid choice the map's own corners are measured. In X-Y, corners (100, 200) and
    // (1350.5, 700) give "1250.5" and "500.0".
    const bool ofSet = chosen >= 0 && chosen < static_cast<int>(map().sets.size());
    const WCoord& low = ofSet ? map().sets[chosen].lowerLeft : map().lowerLeft;
    const WCoord& high = ofSet ? map().sets[chosen].upperRight : map().upperRight;
    if (system == LayersEditor::kXY) {
        const WCoord a = flatOf(low);
        const WCoord b = flatOf(high);
        return {doubleToStr(b.x - a.x, 1), doubleToStr(b.y - a.y, 1)};
    }
    return {doubleToStr(WCoord::distanceEW(low, high), 1), doubleToStr(WCoord::distanceNS(low, high), 1)};
}

std::string SvgTab::scaleText() const
{
    const int chosen = editor_.chosen(LayersEditor::kSvg);
    if (chosen < 0 || chosen >= static_cast<int>(map().sets.size()))
        return {};
    return doubleToStr(map().sets[chosen].symbolScale, 4);
}

void SvgTab::setScale(int row, const std::string& text)
{
    if (text.empty() || row < 0 || row >= static_cast<int>(map().sets.size()))
        return;
    // The finiteness test below is made after narrowing: 1e39 is finite as a double but infinite
    // as the float that gets stored.
    const double scale = leadingReal(text.c_str());
    // The map file could not be read again with such a scale.
    if (!std::isfinite(static_cast<float>(scale)))
        return;
    map().sets[row].symbolScale = static_cast<float>(scale);
}

void SvgTab::setIgnore(const std::array<bool, 9>& boxes)
{
    ignore = boxes;
    for (int kind = 0; kind < SvgMapRep::kKinds; ++kind)
        map().ignore[kind] = boxes[kind] ? 1 : 0;
}

bool SvgTab::add(const std::string& path, const WCoord& origin)
{
    // addLayer reports success with 1; only then is the map marked as having unsaved sets.
    if (path.empty() || map().addLayer(path.c_str(), origin) != 1)
        return false;
    map().unsavedSets = true;
    return true;
}

WCoord SvgTab::readPosition(int system, const std::string& x, const std::string& y)
{
    // In X-Y both texts are metres. Otherwise x holds the latitude and y the longitude, and the
    // pair is converted, so callers get flat coordinates either way.
    if (system == LayersEditor::kXY)
        return WCoord(WC_XYZ, leadingReal(x.c_str()), leadingReal(y.c_str()), 0.0);
    return flatOf(WCoord(WC_LLA, parseLatLon(x.c_str()), parseLatLon(y.c_str()), 0.0));
}

void SvgTab::offsetLowerLeft(int row, int system, const std::string& x, const std::string& y)
{
    const WCoord corner = readPosition(system, x, y);
    if (!usablePosition(corner))
        return;
    // Any row outside the list, not just -1, addresses the whole map.
    if (row >= 0 && row < static_cast<int>(map().sets.size())) {
        if (asked("Move the layer to the new origin")) {
            map().sets[row].moveTo(corner);
            reproject();
        }
    } else if (asked("Move SVG database to the new origin")) {
        map().moveTo(corner);
        reproject();
    }
}

void SvgTab::offsetUpperRight(int row, int system, const std::string& x, const std::string& y)
{
    if (row < 0 || row >= static_cast<int>(map().sets.size()))
        return;
    const WCoord corner = readPosition(system, x, y);
    SvgMapSet& set = map().sets[row];
    // The new size is measured from the set's lower-left corner: a corner at (500, 300) against
    // (600, 100) gives -100 by 200 and is refused, so the typed corner must lie above and to the
    // right.
    if (!usablePosition(corner) || !usableSize(corner.x - set.lowerLeft.x, corner.y - set.lowerLeft.y))
        return;
    if (asked("Extend the layer to the new corner")) {
        set.extendTo(corner);
        reproject();
    }
}

void SvgTab::resize(int row, const std::string& width, const std::string& height)
{
    const double w = leadingReal(width.c_str());
    const double h = leadingReal(height.c_str());
    if (!usableSize(w, h))
        return;
    if (row >= 0 && row < static_cast<int>(map().sets.size())) {
        if (!asked("Resize the map"))
            return;
        map().sets[row].resize(static_cast<float>(w), static_cast<float>(h));
    } else {
        if (!asked("Resize all maps"))
            return;
        // Each set takes the full typed width and height; the map as a whole is not scaled to
        // them. Reprojecting waits until the last set is done.
        for (SvgMapSet& set : map().sets)
            set.resize(static_cast<float>(w), static_cast<float>(h));
    }
    reproject();
}

void SvgTab::stretch()
{
    if (!asked("Stretch all layers to Terrain area"))
        return;
    const TerrainRep& terrain = *editor_.terrain();
    for (SvgMapSet& set : map().sets) {
        // Every set gets the same corner and size, so offsets between the sets are lost.
        set.moveTo(terrain.getLowerLeft());
        set.resize(terrain.worldWidth, terrain.worldHeight);
    }
    reproject();
}

void SvgTab::resizeTerrain()
{
    const WCoord low = flatOf(map().lowerLeft);
    const WCoord high = flatOf(map().upperRight);
    // The span is the diagonal, not a side: a map of 6 by 8 m measures exactly 10 and is accepted.
    if (std::hypot(high.x - low.x, high.y - low.y) < kLeastSpan)
        return;
    TerrainRep& terrain = *editor_.terrain();
    // With a projection the midpoint comes from WCoord::between, without one from plain averages:
    // corners (0, 0) and (4000, 2000) give the centre (2000, 1000) and a size of 4000 by 2000.
    terrain.setCentre(terrain.projection != 0
                          ? WCoord::between(low, high, 0.5f)
                          : WCoord(WC_XYZ, (low.x + high.x) / 2, (low.y + high.y) / 2, (low.z + high.z) / 2));
    terrain.setSize(static_cast<float>(std::abs(high.x - low.x)), static_cast<float>(std::abs(high.y - low.y)));
    terrain.draw(kReprojectView);
    // The sets have not changed, so the map's box stays valid and only its points are projected
    // again.
    map().reproject(terrain);
}

void SvgTab::prune()
{
    const TerrainRep& terrain = *editor_.terrain();
    map().prune(terrain.getLowerLeft(), terrain.getUpperRight());
    reproject();
}

void SvgTab::remove(int row)
{
    map().removeLayer(row);
}
