#include "model/entities/forms/TDefvaluesWin.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

#include "core/Ui.h"
#include "core/Wording.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "core/forms/ModalRunner.h"
#include "database/Database.h"
#include "database/UsrInterface.h"
#include "launch/RtEvents.h"
#include "launch/RtcBlock.h"
#include "model/behaviour/BaseBhv.h"
#include "model/behaviour/BhvRuntime.h"
#include "model/entities/ValueRows.h"
#include "model/entities/forms/ValuesGrid.h"

namespace {

constexpr const char* kSection = "DefvaluesWin";
constexpr int kShownCheck = 111;
constexpr int kValuesCheck = 134;
constexpr int kKeepWindow = 1113;
constexpr int kNestedOffset = 20;

QString lexical(const char* key)
{
    return fromLatin1(wording().getText(kLabelWord, "LexicalList", key));
}

} // namespace

TDefvaluesWin::TDefvaluesWin(QWidget* parent) : QDialog(parent)
{
    FormRows rows(this, kSection);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto Panel1 = rows.named(new QWidget(this), "Panel1");
    auto panel = new QGridLayout(Panel1);
    cb_vClass = rows.named(new QComboBox(Panel1), "cb_vClass");
    bt_update = rows.hinted(rows.named(new QToolButton(Panel1), "bt_update"));
    bt_update->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    cb_autoUpdate = rows.captioned(new QCheckBox(Panel1), "cb_autoUpdate");
    bt_rebuild = rows.hinted(rows.captioned(new QPushButton(Panel1), "bt_rebuild"));
    bt_clear = rows.hinted(rows.captioned(new QPushButton(Panel1), "bt_clear"));
    panel->addWidget(cb_vClass, 0, 0, 1, 4);
    panel->addWidget(bt_update, 1, 0);
    panel->addWidget(cb_autoUpdate, 1, 1);
    panel->addWidget(bt_rebuild, 1, 2);
    panel->addWidget(bt_clear, 1, 3);
    tf_infos = rows.named(new QLineEdit(this), "tf_infos");
    tf_infos->setReadOnly(true);
    vl_bvalues = new ValuesGrid(tf_infos, this);
    btn_OK = rows.captioned(new QPushButton(this), "btn_OK");
    btn_Apply = rows.captioned(new QPushButton(this), "btn_Apply");
    btn_Cancel = rows.captioned(new QPushButton(this), "btn_Cancel");
    btn_help = rows.captioned(new QPushButton(this), "btn_help");
    updateTimer.setObjectName(QStringLiteral("updateTimer"));
    updateTimer.setInterval(kTimerMs);

    auto buttons = new QHBoxLayout;
    buttons->addWidget(btn_help);
    buttons->addStretch();
    for (QPushButton* button : {btn_OK, btn_Apply, btn_Cancel})
        buttons->addWidget(button);
    auto layout = new QVBoxLayout(this);
    layout->addWidget(Panel1);
    layout->addWidget(tf_infos);
    layout->addWidget(vl_bvalues);
    layout->addLayout(buttons);

    connect(btn_OK, &QPushButton::clicked, this, &TDefvaluesWin::btn_OKClick);
    connect(btn_Apply, &QPushButton::clicked, this, &TDefvaluesWin::btn_ApplyClick);
    connect(btn_Cancel, &QPushButton::clicked, this, &TDefvaluesWin::btn_CancelClick);
    connect(btn_help, &QPushButton::clicked, this, [] {
        if (MainApp)
            MainApp->showHelp(kHelpId);
    });
    connect(bt_update, &QToolButton::clicked, this, &TDefvaluesWin::bt_updateClick);
    connect(cb_autoUpdate, &QCheckBox::clicked, this, &TDefvaluesWin::cb_autoUpdateClick);
    connect(bt_rebuild, &QPushButton::clicked, this, &TDefvaluesWin::bt_rebuildClick);
    connect(bt_clear, &QPushButton::clicked, this, &TDefvaluesWin::bt_clearClick);
    connect(cb_vClass, &QComboBox::currentIndexChanged, this, &TDefvaluesWin::cb_vClassChange);
    connect(&updateTimer, &QTimer::timeout, this, &TDefvaluesWin::updateTimerTimer);
    vl_bvalues->armed = [this] { return armed_; };
    vl_bvalues->enterPressed = [this] {
        commit();
        checkValues();
    };
    vl_bvalues->editNested = [this](CIntfcItem& item) { editNested(*this, item, object_, behaviour_, parents_); };
}

void TDefvaluesWin::setObject(CIntfcItem* parentItem, BaseObj* object, BaseBhv* behaviour, UsrInterface* interface)
{
    if (parentItem) {
        parents_.push_back(parentItem);
        title_ = parentItem->label;
    } else {
        title_.clear();
    }
    object_ = object;
    behaviour_ = behaviour;
    interface_ = interface;
}

