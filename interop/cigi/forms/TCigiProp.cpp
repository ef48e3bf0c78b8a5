/*
 * Edits the settings of the CIGI manager in one window: the network link, the options and five
 * code sections, each on an editor page. Once bindOnShow succeeds, showEvent calls loadSettings,
 * which fills the controls from the manager; storeSettings checks the numbers and then writes
 * everything back. Both go through codeTexts, which pairs editors with sections. An import
 * replaces the manager's contents, so it has to restore the binding and reload the controls. The
 * last function registers this dialog and the packet dialog.
 */
#include "interop/cigi/forms/TCigiProp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <climits>

#include "app/shell/DialogRegistry.h"
#include "codeedit/forms/TExtendEdit.h"
#include "core/Environment.h"
#include "core/Ui.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/Database.h"
#include "editors/behaviour/forms/CodeSections.h"
#include "interop/cigi/CigiList.h"
#include "interop/cigi/CigiPkt.h"
#include "interop/cigi/forms/TCigiPktProp.h"
#include "interop/forms/NetDialogs.h"

namespace {

constexpr const char* kSection = "CigiProp";
constexpr int kHelpContext = 6081;
// The database number of the IG goes into a signed 8-bit packet field.
constexpr int kLastTerrainId = 127;
constexpr BoundDialog::Exchange kCigiFile{"Cigi File (*.cigi)", "CIGI imported successfully", "Cannot Import CIGI!",
                                          "Cigi exported successfully", "Cannot Export Cigi!"};

} // namespace

// The base receives the manager from database(), so the database has to exist before the dialog is
// constructed.
TCigiProp::TCigiProp(QWidget* parent) : NetManagerDialog(database().networks.cigi, parent)
{
    FormRows rows(this, kSection);
    resize(480, 470);
    PageControl1 = rows.named(new QTabWidget(this), "PageControl1");
    // The page must exist before buildGeneral, which uses it as the parent of its groups and
    // layout.
    TabSheet1 = rows.page(PageControl1, "TabSheet1");
    buildGeneral(rows);
    IncDef = addPageEditor(rows, PageControl1, "sTabSheet1", "IncDef");
    VarDef = addPageEditor(rows, PageControl1, "Declaration", "VarDef");
    InitCode = addPageEditor(rows, PageControl1, "Initialization", "InitCode");
    RunCode = addPageEditor(rows, PageControl1, "Runtime", "RunCode");
    IgCtrl = addPageEditor(rows, PageControl1, "igCtrlFunc", "IgCtrl");
    // editors() returns the five member pointers, so this loop can run only after all the editor
    // pages above are added.
    for (TExtendEdit* editor : editors()) {
        markRawBytes(editor);
        editor->setCompletion(true);
    }

    bt_ok = rows.captioned(new QPushButton(this), "bt_ok");
    bt_help = rows.captioned(new QPushButton(this), "bt_help");
    bt_cancel = rows.captioned(new QPushButton(this), "bt_cancel");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    layout->addLayout(buttonRow(bt_help, {bt_ok, bt_cancel}));

    connect(bt_ok, &QPushButton::clicked, this, [this] {
        // A refused number makes storeSettings return false, and the dialog then stays open with
        // the user's input intact.
        if (storeSettings())
            accept();
    });
    connect(bt_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(bt_help, &QPushButton::clicked, this, [] {
        if (MainApp)
            MainApp->showHelp(kHelpContext);
    });
}

void TCigiProp::buildGeneral(FormRows& rows)
{
    GroupBox7 = rows.group("GroupBox7", TabSheet1);
    auto* network = new QGridLayout(GroupBox7);
    tf_h2ig = rows.hinted(rows.row(network, "Label15", new QLineEdit(GroupBox7), "tf_h2ig"));
    tf_ig2h = rows.hinted(rows.row(network, "Label16", new QLineEdit(GroupBox7), "tf_ig2h"));
    tf_igIp = rows.hinted(rows.row(network, "ig_ip", new QLineEdit(GroupBox7), "tf_igIp"));
    // Leaves one byte of the address field for the terminating zero.
    tf_igIp->setMaxLength(CigiDef::kAddressSize - 1);
    BitBtn1 = rows.hinted(rows.named(new QToolButton(GroupBox7), "BitBtn1"));
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_ComputerIcon));
    // Puts the button in the third column of the last row filled so far, the address row. It
    // therefore has to be added before the service row; moving it down would place it beside
    // cb_service.
    network->addWidget(BitBtn1, network->rowCount() - 1, 2);
    cb_service = rows.row(network, "sLabel3",
                          choiceList(rows, GroupBox7, "cb_service",
                                     {{"Unicast", CigiDef::kUnicast}, {"Multicast", CigiDef::kMulticast}}),
                          "cb_service");

    sGroupBox1 = rows.group("sGroupBox1", TabSheet1);
    auto* options = new QGridLayout(sGroupBox1);
    tf_terrain = rows.hinted(rows.row(options, "sLabel4", new QLineEdit(sGroupBox1), "tf_terrain"));
    cb_mode = rows.row(options, "sLabel1",
                       choiceList(rows, sGroupBox1, "cb_mode", {{"Asynchronous", 0}, {"Synchronous", 1}}), "cb_mode");
    cb_version = rows.row(options, "sLabel2", choiceList(rows, sGroupBox1, "cb_version", {{"3.2", 32}, {"3.3", 33}}),
                          "cb_version");
    cb_smoothing = rows.row(options, "sLabel5", choiceList(rows, sGroupBox1, "cb_smoothing", {{"No", 0}, {"Yes", 1}}),
                            "cb_smoothing");

    cb_disabled = rows.captioned(new QCheckBox(TabSheet1), "cb_disabled");
    bt_import = rows.captioned(new QPushButton(TabSheet1), "bt_import");
    bt_export = rows.captioned(new QPushButton(TabSheet1), "bt_export");
    auto* page = new QGridLayout(TabSheet1);
    page->addWidget(GroupBox7, 0, 0, 1, 3);
    page->addWidget(sGroupBox1, 1, 0, 1, 3);
    page->addWidget(cb_disabled, 2, 0);
    page->addWidget(bt_import, 2, 1);
    page->addWidget(bt_export, 2, 2);

    // Only the text field changes here; the manager gets the address when storeSettings runs.
    connect(BitBtn1, &QToolButton::clicked, this, [this] { tf_igIp->setText(fromLatin1(getLocalIp())); });
    connect(bt_import, &QPushButton::clicked, this, &TCigiProp::bt_importClick);
    connect(bt_export, &QPushButton::clicked, this, &TCigiProp::bt_exportClick);
}

