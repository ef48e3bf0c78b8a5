/*
 * Runs a modal dialog for the object model as a whole, with pages for commands and settings,
 * switches, identification texts and counts. Showing or activating the window reads the model
 * through the editor and refills the pages; OK writes the identification texts, the switches and
 * the resign action back. Clear, rebuild, reload and the MOM check box act at once, without
 * waiting for OK. Tables drive the building, filling and reading of the boxes, so each widget
 * array has to keep the order of its table.
 */
#include "hla/som/forms/TOmtProp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <iterator>
#include <string>

#include "app/shell/DialogRegistry.h"
#include "core/Environment.h"
#include "core/forms/FileEdit.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/Database.h"
#include "database/MainHooks.h"
#include "database/forms/BoundDialog.h"
#include "hla/forms/HlaFormTexts.h"
#include "hla/som/forms/TImpOMT.h"
#include "hla/som/forms/TSaveFomDlg.h"
#include "navigation/forms/NavFormTexts.h"

namespace {

// A box of the Information page: its label, its name, its field and its width (0: a text of
// any length, edited on several lines).
struct IdentificationBox {
    const char* label;
    const char* name;
    // A pointer to member lets one loop serve all boxes: showIdentification reads through it and
    // controls writes through it.
    std::string OmtModelFields::*field;
    // Also the limit given to setMaxLength when it is not 0, so a box of width 9 takes at most 9
    // characters.
    int width;
};

// The position in this table is the index into identification_, and the label and control names
// are the keys of the form's texts.
constexpr IdentificationBox kIdentification[] = {
    {"Label1", "tf_name", &OmtModelFields::name, 511},
    {"Label2", "tf_type", &OmtModelFields::type, 511},
    {"Label3", "tf_version", &OmtModelFields::version, 9},
    {"Label4", "tf_date", &OmtModelFields::date, 21},
    {"Label5", "tf_purpose", &OmtModelFields::purpose, 0},
    {"Label6", "tf_domain", &OmtModelFields::domain, 0},
    {"Label7", "tf_sponsor", &OmtModelFields::sponsor, 39},
    {"Label8", "tf_references", &OmtModelFields::references, 0},
    {"Label9", "tf_dtdver", &OmtModelFields::dtdVersion, 19},
    {"Label10", "tf_pocName", &OmtModelFields::pocName, 39},
    {"Label11", "tf_pocOrg", &OmtModelFields::pocOrg, 49},
    {"Label12", "tf_pocPhone", &OmtModelFields::pocPhone, 19},
    {"Label13", "tf_pocEmail", &OmtModelFields::pocEmail, 41},
};
// Index of "tf_pocName", counted from 0. Boxes from here on go into the group box of their own, so
// a box inserted before it raises this number by one.
constexpr int kFirstPocBox = 9;

// Runs parallel to kOmtCounts: a label and a count belong together by index. If the number of
// counts grows, the entry missing here becomes a null pointer instead of a compile error.
constexpr const char* kCountLabels[kOmtCountCount] = {"Label16", "Label17", "Label18",
                                                      "Label20", "Label22", "Label24",
                                                      "Label26", "Label28", "Label30", "Label32"};

// The editor's texts are Latin-1 bytes. bt_okClick has the texts checked for that before it
// collects them through this conversion.
std::string bytesOf(const QString& text)
{
    return toLatin1(text).toStdString();
}

QString textOf(const std::string& text)
{
    return fromLatin1(text.c_str());
}

}  // namespace

