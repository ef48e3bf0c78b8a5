/*
 * Builds and drives the dialog that edits one CIGI packet. The constructor lays out the general
 * page on widgets partly supplied by NetItemDialog; loadOwn copies the packet into the controls
 * and storeOwn writes them back, both reaching it through packet(). Small handlers grey out
 * controls when the direction or the once flag changes. Import and export go straight to the
 * packet's own file methods, and a finished import also touches the manager and the main window.
 */
#include "interop/cigi/forms/TCigiPktProp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <initializer_list>

#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/Database.h"
#include "interop/cigi/CigiList.h"
#include "interop/cigi/CigiPkt.h"

namespace {

constexpr NetItemDialog::Kind kPacketKind{
    CigiPkt::kType, "CigiPktProp", "PacketProp", "_Pkt", "Qx_CigiPkt", 7817,
    {"Cigi Packet (*.pkt)", "Cigi Packet imported successfully", "Cannot Import Cigi Packet!",
     "Cigi Packet exported successfully", "Cannot Export Cigi Packet!"}};

} // namespace

int TCigiPktProp::lastPage = -1;

TCigiPktProp::TCigiPktProp(QWidget* parent) : NetItemDialog(kPacketKind, lastPage, parent)
{
    FormRows rows(this, kPacketKind.section);
    resize(578, 430);
    // Places tf_name, cb_entlist and the two file buttons, which belong to the base class and are
    // not created here, so the page is filled before finishForm completes the dialog.
    buildGeneral(rows);
    finishForm(rows);
}

void TCigiPktProp::buildGeneral(FormRows& rows)
{
    GroupBox2 = rows.group("GroupBox2", TabSheet1);
    auto* settings = new QGridLayout(GroupBox2);
    rows.row(settings, "Label1", tf_name, "tf_name");
    cb_mode = rows.row(settings, "Label3",
                       choiceList(rows, GroupBox2, "cb_mode",
                                  {{"Sending Out", CigiPkt::kSending}, {"Receiving From", CigiPkt::kReceiving}}),
                       "cb_mode");
    cb_Once = rows.hinted(rows.check(settings, "cb_Once"));

    gb_Send = rows.group("gb_Send", TabSheet1);
    auto* send = new QGridLayout(gb_Send);
    lb_Freq = rows.label("lb_Freq", gb_Send);
    rate = addRateBox(rows, gb_Send, {nullptr, "cb_Freq", "cb_fixedFreq"}, false);
    send->addWidget(lb_Freq, 0, 0);
    send->addWidget(rate->cb_Freq, 0, 1);
    send->addWidget(rate->cb_fixedFreq, 1, 1);

    gb_Receive = rows.group("gb_Receive", TabSheet1);
    auto* receive = new QGridLayout(gb_Receive);
    lb_OnMessage = rows.label("lb_OnMessage", gb_Receive);
    tf_OnMessage = rows.hinted(rows.named(new QLineEdit(gb_Receive), "tf_OnMessage"));
    // One byte of the packet's field stays free for the terminating zero.
    tf_OnMessage->setMaxLength(CigiPkt::kNameSize - 1);
    receive->addWidget(lb_OnMessage, 0, 0);
    receive->addWidget(tf_OnMessage, 0, 1);

    GroupBox1 = rows.group("GroupBox1", TabSheet1);
    auto* options = new QGridLayout(GroupBox1);
    cb_trace = rows.check(options, "cb_trace");
    cb_monitor = rows.check(options, "cb_monitor");
    cb_disabled = rows.check(options, "cb_disabled");
    options->addWidget(bt_SktImport, 0, 1);
    options->addWidget(bt_SktExport, 1, 1);

    GroupBox3 = rows.group("GroupBox3", TabSheet1);
    auto* ownership = new QGridLayout(GroupBox3);
    rows.row(ownership, "Label6", cb_entlist, "cb_entlist");
    cb_entlist->setPlaceholderText(QStringLiteral("All"));

    auto* page = new QGridLayout(TabSheet1);
    page->addWidget(GroupBox2, 0, 0);
    page->addWidget(gb_Send, 0, 1);
    page->addWidget(GroupBox1, 1, 0);
    page->addWidget(gb_Receive, 1, 1);
    page->addWidget(GroupBox3, 2, 0, 1, 2);

    connect(cb_mode, &QComboBox::currentIndexChanged, this, &TCigiPktProp::cb_modeChange);
    // QCheckBox::clicked reports user clicks but not setChecked, so loadOwn has to call the
    // handlers itself after setting the boxes.
    connect(cb_Once, &QCheckBox::clicked, this, &TCigiPktProp::cb_OnceClick);
    connect(cb_disabled, &QCheckBox::clicked, this, [this] { showDisabledColour(cb_disabled); });
}

