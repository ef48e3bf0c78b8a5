/*
 * Edits the elevation colour ramps and surface effects through an ElevEditor, which holds the
 * state while the dialog only mirrors it. Most handlers go through run(): the typed texts are
 * copied into editor_.fields, one editor step works on them, and all widgets are rewritten from
 * the result. A map pick is split in two: sb_xymanualClick reads the fields and starts it, and
 * positionPicked takes the outcome later. Closing by any button passes through done(), which
 * withdraws a pick begun by this form.
 */
#include "editors/terrain/forms/TElevProp.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

#include "app/shell/DialogRegistry.h"
#include "core/forms/ColorButton.h"
#include "core/forms/FileChooser.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/Database.h"
#include "database/MainHooks.h"
#include "database/forms/BoundDialog.h"
#include "editors/terrain/forms/DrawnIcons.h"
#include "editors/terrain/forms/PointPick.h"
#include "editors/terrain/forms/SurfaceEffectPage.h"
#include "editors/terrain/forms/THillshadeProp.h"
#include "workspace/InteractionState.h"

namespace {

constexpr const char* kSection = "ElevProp";
constexpr const char* kFilter = "Elevation File (*.elev)";
constexpr int kMinWidth = 283;
constexpr int kMinHeight = 362;
// The bar runs from -100 to 100, so its resting middle is 0 and the editor receives signed
// positions.
constexpr int kBarRange = 100;
// Values of workspace.mapPick.state: the first is tested to see whether a pick is running, the
// second is written to call it off.
constexpr int kPickUnderWay = 2;
constexpr int kPickWithdrawn = 3;

template <class B>
B* plain(B* button)
{
    // Push buttons in a QDialog are auto-default, so Return in a line edit would also click one of
    // them. Here Return in the altitude fields has its own meaning, ElevEditor::enter.
    button->setAutoDefault(false);
    return button;
}

QPushButton* iconButton(FormRows& rows, const char* name, const char* icon, QWidget* parent)
{
    auto button = plain(rows.named(new QPushButton(parent), name));
    button->setIcon(themeOrDrawnIcon(icon));
    return button;
}

std::string bytesOf(const QLineEdit* edit)
{
    return toLatin1(edit->text()).toStdString();
}

} // namespace

TElevProp::TElevProp(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    FormRows rows(this, kSection);
    setMinimumSize(kMinWidth, kMinHeight);
    PageControl1 = rows.named(new QTabWidget(this), "PageControl1");
    makeGeneralPage(rows);
    // Fills the listed members with the widgets of the second page; the connections below and
    // showFields use them, so this has to come first.
    makeSurfaceEffectPage(rows, PageControl1,
                          {cb_seType, tf_seAlt, tf_seArea, sb_xymanual, lb_seLat, lb_seLon, bt_seApply});

    bt_ok = plain(rows.captioned(new QPushButton(this), "bt_ok"));
    btn_Save = plain(rows.captioned(new QPushButton(this), "btn_Save"));
    btn_Cancel = plain(rows.hinted(rows.captioned(new QPushButton(this), "btn_Cancel")));
    btn_Help = plain(rows.captioned(new QPushButton(this), "btn_Help"));
    auto layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    layout->addLayout(BoundDialog::buttonRow(btn_Help, {bt_ok, btn_Save, btn_Cancel}));

    // Turns a parameterless ElevEditor method into a slot that runs it between reading and showing
    // the fields. Steps that need an argument, such as the tab or the row, write their own lambda.
    auto member = [this](void (ElevEditor::*step)()) {
        return [this, step] { run([this, step] { (editor_.*step)(); }); };
    };
    connect(ts_lySelect, &QTabBar::currentChanged, this, [this](int tab) { run([&] { editor_.changeTab(tab); }); });
    // itemClicked comes only from the user's click, unlike the current-row signals, so showFields
    // can clear and refill the list without setting off a selection.
    connect(lb_elev, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { run([&] { editor_.select(lb_elev->row(item)); }); });
    connect(sb_varElev, &QScrollBar::valueChanged, this,
            [this](int position) { run([&] { editor_.scroll(position); }); });
    connect(bt_update, &QPushButton::clicked, this, member(&ElevEditor::update));
    for (QLineEdit* field : {tf_alt, tf_minAlt, tf_maxAlt})
        connect(field, &QLineEdit::returnPressed, this, member(&ElevEditor::enter));
    // The button's own dialog has run and closed before the selection is reset.
    connect(bt_color, &ColorButton::colorChosen, this, [this](int colour) { editor_.storeColour(colour); });
    connect(bt_color, &QPushButton::clicked, this, member(&ElevEditor::resetSelection));
    connect(bt_newLayer, &QPushButton::clicked, this, member(&ElevEditor::newLayer));
    connect(bt_delLayer, &QPushButton::clicked, this, member(&ElevEditor::deleteLayer));
    connect(bt_wizard, &QPushButton::clicked, this, member(&ElevEditor::autoColour));
    connect(sb_xymanual, &QToolButton::clicked, this, &TElevProp::sb_xymanualClick);
    connect(bt_seApply, &QPushButton::clicked, this, member(&ElevEditor::applyEffect));
    // OK works on the fields as the last step left them; it does not read the widgets again.
    connect(bt_ok, &QPushButton::clicked, this, [this] {
        editor_.ok();
        database().modified = 1;
        accept();
    });
    connect(btn_Save, &QPushButton::clicked, this, &TElevProp::btn_SaveClick);
    connect(btn_Cancel, &QPushButton::clicked, this, [this] {
        editor_.cancel();
        done(Rejected);
    });
    // The help topic depends on the page in front, so the index is looked up at the click.
    connect(btn_Help, &QPushButton::clicked, this, [this] {
        if (MainApp)
            MainApp->showHelp(editor_.helpContext(PageControl1->currentIndex()));
    });
    showFields();
}

