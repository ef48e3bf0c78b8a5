/*
 * Builds the modal window over a section's navigation database and ties its buttons to `dialog`,
 * which holds the section and does the work. Opening hands over the section first and then runs
 * the modal loop, whose show event fills the controls, or ends the window when there is no
 * section. Reload, Clear and a newly picked file act on `dialog` and then call refresh(), which
 * reads the fields back into the controls. Filters and Properties open two other start-up forms on
 * the same database.
 */
#include "navigation/rnav/forms/TRNavProp.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/shell/DialogRegistry.h"
#include "core/forms/FileEdit.h"
#include "core/forms/Latin1.h"
#include "core/forms/ModalRunner.h"
#include "navigation/Navigation.h"
#include "navigation/forms/NavControls.h"
#include "navigation/forms/NavFormTexts.h"
#include "navigation/rnav/forms/TRNavFiltersProp.h"
#include "navigation/rnav/forms/TRNavSettingsProp.h"

namespace {

// The caption labels of the "Content" group, beside the value labels of the same place.
constexpr std::array<const char*, kRNavContentLabels.size()> kCaptionLabels = {
    "Label1", "Label3", "Label18", "Label22", "Label23", "Label24", "Label49",
    "Label50", "Label52", "Label55", "Label2", "Label56", "lb_labvel23"};
// Runs parallel to kCaptionLabels and kRNavContentLabels: one index names the caption label, its
// text and the value label, so a new kind goes in at the same place in all three. A list that is
// too long does not compile, but one that is too short does and ends in null pointers.
constexpr std::array<const char*, kRNavContentLabels.size()> kCaptions = {
    "Navaids:",  "Waypoints:", "Holdings:", "Enroutes:",   "SIDs:",      "STARs:",        "Approaches:",
    "Airports:", "Runways",    "FIR/UIRs:", "Restricted:", "Heliports:", "Flight-Plans:"};

QLabel* label(const char* name, const char* text)
{
    return named(new QLabel(QString::fromLatin1(text)), name);
}

} // namespace

TRNavProp::TRNavProp(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("RNavProp"));
    setModal(true);
    TerrainPages = named(new QTabWidget(this), "TerrainPages");
    // The page has to be built before the connections below: it sets tf_rnavFname and the bt_
    // pointers, which have no initial value in the class.
    RNavTab = buildSettingsPage();
    TerrainPages->addTab(RNavTab, QStringLiteral("Settings"));

    btn_OK = button("btn_OK", "OK");
    btn_Apply = button("btn_Apply", "Apply");
    btn_Cancel = button("btn_Cancel", "Cancel");
    btn_Help = button("btn_Help", "Help");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* pressed : {btn_OK, btn_Apply, btn_Cancel, btn_Help})
        buttons->addWidget(pressed);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TerrainPages, 1);
    layout->addLayout(buttons);

    // OK is Apply followed by closing, so both buttons share one path to dialog.apply().
    connect(btn_OK, &QPushButton::clicked, this, [this] {
        btn_ApplyClick();
        close();
    });
    connect(btn_Apply, &QPushButton::clicked, this, &TRNavProp::btn_ApplyClick);
    connect(btn_Cancel, &QPushButton::clicked, this, &TRNavProp::btn_CancelClick);
    connect(btn_Help, &QPushButton::clicked, this, [] {
        if (MainApp)
            MainApp->showHelp(RNavPropDialog::kHelpContext);
    });
    // The form is looked up at the click, not kept. When none is registered under that name, or it
    // is of another class, the cast gives null and the click does nothing.
    connect(bt_rnavFilters, &QPushButton::clicked, this, [this] {
        if (auto* filters = dynamic_cast<TRNavFiltersProp*>(DialogRegistry::startupFormOf("TRNavFiltersProp")))
            filters->open(dialog.database());
    });
    connect(bt_rnavSettings, &QPushButton::clicked, this, [this] {
        if (auto* settings = dynamic_cast<TRNavSettingsProp*>(DialogRegistry::startupFormOf("TRNavSettingsProp")))
            settings->open(dialog.database());
    });
    connect(bt_rnavReload, &QPushButton::clicked, this, [this] {
        dialog.reload();
        refresh();
    });
    connect(bt_rnavClear, &QPushButton::clicked, this, [this] {
        dialog.clear();
        tf_rnavFname->clear();
        refresh();
    });
    // The start folder is set each time the file dialog is about to open, so it follows what
    // fileFolder() returns then, not what it returned when the window was built.
    connect(tf_rnavFname, &FileEdit::beforeDialog, this,
            [this] { tf_rnavFname->setDialogFolder(QString::fromLatin1(RNavPropDialog::fileFolder().c_str())); });
    connect(tf_rnavFname, &FileEdit::afterDialog, this, [this] {
        dialog.chooseFile(toLatin1(tf_rnavFname->text()).toStdString());
        refresh();
    });
    connect(bt_saveRNav, &QToolButton::clicked, this, &TRNavProp::bt_saveRNavClick);
    // The window is refreshed, and the main window repainted with it, only when pruneOutside()
    // returns true.
    connect(cb_rnavOptimize, &QPushButton::clicked, this, [this] {
        if (dialog.pruneOutside())
            refresh();
    });
    // Comes last, when the controls it is to give texts to exist.
    setInterfaceTexts(*this, "TRNavProp");
}