void TDefvaluesWin::editNested(QWidget& opener, CIntfcItem& item, BaseObj* object, BaseBhv* behaviour,
                               const std::vector<CIntfcItem*>& openerParents)
{
    if (!item.nested)
        return;
    if (auto open = dynamic_cast<QWidget*>(item.nested->win)) {
        open->raise();
        return;
    }
    auto window = new TDefvaluesWin;
    if (MainApp)
        MainApp->registerOwnedDialog(window);
    window->parents_ = openerParents;
    window->setObject(&item, object, behaviour, item.nested);
    window->move(opener.pos() + QPoint(kNestedOffset, kNestedOffset));
    runModal(*window);
    window->close();
    if (!MainApp)
        delete window;
}

bool TDefvaluesWin::running() const
{
    return simulationActive();
}

void TDefvaluesWin::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!interface_ || interface_->win)
        return;
    interface_->setWin(this);
    setWindowTitle(fromLatin1(title_.empty() ? interface_->name : title_.c_str()));
    armed_ = false;
    database().validation.checkModel(kShownCheck, behaviour_, nullptr);
    const bool live = running() && behaviour_;
    btn_OK->setText(lexical(live ? "lb_close" : "lb_OK"));
    btn_Apply->setText(lexical(live ? "lb_send" : "lb_apply"));
    bt_update->setEnabled(live);
    cb_autoUpdate->setEnabled(live);
    bt_rebuild->setEnabled(!live && parents_.empty());
    if (live) {
        updateTimer.start();
        requestUpdate();
    } else {
        updateTimer.stop();
    }
    fillClasses();
    fillValues();
    tf_infos->clear();
    armed_ = true;
}

void TDefvaluesWin::done(int result)
{
    armed_ = false;
    if (!parents_.empty())
        parents_.pop_back();
    updateTimer.stop();
    cb_autoUpdate->setChecked(false);
    vl_bvalues->clearRows();
    UsrInterface* sets = std::exchange(interface_, nullptr);
    QDialog::done(result);
    if (sets && sets->win == this)
        sets->closeWin();
}

void TDefvaluesWin::fillClasses()
{
    ValuesGrid::fillClasses(cb_vClass, interface_);
}

void TDefvaluesWin::fillValues()
{
    vl_bvalues->fill(interface_, className_.c_str(), behaviour_);
    if (interface_)
        interface_->updated = 0;
}

void TDefvaluesWin::commit()
{
    vl_bvalues->store();
}

void TDefvaluesWin::cb_vClassChange()
{
    if (!interface_)
        return;
    commit();
    className_ = toLatin1(cb_vClass->currentText()).toStdString();
    fillValues();
}

void TDefvaluesWin::requestUpdate()
{
    if (behaviour_)
        requestBehaviourValues(*behaviour_);
}

void TDefvaluesWin::sendToSim()
{
    if (!behaviour_ || !interface_ || !database().options.rtIntfc)
        return;
    commit();
    BehaviourValues::send(*behaviour_, *interface_, parents_, guiInterface());
}

int TDefvaluesWin::checkValues()
{
    if (const char* error = interface_ ? interface_->errorText() : nullptr) {
        TErrorDlg::ShowError("Value Error!", error, 1);
        return 1;
    }
    const char* message = nullptr;
    if (behaviour_ && behaviour_->isKindOf(BaseBhv::kModelKind) && !running()
        && database().validation.checkModel(kValuesCheck, behaviour_, &message)) {
        TErrorDlg::ShowError("Value Error!", message ? message : "", 1);
        return 1;
    }
    return 0;
}

bool TDefvaluesWin::apply()
{
    if (!interface_)
        return true;
    commit();
    if (checkValues())
        return false;
    if (running()) {
        sendToSim();
        return true;
    }
    interface_->commit();
    fillValues();
    return true;
}

void TDefvaluesWin::btn_OKClick()
{
    if (apply())
        close();
}

void TDefvaluesWin::btn_ApplyClick()
{
    apply();
}

void TDefvaluesWin::btn_CancelClick()
{
    close();
}

void TDefvaluesWin::FormDeactivate(QObject* sender)
{
    if (sender)
        return;
    btn_ApplyClick();
    if (isVisible())
        close();
}

void TDefvaluesWin::bt_updateClick()
{
    if (running())
        requestUpdate();
}

void TDefvaluesWin::updateTimerTimer()
{
    if (!interface_ || !running())
        return;
    if (interface_->updated)
        fillValues();
    else if (cb_autoUpdate->isChecked())
        requestUpdate();
}

void TDefvaluesWin::cb_autoUpdateClick()
{
    if (cb_autoUpdate->isChecked())
        updateTimer.start();
    else
        updateTimer.stop();
}

void TDefvaluesWin::bt_rebuildClick()
{
    if (!interface_ || TQuestionDlg::AskQuestion("Warning", "Rebuild and Reset the Interface", "") != 1)
        return;
    closeNestedWindows(*interface_);
    interface_->clear(kKeepWindow);
    interface_->build(object_);
    interface_->update(object_);
    fillClasses();
    fillValues();
}

void TDefvaluesWin::bt_clearClick()
{
    if (!interface_)
        return;
    TQuestionDlg::setCheck("Recursive Clean", 0);
    if (TQuestionDlg::AskQuestion("Warning", "Reset the Interface", "") != 1)
        return;
    if (CInterface* shown = interface_->find(className_.c_str())) {
        shown->clearValues(TQuestionDlg::isChecked() != 0);
        shown->rebuild();
    }
    fillValues();
}
