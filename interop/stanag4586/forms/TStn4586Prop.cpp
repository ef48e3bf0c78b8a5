/*
 * Builds the settings window of the STANAG 4586 link and moves values between its edit boxes and
 * the link record kept by the network manager in the database. Showing the window binds it to the
 * manager, and each activation while bound copies the record into the boxes. Choosing an edition
 * fills the folder and file boxes from a fixed table, but box contents reach the record only
 * through storeSettings, run by Close or by apply. fileBoxes, loadSettings and cb_editionChange
 * share one order of the nine file boxes, so a change to that order has to be made in all of them.
 */
#include "interop/stanag4586/forms/TStn4586Prop.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <climits>
#include <string>

#include "app/shell/DialogRegistry.h"
#include "core/Environment.h"
#include "core/Ui.h"
#include "core/forms/FileChooser.h"
#include "core/forms/Latin1.h"
#include "database/Database.h"
#include "interop/stanag4586/StnMsgList.h"
#include "interop/stanag4586/forms/TStnMsgProp.h"

namespace {

constexpr QColor kCream(255, 251, 240);
constexpr QColor kLightGreen(220, 255, 220);
constexpr const char* kNotUsed = "not used";
constexpr const char* kForm = "STANAG 4586 Properties";

// Files of an edition, in the order of the file boxes; null: not used.
struct EditionFiles {
    const char* inpDir;
    const char* inpCty;
    const char* outDir;
    const char* outCty;
};
// Indexed by the row of the edition list: row 0 is edition 2, row 1 is edition 3. The folders
// begin with a slash because cb_editionChange appends them directly to the install directory. A
// further edition needs a row here, an entry in cb_edition and wider bounds in loadSettings,
// cb_editionChange and storeSettings.
constexpr EditionFiles kEditions[] = {
    {"/data/4586/ed2", nullptr, "/include/4586/ed2", nullptr},
    {"/data/4586/ed3", "country_names.txt", "/include/4586/ed3", "country_names.h"},
};

QLineEdit* textBox(QWidget* parent, const char* name, QColor colour)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    setBaseColour(box, colour);
    return box;
}

QGroupBox* groupBox(QWidget* parent, const char* name, const char* caption)
{
    auto* group = new QGroupBox(QLatin1String(caption), parent);
    group->setObjectName(QLatin1String(name));
    return group;
}

void addRow(QGridLayout* grid, const char* labelName, const char* caption, QWidget* control)
{
    // The grid must already be installed on its group box, because parentWidget supplies the owner
    // of the label.
    auto* label = new QLabel(QLatin1String(caption), grid->parentWidget());
    label->setObjectName(QLatin1String(labelName));
    label->setBuddy(control);
    // Read before anything is added, so the new pair lands below the rows the grid already has.
    const int row = grid->rowCount();
    grid->addWidget(label, row, 0);
    grid->addWidget(control, row, 1);
}

// A folder box with its browse button, starting at the desktop.
QLineEdit* folderRow(QGridLayout* grid, const char* labelName, const char* name)
{
    QLineEdit* box = textBox(grid->parentWidget(), name, QColor(Qt::white));
    box->setMaxLength(255);
    auto* browse = new QToolButton(grid->parentWidget());
    browse->setText(QStringLiteral("..."));
    // The box is the context object of the connection, so the lambda cannot run with a dangling
    // pointer once the box is destroyed. An empty answer from the chooser leaves the text as it
    // was.
    QObject::connect(browse, &QToolButton::clicked, box, [box] {
        FileQuery query;
        query.folderOnly = true;
        query.folder = toLatin1(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)).toStdString();
        if (const std::string chosen = chooseFile(query); !chosen.empty())
            box->setText(fromLatin1(chosen.c_str()));
    });
    addRow(grid, labelName, "Directory", box);
    // addRow has just appended the row, so the last row is the one holding the box; calling this
    // before addRow would put the button on the row above.
    grid->addWidget(browse, grid->rowCount() - 1, 2);
    return box;
}

} // namespace

