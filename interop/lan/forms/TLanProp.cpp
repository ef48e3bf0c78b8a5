/*
 * The dialog of the LAN manager, with a page for the sockets and shared settings and one for the
 * message declarations. The fields are filled from the manager when the dialog is shown and again
 * after Apply or an import, and go back through storeFields() on OK or Apply. Deleting, reverting
 * and importing change the manager at once, so Cancel does not take them back. The chosen socket
 * is remembered by id and looked up at each use. Handlers check isBound() before they use the
 * manager, and once more after a question.
 */
#include "interop/lan/forms/TLanProp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <climits>
#include <functional>

#include "app/shell/DialogRegistry.h"
#include "codeedit/forms/TExtendEdit.h"
#include "core/Ui.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "core/forms/ModalRunner.h"
#include "database/Database.h"
#include "interop/forms/NetDialogs.h"
#include "interop/lan/SocketList.h"
#include "interop/lan/SocketRep.h"

namespace {

constexpr const char* kSection = "LanProp";
constexpr int kHelpContext = 7701;
constexpr BoundDialog::Exchange kPackage{"LAN Package (*.lan)", "LAN package imported successfully",
                                         "Cannot Import package!", "LAN package exported successfully",
                                         "Cannot Export package!"};

// The current attachment forgets a socket about to be deleted.
void forgetAttachment(const std::function<bool(const SocketRep&)>& going)
{
    // Has to run before the deletion: the test looks into the living socket, and the global
    // pointer would otherwise be left pointing at freed memory. An attachment of another type
    // fails the cast and is kept.
    if (auto* socket = dynamic_cast<SocketRep*>(currentAttachment); socket && going(*socket))
        currentAttachment = nullptr;
}

} // namespace

TLanProp::TLanProp(QWidget* parent) : NetManagerDialog(database().networks.lan, parent)
{
    // The names given to rows identify the controls within the section kSection.
    FormRows rows(this, kSection);
    setMinimumSize(568, 521);
    SktPages = rows.named(new QTabWidget(this), "SktPages");
    TabSheet6 = rows.page(SktPages, "TabSheet6");
    TabSheet3 = rows.page(SktPages, "TabSheet3");
    auto* page = new QGridLayout(TabSheet6);
    buildSockets(rows, page);
    buildSettings(rows, page);
    SckDeclare = rows.named(new TExtendEdit(TabSheet3), "SckDeclare");
    markRawBytes(SckDeclare);
    SckDeclare->setCompletion(true);
    (new QVBoxLayout(TabSheet3))->addWidget(SckDeclare);

    btn_ok = rows.captioned(new QPushButton(this), "btn_ok");
    btn_Apply = rows.captioned(new QPushButton(this), "btn_Apply");
    btn_cancel = rows.captioned(new QPushButton(this), "btn_cancel");
    btn_help = rows.captioned(new QPushButton(this), "btn_help");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SktPages);
    layout->addLayout(buttonRow(btn_help, {btn_ok, btn_Apply, btn_cancel}));

    connect(btn_ok, &QPushButton::clicked, this, &TLanProp::btn_okClick);
    connect(btn_Apply, &QPushButton::clicked, this, &TLanProp::btn_ApplyClick);
    connect(btn_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btn_help, &QPushButton::clicked, this, [] {
        if (MainApp)
            MainApp->showHelp(kHelpContext);
    });
}