CigiList& TCigiProp::manager() const
{
    return database().networks.cigi;
}

void TCigiProp::showEvent(QShowEvent* event)
{
    // The base handles the event first. When bindOnShow refuses, the controls are neither loaded
    // nor is the window centred.
    NetManagerDialog::showEvent(event);
    if (!bindOnShow())
        return;
    loadSettings();
    centreOnMainWindow();
}

std::array<CodeText, 5> TCigiProp::codeTexts() const
{
    // The section pointers are fetched anew on each call, so a call after an import sees the
    // sections the manager holds then. The index of a section must keep matching its editor:
    // sections[3] is the runtime code and belongs to RunCode. Swapping a pair would load and store
    // code in the wrong section.
    CodeItem** sections = manager().settings.sections;
    return {CodeText{IncDef, sections[0], CigiDef::defaultIncludes()},
            CodeText{VarDef, sections[1], CigiDef::defaultDeclarations()},
            CodeText{InitCode, sections[2], CigiDef::defaultInit()},
            CodeText{RunCode, sections[3], CigiDef::defaultRuntime()},
            CodeText{IgCtrl, sections[4], CigiDef::defaultIgCtrl()}};
}

void TCigiProp::loadSettings()
{
    // A named object, so that it stays in force until the function returns; a temporary would end
    // at once.
    const QuietControls quiet(this);
    CigiList& cigi = manager();
    const CigiDef& settings = cigi.settings;
    tf_igIp->setText(fromLatin1(settings.address));
    tf_h2ig->setText(QString::number(settings.hostToIgPort));
    tf_ig2h->setText(QString::number(settings.igToHostPort));
    tf_terrain->setText(QString::number(settings.terrainId));
    showChoice(cb_mode, settings.mode);
    showChoice(cb_service, settings.service);
    cb_disabled->setChecked(cigi.disabled != 0);
    showChoice(cb_smoothing, settings.smoothing);
    for (const CodeText& code : codeTexts())
        showCode(code);
    // Any stored version other than 32 is shown as 3.3. A stored 0, for example, selects 33, and
    // the next storeSettings writes 33 back.
    showChoice(cb_version, settings.version == 32 ? 32 : 33);
}

