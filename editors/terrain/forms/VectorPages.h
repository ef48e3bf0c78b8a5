#pragma once

#include <QObject>

#include <functional>
#include <initializer_list>

#include "editors/terrain/VectorTabs.h"

class FormRows;
class QCheckBox;
class QPushButton;
class QWidget;
class TTLayersProp;

// A row of the controls above the page's closing stretch.
void addPageRow(TTLayersProp& dialog, int page, std::initializer_list<QWidget*> controls);

// The own controls of the coastline, Arc/Info and NavChart pages on the terrain layers dialog;
// they join the dialog's load and store. reload runs the dialog's load after a command.

class CoastPage final : public QObject, public LayerTab {
    Q_OBJECT
public:
    CoastPage(FormRows& rows, TTLayersProp& dialog, std::function<void()> reload);

    void load() override;
    void store() override;

    QCheckBox* cb_coastSelectable;
    QPushButton* bt_coastOptimize;
    QPushButton* bt_cWide;

private:
    CoastTab tab_;
};

class ArcInfoPage final : public QObject, public LayerTab {
    Q_OBJECT
public:
    ArcInfoPage(FormRows& rows, TTLayersProp& dialog, std::function<void()> reload);

    void load() override;
    void store() override;

    QCheckBox* cb_arcinfoSelectable;
    QPushButton* bt_arcinfoOptimize;

private:
    ArcInfoTab tab_;
};

class NavChartPage final : public QObject, public LayerTab {
    Q_OBJECT
public:
    NavChartPage(FormRows& rows, TTLayersProp& dialog);

    void load() override;
    void store() override;

    QCheckBox* cb_navchartSelectable;
    QCheckBox* cb_navchartOutlined;

private:
    NavChartTab tab_;
};