void TLanProp::buildSockets(FormRows& rows, QGridLayout* page)
{
    lb_emitters = rows.named(new QListWidget(TabSheet6), "lb_emitters");
    setBaseColour(lb_emitters, QColor(255, 251, 240));
    lb_receivers = rows.named(new QListWidget(TabSheet6), "lb_receivers");
    setBaseColour(lb_receivers, QColor(234, 248, 255));
    // The buttons start disabled, as no socket is chosen yet; listClick() enables those of its
    // side.
    auto button = [&](const char* name, QStyle::StandardPixmap picture) {
        auto* made = rows.hinted(rows.named(new QToolButton(TabSheet6), name));
        made->setIcon(style()->standardIcon(picture));
        made->setEnabled(false);
        return made;
    };
    bt_emitterProp = button("bt_emitterProp", QStyle::SP_FileDialogDetailedView);
    bt_emitterDel = button("bt_emitterDel", QStyle::SP_TrashIcon);
    bt_receiverProp = button("bt_receiverProp", QStyle::SP_FileDialogDetailedView);
    bt_receiverDel = button("bt_receiverDel", QStyle::SP_TrashIcon);
    bt_delAllEmitters = rows.captioned(new QPushButton(TabSheet6), "bt_delAllEmitters");
    bt_delAllReceivers = rows.captioned(new QPushButton(TabSheet6), "bt_delAllReceivers");
    // Needs the lists and buttons made above, because side() reads them from the members.
    for (int mode : {SocketRep::kSend, SocketRep::kReceive}) {
        const Side shown = side(mode);
        // Each side takes two columns: emitters (0) get 0 and 1, receivers (1) get 2 and 3. The
        // list spans rows 1 to 3 beside its buttons, with the delete-all button below in row 4.
        const int column = mode * 2;
        page->addWidget(rows.label(mode == SocketRep::kSend ? "Label7" : "Label8", TabSheet6), 0, column);
        page->addWidget(shown.list, 1, column, 3, 1);
        page->addWidget(shown.properties, 1, column + 1);
        page->addWidget(shown.remove, 2, column + 1);
        page->addWidget(mode == SocketRep::kSend ? bt_delAllEmitters : bt_delAllReceivers, 4, column);
        // mode is captured by value, since the loop variable is gone by the time of a click.
        connect(shown.list, &QListWidget::itemClicked, this, [this, mode] { listClick(mode); });
        connect(shown.properties, &QToolButton::clicked, this, &TLanProp::propertiesClick);
        connect(shown.remove, &QToolButton::clicked, this, [this, mode] { deleteClick(mode); });
    }
    connect(bt_delAllEmitters, &QPushButton::clicked, this, [this] { deleteAllClick(SocketRep::kSend); });
    connect(bt_delAllReceivers, &QPushButton::clicked, this, [this] { deleteAllClick(SocketRep::kReceive); });
}

void TLanProp::buildSettings(FormRows& rows, QGridLayout* page)
{
    GroupBox4 = rows.group("GroupBox4", TabSheet6);
    auto* options = new QGridLayout(GroupBox4);
    cb_disabled = rows.hinted(rows.check(options, "cb_disabled"));
    cb_pragmaPack = rows.hinted(rows.check(options, "cb_pragmaPack"));
    bt_revertAll = rows.hinted(rows.captioned(new QPushButton(GroupBox4), "bt_revertAll"));
    bt_SktImport = rows.captioned(new QPushButton(GroupBox4), "bt_SktImport");
    bt_SktExport = rows.captioned(new QPushButton(GroupBox4), "bt_SktExport");
    // rowCount() is asked anew for each button, so each gets a row of its own below the check
    // boxes.
    for (QPushButton* button : {bt_revertAll, bt_SktImport, bt_SktExport})
        options->addWidget(button, options->rowCount(), 0);
    // Changes only the look; the switch reaches the manager through storeFields().
    connect(cb_disabled, &QCheckBox::clicked, this, [this] { showDisabledColour(cb_disabled); });
    connect(bt_revertAll, &QPushButton::clicked, this, [this] {
        if (!isBound())
            return;
        // Works on the sockets directly, without waiting for OK or Apply.
        manager().revertAll();
        if (MainApp)
            MainApp->refreshAll();
    });
    connect(bt_SktImport, &QPushButton::clicked, this, &TLanProp::bt_SktImportClick);
    connect(bt_SktExport, &QPushButton::clicked, this, &TLanProp::bt_SktExportClick);

    GroupBox1 = rows.group("GroupBox1", TabSheet6);
    auto* tuning = new QGridLayout(GroupBox1);
    // The numbers are the values of connectMode itself, so no translation is needed when storing.
    cb_sockConn = rows.row(
        tuning, "Label22",
        choiceList(rows, GroupBox1, "cb_sockConn", {{"Before Start", 0}, {"After Start", 1}, {"Manual", 2}}),
        "cb_sockConn");
    tf_sourceId = rows.row(tuning, "Label4", new QLineEdit(GroupBox1), "tf_sourceId");
    cb_filterOut = rows.hinted(rows.check(tuning, "cb_filterOut"));
    page->addWidget(GroupBox4, 5, 0, 1, 2);
    page->addWidget(GroupBox1, 5, 2, 1, 2);
}

