/*
 * Fills the OpenFlight and wire-frame pages from the terrain held by the layers editor and writes
 * their controls back. The chosen wire frame is remembered as a row plus the address of its item
 * and looked up again at each use, so a list that has changed yields no frame. Typed pixel sizes,
 * texture hiding and bar moves go into the layer at once, while the flags wait for store. Both
 * pages' load and store use the terrain unchecked, so the editor must hold one before they are
 * called.
 */
#include "editors/terrain/ModelTabs.h"

#include <algorithm>
#include <cmath>

#include "core/LeadingDecimal.h"
#include "database/MainHooks.h"
#include "terrain/TerrainRep.h"

namespace {

using E = LayersEditor;

constexpr int kReprojectView = 1116;
constexpr int kLodBarEnd = 11;

std::string wholeMetres(double value)
{
    // Cuts toward zero instead of rounding: 1999.9 gives "1999".
    return std::to_string(static_cast<long long>(std::trunc(value)));
}

// The item of a list line while the line still names it.
template <class Item>
Item* itemOf(std::vector<Item>& items, int row, const void* identity)
{
    // The range is checked before the item's address is taken. The identity is compared but never
    // followed, so a pointer into a list that has since been reallocated does no harm here.
    if (row < 0 || static_cast<size_t>(row) >= items.size() || &items[static_cast<size_t>(row)] != identity)
        return nullptr;
    return &items[static_cast<size_t>(row)];
}

template <class Item>
const void* identityIn(const std::vector<Item>& items, int row)
{
    return row >= 0 && static_cast<size_t>(row) < items.size() ? &items[static_cast<size_t>(row)] : nullptr;
}

} // namespace

void OpenFltPage::load()
{
    const OpenFltRep& layer = editor_.terrain()->openFlight;
    selectable = layer.selectable != 0;
    movable = layer.movable != 0;
    showSize();
}

void OpenFltPage::store()
{
    OpenFltRep& layer = editor_.terrain()->openFlight;
    layer.selectable = selectable ? 1 : 0;
    layer.movable = movable ? 1 : 0;
}

void OpenFltPage::showSize()
{
    // Cleared first, so the early return leaves both texts empty instead of showing an earlier
    // size.
    width.clear();
    height.clear();
    if (!editor_.terrain() || !editor_.holdsItems(E::kOpenFlight))
        return;
    WCoord lowerLeft;
    WCoord upperRight;
    editor_.shownBox(E::kOpenFlight, lowerLeft, upperRight);
    width = wholeMetres(upperRight.x - lowerLeft.x);
    height = wholeMetres(upperRight.y - lowerLeft.y);
}

const OpenFltLayer* OpenFltPage::record(int row, const void* identity) const
{
    return editor_.terrain() ? itemOf(editor_.terrain()->openFlight.records, row, identity) : nullptr;
}

const void* OpenFltPage::identityOf(int row) const
{
    return editor_.terrain() ? identityIn(editor_.terrain()->openFlight.records, row) : nullptr;
}

int WireFramePage::positionOfLod(int lod)
{
    // The bar runs against the level: level 1 sits at position 10, level 10 at position 1, and
    // level 3 at 8. A level of 0 is clamped to 1 first.
    return kLodBarEnd - std::clamp(lod, 1, 10);
}

int WireFramePage::lodOfPosition(int position)
{
    return std::clamp(kLodBarEnd - position, 1, 10);
}

void WireFramePage::load()
{
    const WireFrameRep& layer = editor_.terrain()->wireFrame;
    fields.pixels = std::to_string(layer.minPixels);
    fields.autoLod = layer.autoLod != 0;
    fields.lodPosition = positionOfLod(layer.lod);
    choose(-1, nullptr);
}

void WireFramePage::store()
{
    editor_.terrain()->wireFrame.autoLod = fields.autoLod ? 1 : 0;
    // The pixel size is not written here because typePixels has already done so. This call also
    // redraws, even when the bar has not moved.
    moveLod(fields.lodPosition);
}

WireFrame* WireFramePage::frame(int row, const void* identity) const
{
    return editor_.terrain() ? itemOf(editor_.terrain()->wireFrame.frames, row, identity) : nullptr;
}

const void* WireFramePage::identityOf(int row) const
{
    return editor_.terrain() ? identityIn(editor_.terrain()->wireFrame.frames, row) : nullptr;
}

void WireFramePage::choose(int row, const void* identity)
{
    const WireFrame* shown = frame(row, identity);
    // Both members come from the lookup's result, so a stale line is stored as -1 and null, which
    // frame later answers with null.
    chosen_ = shown ? row : -1;
    chosenIdentity_ = shown;
    // A frame of mode 2 has a quad tree; one with nodes, a wire mesh.
    const bool quadTree = shown && shown->textureMode == WireFrame::kQuadTree;
    const bool mesh = shown && shown->rows() > 0;
    fields.frameEnabled = shown != nullptr;
    fields.modeEnabled = shown != nullptr;
    fields.texture.clear();
    if (shown && shown->hasTexture())
        fields.texture = quadTree ? shown->quadTexture : shown->textureFile;
    fields.textureHidden = shown && shown->textureShown == 0;
    using Mode = WireFrameTabFields::Mode;
    // Nodes win over the texture mode: a quad-tree frame that has rows shows as a wire mesh, yet
    // its pixel field stays enabled.
    fields.mode = mesh ? Mode::kWireMesh : quadTree ? Mode::kQuadTree : Mode::kNoMode;
    fields.pixelsEnabled = quadTree;
}

void WireFramePage::hideTexture(bool hidden)
{
    fields.textureHidden = hidden;
    if (WireFrame* shown = frame(chosen_, chosenIdentity_))
        shown->textureShown = hidden ? 0 : 1;
}

void WireFramePage::autoLodClicked(bool on)
{
    fields.autoLod = on;
    // The layer is left alone here: the flag reaches it in store, and a bar position not yet
    // applied is replaced by the layer's own.
    fields.lodPosition = positionOfLod(editor_.terrain()->wireFrame.lod);
}

void WireFramePage::typePixels(const std::string& text)
{
    fields.pixels = text;
    editor_.terrain()->wireFrame.minPixels = leadingDecimal(text.c_str());
}

void WireFramePage::moveLod(int position)
{
    TerrainRep& terrain = *editor_.terrain();
    fields.lodPosition = position;
    terrain.wireFrame.lod = lodOfPosition(position);
    // The level must already be in the layer, so that this reprojection uses the new one.
    terrain.draw(kReprojectView);
    if (MainApp)
        MainApp->repaintAll();
}

void WireFramePage::cleared()
{
    fields.autoLod = false;
    choose(-1, nullptr);
}