CigiPkt& TCigiPktProp::packet() const
{
    // Relies on the dialog being bound to an item of CigiPkt::kType, the type named in
    // kPacketKind; the static_cast does not test it.
    return *static_cast<CigiPkt*>(item());
}

NetManager& TCigiPktProp::manager() const
{
    return database().networks.cigi;
}

void TCigiPktProp::loadOwn()
{
    CigiPkt& shown = packet();
    showChoice(cb_mode, shown.mode);
    cb_disabled->setChecked(shown.disabled != 0);
    cb_monitor->setChecked(shown.monitor != 0);
    cb_trace->setChecked(shown.trace != 0);
    cb_Once->setChecked(shown.once != 0);
    // The rate controls are bound for either direction, but filled only when the packet is not a
    // receiving one.
    rate->bind(&shown);
    if (shown.mode != CigiPkt::kReceiving)
        rate->fill();
    tf_OnMessage->setText(fromLatin1(shown.onMessage));
    fillOwners(cb_entlist, shown.ownerEntity);
    showDisabledColour(cb_disabled);
    // The index signal stays silent when the shown mode equals the one already selected, hence the
    // direct call.
    cb_modeChange();
    cb_OnceClick();
}

bool TCigiPktProp::storeOwn()
{
    CigiPkt& edited = packet();
    // The mode is stored first because the rate below depends on the new value: a packet switched
    // from sending to receiving skips rate->store().
    edited.mode = static_cast<int16_t>(chosenValue(cb_mode, edited.mode));
    edited.once = cb_Once->isChecked() ? 1 : 0;
    if (edited.mode == CigiPkt::kSending)
        rate->store();
    copyText(edited.onMessage, withoutBlanks(tf_OnMessage->text()));
    edited.monitor = cb_monitor->isChecked() ? 1 : 0;
    edited.disabled = cb_disabled->isChecked() ? 1 : 0;
    edited.trace = cb_trace->isChecked() ? 1 : 0;
    copyText(edited.ownerEntity, chosenOwner(cb_entlist));
    // Runs last, once mode, rate and message are all in the packet.
    edited.keepSide();
    return true;
}

void TCigiPktProp::cb_modeChange()
{
    // Without a chosen entry the fallback is sending, which leaves the message field disabled.
    const bool sending = chosenValue(cb_mode, CigiPkt::kSending) == CigiPkt::kSending;
    for (QWidget* control : std::initializer_list<QWidget*>{lb_Freq, rate->cb_Freq, rate->cb_fixedFreq})
        control->setEnabled(sending);
    lb_OnMessage->setEnabled(!sending);
    tf_OnMessage->setEnabled(!sending);
}

void TCigiPktProp::cb_OnceClick()
{
    for (QWidget* control : std::initializer_list<QWidget*>{lb_Freq, rate->cb_Freq, rate->cb_fixedFreq})
        control->setEnabled(!cb_Once->isChecked());
}

bool TCigiPktProp::importItem(const char* path)
{
    // Only a result of exactly 1 counts as success; every other value is reported as a failure.
    return packet().importFile(path) == 1;
}

bool TCigiPktProp::exportItem(const char* path)
{
    return packet().exportFile(path) == 1;
}

void TCigiPktProp::imported()
{
    // The ids are renewed before the refresh, so the main window redraws with the new ones.
    // MainApp may be null, and then just the ids change.
    database().networks.cigi.newIds();
    if (MainApp)
        MainApp->refreshAll();
}