TLanProp::Side TLanProp::side(int mode) const
{
    // Collects what differs between emitters and receivers, so the handlers can be written once
    // and take the mode. Any value other than kSend gives the receivers.
    if (mode == SocketRep::kSend)
        return {lb_emitters, bt_emitterProp, bt_emitterDel, "Delete Emitter:", "Delete all Emitters"};
    return {lb_receivers, bt_receiverProp, bt_receiverDel, "Delete Receiver:", "Delete all Receivers"};
}

SocketList& TLanProp::manager() const
{
    return database().networks.lan;
}

void TLanProp::showEvent(QShowEvent* event)
{
    NetManagerDialog::showEvent(event);
    // Without a binding the fields must not be filled, as there is no manager to read from.
    if (!bindOnShow())
        return;
    loadFields();
    centreOnMainWindow();
}

void TLanProp::changeEvent(QEvent* event)
{
    NetManagerDialog::changeEvent(event);
    // Qt sends this event for losing the activation too; only gaining it sets the editor's
    // context.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        SckDeclare->setContextWithClass("Net", "Qx_Network");
}

void TLanProp::loadFields()
{
    SocketList& lan = manager();
    // Lives until the function returns, so it spans the filling of both lists as well.
    const QuietControls quiet(this);
    showCode({SckDeclare, &lan.declarations, SocketList::defaultDeclarations()});
    showChoice(cb_sockConn, lan.connectMode);
    cb_disabled->setChecked(lan.disabled != 0);
    cb_pragmaPack->setChecked(lan.pragmaPack != 0);
    showDisabledColour(cb_disabled);
    cb_filterOut->setChecked(lan.filterOut != 0);
    tf_sourceId->setText(QString::number(lan.sourceId));
    // The lists are about to be rebuilt, so the old choice goes. The buttons keep their state, but
    // without a selected socket a click on them opens or deletes nothing.
    forgetSelection();
    fill(SocketRep::kSend, false);
    fill(SocketRep::kReceive, false);
}

bool TLanProp::storeFields()
{
    // All checks come before the first assignment, so a refused input leaves the manager
    // unchanged.
    if (!isBound() || !acceptLatin1Texts(this))
        return false;
    long long sourceId = 0;
    // The limits are those of the 32-bit field, so the later cast loses nothing.
    if (!leadingNumber(tf_sourceId, INT32_MIN, INT32_MAX, sourceId)) {
        TErrorDlg::ShowError("", "Source ID is incorrect!", 1);
        return false;
    }
    SocketList& lan = manager();
    storeCode({SckDeclare, &lan.declarations, SocketList::defaultDeclarations()});
    lan.connectMode = chosenValue(cb_sockConn, lan.connectMode);
    lan.disabled = cb_disabled->isChecked() ? 1 : 0;
    lan.pragmaPack = cb_pragmaPack->isChecked() ? 1 : 0;
    lan.filterOut = cb_filterOut->isChecked() ? 1 : 0;
    lan.sourceId = static_cast<int32_t>(sourceId);
    // An id of 0 means none, and there is nothing to filter by. Entering 0 with the filter ticked
    // stores both as 0, and Apply then shows the box unticked.
    if (lan.sourceId == 0)
        lan.filterOut = 0;
    return true;
}

void TLanProp::fill(int mode, bool disableButtons)
{
    const Side shown = side(mode);
    // clear() deletes the old entries; the new ones belong to the list that is passed to them as
    // parent.
    shown.list->clear();
    for (BaseObj* item : manager().items)
        if (auto* socket = static_cast<SocketRep*>(item); socket->mode == mode) {
            auto* entry = new QListWidgetItem(fromLatin1(socket->name), shown.list);
            // The entry carries the id and not the pointer, so it cannot lead to a deleted socket.
            entry->setData(Qt::UserRole, socket->id);
        }
    if (disableButtons) {
        shown.properties->setEnabled(false);
        shown.remove->setEnabled(false);
    }
    if (MainApp)
        MainApp->refreshAll();
}

