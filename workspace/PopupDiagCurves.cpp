// The menus of a shown graph: its families and charts added at the pointer at the graph level;
// inside an open family, its curves and points edited.

#include <cstdlib>
#include <memory>
#include <string>

#include "core/NamedText.h"
#include "core/Str.h"
#include "core/Ui.h"
#include "database/CutPaste.h"
#include "database/MainHooks.h"
#include "model/entities/ChartRep.h"
#include "model/entities/CurvesRep.h"
#include "model/entities/GraphRep.h"
#include "workspace/InteractionState.h"
#include "workspace/PopupDiag.h"

namespace {

// Fills the context menu of a shown graph and carries out the entry picked. buildCurvesMenu
// chooses one set of entries from the state it finds: first whether a family is open, then whether
// plotting is on, then a selected dot, then a selected curve. Its own entries carry a tag on which
// onCurvesMenu switches, after reading the current graph and open family afresh; entries bound to
// standardHandler bypass that switch. The plotting mode lives in the down state of the sl_pplot
// control, which both methods go by.
constexpr int kAddCurves = 0;
constexpr int kAddPoints = 1;
constexpr int kDone = 2;
constexpr int kMove = 3;
constexpr int kCurveProperties = 4;
constexpr int kAddChart = 5;
constexpr int kAddSingleCurve = 6;
constexpr int kUp = 1007;
// Image numbers are a separate range from the tags, so kDeleteImage may equal kAddPoints. The tags
// above must differ from one another and from kDuplicate and kProperties, which are case labels of
// the same switch.
constexpr int kCurvesImage = 42;
constexpr int kPointsImage = 43;
constexpr int kChartImage = 101;
constexpr int kPasteImage = 31;
constexpr int kDeleteImage = 1;
constexpr int kEditImage = 122;
constexpr int kUpImage = 8;
constexpr int kSelectAllImage = 154;
// The move tool, with which a drag moves the selected objects of the graph.
constexpr int kMoveTool = 62;
// The toolkit's standard cursors.
constexpr int kArrowCursor = 0;
constexpr int kCrossCursor = 2;
// A duplicated curve lies this far right and up of its original, in diagram pixels.
constexpr int kCopyShiftX = 10;
constexpr int kCopyShiftY = -10;

// Without a main window the mode counts as off.
bool plotting()
{
    return MainApp && MainApp->isControlDown("sl_pplot");
}

// The point-plotting mode entered or left.
void setPlotting(MainHooks& main, bool down)
{
    main.setControlDown("sl_pplot", down);
    main.sel_pplot();
}

// A new curve of the Z the user enters, proposed after the last curve; a Z a curve has is
// refused.
void addSingleCurve(MainHooks& main, CurvesRep& family)
{
    // With the last curve at Z 20 and an axis step of 5 the proposal is 25; an empty family has no
    // last curve to read and gets 0.
    const float proposed = family.curves.empty() ? 0.0f : family.curves.back()->z + family.zAxis.step;
    std::string text = doubleToStr(proposed, -1);
    if (!main.askValue("Z Value:", "Curves", text))
        return;
    // Text that does not begin with a number reads as 0. The duplicate check and newCurve get the
    // same narrowed float.
    const auto z = static_cast<float>(std::strtod(text.c_str(), nullptr));
    if (family.findCurve(z)) {
        TWarningDlg::ShowWarning("Curves", "This Z value is already defined!", 1);
        return;
    }
    family.newCurve(z);
    // Plotting starts at once, so the next menu of the open family offers just the done entry.
    setPlotting(main, true);
}

}  // namespace

// The caller owns the result; a null curve gives a default-built one instead of a copy.
std::unique_ptr<PlotRep> PopupDiag::newPlotCopy(const PlotRep* curve)
{
    return curve ? std::make_unique<PlotRep>(*curve) : std::make_unique<PlotRep>();
}