// The four build functions come before the connections, because they create the buttons and boxes
// that are connected.
TOmtProp::TOmtProp(QWidget* parent) : QDialog(parent)
{
    setModal(true);
    FormRows rows(this, "OmtProp");
    pageCtrl = rows.named(new QTabWidget(this), "pageCtrl");
    buildGeneral(rows);
    buildOptions(rows);
    buildInformation(rows);
    buildStatistics(rows);
    bt_ok = rows.captioned(new QPushButton(this), "bt_ok");
    bt_help = rows.captioned(new QPushButton(this), "bt_help");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pageCtrl);
    layout->addLayout(BoundDialog::buttonRow(bt_help, {bt_ok}));
    setInterfaceTexts(*this, *hlaFormTexts("TOmtProp"));

    connect(bt_ok, &QPushButton::clicked, this, &TOmtProp::bt_okClick);
    connect(bt_help, &QPushButton::clicked, this, [] {
        if (MainApp)
            MainApp->showHelp(OmtModelEditor::kHelpId);
    });
    connect(bt_clear, &QPushButton::clicked, this, &TOmtProp::bt_clearClick);
    connect(bt_fom_omt, &QPushButton::clicked, this, &TOmtProp::bt_fom_omtClick);
    connect(bt_reloadOMT, &QPushButton::clicked, this, &TOmtProp::bt_reloadOMTClick);
    connect(bt_omt_models, &QPushButton::clicked, this, [] { TImpOMT::showModal(); });
    connect(bt_OmtSave, &QPushButton::clicked, this, [] { DialogRegistry::openModal("TSaveFomDlg"); });
    // clicked is emitted for the user's click and not for setChecked, so filling the box in
    // OnActivate does not call showMom.
    connect(cb_showMom, &QCheckBox::clicked, this, &TOmtProp::cb_showMomClick);
    // The folder is set each time the file dialog is about to open, so it follows the data
    // directory of that moment.
    connect(tf_omtFile, &FileEdit::beforeDialog, this, [this] {
        tf_omtFile->setDialogFolder(fromFileName(getDataDir()) + QStringLiteral("/omt"));
    });
    // A file picked in the dialog is loaded at once. A name typed into the box waits for the
    // reload button, which runs the same handler.
    connect(tf_omtFile, &FileEdit::afterDialog, this, &TOmtProp::bt_reloadOMTClick);
}

void TOmtProp::buildGeneral(FormRows& rows)
{
    QWidget* page = rows.page(pageCtrl, "TabSheet1");
    auto* layout = new QVBoxLayout(page);
    QGroupBox* actions = rows.group("GroupBox1", page);
    auto* actionRow = new QHBoxLayout(actions);
    bt_clear = rows.captioned(new QPushButton(actions), "bt_clear");
    bt_fom_omt = rows.captioned(new QPushButton(actions), "bt_fom_omt");
    bt_omt_models = rows.captioned(new QPushButton(actions), "bt_omt_models");
    bt_OmtSave = rows.captioned(new QPushButton(actions), "bt_OmtSave");
    for (QPushButton* button : {bt_clear, bt_fom_omt, bt_omt_models, bt_OmtSave})
        actionRow->addWidget(button);
    QGroupBox* settings = rows.group("GroupBox2", page);
    auto* settingsGrid = new QGridLayout(settings);
    tf_omtFile = rows.row(settingsGrid, "Label14", new FileEdit(FileEdit::File), "tf_omtFile");
    tf_omtFile->setFilter(QStringLiteral("OMT File (*.omt);;XML File (*.xml)"));
    bt_reloadOMT = rows.hinted(rows.named(new QPushButton(QIcon::fromTheme(QStringLiteral("view-refresh")),
                                                          QStringLiteral("..."), settings),
                                          "bt_reloadOMT"));
    settingsGrid->addWidget(bt_reloadOMT, 0, 2);
    QGroupBox* display = rows.group("GroupBox3", page);
    auto* displayGrid = new QGridLayout(display);
    cb_showMom = rows.check(displayGrid, "cb_showMom");
    for (QGroupBox* group : {actions, settings, display})
        layout->addWidget(group);
}

