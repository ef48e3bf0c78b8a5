#pragma once

#include <QObject>

#include <functional>

#include "editors/terrain/RasterTab.h"
#include "editors/terrain/forms/TTLayersProp.h"

class FormRows;

// The raster page's own controls in the terrain layers dialog: the tile list, the options, the
// corner fields of the selected tile or of the map, and the commands; plugged into the dialog's
// load and store.
class RasterPage : public QObject, public LayerTab {
    Q_OBJECT
public:
    // What the page asks of its dialog: whether it is bound to a scenario, and a reload.
    struct Dialog {
        std::function<bool()> bound;
        std::function<void()> reload;
    };

    RasterPage(FormRows& rows, const TTLayersProp::PageControls& shared, LayersEditor& editor, Dialog dialog);

    void load() override;
    void store() override;

    QToolButton* bt_addRaster;
    QToolButton* bt_mapListRefresh;
    QLabel* lb_layers;
    QListWidget* cb_mList;
    QLineEdit* tf_mpixels;
    QCheckBox* cb_rasterSelectable;
    QCheckBox* cb_rasterMemPerf;
    QCheckBox* cb_rasterWire;
    QCheckBox* cb_rasterDisplayed;
    QCheckBox* cb_rasterDaylight;
    QPushButton* bt_mapFixLod;
    QPushButton* bt_mapOptimize;
    QPushButton* bt_rWide;
    QComboBox* cb_rCoord;
    std::array<QLineEdit*, 8> corners{};
    std::array<QLabel*, 4> cornerLabels{};
    QLineEdit* tf_mwidth;
    QLineEdit* tf_mheight;
    QLineEdit* tf_lod;
    QLabel* lb_lod;
    QCheckBox* cb_R_autofill;
    QPushButton* bt_mUpdate;
    QCheckBox* cb_autoTerrain;
    QCheckBox* cb_stretchOnTerrain;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void readFields();
    void showFields();
    // A handler's step on the fields as typed, the outcome shown; nothing while unbound.
    void run(const std::function<void()>& step);
    void showAutofill();
    void addClicked();
    void updateClicked();

    RasterTab tab_;
    const TTLayersProp::PageControls& shared_;
    Dialog dialog_;
};