void TElevProp::makeGeneralPage(FormRows& rows)
{
    QWidget* page = rows.page(PageControl1, "TabSheet1");
    auto grid = new QGridLayout(page);
    ts_lySelect = rows.named(new QTabBar(page), "ts_lySelect");
    ts_lySelect->addTab(QStringLiteral("Submarine"));
    ts_lySelect->addTab(QStringLiteral("Terrain"));
    // Set before the signal is connected, so the editor is not told; showFields at the end of the
    // constructor then puts the editor's own tab in place.
    ts_lySelect->setCurrentIndex(ElevFields::kTerrain);
    lb_elev = rows.named(new QListWidget(page), "lb_elev");
    sb_varElev = rows.named(new QScrollBar(Qt::Vertical, page), "sb_varElev");
    sb_varElev->setRange(-kBarRange, kBarRange);

    bt_update = iconButton(rows, "bt_update", "dialog-ok-apply", page);
    tf_alt = rows.named(new QLineEdit(page), "tf_alt");
    bt_color = plain(rows.captioned(new ColorButton(page), "bt_color"));
    bt_newLayer = iconButton(rows, "bt_newLayer", "list-add", page);
    bt_delLayer = iconButton(rows, "bt_delLayer", "list-remove", page);
    auto layerRow = new QHBoxLayout;
    for (QWidget* control : {static_cast<QWidget*>(bt_update), static_cast<QWidget*>(tf_alt),
                             static_cast<QWidget*>(bt_color), static_cast<QWidget*>(bt_newLayer),
                             static_cast<QWidget*>(bt_delLayer)})
        layerRow->addWidget(control);

    tf_minAlt = rows.named(new QLineEdit(page), "tf_minAlt");
    tf_maxAlt = rows.named(new QLineEdit(page), "tf_maxAlt");
    bt_wizard = rows.hinted(iconButton(rows, "bt_wizard", "tools-wizard", page));
    auto autoRow = new QHBoxLayout;
    autoRow->addWidget(rows.label("Label1", page));
    autoRow->addWidget(tf_minAlt);
    autoRow->addWidget(rows.label("Label8", page));
    autoRow->addWidget(tf_maxAlt);
    autoRow->addWidget(bt_wizard);

    grid->addWidget(ts_lySelect, 0, 0, 1, 2);
    grid->addWidget(lb_elev, 1, 0);
    grid->addWidget(sb_varElev, 1, 1);
    grid->addLayout(layerRow, 2, 0, 1, 2);
    grid->addLayout(autoRow, 3, 0, 1, 2);
}