void TOmtProp::buildOptions(FormRows& rows)
{
    QWidget* page = rows.page(pageCtrl, "TabSheet4");
    auto* layout = new QVBoxLayout(page);
    QGroupBox* group = rows.group("GroupBox4", page);
    layout->addWidget(group);
    auto* grid = new QGridLayout(group);
    // The index of a check box is also its index in the switches of OmtModelFields, which
    // OnActivate and controls rely on.
    for (int index = 0; index < kOmtSwitchCount; ++index)
        switches[index] = rows.check(grid, kOmtSwitches[index].control);
    cb_automaticResignAction = rows.row(grid, "lb_automaticResignAction", new QComboBox, "cb_automaticResignAction");
    // One action is offered as a choice, but the box is editable, so the model's own text can be
    // shown and another typed in.
    cb_automaticResignAction->setEditable(true);
    cb_automaticResignAction->addItem(QStringLiteral("DeleteObjects"));
}

void TOmtProp::buildInformation(FormRows& rows)
{
    QWidget* page = rows.page(pageCtrl, "TabSheet2");
    auto* layout = new QVBoxLayout(page);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    QGroupBox* poc = rows.group("GroupBox5", page);
    auto* pocGrid = new QGridLayout(poc);
    layout->addWidget(poc);
    int index = 0;
    for (const IdentificationBox& box : kIdentification) {
        QGridLayout* at = index >= kFirstPocBox ? pocGrid : grid;
        // The width decides the type of the widget. showIdentification and controls later find the
        // type out again by a cast, so these two types are the ones allowed in identification_.
        if (box.width) {
            auto* edit = rows.row(at, box.label, new QLineEdit, box.name);
            edit->setMaxLength(box.width);
            identification_[index] = edit;
        } else {
            identification_[index] = rows.row(at, box.label, new QPlainTextEdit, box.name);
        }
        // The hint on the date format goes into the row just added, hence rowCount() - 1, in the
        // column after the field. The date has index 3, below kFirstPocBox, so its row is in grid
        // and not in the group box.
        if (box.field == &OmtModelFields::date) {
            QLabel* hint = rows.label("lb_ddmmyy", page);
            hint->setStyleSheet(QStringLiteral("color: teal"));
            grid->addWidget(hint, grid->rowCount() - 1, 2);
        }
        ++index;
    }
}

void TOmtProp::buildStatistics(FormRows& rows)
{
    QWidget* page = rows.page(pageCtrl, "TabSheet3");
    auto* grid = new QGridLayout(page);
    // A column span of -1 stretches the heading to the right edge of the grid, however many
    // columns the rows below use.
    grid->addWidget(rows.label("Label38", page), 0, 0, 1, -1);
    for (int index = 0; index < kOmtCountCount; ++index) {
        counts[index] = rows.row(grid, kCountLabels[index], new QLineEdit, kOmtCounts[index].control);
        counts[index]->setReadOnly(true);
    }
}

// openModal finds the form by its registered name, so addOmtToolDialogs has to run before this.
void TOmtProp::open()
{
    pageCtrl->setCurrentIndex(0);
    DialogRegistry::openModal("TOmtProp");
}

void TOmtProp::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    OnActivate();
}

// Activation of a window that is not visible is ignored here; showEvent fills the pages when it
// appears. The event is passed on to QDialog in either case.
bool TOmtProp::event(QEvent* event)
{
    // Back from a question or a sub-dialog: every page is read again.
    if (event->type() == QEvent::WindowActivate && isVisible())
        OnActivate();
    return QDialog::event(event);
}

// Replaces the contents of the controls with the model's values and returns to the first page, so
// input typed before and not stored does not remain.
void TOmtProp::OnActivate()
{
    const OmtModelFields fields = editor_.activate(database().networks.hla);
    tf_omtFile->setText(textOf(fields.file));
    cb_showMom->setChecked(fields.showMom);
    pageCtrl->setCurrentIndex(0);
    showIdentification(fields);
    for (int index = 0; index < kOmtSwitchCount; ++index) {
        switches[index]->setChecked(fields.switches[index]);
        // One flag rules all switches and the resign action below: they are enabled or disabled
        // together, yet still show their values.
        switches[index]->setEnabled(fields.switchesEnabled);
    }
    cb_automaticResignAction->setEditText(textOf(fields.resignAction));
    cb_automaticResignAction->setEnabled(fields.switchesEnabled);
    showCounts(fields);
}

