// The pane layout buttons of the display group, the splitters and the resizes of the panes.

#include <QAction>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QSplitter>
#include <QSplitterHandle>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>

#include <string>

#include "app/shell/TMainApp.h"
#include "core/Environment.h"
#include "core/forms/Latin1.h"
#include "database/Database.h"

namespace {

constexpr int kActiveImage = 60;
constexpr int kOtherImage = 61;

// Image 60 marks the active layout button, 61 the others: a filled and an open square.
QIcon viewImage(int image)
{
    QPixmap glyph(12, 12);
    glyph.fill(Qt::transparent);
    QPainter painter(&glyph);
    painter.setPen(Qt::darkGray);
    painter.setBrush(image == kActiveImage ? QBrush(Qt::darkGray) : QBrush(Qt::NoBrush));
    painter.drawRect(1, 1, 9, 9);
    return QIcon(glyph);
}

void setImage(QToolButton* button, int image)
{
    button->setProperty("imageIndex", image);
    button->setIcon(viewImage(image));
}

// Handle 0 of a QSplitter stays hidden, so handle 1 is the bar between the first and the second
// pane.
void showHandle(QSplitter* splitter, bool on)
{
    splitter->handle(1)->setVisible(on);
}

} // namespace

// bt_helpv is left out on purpose: the three layouts exclude one another, while the help pane
// opens and closes beside whichever is active.
void TMainApp::setViewImages(QToolButton* active)
{
    for (QToolButton* button : {bt_dualv, bt_diagv, bt_terrv})
        setImage(button, button == active ? kActiveImage : kOtherImage);
}

void TMainApp::bt_dualvClick()
{
    const int display = GDisplay->width();
    const int diagram = display / 3;
    MainSplitr->show();
    DiagPanel->show();
    MapPanel->show();
    showHandle(MainSplitr, true);
    // The diagram gets a third and the map the rest less the handle: a display of 1000 with a
    // handle of 5 gives 333 and 662.
    MainSplitr->setSizes({diagram, display - MainSplitr->handleWidth() - diagram});
    setViewImages(bt_dualv);
    relayoutDiagram();
}

void TMainApp::bt_diagvClick()
{
    showHandle(MainSplitr, false);
    MainSplitr->setSizes({GDisplay->width(), 0});
    setViewImages(bt_diagv);
    relayoutDiagram();
}

void TMainApp::bt_terrvClick()
{
    showHandle(MainSplitr, false);
    // The diagram keeps one pixel here, because QSplitter collapses a pane whose size is 0.
    MainSplitr->setSizes({1, GDisplay->width() - 1});
    setViewImages(bt_terrv);
    relayoutDiagram();
}

// Toggles the help pane while the sum of both sizes stays the same. Sizes of 700 and 300 become
// 1000 and 0 with 300 kept in helpWidth, and the next click gives 700 and 300 again.
void TMainApp::bt_helpvClick()
{
    const QList<int> sizes = RightSplitr->sizes();
    const int total = sizes[0] + sizes[1];
    if (sizes[1] > 0) {
        helpWidth = sizes[1];
        RightSplitr->setSizes({total, 0});
        setImage(bt_helpv, kOtherImage);
    } else {
        // The help index is loaded when the pane first opens through the button, so a run without
        // help doesn't read it.
        if (helpFirstOpening) {
            helpFirstOpening = 0;
            const std::string index = std::string("file://") + getInstallDir() + "/Help/html/index.html";
            Tutorial->setSource(QUrl(fromLatin1(index.c_str())));
        }
        RightSplitr->setSizes({total - helpWidth, helpWidth});
        setImage(bt_helpv, kActiveImage);
    }
    relayoutDiagram();
}

void TMainApp::RightSplitrMoved()
{
    if (RightSplitr->sizes()[1] == 0)
        setImage(bt_helpv, kOtherImage);
    relayoutDiagram();
}

// Dragging the left pane shut has to clear the check mark of its menu entry too, or the menu would
// still show the pane as open.
void TMainApp::LeftSplitrMoved()
{
    if (LeftSplitr->sizes()[0] == 0)
        if (auto* viewEnv = findChild<QAction*>(QStringLiteral("MM_ViewEnv")))
            viewEnv->setChecked(false);
    relayoutDiagram();
}

void TMainApp::MainSplitrMouseUp()
{
    database().layoutViews();
    refreshAll();
}

void TMainApp::MainPaneResize()
{
    if (MapPanel->isHidden())
        MainSplitr->setSizes({GDisplay->width() - MainSplitr->handleWidth(), 0});
}

void TMainApp::MapDisplayResize()
{
    // With a MapDisplay 600 wide and a scroll bar of 16 the map gets 576. The maximum is held at 0
    // or more, since a tiny pane gives a negative difference.
    const int width = MapDisplay->width() - sb_MapV->width() - 8;
    const int height = MapDisplay->height() - sb_MapH->height() - 3;
    MapArea->setMaximumSize(std::max(width, 0), std::max(height, 0));
    MapArea->resize(width, height);
}

void TMainApp::relayoutDiagram()
{
    // OnClose sets windowClosing before it clears the database, so a late splitter signal stops
    // here instead of laying out views of a cleared database.
    if (windowClosing)
        return;
    database().layoutViews();
    showCurrentObject();
}
