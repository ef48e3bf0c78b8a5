/*
 * Builds the general page of the message dialog and moves values between its controls and the
 * bound StnMsg; the NetItemDialog base supplies the frame that the overrides plug into. loadOwn
 * fills the controls and storeOwn writes them back; checked then judges the stored message, not
 * the controls, so it has to run after storeOwn. While the dialog is open, cb_modeChange and
 * cb_FreqChange keep the rate and event controls in step with the mode and rate chosen.
 */
#include "interop/stanag4586/forms/TStnMsgProp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include <initializer_list>

#include "app/shell/DialogRegistry.h"
#include "app/shell/TMainApp.h"
#include "core/NamedText.h"
#include "core/Ui.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/Database.h"
#include "interop/stanag4586/StnDef.h"
#include "interop/stanag4586/StnMsg.h"
#include "interop/stanag4586/StnMsgList.h"
#include "interop/stanag4586/forms/TStnDefProp.h"
#include "model/scenario/ScnRep.h"

namespace {

constexpr NetItemNames kMessageNames{
    "bt_import", "bt_export", "btn_Apply", {nullptr, "TabSheet4", "TabSheet5", "Code", "TabSheet3", "SrcCode"}, false};

// Holds the address of kMessageNames, which therefore has to outlive it. The filter given here is
// the emitter's; exchangeFilter swaps it for a receiver.
constexpr NetItemDialog::Kind kMessageKind{
    StnMsg::kType, "StnMsgProp", "StnMsgProp", "", "Qx_StnMsg", 0,
    {"4586 Message (*.4586e)", "Message imported successfully", "Cannot Import Message!", "Message exported successfully",
     "Cannot Export Message!", true},
    &kMessageNames};

// An index into the rows of rate->cb_Freq: the one row that lets tf_OnEvent keep its text in
// cb_FreqChange. If the rows of that box change order, it must follow.
constexpr int kOnEventRow = 18;
constexpr QColor kCream(255, 251, 240);
constexpr QColor kListColour(225, 230, 240);
constexpr QColor kDefColour(220, 245, 220);

} // namespace

int TStnMsgProp::lastPage = -1;

TStnMsgProp::TStnMsgProp(QWidget* parent) : NetItemDialog(kMessageKind, lastPage, parent)
{
    FormRows rows(this, kMessageKind.section);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setMinimumSize(701, 502);
    resize(701, 502);
    buildGeneral(rows);
    finishForm(rows);
}

