// The panes of the main window: the environment pane, the display group with the diagram and
// map panes, their tab rows and tool bars, and the help pane.

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/shell/ButtonIcons.h"
#include "app/shell/TMainApp.h"
#include "core/forms/Latin1.h"
#include "launch/forms/TWarnBox.h"

namespace {

// Hands the widget back, so creating, naming and storing it fit in one expression. The names are
// looked up at run time: eventFilter knows the main pane by its name alone.
template <class W>
W* named(W* widget, const char* name)
{
    widget->setObjectName(fromLatin1(name));
    return widget;
}

// The layout belongs to the panel, and widgets added to it become the panel's children whatever
// parent they were created with.
QVBoxLayout* column(QWidget* panel)
{
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

QToolButton* textButton(QWidget* parent, const char* name, const char* text)
{
    auto* button = named(new QToolButton(parent), name);
    button->setText(fromLatin1(text));
    return button;
}

// A tree command's button: its icon, its hint as tool tip.
QToolButton* iconButton(QWidget* parent, const char* name)
{
    auto* button = named(new QToolButton(parent), name);
    button->setIcon(buttonIcon(name));
    return button;
}

// A new row has no tabs and its current index is -1; the first tab added becomes current and emits
// currentChanged, which is why the handlers are connected late.
QTabBar* tabRow(QWidget* parent, const char* name)
{
    auto* row = named(new QTabBar(parent), name);
    row->setExpanding(false);
    row->setDrawBase(false);
    return row;
}

} // namespace

// The order matters. The tool bars come first because buildDisplay lays out the bars in
// diagramBars_ and mapBars_, and the signals come last because they need the finished splitters
// and tab rows.
QWidget* TMainApp::buildPanes()
{
    buildToolBars();
    LeftSplitr = named(new QSplitter(Qt::Horizontal, this), "LeftSplitr");
    RightSplitr = named(new QSplitter(Qt::Horizontal, this), "RightSplitr");
    LeftSplitr->addWidget(buildEnvironmentPane());
    LeftSplitr->addWidget(RightSplitr);
    // Extra width goes to the right side when the window grows, so the environment pane keeps the
    // width the user gave it.
    LeftSplitr->setStretchFactor(1, 1);

    warnBox = new TWarnBox(this);
    // Both pointers are borrowed from the warning box and are valid no longer than it is.
    tf_warnBox = warnBox->tf_warnBox;
    ts_warnBox = warnBox->ts_warnBox;
    auto* mainPane = named(new QWidget(this), "MainPane");
    QVBoxLayout* rows = column(mainPane);
    rows->addWidget(buildDisplay(), 1);
    rows->addWidget(warnBox);
    // Resizes of this pane reach MainPaneResize through eventFilter.
    mainPane->installEventFilter(this);

    HelpPanel = named(new QWidget(this), "HelpPanel");
    Tutorial = named(new QTextBrowser(HelpPanel), "Tutorial");
    column(HelpPanel)->addWidget(Tutorial);
    RightSplitr->addWidget(mainPane);
    RightSplitr->addWidget(HelpPanel);
    RightSplitr->setStretchFactor(0, 1);
    // The sizes act as weights, so 1 to 0 gives the main pane the whole width and leaves the help
    // pane collapsed.
    RightSplitr->setSizes({1, 0});

    lb_Obj = named(new QLabel(this), "lb_Obj");
    lb_ObjSelected = named(new QLabel(this), "lb_ObjSelected");
    ProgressBar = named(new QProgressBar(this), "ProgressBar");
    ProgressBar->hide();
    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    statusBar()->addPermanentWidget(lb_Obj);
    statusBar()->addPermanentWidget(lb_ObjSelected);
    statusBar()->addPermanentWidget(ProgressBar);

    connect(LeftSplitr, &QSplitter::splitterMoved, this, &TMainApp::LeftSplitrMoved);
    connect(RightSplitr, &QSplitter::splitterMoved, this, &TMainApp::RightSplitrMoved);
    // Both slots run on every move of the handle, in the order they are connected: FullResize
    // first, then MainSplitrMouseUp.
    connect(MainSplitr, &QSplitter::splitterMoved, this, &TMainApp::FullResize);
    connect(MainSplitr, &QSplitter::splitterMoved, this, &TMainApp::MainSplitrMouseUp);
    connect(&sbBeat, &QTimer::timeout, this, &TMainApp::sbBeatTimer);
    connect(&autoHint, &QTimer::timeout, this, &TMainApp::autoHintTimer);
    // Tabs added while the panes were being built have therefore not reached any handler.
    connectTabRows();
    showToolBar(15, nullptr);
    return LeftSplitr;
}

QWidget* TMainApp::buildEnvironmentPane()
{
    GEnv = named(new QWidget(this), "GEnv");
    QVBoxLayout* rows = column(GEnv);
    TabEnv = tabRow(GEnv, "TabEnv");
    TabEnv->addTab(QStringLiteral("Design"));
    TabEnv->addTab(QStringLiteral("Runtime"));
    DesignEnv = named(new QTreeWidget(GEnv), "DesignEnv");
    RuntimeEnv = named(new QTreeWidget(GEnv), "RuntimeEnv");
    Repository = named(new QTreeWidget(GEnv), "Repository");
    for (QTreeWidget* view : {DesignEnv, RuntimeEnv, Repository})
        view->setHeaderHidden(true);
    // The design and repository trees' delegates also rename (TreeCommands.cpp).
    RuntimeEnv->setItemDelegate(new ImageListDelegate(HViewImgList, RuntimeEnv));
    // The design and runtime trees share one place in the column. While one is hidden the layout
    // gives its room to the other, so hiding both or showing both changes the height left for the
    // repository.
    RuntimeEnv->hide();
    // Each name serves twice, as the button's object name and as the key of its icon, so renaming
    // a button here also changes which icon is looked up.
    auto buttonRow = [this](std::initializer_list<const char*> names) {
        auto* row = new QWidget(GEnv);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        for (const char* name : names)
            line->addWidget(iconButton(row, name));
        line->addStretch(1);
        return row;
    };
    rows->addWidget(TabEnv);
    // With the runtime tree hidden, the stretch of 2 against 1 for GRep shares 300 spare pixels as
    // about 200 for the design tree and 100 for the repository.
    rows->addWidget(DesignEnv, 2);
    rows->addWidget(RuntimeEnv, 2);
    rows->addWidget(buttonRow({"btn_new", "btn_prop", "btn_del", "btn_lock"}));
    // The repository tree and its button rows are created under GEnv, but adding them to this
    // layout moves them to GRep. Hiding GRep thus hides all of them together.
    GRep = named(new QWidget(GEnv), "GRep");
    QVBoxLayout* repository = column(GRep);
    repository->addWidget(buttonRow({"sl_newrep", "sl_openrep", "sl_saverep"}));
    repository->addWidget(Repository, 1);
    repository->addWidget(buttonRow({"btn_torep", "btn_fromrep", "btn_delrep", "btn_lockrep", "btn_proprep"}));
    rows->addWidget(GRep, 1);
    return GEnv;
}

// Runs during start-up once the window has been shown maximised, so the splitter's width is real
// by then.
void TMainApp::arrangeStartupPanes(bool repository)
{
    // Without such an action the menu is skipped, and the repository group below still follows the
    // argument.
    if (auto* view = findChild<QAction*>(QStringLiteral("MM_ViewRep")))
        view->setChecked(repository);
    GRep->setVisible(repository);
    RightSplitr->setSizes({RightSplitr->width(), 0});
    MapControl->show();
}

QWidget* TMainApp::buildDisplay()
{
    GDisplay = named(new QWidget(this), "GDisplay");
    QVBoxLayout* rows = column(GDisplay);
    auto* views = named(new QWidget(GDisplay), "ViewToolBar");
    auto* line = new QHBoxLayout(views);
    line->setContentsMargins(0, 0, 0, 0);
    bt_dualv = textButton(views, "bt_dualv", "Dual Views");
    bt_diagv = textButton(views, "bt_diagv", "Diagrams");
    bt_terrv = textButton(views, "bt_terrv", "Map/3D");
    bt_helpv = textButton(views, "bt_helpv", "Tutorial");
    for (QToolButton* button : {bt_dualv, bt_diagv, bt_terrv, bt_helpv})
        line->addWidget(button);
    line->addStretch(1);
    connect(bt_dualv, &QToolButton::clicked, this, &TMainApp::bt_dualvClick);
    connect(bt_diagv, &QToolButton::clicked, this, &TMainApp::bt_diagvClick);
    connect(bt_terrv, &QToolButton::clicked, this, &TMainApp::bt_terrvClick);
    connect(bt_helpv, &QToolButton::clicked, this, &TMainApp::bt_helpvClick);
    setViewImages(bt_dualv);
    bt_helpv->setProperty("imageIndex", 61);
    bt_helpv->setIcon(buttonIcon("bt_helpv"));

    DiagPanel = named(new QWidget(this), "DiagPanel");
    QVBoxLayout* diagram = column(DiagPanel);
    DiagramControl = tabRow(DiagPanel, "DiagramControl");
    DiagramControl->addTab(fromLatin1(shell.caption(MainShell::kVoid)));
    diagram->addWidget(DiagramControl);
    for (QToolBar* bar : diagramBars_)
        diagram->addWidget(bar);
    DAPanel = named(buildDiagramPane(), "DAPanel");
    diagram->addWidget(DAPanel, 1);
    // Lives inside the diagram pane and starts hidden; logMonitorMessage appends to it whether or
    // not it is showing.
    TextLog = named(new QPlainTextEdit(DAPanel), "TextLog");
    TextLog->setReadOnly(true);
    TextLog->hide();

    MapPanel = named(new QWidget(this), "MapPanel");
    QVBoxLayout* map = column(MapPanel);
    MapControl = tabRow(MapPanel, "MapControl");
    MapControl->addTab(fromLatin1(shell.caption(MainShell::kWelcome)));
    ModeTab = tabRow(MapPanel, "ModeTab");
    map->addWidget(MapControl);
    for (QToolBar* bar : mapBars_)
        map->addWidget(bar);
    map->addWidget(ModeTab);
    MapDisplay = named(buildMapPane(), "MapDisplay");
    // A resize of the map pane alone, as when the splitter moves, has to reach MapDisplayResize
    // too.
    MapDisplay->installEventFilter(this);
    // A child of the map pane and not a row of the column, so showing it takes no height from the
    // map.
    ViewTab = tabRow(MapDisplay, "ViewTab");
    ViewTab->hide();
    WebDisplay = named(new QWidget(MapPanel), "WebDisplay");
    Welcome = named(new QTextBrowser(WebDisplay), "Welcome");
    column(WebDisplay)->addWidget(Welcome);
    // The map and the web page both have stretch 1 in the same column; with the page hidden the
    // map takes all the height below the tab rows.
    WebDisplay->hide();
    map->addWidget(MapDisplay, 1);
    map->addWidget(WebDisplay, 1);

    MainSplitr = named(new QSplitter(Qt::Horizontal, GDisplay), "MainSplitr");
    MainSplitr->addWidget(DiagPanel);
    MainSplitr->addWidget(MapPanel);
    // An explicit minimum overrides the one the layouts would ask for. Without it the tab rows and
    // tool bars would stop the splitter from making a pane narrow.
    for (QWidget* pane : {DiagPanel, MapPanel})
        pane->setMinimumSize(1, 1);
    rows->addWidget(views);
    rows->addWidget(MainSplitr, 1);
    return GDisplay;
}

// Lets a handler refuse a tab change. The connection keeps a reference to index, so it must be a
// member that lives as long as the row. With tab 0 current and tab 2 clicked, the row is put back
// to 0 and the handler is given 2; if it agrees, index and row become 2, otherwise both stay at 0.
void TMainApp::guardTabs(QTabBar* tabs, int& index, void (TMainApp::*handler)(QObject*, int, bool&))
{
    index = tabs->currentIndex();
    connect(tabs, &QTabBar::currentChanged, this, [this, tabs, &index, handler](int newTab) {
        // The handler runs before the change: the row still shows the tab being left (the view
        // memory stores the view under it).
        auto show = [tabs](int tab) {
            // Without the blocker, putting the tab back would emit currentChanged and enter this
            // slot again.
            const QSignalBlocker quiet(tabs);
            tabs->setCurrentIndex(tab);
        };
        show(index);
        // A handler that says nothing accepts the change; it refuses by setting this to false.
        bool allowChange = true;
        (this->*handler)(tabs, newTab, allowChange);
        if (allowChange) {
            index = newTab;
            show(newTab);
        }
    });
}

// The diagram and map rows have already changed when their handlers run, and those handlers cannot
// refuse. The other three rows go through guardTabs, which asks first.
void TMainApp::connectTabRows()
{
    connect(DiagramControl, &QTabBar::currentChanged, this, [this] { onDiagChange(DiagramControl); });
    connect(MapControl, &QTabBar::currentChanged, this, [this] { onMapChange(MapControl); });
    guardTabs(ModeTab, modeTabIndex_, &TMainApp::ModeTabChange);
    guardTabs(ViewTab, viewTabIndex_, &TMainApp::ViewTabChange);
    guardTabs(TabEnv, envTabIndex_, &TMainApp::TabEnvChange);
}

// The filter only observes: after the resize work the event still goes on to the base class, so
// the watched pane handles it as usual.
bool TMainApp::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize) {
        if (watched == MapDisplay)
            MapDisplayResize();
        else if (watched->objectName() == QStringLiteral("MainPane"))
            MainPaneResize();
    }
    return QMainWindow::eventFilter(watched, event);
}

// Runs a pane command by name and returns false for a name it does not know, which tells the
// caller that nothing was done.
bool TMainApp::runPaneCommand(const std::string& name)
{
    // Kept in a local because the fill commands receive a pointer into it. With no current tab the
    // text is empty.
    const QByteArray mapTab = toLatin1(MapControl->tabText(MapControl->currentIndex()));
    if (name == "fillModeTabs")
        fillModeTabs(mapTab.constData());
    else if (name == "fillViewTabs")
        fillViewTabs(mapTab.constData());
    else if (name == "setDiagramTitle")
        setDiagramTitle(-1, shell.caption(MainShell::kVoid), "", "", "", "");
    else if (name == "bt_dualvClick")
        bt_dualvClick();
    else if (name == "onMapChange")
        onMapChange(nullptr);
    else
        return false;
    return true;
}
