#pragma once

#include <vector>

#include "viewers/forms/TViewerFilesProp.h"

class QComboBox;
class QLineEdit;
class Vwr3DView;

// What the dialogs of the two 3-D viewers share: the window, the camera and the entity it
// follows, the offsets of the objects and of the terrain with their terrain buttons, and the
// HUD. The camera and focus boxes store their mode in the viewer at once.
class TView3DProp : public TViewerFilesProp {
    Q_OBJECT
public:
    void copyIn() override;
    void cb_camModeChange();
    void cb_focusModeChange();
    // The negated terrain centre or lower-left corner of the current scenario into the fields of
    // the group (0 objects, 1 terrain); nothing without a current scenario or its terrain.
    void fillFromTerrain(int group, bool centre);

    QWidget* View3D;
    QGroupBox* GroupBox3;
    QLineEdit* tf_posX;
    QLineEdit* tf_posY;
    QLineEdit* tf_width;
    QLineEdit* tf_height;
    QGroupBox* GroupBox6;
    QComboBox* cb_camMode;
    QLabel* lb_focusMode;
    QComboBox* cb_focusMode;
    QComboBox* cb_focusList;
    QLabel* lb_camOffset1;
    QLineEdit* tf_camOffset;
    QLabel* lb_camOffset2;
    QCheckBox* cb_hud;
    QGroupBox* GroupBox4;
    QGroupBox* terrainGroup;
    // The X, Y and Z fields of the objects' offset (0) and of the terrain origin (1).
    QLineEdit* offsetFields[2][3];
    QPushButton* bt_mapCenterO;
    QPushButton* bt_mapCornerO;
    QPushButton* bt_mapCenterT;
    QPushButton* bt_mapCornerT;

protected:
    struct View {
        std::vector<const char*> cameraModes;
        std::vector<const char*> focusModes;
        const char* terrainGroup;
        const char* terrainFields[3];
        const char* moduleFilter;
    };
    TView3DProp(QWidget* parent, const Kind& kind, const View& view);

    Vwr3DView* view() const;
    // The offset (group 0) or terrain origin (1) coordinate of the viewer, and its store.
    virtual double offset(int group, int axis) const = 0;
    virtual void setOffset(int group, int axis, double value) = 0;
    // The kind's own controls from the viewer and back.
    virtual void copyInKind() {}
    virtual void storeKind() {}
    // Builds the offset groups, the objects' then the terrain's, onto the page of the layout.
    void addOffsetGroups(QWidget* page, QVBoxLayout* layout);
    void storeOptions() override;

    QVBoxLayout* viewLayout;

private:
    View view_;
};