void TStnMsgProp::buildGeneral(FormRows& rows)
{
    gb_settings = rows.group("gb_settings", TabSheet1);
    auto* settings = new QGridLayout(gb_settings);
    rows.row(settings, "Label1", tf_name, "tf_name");
    setBaseColour(tf_name, kCream);
    cb_mode = rows.row(settings, "Label2",
                       choiceList(rows, gb_settings, "cb_mode",
                                  {{"Emitter", StnMsg::kEmitter}, {"Receiver", StnMsg::kReceiver}}),
                       "cb_mode");
    // Typing is allowed, but NoInsert keeps a typed text from becoming a third item, so chosenMode
    // has to cope with text that matches neither.
    cb_mode->setEditable(true);
    cb_mode->setInsertPolicy(QComboBox::NoInsert);

    gb_Mode = rows.group("gb_Mode", TabSheet1);
    auto* mode = new QGridLayout(gb_Mode);
    lb_Freq = rows.label("lb_Freq", gb_Mode);
    rate = addRateBox(rows, gb_Mode, {nullptr, "cb_Freq", "cb_fixedFreq"}, true);
    lb_OnEvent = rows.label("lb_OnEvent", gb_Mode);
    tf_OnEvent = rows.hinted(rows.named(new QLineEdit(gb_Mode), "tf_OnEvent"));
    mode->addWidget(lb_Freq, 0, 0);
    mode->addWidget(rate->cb_Freq, 0, 1);
    mode->addWidget(rate->cb_fixedFreq, 1, 1);
    mode->addWidget(lb_OnEvent, 2, 0);
    mode->addWidget(tf_OnEvent, 2, 1);

    gb_options = rows.group("gb_options", TabSheet1);
    auto* options = new QGridLayout(gb_options);
    cb_disabled = rows.check(options, "cb_disabled");
    cb_trace = rows.check(options, "cb_trace");
    // The base's two file buttons move into this group: adding them to its layout makes gb_options
    // their parent.
    options->addWidget(bt_SktImport, 0, 1);
    options->addWidget(bt_SktExport, 1, 1);

    gb_variables = rows.group("gb_variables", TabSheet1);
    lb_varList = rows.named(new QListWidget(gb_variables), "lb_varList");
    setBaseColour(lb_varList, kListColour);
    (new QHBoxLayout(gb_variables))->addWidget(lb_varList);

    auto* definition = new QGridLayout;
    tf_def = rows.hinted(rows.row(definition, "Label3", new QLineEdit(TabSheet1), "tf_def"));
    tf_def->setReadOnly(true);
    setBaseColour(tf_def, kDefColour);
    bt_def = rows.hinted(rows.named(new QToolButton(TabSheet1), "bt_def"));
    bt_def->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    definition->addWidget(bt_def, 0, 2);

    auto* page = new QGridLayout(TabSheet1);
    page->addWidget(gb_settings, 0, 0);
    page->addWidget(gb_Mode, 0, 1);
    page->addWidget(gb_options, 1, 0);
    page->addWidget(gb_variables, 1, 1, 2, 1);
    page->addLayout(definition, 2, 0);

    connect(cb_mode, &QComboBox::currentTextChanged, this, [this] { cb_modeChange(true); });
    connect(rate->cb_Freq, &QComboBox::currentTextChanged, this, &TStnMsgProp::cb_FreqChange);
    connect(bt_def, &QToolButton::clicked, this, &TStnMsgProp::bt_defClick);
}

// The cast is unchecked, so an StnMsg must be bound. Methods here that can run without one test
// item() or isBound() first.
StnMsg& TStnMsgProp::message() const
{
    return *static_cast<StnMsg*>(item());
}

NetManager& TStnMsgProp::manager() const
{
    return database().networks.stanag;
}

int TStnMsgProp::chosenMode() const
{
    // findText compares the whole text, case included, so "Recv" or "receiver" finds no item and
    // the stored mode stands; without a message the answer is kEmitter.
    const int typed = cb_mode->findText(cb_mode->currentText());
    if (typed >= 0)
        return cb_mode->itemData(typed).toInt();
    return item() ? message().mode : StnMsg::kEmitter;
}

void TStnMsgProp::loadOwn()
{
    StnMsg& shown = message();
    shown.isNew = 0;
    showChoice(cb_mode, shown.mode == StnMsg::kEmitter ? StnMsg::kEmitter : StnMsg::kReceiver);
    // Set after the mode, so that the stored event replaces a name cb_modeChange may have put in.
    tf_OnEvent->setText(fromLatin1(shown.triggerEvent));
    cb_disabled->setChecked(shown.disabled != 0);
    cb_trace->setChecked(shown.trace != 0);
    rate->bind(&shown);
    rate->fill();
    lb_varList->clear();
    if (shown.def) {
        tf_def->setText(fromLatin1(shown.def->name));
        for (size_t i = 0; i < shown.def->fields.size(); ++i) {
            auto* line = new QListWidgetItem(fromLatin1(shown.def->fields[i].name), lb_varList);
            line->setData(Qt::UserRole, int(i));
        }
    } else {
        tf_def->setText(QStringLiteral("???"));
    }
    // Passing false leaves a receiver's empty stored event empty; true would put the message's
    // name there.
    cb_modeChange(false);
}

