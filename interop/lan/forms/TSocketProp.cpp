/*
 * Builds the property form of one LAN socket and carries values between its controls and the
 * socket. The constructor makes the group boxes and then lays them out on the page. loadOwn fills
 * the controls from the socket; storeOwn writes them back once refusal finds nothing wrong. The
 * chosen mode decides which of the two rate boxes is enabled, filled and stored. Some changes
 * reach the socket before storeOwn, such as a chosen configuration file or the placement reset
 * when another mode is picked.
 */
#include "interop/lan/forms/TSocketProp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdint>
#include <cstdio>
#include <string>

#include "app/shell/DialogRegistry.h"
#include "core/Environment.h"
#include "core/Paths.h"
#include "core/Str.h"
#include "core/Ui.h"
#include "core/forms/FileChooser.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/Database.h"
#include "interop/lan/SocketList.h"
#include "interop/lan/SocketRep.h"

namespace {

// Goes to the base dialog; the form rows take their section from it too, and exportClicked its
// filter and messages.
constexpr NetItemDialog::Kind kSocketKind{
    SocketRep::kType, "SocketProp", "SocketProp", "_Sck", "Qx_Socket", 7769,
    {"Socket Files (*.skt)", "Socket imported successfully", "Cannot Import Socket!", "Socket exported successfully",
     "Cannot Export Socket!"}};

// The folder part of a path, its separator kept; empty without one.
std::string folderOf(const std::string& path)
{
    const size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

} // namespace

int TSocketProp::lastPage = -1;

TSocketProp::TSocketProp(QWidget* parent) : NetItemDialog(kSocketKind, lastPage, parent)
{
    FormRows rows(this, kSocketKind.section);
    setMinimumSize(522, 397);
    buildSettings(rows);
    buildRates(rows);
    buildOptions(rows);
    auto* exchange = new QHBoxLayout;
    exchange->addStretch();
    exchange->addWidget(bt_SktImport);
    exchange->addWidget(bt_SktExport);
    auto* page = new QGridLayout(TabSheet1);
    page->addWidget(GroupBox2, 0, 0, 2, 1);
    page->addWidget(gb_Send, 0, 1);
    page->addWidget(gb_Recv, 1, 1);
    page->addWidget(GroupBox1, 2, 0);
    page->addWidget(GroupBox3, 2, 1);
    page->addLayout(exchange, 3, 0, 1, 2);
    finishForm(rows);
}

void TSocketProp::buildSettings(FormRows& rows)
{
    GroupBox2 = rows.group("GroupBox2", TabSheet1);
    auto* grid = new QGridLayout(GroupBox2);
    rows.row(grid, "Label1", tf_name, "tf_name");
    cb_type = rows.row(grid, "Label2",
                       choiceList(rows, GroupBox2, "cb_type", {{"TCP", SocketRep::kTcp}, {"UDP", SocketRep::kUdp}}),
                       "cb_type");
    cb_mode = rows.row(
        grid, "Label3",
        choiceList(rows, GroupBox2, "cb_mode", {{"Send", SocketRep::kSend}, {"Receive", SocketRep::kReceive}}),
        "cb_mode");
    tf_port = rows.row(grid, "Label4", new QLineEdit(GroupBox2), "tf_port");
    tf_ip = rows.row(grid, "Label5", new QLineEdit(GroupBox2), "tf_ip");
    tf_ip->setMaxLength(SocketRep::kIpSize - 1);
    BitBtn1 = rows.hinted(rows.named(new QToolButton(GroupBox2), "BitBtn1"));
    BitBtn1->setText(QStringLiteral("IP"));
    // The last row is the one just added for the address, so the button lands beside its field;
    // the same holds for bt_openSrc below.
    grid->addWidget(BitBtn1, grid->rowCount() - 1, 2);
    tf_config = rows.hinted(rows.row(grid, "Label8", new QLineEdit(GroupBox2), "tf_config"));
    bt_openSrc = rows.named(new QToolButton(GroupBox2), "bt_openSrc");
    bt_openSrc->setText(QStringLiteral("..."));
    grid->addWidget(bt_openSrc, grid->rowCount() - 1, 2);
    // Connected only after the choices are in: the first item added to an empty combo box changes
    // its index, and cb_modeChange would then use sendRate and other controls that buildRates has
    // yet to create.
    connect(cb_mode, &QComboBox::currentIndexChanged, this, &TSocketProp::cb_modeChange);
    connect(cb_type, &QComboBox::currentIndexChanged, this, &TSocketProp::cb_typeChange);
    connect(BitBtn1, &QToolButton::clicked, this, [this] { tf_ip->setText(fromLatin1(getLocalIp())); });
    connect(bt_openSrc, &QToolButton::clicked, this, &TSocketProp::bt_openSrcClick);
}

void TSocketProp::buildRates(FormRows& rows)
{
    gb_Send = rows.group("gb_Send", TabSheet1);
    auto* send = new QGridLayout(gb_Send);
    lb_SFreq = rows.label("lb_SFreq", gb_Send);
    sendRate = addRateBox(rows, gb_Send, {nullptr, "cb_SFreq", "cb_SfixedFreq"}, true);
    lb_OnEvent = rows.label("lb_OnEvent", gb_Send);
    tf_OnEvent = rows.hinted(rows.named(new QLineEdit(gb_Send), "tf_OnEvent"));
    tf_OnEvent->setMaxLength(SocketRep::kNameSize - 1);
    send->addWidget(lb_SFreq, 0, 0);
    send->addWidget(sendRate->cb_Freq, 0, 1);
    send->addWidget(sendRate->cb_fixedFreq, 1, 1);
    send->addWidget(lb_OnEvent, 2, 0);
    send->addWidget(tf_OnEvent, 2, 1);
    // textChanged also follows setText and clear, so loading a socket with another event name runs
    // onEventChange too.
    connect(tf_OnEvent, &QLineEdit::textChanged, this, &TSocketProp::onEventChange);

    gb_Recv = rows.group("gb_Recv", TabSheet1);
    auto* receive = new QGridLayout(gb_Recv);
    lb_RFreq = rows.label("lb_RFreq", gb_Recv);
    receiveRate = addRateBox(rows, gb_Recv, {nullptr, "cb_RFreq", "cb_RfixedFreq"}, true);
    cb_MData = rows.captioned(new QCheckBox(gb_Recv), "cb_MData");
    receive->addWidget(lb_RFreq, 0, 0);
    receive->addWidget(receiveRate->cb_Freq, 0, 1);
    receive->addWidget(receiveRate->cb_fixedFreq, 1, 1);
    receive->addWidget(cb_MData, 2, 1);
}

void TSocketProp::buildOptions(FormRows& rows)
{
    GroupBox1 = rows.group("GroupBox1", TabSheet1);
    auto* options = new QGridLayout(GroupBox1);
    cb_cast = rows.row(options, "Label7",
                       choiceList(rows, GroupBox1, "cb_cast", {{"Unicast", 0}, {"Multicast", 1}, {"Broadcast", 2}}),
                       "cb_cast");
    cb_disabled = rows.check(options, "cb_disabled");
    cb_trace = rows.check(options, "cb_trace");
    cb_monitor = rows.check(options, "cb_monitor");
    // clicked comes from the user and not from setChecked, which is why loadOwn sets the colour
    // itself.
    connect(cb_disabled, &QCheckBox::clicked, this, [this] { showDisabledColour(cb_disabled); });

    GroupBox3 = rows.group("GroupBox3", TabSheet1);
    auto* ownership = new QGridLayout(GroupBox3);
    rows.row(ownership, "Label6", cb_entlist, "cb_entlist");
}

SocketRep& TSocketProp::socket() const
{
    // The cast is unchecked and needs a bound item, so handlers that can run without one test
    // item() or isBound() first.
    return *static_cast<SocketRep*>(item());
}

NetManager& TSocketProp::manager() const
{
    return database().networks.lan;
}

void TSocketProp::loadOwn()
{
    SocketRep& shown = socket();
    showChoice(cb_type, shown.sockType);
    showChoice(cb_mode, shown.mode);
    tf_port->setText(QString::number(portNumber(shown.port)));
    tf_ip->setText(fromLatin1(shown.ip));
    tf_config->setText(shown.configFile.empty() ? QString() : fromLatin1(fileOfPath(shown.configFile.c_str())));
    showChoice(cb_cast, shown.cast);
    cb_disabled->setChecked(shown.disabled != 0);
    cb_monitor->setChecked(shown.monitor != 0);
    cb_trace->setChecked(shown.trace != 0);
    // Both boxes are bound to the same socket, but only the one of its mode is filled.
    sendRate->bind(&shown);
    receiveRate->bind(&shown);
    if (shown.mode == SocketRep::kReceive) {
        tf_OnEvent->clear();
        receiveRate->fill();
    } else {
        tf_OnEvent->setText(fromLatin1(shown.eventName));
        sendRate->fill();
    }
    cb_MData->setChecked(shown.useMsgData != 0);
    fillOwners(cb_entlist, shown.ownerEntity);
    // Run by hand because a combo box whose index stays the same sends no signal, and the enabled
    // state must still match this socket.
    cb_modeChange();
    cb_typeChange();
    showDisabledColour(cb_disabled);
}

// Tests the rate or event, then the address, then the port, and returns the first message. A null
// result means port now holds a number from 0 to 65535 for storeOwn to use.
const char* TSocketProp::refusal(int mode, long long& port) const
{
    const RateControls* rate = mode == SocketRep::kSend ? sendRate : receiveRate;
    // A copy of the socket's rate part takes the typed text, so the check does not change the
    // socket.
    CycleRate typed = socket();
    typed.set(CycleRate::fromText(toLatin1(rate->cb_Freq->currentText()).constData()));
    // A sender may go without a rate if it has an event; an event of blanks alone counts as none.
    if (mode == SocketRep::kSend && rateUnset(typed) && withoutBlanks(tf_OnEvent->text()).empty())
        return "Set a Cycle-at Frequency or an Event!";
    if (mode == SocketRep::kReceive && rateUnset(typed))
        return "Set a Listen-at Frequency!";
    if (!isIpAddress(withoutBlanks(tf_ip->text()).c_str()))
        return "IP address is incorrect!";
    if (!leadingNumber(tf_port, 0, UINT16_MAX, port))
        return "Port is incorrect!";
    return nullptr;
}

bool TSocketProp::storeOwn()
{
    SocketRep& edited = socket();
    const auto mode = static_cast<int16_t>(chosenValue(cb_mode, edited.mode));
    long long port = 0;
    // The assignments all stand below this check, so a refused form stores none of them.
    if (const char* refused = refusal(mode, port)) {
        TErrorDlg::ShowError("", refused, 1);
        return false;
    }
    edited.sockType = static_cast<int16_t>(chosenValue(cb_type, edited.sockType));
    edited.mode = mode;
    // Ports above 32767 wrap to negative in the signed field: 45000 is kept as -20536, and loadOwn
    // shows it through portNumber.
    edited.port = static_cast<int16_t>(static_cast<uint16_t>(port));
    copyText(edited.ip, withoutBlanks(tf_ip->text()));
    // loadOwn shows the file name without its folder, so the text cannot restore a path and only
    // emptying it has an effect here; a new path comes from bt_openSrcClick.
    if (tf_config->text().isEmpty())
        edited.configFile.clear();
    (mode == SocketRep::kSend ? sendRate : receiveRate)->store();
    copyText(edited.eventName, mode == SocketRep::kSend ? withoutBlanks(tf_OnEvent->text()) : std::string());
    edited.useMsgData = cb_MData->isChecked() ? 1 : 0;
    edited.cast = static_cast<int16_t>(chosenValue(cb_cast, edited.cast));
    edited.monitor = cb_monitor->isChecked() ? 1 : 0;
    edited.disabled = cb_disabled->isChecked() ? 1 : 0;
    edited.trace = cb_trace->isChecked() ? 1 : 0;
    copyText(edited.ownerEntity, chosenOwner(cb_entlist));
    edited.placeBySide();
    return true;
}

void TSocketProp::cb_modeChange()
{
    const bool send = chosenValue(cb_mode, SocketRep::kSend) == SocketRep::kSend;
    for (QWidget* control : std::initializer_list<QWidget*>{gb_Send, lb_SFreq, sendRate->cb_Freq,
                                                            sendRate->cb_fixedFreq, lb_OnEvent, tf_OnEvent})
        control->setEnabled(send);
    for (QWidget* control : std::initializer_list<QWidget*>{gb_Recv, lb_RFreq, receiveRate->cb_Freq,
                                                            receiveRate->cb_fixedFreq, cb_MData})
        control->setEnabled(!send);
    // Runs as soon as a mode other than the stored one is picked, before OK or Apply; picking the
    // stored mode again resets nothing. item() is tested because the combo box can change with no
    // socket bound.
    if (item() && chosenValue(cb_mode, socket().mode) != socket().mode)
        socket().resetPlacement();
}

void TSocketProp::cb_typeChange()
{
    // TCP connects two ends, so multicast and broadcast matter for UDP alone.
    cb_cast->setEnabled(chosenValue(cb_type, SocketRep::kTcp) == SocketRep::kUdp);
}

void TSocketProp::onEventChange()
{
    // An event can stand in for the rate, as in refusal, so the frequency is locked while the
    // field has text.
    const bool rated = tf_OnEvent->text().isEmpty();
    lb_SFreq->setEnabled(rated);
    sendRate->cb_Freq->setEnabled(rated);
}

void TSocketProp::bt_openSrcClick()
{
    if (!isBound())
        return;
    FileQuery query;
    query.folder = folderOf(socket().configFile);
    query.filter = "Socket Config (*.cfg)";
    const std::string chosen = chooseFile(query);
    // The socket may be unbound while the chooser is open, so the binding is tested again before
    // the write.
    if (chosen.empty() || !isBound())
        return;
    socket().configFile = chosen;
    loadItem();
}

bool TSocketProp::importItem(const char* path)
{
    return socket().importFile(path);
}

bool TSocketProp::exportItem(const char* path)
{
    return socket().exportFile(path);
}

void TSocketProp::exportClicked()
{
    if (!isBound())
        return;
    // The file gets the socket as it stands, without edits still waiting in the controls for OK or
    // Apply.
    const QByteArray path = saveExchangeFile(kSocketKind.exchange.filter, QString());
    if (!path.isEmpty() && isBound())
        report(exportItem(path.constData()), "Exporter", kSocketKind.exchange.exported,
               kSocketKind.exchange.cannotExport);
}

void addSocketDialog()
{
    DialogRegistry::addForm("TSocketProp", [] { return new TSocketProp; });
}