void TOmtProp::showIdentification(const OmtModelFields& fields)
{
    for (int index = 0; index < static_cast<int>(std::size(kIdentification)); ++index) {
        const QString text = textOf(fields.*kIdentification[index].field);
        // A failed cast means a box of several lines, since buildInformation creates no third
        // type; that makes the static_cast in the other branch valid.
        if (auto* edit = qobject_cast<QLineEdit*>(identification_[index]))
            edit->setText(text);
        else
            static_cast<QPlainTextEdit*>(identification_[index])->setPlainText(text);
    }
}

void TOmtProp::showCounts(const OmtModelFields& fields)
{
    for (int index = 0; index < kOmtCountCount; ++index)
        counts[index]->setText(QString::number(fields.counts[index]));
}

// Collects what OK stores. The file name, the MOM setting and the counts are not filled in: the
// first two reach the editor through their own handlers, and the counts are read-only.
OmtModelFields TOmtProp::controls() const
{
    OmtModelFields fields;
    for (int index = 0; index < static_cast<int>(std::size(kIdentification)); ++index) {
        const QWidget* box = identification_[index];
        const auto* edit = qobject_cast<const QLineEdit*>(box);
        fields.*kIdentification[index].field =
            bytesOf(edit ? edit->text() : plainTextOf(static_cast<const QPlainTextEdit*>(box)));
    }
    for (int index = 0; index < kOmtSwitchCount; ++index)
        fields.switches[index] = switches[index]->isChecked();
    fields.resignAction = bytesOf(cb_automaticResignAction->currentText());
    return fields;
}

void TOmtProp::bt_okClick()
{
    // A refused text stops here, before the editor is touched, and the dialog stays open with the
    // input as typed.
    if (!acceptLatin1Texts(this))
        return;
    editor_.store(controls());
    accept();
}

void TOmtProp::bt_clearClick()
{
    // A false result leaves the file name and the identification boxes as they were.
    if (!editor_.clearAll())
        return;
    tf_omtFile->clear();
    OmtModelFields fields;
    // The cleared values are read back from the editor and not assumed to be empty, so the boxes
    // show what the model now holds.
    editor_.readIdentification(fields);
    showIdentification(fields);
}

// Works like bt_clearClick but leaves the file name in its box.
void TOmtProp::bt_fom_omtClick()
{
    if (!editor_.rebuildFromFom())
        return;
    OmtModelFields fields;
    editor_.readIdentification(fields);
    showIdentification(fields);
}

void TOmtProp::bt_reloadOMTClick()
{
    const std::string file = bytesOf(tf_omtFile->text());
    // With no file name there is nothing to load, and neither the texts nor the counts are
    // touched.
    if (file.empty())
        return;
    OmtModelFields fields;
    // The identification is refreshed after a successful load. After a failed one the boxes keep
    // their contents.
    if (editor_.reload(file)) {
        editor_.readIdentification(fields);
        showIdentification(fields);
    }
    // Stands outside the test, so the counts are read again after a failed load too and match the
    // model as the attempt left it.
    editor_.readCounts(fields);
    showCounts(fields);
}

// Takes effect with the click; OK neither stores this setting nor takes it back.
void TOmtProp::cb_showMomClick()
{
    editor_.showMom(cb_showMom->isChecked());
}

// The names given here are those that the dialogs are later opened by, such as "TSaveFomDlg" in
// the constructor above, so a change has to be made in both places.
void addOmtToolDialogs(QWidget* owner)
{
    DialogRegistry::addStartupForm("TOmtProp", DialogRegistry::childForm<TOmtProp>(owner));
    DialogRegistry::addStartupForm("TImpOMT", DialogRegistry::childForm<TImpOMT>(owner));
    DialogRegistry::addStartupForm("TSaveFomDlg", DialogRegistry::childForm<TSaveFomDlg>(owner));
}