bool TCigiProp::storeSettings()
{
    // An unbound dialog, or one whose texts acceptLatin1Texts rejects, stores nothing.
    if (!isBound() || !acceptLatin1Texts(this))
        return false;
    long long toIg = 0, toHost = 0, terrain = 0;
    // All numbers are parsed before the first assignment, so a refusal leaves the manager
    // unchanged. The ports are tested first, so a wrong port hides a wrong terrain id. The terrain
    // id must lie in 0 to 127: 127 is stored, while 128 gives the terrain message.
    const char* refusal = !leadingNumber(tf_h2ig, INT32_MIN, INT32_MAX, toIg) ||
                                  !leadingNumber(tf_ig2h, INT32_MIN, INT32_MAX, toHost)
                              ? "Port is incorrect!"
                          : !leadingNumber(tf_terrain, 0, kLastTerrainId, terrain) ? "Terrain Id is incorrect!"
                                                                                  : nullptr;
    if (refusal) {
        TErrorDlg::ShowError("", refusal, 1);
        return false;
    }
    CigiList& cigi = manager();
    CigiDef& settings = cigi.settings;
    // The temporary byte array behind this pointer lives only until the end of the statement.
    settings.setAddress(toLatin1(tf_igIp->text()).constData());
    settings.hostToIgPort = static_cast<int32_t>(toIg);
    settings.igToHostPort = static_cast<int32_t>(toHost);
    // The narrowing cannot lose digits, since the value was limited to 127 above.
    settings.terrainId = static_cast<int16_t>(terrain);
    settings.mode = static_cast<int16_t>(chosenValue(cb_mode, settings.mode));
    settings.service = chosenValue(cb_service, settings.service);
    settings.smoothing = static_cast<int16_t>(chosenValue(cb_smoothing, settings.smoothing));
    cigi.disabled = cb_disabled->isChecked() ? 1 : 0;
    for (const CodeText& code : codeTexts())
        storeCode(code);
    // With no entry chosen the version falls back to 33, the same default that loadSettings shows.
    settings.version = static_cast<int16_t>(chosenValue(cb_version, 33));
    return true;
}

void TCigiProp::bt_importClick()
{
    importFile(kCigiFile, [this](const char* path) {
        // The import replaces the manager's packets, so an attachment pointing at one of them is
        // dropped. This has to happen before the import, while the object can still be examined by
        // dynamic_cast.
        if (dynamic_cast<CigiPkt*>(currentAttachment))
            currentAttachment = nullptr;
        CigiList& cigi = manager();
        const int read = cigi.importFile(path);
        // The manager lets go of its window when its contents are replaced: this one stays it.
        if (!isBound())
            bind(cigi);
        // Fresh ids come before the refresh, so that the main window shows the new ones.
        cigi.newIds();
        if (MainApp)
            MainApp->refreshAll();
        // Runs whatever the import returned, so the controls show what the manager holds now, even
        // after a failure.
        loadSettings();
        return read;
    });
}

void TCigiProp::bt_exportClick()
{
    // Writes the manager's own data, so text in the controls counts only once storeSettings has
    // put it there.
    exportFile(kCigiFile, database().name,
               [this](const char* path) { return manager().exportFile(path); });
}

void addCigiDialogs(QWidget* owner)
{
    // The settings dialog is registered as a startup form tied to the owner, whereas the packet
    // dialog gets a factory that makes a new, parentless one per call.
    DialogRegistry::addStartupForm("TCigiProp", DialogRegistry::childForm<TCigiProp>(owner));
    DialogRegistry::addForm("TCigiPktProp", [] { return new TCigiPktProp; });
}