void PopupDiag::buildCurvesMenu()
{
    GraphRep* graph = workspace.currentGraph;
    if (!graph)
        return;
    const PopupHandler own = [this](const PopupItem& item) { onCurvesMenu(&item); };
    CurvesRep* family = graph->getOpenCurves();
    if (!family) {
        if (cutPaste.hasType(CurvesRep::kType) || cutPaste.hasType(ChartRep::kType))
            addItem(Caption::ofKey("lb_paste"), kPaste, kPasteImage)->onClick = standardHandler();
        addCreationItem("lb_curves", kAddCurves, kCurvesImage, own);
        addCreationItem("lb_chart", kAddChart, kChartImage, own);
        addItem(Caption::ofKey("lb_select_all"), kSelectAll, kSelectAllImage)->onClick = standardHandler();
    } else if (plotting()) {
        // Tested before the selection, so a dot or curve still selected does not bring back its
        // own entries while points are being plotted.
        addItem(Caption::ofKey("lb_done"), kDone, kPointsImage)->onClick = own;
    } else if (family->getSelectedDot()) {
        addItem(Caption::ofKey("lb_delete"), kDelete, kDeleteImage)->onClick = standardHandler();
    } else if (family->getSelectedPlot()) {
        addItem(Caption::asking("lb_properties"), kCurveProperties)->onClick = own;
        addSeparator();
        addCreationItem("lb_points", kAddPoints, kPointsImage, own);
        addItem(Caption::ofKey("lb_move"), kMove)->onClick = own;
        addItem(Caption::ofKey("lb_duplicate"), kDuplicate)->onClick = own;
        addSeparator();
        addItem(Caption::ofKey("lb_delete"), kDelete, kDeleteImage)->onClick = standardHandler();
    } else {
        addItem(Caption::edit(namedText("lb_curves")), kProperties, kEditImage)->onClick = own;
        addSeparator();
        // A single-curve family takes points directly. In other families a curve must first be
        // selected or added by its Z.
        if (family->constraintType == CurvesRep::kSingle)
            addCreationItem("lb_points", kAddPoints, kPointsImage, own);
        else
            addItem(Caption::ofKey("lb_addSingleCurve"), kAddSingleCurve, kCurvesImage)->onClick = own;
        addSeparator();
        addItem(Caption::ofKey("lb_up"), kUp, kUpImage)->onClick = own;
    }
}

void PopupDiag::onCurvesMenu(const PopupItem* sender)
{
    GraphRep* graph = workspace.currentGraph;
    if (!sender || !MainApp || !graph)
        return;
    MainHooks& main = *MainApp;
    CurvesRep* family = graph->getOpenCurves();
    const auto [x, y] = pointer();
    switch (sender->tag) {
    case kAddCurves: main.newCurves(x, y, nullptr); break;
    case kAddChart: main.newChart(x, y, nullptr); break;
    case kAddPoints:
        setPlotting(main, true);
        main.setDiagramCursor(kCrossCursor);
        break;
    case kDone:
        setPlotting(main, false);
        main.setDiagramCursor(kArrowCursor);
        graph->unselect();
        break;
    case kMove: workspace.currentTool = kMoveTool; break;
    case kCurveProperties:
        if (family) {
            // The attachment changes even when the dialog is already shown; just the opening is
            // skipped then.
            currentAttachment = family;
            if (!main.isStartupFormShown("TCurvesProp"))
                main.openCurvesDialog(*family, family->getSelectedPlot());
        }
        break;
    case kAddSingleCurve:
        if (family)
            addSingleCurve(main, *family);
        break;
    case kDuplicate:
        if (PlotRep* selected = family ? family->getSelectedPlot() : nullptr) {
            std::unique_ptr<PlotRep> copy = newPlotCopy(selected);
            copy->move(kCopyShiftX, kCopyShiftY);
            // The family is about to hold a second curve, so it can no longer be a single one; its
            // menu now offers a curve by Z instead of points.
            family->constraintType = CurvesRep::kMultiple;
            family->addPlot(std::move(copy));
            main.repaintAll();
        }
        break;
    case kProperties:
        if (family) {
            currentAttachment = family;
            // The null curve opens the dialog for the family as a whole, where kCurveProperties
            // passes the selected curve.
            main.openCurvesDialog(*family, nullptr);
        }
        break;
    case kUp: main.runCommand("sl_grpupClick"); break;
    default: break;
    }
}