TStn4586Prop::TStn4586Prop(QWidget* parent) : NetManagerDialog(database().networks.stanag, parent)
{
    setObjectName(QStringLiteral("Stn4586Prop"));
    setWindowTitle(QStringLiteral("STANAG 4586 Properties"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    resize(532, 554);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheet1 = new QWidget(PageControl1);
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    PageControl1->addTab(TabSheet1, QStringLiteral("Settings"));

    cb_edition = new QComboBox(TabSheet1);
    cb_edition->setObjectName(QStringLiteral("cb_edition"));
    cb_edition->setEditable(true);
    cb_edition->addItems({QStringLiteral("STANAG 4586 edition 2"), QStringLiteral("STANAG 4586 edition 3")});
    // Index -1 means that no edition is chosen. The prompt is only edit text, not an item, so it
    // can never be taken for an edition.
    cb_edition->setCurrentIndex(-1);
    cb_edition->setEditText(QStringLiteral("Choose Edition..."));
    bt_clearFom = new QPushButton(QStringLiteral("Clear All"), TabSheet1);
    bt_clearFom->setObjectName(QStringLiteral("bt_clearFom"));
    cb_disabled = new QCheckBox(QStringLiteral("Disabled"), TabSheet1);
    cb_disabled->setObjectName(QStringLiteral("cb_disabled"));
    cb_disabled->setLayoutDirection(Qt::RightToLeft);
    auto* top = new QHBoxLayout;
    top->addWidget(cb_edition, 1);
    top->addWidget(bt_clearFom);
    top->addWidget(cb_disabled);
    auto* page = new QVBoxLayout(TabSheet1);
    page->addLayout(top);
    page->addWidget(buildInputs());
    page->addWidget(buildOutputs());
    page->addWidget(buildConnection());
    page->addStretch();

    bt_close = new QPushButton(QStringLiteral("Close"), this);
    bt_close->setObjectName(QStringLiteral("bt_close"));
    bt_help = new QPushButton(QStringLiteral("Help"), this);
    bt_help->setObjectName(QStringLiteral("bt_help"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(bt_close);
    buttons->addStretch();
    buttons->addWidget(bt_help);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    layout->addLayout(buttons);

    // Connected after the pages are built: the handler writes into the file boxes, and filling the
    // list above must not trigger it.
    connect(cb_edition, &QComboBox::currentIndexChanged, this, &TStn4586Prop::cb_editionChange);
    connect(bt_clearFom, &QPushButton::clicked, this, &TStn4586Prop::bt_clearFomClick);
    connect(bt_close, &QPushButton::clicked, this, &TStn4586Prop::bt_closeClick);
    // Help opens nothing for STANAG 4586.
}

QWidget* TStn4586Prop::buildInputs()
{
    QGroupBox* group = groupBox(TabSheet1, "GroupBox1", "Input Files");
    auto* grid = new QGridLayout(group);
    tf_inpDir = folderRow(grid, "Label7", "tf_inpDir");
    tf_inpMsg = textBox(group, "tf_inpMsg", kCream);
    tf_inpVeh = textBox(group, "tf_inpVeh", kCream);
    tf_inpCty = textBox(group, "tf_inpCty", kCream);
    addRow(grid, "Label6", "Messages", tf_inpMsg);
    addRow(grid, "Label8", "Vehicles", tf_inpVeh);
    addRow(grid, "Label9", "Countries", tf_inpCty);
    return group;
}

QWidget* TStn4586Prop::buildOutputs()
{
    QGroupBox* group = groupBox(TabSheet1, "cb_definition", "Code Generated Files");
    auto* grid = new QGridLayout(group);
    tf_outDir = folderRow(grid, "Label2", "tf_outDir");
    tf_outMsg = textBox(group, "tf_outMsg", kCream);
    tf_outVeh = textBox(group, "tf_outVeh", kCream);
    tf_outCty = textBox(group, "tf_outCty", kCream);
    tf_outBld = textBox(group, "tf_outBld", kCream);
    addRow(grid, "Label1", "Messages", tf_outMsg);
    addRow(grid, "Label3", "Vehicles", tf_outVeh);
    addRow(grid, "Label10", "Countries", tf_outCty);
    addRow(grid, "Label5", "Builder", tf_outBld);
    return group;
}

QWidget* TStn4586Prop::buildConnection()
{
    QGroupBox* group = groupBox(TabSheet1, "GroupBox2", "Connection");
    auto* grid = new QGridLayout(group);
    tf_address = textBox(group, "tf_address", kLightGreen);
    tf_port = textBox(group, "tf_port", kLightGreen);
    addRow(grid, "Label11", "Address", tf_address);
    addRow(grid, "Label15", "Port", tf_port);
    return group;
}

StnMsgList& TStn4586Prop::manager() const
{
    return database().networks.stanag;
}

std::array<QLineEdit*, 9> TStn4586Prop::fileBoxes() const
{
    // The arrays named texts in loadSettings and cb_editionChange are matched to these boxes
    // purely by position. Index 3, for example, is the input country file in all three places.
    return {tf_inpDir, tf_inpMsg, tf_inpVeh, tf_inpCty, tf_outDir, tf_outMsg, tf_outVeh, tf_outCty, tf_outBld};
}

void TStn4586Prop::showEvent(QShowEvent* event)
{
    NetManagerDialog::showEvent(event);
    bindOnShow();
    centreOnMainWindow();
}

void TStn4586Prop::changeEvent(QEvent* event)
{
    NetManagerDialog::changeEvent(event);
    // ActivationChange arrives both when the window gains and when it loses activation;
    // isActiveWindow keeps the first case. Loading replaces the box contents, so edits not yet
    // stored do not survive a switch to another window and back.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && isBound())
        loadSettings();
}

void TStn4586Prop::loadSettings()
{
    Stn4586& link = manager().link;
    {
        const QuietControls quiet(this);
        // The list row is the edition less 2, so edition 3 selects row 1. Any other stored value
        // leaves the combo box as it stands.
        if (link.edition == 2 || link.edition == 3)
            cb_edition->setCurrentIndex(link.edition - 2);
        cb_disabled->setChecked(manager().disabled != 0);
        const std::array<const char*, 9> texts{link.inpDir, link.inpMsg, link.inpVeh, link.inpCty, link.outDir,
                                               link.outMsg, link.outVeh, link.outCty, link.outBld};
        const std::array<QLineEdit*, 9> boxes = fileBoxes();
        for (std::size_t i = 0; i < boxes.size(); ++i)
            boxes[i]->setText(fromLatin1(texts[i]));
        tf_address->setText(fromLatin1(link.address));
        tf_port->setText(QString::number(link.port));
    }
    // Called directly because setCurrentIndex emits its signal only when the index changes, and on
    // a repeated activation it usually does not. With an edition chosen, the table's folders and
    // names replace the nine texts just loaded, while address and port keep the stored values.
    cb_editionChange();
}

void TStn4586Prop::cb_editionChange()
{
    const int item = cb_edition->currentIndex();
    // The combo box is editable, so its index can still point at an item whose text has been typed
    // over. Comparing the text as well means that the presets are applied only for an intact
    // choice.
    if (item < 0 || item > 1 || cb_edition->currentText() != cb_edition->itemText(item))
        return;
    const EditionFiles& files = kEditions[item];
    const std::string install = getInstallDir();
    const char* inpCty = files.inpCty ? files.inpCty : kNotUsed;
    const char* outCty = files.outCty ? files.outCty : kNotUsed;
    // For row 1 the first entry is the install directory followed by "/data/4586/ed3" and the
    // fourth is "country_names.txt". For row 0 the fourth is "not used".
    const std::array<std::string, 9> texts{install + files.inpDir, "message_names.txt", "vehicle_names.txt", inpCty,
                                           install + files.outDir, "message_names.h",   "vehicle_names.h",   outCty,
                                           "message_builder.h"};
    const std::array<QLineEdit*, 9> boxes = fileBoxes();
    for (std::size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->setText(fromLatin1(texts[i].c_str()));
    // Edition 2 has no country files, so both country boxes are greyed out; going to edition 3
    // enables them again.
    tf_inpCty->setEnabled(files.inpCty != nullptr);
    tf_outCty->setEnabled(files.outCty != nullptr);
}

void TStn4586Prop::storeSettings()
{
    // apply also leads here, so the binding is tested before the manager's record is touched.
    if (!isBound())
        return;
    StnMsgList& stanag = manager();
    Stn4586& link = stanag.link;
    const int item = cb_edition->currentIndex();
    // The reverse of the mapping in loadSettings: row 0 stores 2 and row 1 stores 3. With no row
    // chosen, the stored edition is kept.
    if (item == 0 || item == 1)
        link.edition = item + 2;
    stanag.disabled = cb_disabled->isChecked() ? 1 : 0;
    storeBoxText(link.inpDir, tf_inpDir, kForm);
    storeBoxText(link.inpMsg, tf_inpMsg, kForm);
    storeBoxText(link.inpVeh, tf_inpVeh, kForm);
    storeBoxText(link.inpCty, tf_inpCty, kForm);
    storeBoxText(link.outDir, tf_outDir, kForm);
    storeBoxText(link.outMsg, tf_outMsg, kForm);
    storeBoxText(link.outVeh, tf_outVeh, kForm);
    storeBoxText(link.outCty, tf_outCty, kForm);
    storeBoxText(link.outBld, tf_outBld, kForm);
    storeBoxText(link.address, tf_address, kForm);
    // The limits passed are those of int32_t, the type the port is cast to below.
    long long port = 0;
    leadingNumber(tf_port, INT32_MIN, INT32_MAX, port);
    link.port = static_cast<int32_t>(port);
    // Has to come last: the tables are reloaded after the record has received the new edition,
    // folders and file names.
    stanag.defs.loadTables();
}

void TStn4586Prop::bt_closeClick()
{
    storeSettings();
    // Repainting follows the store, so the main window is drawn from the new settings.
    if (MainApp)
        MainApp->repaintAll();
    accept();
}

void TStn4586Prop::bt_clearFomClick()
{
    if (!isBound())
        return;
    // The check box belongs to the question dialog and is preset to unchecked before the question
    // appears; its state is read back once the answer is in.
    TQuestionDlg::setCheck(" Also clear Definitions", 0);
    // Only the answer 1 goes on. The binding is tested a second time because it may have been lost
    // while the question was open.
    if (TQuestionDlg::AskQuestion("Warning", "Delete all Messages", "") != 1 || !isBound())
        return;
    const bool definitionsToo = TQuestionDlg::isChecked() != 0;
    StnMsgList& stanag = manager();
    // Removes the first element until none is left, since the list shrinks under the loop: with
    // three messages, items[0] is removed three times. Counting an index upwards would skip
    // elements.
    while (stanag.items.nbElem())
        database().networks.remove(stanag.items[0]);
    if (definitionsToo) {
        GfxObjList& defs = stanag.defs.defs;
        while (defs.nbElem())
            database().networks.remove(defs[0]);
        // Runs once the old definitions are gone; the boxes are then refreshed from the record.
        stanag.defs.loadTables();
        loadSettings();
    }
    if (MainApp)
        MainApp->refreshAll();
}

void addStanagDialogs(QWidget* owner)
{
    // The on-demand form is created without a parent, whereas the start-up form is made as a child
    // of the owner.
    DialogRegistry::addForm("TStn4586Prop", [] { return new TStn4586Prop; });
    DialogRegistry::addStartupForm("TStn4586Prop", DialogRegistry::childForm<TStn4586Prop>(owner));
    addStanagMessageDialog();
}
