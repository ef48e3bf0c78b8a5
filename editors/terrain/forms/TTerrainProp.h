#pragma once

#include <array>

#include "database/forms/BoundDialog.h"
#include "editors/terrain/TerrainSettings.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class ScnRep;
class TerrainRep;
class World3DSheet;

// The terrain dialog of the current scenario, one for the whole run: the area of its terrain by
// centre and size or by two corners, in X-Y metres or in latitude and longitude, the centre
// picked on the map, the terrain's import and export, and the scenario's 3-D world.
class TTerrainProp : public BoundDialog {
    Q_OBJECT
public:
    static constexpr int kPickRequester = 1448;

    explicit TTerrainProp(QWidget* parent = nullptr);

    TerrainRep* terrain() const { return isBound() ? terrain_ : nullptr; }
    ScnRep* scenario() const { return isBound() ? scenario_ : nullptr; }
    // The "3D World" page's query labels from the scenario's bounding box, converted in place to
    // the query's system.
    void showQuery();
    // The answer to the map pick: the click becomes the terrain's centre while the dialog still
    // holds the current scenario's terrain; in every case the form comes back and the pick ends.
    void centrePicked();
    void objectReleased() override { dropObject(); }

protected:
    void showEvent(QShowEvent* event) override;
    bool alive() const override;
    void apply() override { storeValues(); }
    void unbound() override;

private:
    void loadValues();
    // False, with the warning shown and nothing stored, for a size the terrain cannot take.
    bool storeValues();
    void showSettings();
    void readSettings();
    void boxClicked(TerrainSettings::Box box);
    void btn_OKClick();
    // False when the store was refused.
    bool btn_ApplyClick();
    void bt_importClick();
    void bt_exportClick();
    void sb_xymanualClick();

    ScnRep* scenario_ = nullptr;
    TerrainRep* terrain_ = nullptr;
    TerrainSettings settings_;
    World3DSheet* world3D_;

    QTabWidget* TerrSubPages;
    std::array<QLineEdit*, TerrainSettings::kFieldCount> fields_;
    std::array<QCheckBox*, TerrainSettings::kBoxCount> boxes_;
    QToolButton* sb_xymanual;
    QPushButton* btn_OK;
    QPushButton* btn_Apply;
    QPushButton* btn_Cancel;
    QPushButton* btn_Help;
    QPushButton* bt_import;
    QPushButton* bt_export;
};
