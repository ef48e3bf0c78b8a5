#pragma once

#include <QObject>

#include <array>
#include <functional>

#include "editors/terrain/SvgTab.h"
#include "editors/terrain/forms/TTLayersProp.h"

class FormRows;
class QGroupBox;

// The vector-graphics page's own controls on the terrain layers dialog: adding SVG drawings,
// the size and symbol scale of the chosen set, the commands on the sets and the ignore flags;
// plugged into the dialog's load. reload runs the dialog's load after a command.
class SvgPage final : public QObject, public LayerTab {
    Q_OBJECT
public:
    SvgPage(FormRows& rows, TTLayersProp& dialog, std::function<void()> reload);

    void load() override;
    void store() override { tab_.store(); }

    QToolButton* bt_svgAdd;
    QToolButton* bt_svgDel;
    QLineEdit* tf_svgScale;
    QLineEdit* tf_svg_w;
    QLineEdit* tf_svg_h;
    QPushButton* bt_svgOffsetLL;
    QPushButton* bt_svgOffsetUR;
    QPushButton* bt_svgResize;
    QPushButton* bt_svgBound;
    QPushButton* bt_svgStretch;
    QPushButton* bt_svgPrune;
    QGroupBox* sGroupBox6;
    // "Ignore Flags" in the order of the map's flags: polygons, polylines, rectangles, circles,
    // ellipses, lines, images, text, path.
    std::array<QCheckBox*, 9> flags{};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool bound() const { return dialog_.editor().terrain() != nullptr; }
    int selectedRow() const;
    // The corner, size and scale fields of the chosen set, else of the map.
    void showCoords();
    // The map's coordinates, no line selected, the three set commands disabled.
    void showNoSet();
    void setSetCommands(bool enabled);
    void browseClicked();
    void addClicked();
    // A command on the typed fields, then the map's coordinates and a repaint.
    void runOnFields(const std::function<void(int row, int system)>& command);

    TTLayersProp& dialog_;
    const TTLayersProp::PageControls& shared_;
    std::function<void()> reload_;
    SvgTab tab_;
    bool filling_ = false;
};