// Rewrites the widgets from editor_.fields. The blockers matter because setting the tab or the bar
// would emit the signals connected to run(), which would start another editor step and come back
// here in the middle of the update.
void TElevProp::showFields()
{
    const ElevFields& shown = editor_.fields;
    const QSignalBlocker tabs(ts_lySelect);
    const QSignalBlocker bar(sb_varElev);
    ts_lySelect->setCurrentIndex(shown.tab);
    lb_elev->clear();
    for (const std::string& row : shown.rows)
        lb_elev->addItem(fromLatin1(row.c_str()));
    lb_elev->setCurrentRow(shown.selectedRow);
    sb_varElev->setEnabled(shown.varElevEnabled);
    // When the bar is disabled, its position in the fields is not used and the bar stays where it
    // was. The colour button below is treated alike when no layer can be edited.
    if (shown.varElevEnabled)
        sb_varElev->setValue(shown.varElevPosition);
    for (QWidget* control : {static_cast<QWidget*>(tf_alt), static_cast<QWidget*>(bt_update),
                             static_cast<QWidget*>(bt_color), static_cast<QWidget*>(bt_newLayer),
                             static_cast<QWidget*>(bt_delLayer)})
        control->setEnabled(shown.layerEnabled);
    tf_alt->setText(fromLatin1(shown.altitude.c_str()));
    if (shown.layerEnabled)
        bt_color->setColor(shown.colour);
    tf_minAlt->setText(fromLatin1(shown.minAltitude.c_str()));
    tf_maxAlt->setText(fromLatin1(shown.maxAltitude.c_str()));
    cb_seType->setCurrentIndex(shown.effectType);
    tf_seAlt->setText(fromLatin1(shown.effectAltitude.c_str()));
    tf_seArea->setText(fromLatin1(shown.effectRadius.c_str()));
    lb_seLat->setText(fromLatin1(shown.latitude.c_str()));
    lb_seLon->setText(fromLatin1(shown.longitude.c_str()));
    bt_seApply->setEnabled(shown.applyEnabled);
}

// Copies only what the user types or chooses without a step of its own. The tab, the list row and
// the bar position are missing because they reach the editor as arguments of changeTab, select and
// scroll.
void TElevProp::readFields()
{
    ElevFields& read = editor_.fields;
    read.altitude = bytesOf(tf_alt);
    read.minAltitude = bytesOf(tf_minAlt);
    read.maxAltitude = bytesOf(tf_maxAlt);
    read.effectType = cb_seType->currentIndex();
    read.effectAltitude = bytesOf(tf_seAlt);
    read.effectRadius = bytesOf(tf_seArea);
}

// Reading comes first so that showFields does not wipe out unsaved typing. If 250 is typed in
// tf_alt and another row is clicked, fields.altitude is "250" when select() runs, and the box then
// shows whatever select() left there.
void TElevProp::run(const std::function<void()>& step)
{
    readFields();
    step();
    showFields();
}

void TElevProp::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // MainApp is a hook interface, so the cast finds out whether it is also a widget. Spontaneous
    // show events come from the window system, for instance when a minimised window is restored,
    // and must not move a form the user has placed.
    if (auto* main = dynamic_cast<QWidget*>(MainApp); main && !event->spontaneous())
        move(main->geometry().center() - rect().center());
    // The tracker learns of the showing before the activation runs, since changeEvent asks it
    // whether a later change counts as another activation.
    activation_.shown();
    onActivate();
}

void TElevProp::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (activation_.changed(*this, *event))
        onActivate();
}

// Activation goes through run() as well, so text typed before the user left the window is in the
// fields when the editor refreshes them.
void TElevProp::onActivate()
{
    run([this] { editor_.activate(); });
}

void TElevProp::done(int result)
{
    // QDialog sends accept, reject and the window's close button through done(), so this one place
    // ends a pick that would otherwise report to a closed form.
    withdrawPointPick(this);
    QDialog::done(result);
}

// The button works as a toggle. While a pick is under way, a click restores the arrow cursor and
// marks the pick withdrawn; otherwise it starts one on behalf of this form.
void TElevProp::sb_xymanualClick()
{
    MapPick& pick = workspace.mapPick;
    if (pick.state == kPickUnderWay) {
        if (MainApp)
            MainApp->setMapCursor(Qt::ArrowCursor);
        pick.state = kPickWithdrawn;
        return;
    }
    // The typed texts must be saved now, because positionPicked ends with showFields, which would
    // overwrite them with older values.
    readFields();
    startFormPick(*this, kPickRequester);
}

// Does not use run(): the fields were read when the pick began, and the editor has only to add the
// position before they are shown again.
void TElevProp::positionPicked()
{
    editor_.positionPicked();
    endFormPick(*this);
    showFields();
}

void TElevProp::btn_SaveClick()
{
    readFields();
    // The editor supplies the starting folder and gets back the path chosen, so the file dialog
    // stays out of the editor's code.
    editor_.save([](const std::string& folder) {
        FileQuery query;
        query.save = true;
        query.folder = folder;
        query.filter = kFilter;
        return chooseFile(query);
    });
    accept();
}

void addElevDialogs(QWidget* owner)
{
    DialogRegistry::addStartupForm("TElevProp", DialogRegistry::childForm<TElevProp>(owner));
    DialogRegistry::addStartupForm("THillshadeProp", DialogRegistry::childForm<THillshadeProp>(owner));
}
