#pragma once

#include <QObject>

#include "editors/terrain/WebMapTab.h"

class FormRows;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSlider;
class TTLayersProp;

// The web map page's own controls on the terrain layers dialog: the layer switched on, its
// server, style, key and options, and the commands on its offline cache; they join the dialog's
// load and store.
class WebMapPage final : public QObject, public LayerTab {
    Q_OBJECT
public:
    WebMapPage(FormRows& rows, TTLayersProp& dialog);

    void load() override;
    void store() override;

    QCheckBox* cb_webmapEnable;
    QComboBox* cb_MapServer;
    QComboBox* cb_MapStyle;
    QLineEdit* tf_webKey;
    QLineEdit* tf_webDiag;
    QCheckBox* cb_webHills;
    QCheckBox* cb_webWireframe;
    QCheckBox* cb_webSaveMem;
    QPushButton* bt_clearCache;
    QSlider* tb_webLOD;
    QLineEdit* tf_webLOD;
    QPushButton* tf_webCreate;

private:
    // Runs the command while the dialog holds a terrain, then repaints.
    template <class Command>
    void act(Command command);

    TTLayersProp& dialog_;
    WebMapTab tab_;
};
