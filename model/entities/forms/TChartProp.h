#pragma once

#include <string>

#include "model/entities/forms/PlotDialog.h"

class ChartPane;
class ChartPlot;
class ChartRep;
class FileEdit;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QScrollBar;
class QTabWidget;
class QTimer;
class QToolButton;

// The property dialog of a chart and its run-time plot: Settings edits the chart's name, axes,
// flags and entities; Drawing plots the data files the simulation writes for each entity,
// refreshed every second while it runs or is paused. One window per chart, reused while open.
class TChartProp : public PlotDialog {
    Q_OBJECT
public:
    explicit TChartProp(QWidget* parent = nullptr);
    ~TChartProp() override;

    ChartRep* chart() const { return chart_; }
    // The plot of the drawing pane at its size and the window's zooms; the chart must be bound.
    ChartPlot plot() const;
    // What the mouse readout shows; "" before the mouse moved over the plot.
    const std::string& readout() const { return readout_; }

    // The timer's tick: while the simulation runs or is paused the checked entries read their
    // data files again and the plot is repainted.
    void TimerTimer();

    QTabWidget* PageCtrl;
    QWidget* TabSetting;
    QWidget* TabDrawing;
    QLineEdit* tf_Name;
    QLineEdit* tf_Graph;
    QToolButton* tf_SaveSrc;
    FileEdit* tf_data;
    QLineEdit* tf_xmin;
    QLineEdit* tf_xmax;
    QLineEdit* tf_xstep;
    QLineEdit* tf_xunits;
    QLineEdit* tf_ymin;
    QLineEdit* tf_ymax;
    QLineEdit* tf_ystep;
    QLineEdit* tf_yunits;
    QListWidget* entList;
    QToolButton* bt_entAdd;
    QToolButton* bt_entDel;
    QCheckBox* cb_disabled;
    QComboBox* cb_closeAt;
    QCheckBox* cb_hprec;
    QPushButton* bt_import;
    QPushButton* bt_export;
    ChartPane* Draw;
    QScrollBar* h_scroll;
    QScrollBar* v_scroll;
    QTimer* Timer;

protected:
    // FormShow: the current attachment's chart, else the form closes.
    void showEvent(QShowEvent* event) override;
    bool alive() const override;
    void apply() override;
    void unbound() override;
    void applied() override;

private:
    friend class ChartPane;

    void buildSettings();
    void buildDrawing();
    void fromObject();
    void fillEntities();
    // Each row with the entry it stands for: row i is the i-th entry with an entity.
    template <class Visit>
    void forEachRow(Visit visit);
    // Every row's entry shown as its check mark says; a checked one reads its data file again.
    void entListClickCheck();
    void bt_entAddClick();
    void bt_entDelClick();
    void PageCtrlChange(int index);
    void scrollChange();
    void tf_dataBeforeDialog();
    void tf_dataAfterDialog();
    void tf_SaveSrcClick();
    void bt_importClick();
    void bt_exportClick();
    void mouseMovedTo(int x, int y);

    ChartRep* chart_ = nullptr;
    float hZoom_ = 0.0f;
    float vZoom_ = 0.0f;
    std::string readout_;
};
