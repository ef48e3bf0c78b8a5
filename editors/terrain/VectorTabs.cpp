/*
 * Copies the check boxes of three layer pages between the dialog and the terrain, and runs their
 * one-shot commands. load reads a layer's integer flags into booleans and store writes them back,
 * while the commands act on the terrain at once and then inform the user.
 */
#include "editors/terrain/VectorTabs.h"

#include "core/Ui.h"
#include "terrain/TerrainRep.h"

void CoastTab::load()
{
    selectable = editor_.terrain()->coastline.selectable != 0;
}

void CoastTab::store()
{
    editor_.terrain()->coastline.selectable = selectable ? 1 : 0;
}

void CoastTab::prune()
{
    TerrainRep& terrain = *editor_.terrain();
    terrain.coastline.optimize(terrain);
    TInformDlg::ShowInform("Done", "Coast Database Optimized", 1);
}

void CoastTab::pacificCentre()
{
    // Any answer but 1 leaves the coastline unchanged.
    if (TQuestionDlg::AskQuestion("Action", "Make Coastline Pacific Centered", "") != 1)
        return;
    editor_.terrain()->coastline.pacificCentre();
    TInformDlg::ShowInform("Done", "Pacific Center Set\nSave the Coastline file!", 1);
}

void ArcInfoTab::load()
{
    selectable = editor_.terrain()->arcInfo.selectable != 0;
}

void ArcInfoTab::store()
{
    editor_.terrain()->arcInfo.selectable = selectable ? 1 : 0;
}

void ArcInfoTab::prune()
{
    TerrainRep& terrain = *editor_.terrain();
    WCoord lowerLeft;
    WCoord upperRight;
    terrain.getCorners(lowerLeft, upperRight);
    terrain.arcInfo.prune(lowerLeft, upperRight);
    TInformDlg::ShowInform("Done", "Arc/Info Database Optimized", 1);
}

void NavChartTab::load()
{
    const NavChartRep& layer = editor_.terrain()->navChart;
    selectable = layer.selectable != 0;
    outlined = layer.outlined != 0;
}

void NavChartTab::store()
{
    NavChartRep& layer = editor_.terrain()->navChart;
    layer.selectable = selectable ? 1 : 0;
    // The box says outlined and the layer takes filled, hence the inversion; the setter is used
    // rather than a plain field write because the charts must follow too.
    layer.setFilled(outlined ? 0 : 1);
}