SocketRep* TLanProp::selected() const
{
    // A negative id stands for no selection.
    if (selectedId_ < 0 || !isBound())
        return nullptr;
    for (BaseObj* item : manager().items)
        if (item->id == selectedId_)
            return static_cast<SocketRep*>(item);
    // The socket has gone since it was chosen; callers have to expect null.
    return nullptr;
}

void TLanProp::forgetSelection()
{
    selectedId_ = -1;
}

void TLanProp::listClick(int mode)
{
    if (!isBound())
        return;
    forgetSelection();
    manager().items.unselectAll();
    // Refilling the other list removes its highlighted row and disables its buttons, so only one
    // side offers a choice. 1 - mode turns 0 into 1 and 1 into 0.
    fill(1 - mode, true);
    const Side shown = side(mode);
    const QList<QListWidgetItem*> chosen = shown.list->selectedItems();
    // The click may have left nothing selected; the former choice is already forgotten.
    if (chosen.isEmpty())
        return;
    selectedId_ = chosen.front()->data(Qt::UserRole).toInt();
    if (SocketRep* socket = selected())
        socket->select(1);
    shown.properties->setEnabled(true);
    shown.remove->setEnabled(true);
}

void TLanProp::propertiesClick()
{
    SocketRep* socket = selected();
    if (!socket)
        return;
    // The socket takes the place of the current attachment only for the duration of the call; the
    // former one is put back afterwards.
    BaseObj* aside = currentAttachment;
    currentAttachment = socket;
    DialogRegistry::openProperties("TSocketProp", socket, [](QWidget& window) {
        if (auto* dialog = qobject_cast<QDialog*>(&window))
            runModal(*dialog);
    });
    currentAttachment = aside;
}

void TLanProp::deleteClick(int mode)
{
    if (SocketRep* socket = selected()) {
        // The binding is checked again because it may have been lost while the question was open.
        if (TQuestionDlg::AskQuestion("", side(mode).question, socket->name) == 1 && isBound()) {
            // The order matters: the attachment is released while the socket still exists, then
            // the socket is removed, and last its id is forgotten.
            forgetAttachment([socket](const SocketRep& going) { return &going == socket; });
            manager().remove(socket);
            manager().items.unselectAll();
            forgetSelection();
        }
    }
    // Runs after a refusal as well, so the list always shows what the manager holds now.
    if (isBound())
        fill(mode, false);
}

void TLanProp::deleteAllClick(int mode)
{
    if (!isBound())
        return;
    if (TQuestionDlg::AskQuestion("Warning", side(mode).removeAll, "") == 1 && isBound()) {
        // Must pick the same sockets as removeByMode() below, by mode alone.
        forgetAttachment([mode](const SocketRep& going) { return going.mode == mode; });
        manager().removeByMode(mode);
        fill(mode, false);
    }
    if (!isBound())
        return;
    // Done for either answer: after the question no socket stays chosen.
    forgetSelection();
    manager().items.unselectAll();
    if (MainApp)
        MainApp->refreshAll();
}

void TLanProp::bt_SktImportClick()
{
    importFile(kPackage, [this](const char* path) {
        // A successful import deletes every present socket, so an attached one has to be let go
        // beforehand.
        forgetAttachment([](const SocketRep&) { return true; });
        const bool read = manager().importFile(path);
        // Reloads after a failure too, which replaces edits that were not applied by the manager's
        // values.
        loadFields();
        return read ? 1 : 0;
    });
}

void TLanProp::bt_SktExportClick()
{
    // Writes the manager as it stands: edits in the fields are included only after Apply.
    exportFile(kPackage, "", [this](const char* path) { return manager().exportFile(path) ? 1 : 0; });
}

void TLanProp::btn_okClick()
{
    // The dialog stays open when an input is refused, so it can be corrected.
    if (storeFields())
        accept();
}

void TLanProp::btn_ApplyClick()
{
    // Reading back shows what was really stored, such as a filter switched off for lack of a
    // source id.
    if (storeFields())
        loadFields();
}

void addLanDialog()
{
    // Registers a function that makes the dialog; none is built at this point.
    DialogRegistry::addForm("TLanProp", [] { return new TLanProp; });
}