bool TStnMsgProp::storeOwn()
{
    StnMsg& edited = message();
    edited.setMode(chosenMode());
    rate->store();
    // Blanks are taken out before storing, so a text of blanks alone ends up empty and counts as
    // no event in checked.
    storeBoxText(edited.triggerEvent, sizeof edited.triggerEvent, withoutBlanks(tf_OnEvent->text()).c_str(),
                 tf_OnEvent, "TStnMsgProp");
    edited.disabled = cb_disabled->isChecked() ? 1 : 0;
    edited.trace = cb_trace->isChecked() ? 1 : 0;
    return true;
}

bool TStnMsgProp::checked()
{
    // A refusal comes after storeOwn has written the values, and nothing here takes them back.
    // Only an emitter can be refused; fixSide runs once the message has passed.
    StnMsg& edited = message();
    if (edited.mode == StnMsg::kEmitter && edited.getText("On Event") && !edited.triggerEvent[0]) {
        TErrorDlg::ShowError("", "Set a Cycle-at Frequency or an Event!", 1);
        return false;
    }
    edited.fixSide();
    return true;
}

void TStnMsgProp::showTitle()
{
    const StnMsg& shown = message();
    setWindowTitle(QStringLiteral("%1 %2 (%3)")
                       .arg(fromLatin1(shown.name), fromLatin1(namedText("lb_properties")))
                       .arg(shown.def ? shown.def->msgType : -1));
}

std::string TStnMsgProp::contextClass() const
{
    // Joined without separators: class letter R and name Ping give "StnMsg_RPing".
    return std::string("StnMsg_") + message().classLetter() + message().name;
}

const char* TStnMsgProp::exchangeFilter() const
{
    // Goes by the stored mode, not the box, so a mode picked but not yet stored leaves the file
    // type as it was.
    return item() && message().mode != StnMsg::kEmitter ? "4586 Message (*.4586r)" : kMessageKind.exchange.filter;
}

void TStnMsgProp::cb_modeChange(bool byUser)
{
    const bool emitter = chosenMode() == StnMsg::kEmitter;
    for (QWidget* control : std::initializer_list<QWidget*>{lb_Freq, rate->cb_Freq, rate->cb_fixedFreq})
        control->setEnabled(emitter);
    lb_OnEvent->setText(fromLatin1(namedText(emitter ? "lb_on_event" : "lb_raise_event")));
    gb_Mode->setTitle(fromLatin1(namedText(emitter ? "lb_emit_mode" : "lb_receive_mode")));
    // Only an empty text is filled, so an event name the user typed survives a switch to receiver.
    if (!emitter && byUser && item() && tf_OnEvent->text().isEmpty())
        tf_OnEvent->setText(fromLatin1(message().name));
}

void TStnMsgProp::cb_FreqChange()
{
    // A frequency and a trigger event exclude each other: any row but kOnEventRow, or no row at
    // all, empties the event text.
    if (rate->cb_Freq->currentIndex() != kOnEventRow)
        tf_OnEvent->clear();
}

void TStnMsgProp::bt_defClick()
{
    if (!isBound() || !message().def)
        return;
    if (auto* dialog = dynamic_cast<TStnDefProp*>(DialogRegistry::startupFormOf("TStnDefProp")))
        dialog->open(message().def);
}

bool TStnMsgProp::importItem(const char* path)
{
    return message().importFile(path) == 1;
}

bool TStnMsgProp::exportItem(const char* path)
{
    return message().exportFile(path) == 1;
}

void TStnMsgProp::imported()
{
    // The ids come first, so that the links and the tree work from the new ones. Without a
    // scenario the links step is skipped, and without a TMainApp the tree step.
    database().networks.stanag.newIds();
    if (ScnRep* scenario = currentScenario)
        scenario->fixLinks();
    if (auto* main = dynamic_cast<TMainApp*>(MainApp))
        main->designTree->populateStanag(false);
}

void addStanagMessageDialog()
{
    DialogRegistry::addForm("TStnMsgProp", [] { return new TStnMsgProp; });
}
