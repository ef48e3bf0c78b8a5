#pragma once

#include <QObject>

#include <array>

#include "editors/terrain/World3DPage.h"

class Editor3D;
class FormRows;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class TTerrainProp;

// The "3D World" page of the terrain dialog: the 3-D database of the scenario's 3-D editor, its
// offsets, internal system and bounding box. Its commands act on the record at once; the
// dialog's load and store run its fields.
class World3DSheet final : public QObject {
    Q_OBJECT
public:
    World3DSheet(FormRows& rows, QTabWidget* pages, TTerrainProp& dialog);

    // The file field and the show box.
    void show(const Editor3D& world);
    void load(const Editor3D& world);
    void store(Editor3D& world);
    void showQuery(Editor3D& world);

    QWidget* TabSheet22;
    QLineEdit* tf_osgFname;
    QToolButton* bt_openOsg;
    QToolButton* bt_reloadOsg;
    QPushButton* bt_cleanOsg;
    std::array<QLineEdit*, 3> terrainOffset;  // tf_osgLLx, tf_osgLLy, tf_osgLLz
    std::array<QLineEdit*, 3> objectsOffset;  // tf_xOffset, tf_yOffset, tf_zOffset
    QComboBox* cb_sCoord;
    // Bottom-left, centre and top-right, x, y and z each.
    std::array<std::array<QLabel*, 3>, 3> query;
    QPushButton* bt_compute;
    QComboBox* cb_cType;
    QLabel* lb_zone;
    QLineEdit* tf_zone;
    QLabel* lb_h;
    QLineEdit* tf_h;
    QCheckBox* cb_osgShow;

private:
    void showFields();
    void showUtmEnabled();
    void readFields();
    void showQueryLabels();
    // The offset's fields from the query labels: "Map Center" or "LL Corner".
    void offsetClicked(bool objects, bool centre);
    void bt_openOsgClick();

    TTerrainProp& dialog_;
    World3DPage page_;
};