QWidget* TRNavProp::buildSettingsPage()
{
    auto* page = named(new QWidget, "RNavTab");
    Label17 = label("Label17", "File");
    tf_rnavFname = named(new FileEdit(FileEdit::File), "tf_rnavFname");
    tf_rnavFname->setFilter(QStringLiteral("RNAV Database (*.rnav)"));
    Label17->setBuddy(tf_rnavFname);
    bt_saveRNav = glyph("bt_saveRNav", "document-save", QStyle::SP_DialogSaveButton, "Save RNav (modified) database");
    auto* file = new QHBoxLayout;
    file->addWidget(Label17);
    file->addWidget(tf_rnavFname, 1);
    file->addWidget(bt_saveRNav);

    bt_rnavClear = button("bt_rnavClear", "Clear");
    bt_rnavReload = button("bt_rnavReload", "Reload");
    bt_rnavFilters = button("bt_rnavFilters", "Filters");
    bt_rnavSettings = button("bt_rnavSettings", "Properties");
    // Not built yet: the button has no action.
    bt_rnavBound = button("bt_rnavBound", "Bound Terrain");
    cb_rnavOptimize = button("cb_rnavOptimize", "Prune Out");
    cb_rnavOptimize->setToolTip(QStringLiteral("Removes everything outside terrain"));
    auto* commands = new QVBoxLayout;
    for (QPushButton* command :
         {bt_rnavClear, bt_rnavReload, bt_rnavFilters, bt_rnavSettings, bt_rnavBound, cb_rnavOptimize})
        commands->addWidget(command);
    commands->addStretch();

    GroupBox26 = named(new QGroupBox(QStringLiteral("Content")), "GroupBox26");
    // buildContent() puts its layout on GroupBox26, so the group has to exist by now.
    buildContent();
    auto* body = new QHBoxLayout;
    body->addWidget(GroupBox26, 1);
    body->addLayout(commands);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(file);
    layout->addLayout(body, 1);
    return page;
}

void TRNavProp::buildContent()
{
    auto* grid = new QGridLayout(GroupBox26);
    // Caption and value of one kind share a row. "xxxxx" is a placeholder until refresh() writes
    // the numbers.
    for (std::size_t i = 0; i < counts.size(); ++i) {
        captions[i] = label(kCaptionLabels[i], kCaptions[i]);
        counts[i] = label(kRNavContentLabels[i], "xxxxx");
        const int row = static_cast<int>(i);
        grid->addWidget(captions[i], row, 0);
        grid->addWidget(counts[i], row, 1);
    }
    // Index 10 is the "Restricted:" row of kCaptions, counted from 0; inserting a kind before it
    // means changing this number.
    captions[10]->setToolTip(QStringLiteral("Restrictive Airspaces"));
}

// The section is set before the loop starts because showEvent() looks at dialog.section to decide
// whether the window stays.
void TRNavProp::open(Navigation* navigation)
{
    setObject(navigation);
    runModal(*this);
}

void TRNavProp::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Centres the window on its owner: with the owner's centre at (960, 540) and a window of 400 x
    // 300, whose own centre is (199, 149), the top left corner goes to (761, 391).
    if (QWidget* owner = parentWidget())
        move(owner->geometry().center() - rect().center());
    if (!dialog.section) {
        // Inside the modal loop, which a close during the show would leave running.
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    refresh();
}

// Takes one snapshot of the dialog's fields and writes it over the controls, the file name
// included. The counts are matched by index, so shown.counts has to keep the order of
// kRNavContentLabels. MainApp may be null, in which case nothing is repainted.
void TRNavProp::refresh()
{
    const RNavPropFields shown = dialog.fields();
    btn_OK->setEnabled(shown.acceptEnabled);
    btn_Apply->setEnabled(shown.acceptEnabled);
    tf_rnavFname->setText(fromLatin1(shown.file.c_str()));
    for (std::size_t i = 0; i < counts.size(); ++i)
        counts[i]->setText(QString::number(shown.counts[i]));
    if (MainApp)
        MainApp->repaintAll();
}

void TRNavProp::btn_ApplyClick()
{
    refresh();
    dialog.apply();
}

// Closes without dialog.apply(). It undoes nothing that the other buttons have already passed to
// the dialog.
void TRNavProp::btn_CancelClick()
{
    if (MainApp)
        MainApp->repaintAll();
    close();
}

// The texts are checked before the name is converted; if one is refused, nothing is saved and the
// window stays open.
void TRNavProp::bt_saveRNavClick()
{
    if (!acceptLatin1Texts(this))
        return;
    dialog.save(toLatin1(tf_rnavFname->text()).toStdString());
}

void addRNavPropDialog(QWidget* owner)
{
    DialogRegistry::addStartupForm("TRNavProp", DialogRegistry::childForm<TRNavProp>(owner));
    // The static_cast relies on the registry handing back the window registered under the same
    // name just above. An object that is not a Navigation arrives in open() as null.
    DialogRegistry::setOpener("TRNavProp", [](QWidget& window, BWin& object) {
        static_cast<TRNavProp&>(window).open(dynamic_cast<Navigation*>(&object));
    });
}
