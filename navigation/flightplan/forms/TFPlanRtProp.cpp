/*
 * Shows a flight plan while it runs, with an FPlanRuntime supplying the texts, the rows and the
 * decision to stay open. The window hands it a tick source and two callbacks; each tick then
 * refreshes the controls through showTexts. Opening goes from open to showEvent, and closeEvent
 * ends the presenter's work. A pick of the entity or a return to the window can also end in a
 * close, when the presenter answers false.
 */
#include "navigation/flightplan/forms/TFPlanRtProp.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <string>
#include <utility>
#include <vector>

#include "app/shell/DialogRegistry.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/BWin.h"
#include "database/forms/BoundDialog.h"
#include "navigation/flightplan/FlightPlan.h"
#include "navigation/flightplan/forms/FlightPointList.h"

namespace {

constexpr const char* kSection = "FPlanRtProp";

QString text(const std::string& value)
{
    return fromLatin1(value.c_str());
}

// A choice list whose text can name what its items do not hold; the user only picks.
QComboBox* choiceBox(QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setEditable(true);
    box->lineEdit()->setReadOnly(true);
    return box;
}

// The box lists the names; its items are made again only when they differ.
void showItems(QComboBox* box, const std::vector<std::string>& names)
{
    QStringList wanted;
    for (const std::string& name : names)
        wanted << text(name);
    QStringList shown;
    for (int i = 0; i < box->count(); ++i)
        shown << box->itemText(i);
    // This runs at every tick, so an unchanged list is left alone; a rebuild would reset the
    // choice and disturb an open drop-down. The order counts: A, B against B, A is rebuilt.
    if (wanted == shown)
        return;
    const QSignalBlocker quiet(box);
    box->clear();
    box->addItems(wanted);
}

// The Refresh timer as the presenter's tick source.
class TimerTicks final : public TickSource {
public:
    // The timer is only referenced. It is a child of the window and is deleted after the window's
    // members, so it outlives this object.
    explicit TimerTicks(QTimer& timer) : timer_(timer) {}
    void start(std::function<void()> tick) override
    {
        // A second start first drops the earlier connection; otherwise each timeout would call
        // both ticks. Before the first start the connection is empty and the call has no effect.
        QObject::disconnect(connection_);
        connection_ = QObject::connect(&timer_, &QTimer::timeout, std::move(tick));
        timer_.start();
    }
    void stop() override
    {
        timer_.stop();
        QObject::disconnect(connection_);
    }

private:
    QTimer& timer_;
    QMetaObject::Connection connection_;
};

} // namespace

TFPlanRtProp::TFPlanRtProp(QWidget* parent) : QDialog(parent)
{
    setModal(false);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    FormRows rows(this, kSection);
    auto* layout = new QVBoxLayout(this);
    auto* choices = new QGridLayout;
    cb_fplan = rows.row(choices, "Label4", choiceBox(this), "cb_fplan");
    cb_entity = rows.row(choices, "Label8", choiceBox(this), "cb_entity");
    layout->addLayout(choices);

    lv_list = rows.named(makeFlightPointList(this), "lv_list");
    layout->addWidget(lv_list, 1);

    bt_ok = rows.captioned(new QPushButton(this), "bt_ok");
    bt_help = rows.captioned(new QPushButton(this), "bt_help");
    layout->addLayout(BoundDialog::buttonRow(bt_help, {bt_ok}));
    resize(900, 360);

    Refresh = new QTimer(this);
    Refresh->setObjectName(QStringLiteral("Refresh"));
    Refresh->setInterval(FPlanRuntime::kPeriodMs);
    timerTicks_ = std::make_unique<TimerTicks>(*Refresh);
    // The tick source and both callbacks are in place before the presenter can be opened or shown.
    runtime.useTicks(timerTicks_.get());
    runtime.closeWindow = [this] { close(); };
    runtime.ticked = [this] { showTexts(); };

    connect(cb_fplan, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        runtime.choosePlan(index);
        showTexts();
    });
    connect(cb_entity, qOverload<int>(&QComboBox::activated), this,
            [this](int index) { closeUnless(runtime.chooseEntity(index)); });
    connect(bt_ok, &QPushButton::clicked, this, &QDialog::close);
    connect(bt_help, &QPushButton::clicked, this, [] {
        if (MainApp)
            MainApp->showHelp(FPlanRuntime::kHelpContext);
    });
}

TFPlanRtProp::~TFPlanRtProp()
{
    // Members are destroyed in reverse order, so timerTicks_ goes before runtime. The presenter
    // must let go of the source here, while it still exists.
    runtime.useTicks(nullptr);
}

void TFPlanRtProp::open(Base* object)
{
    if (!runtime.open(object)) {
        // A window made for the opening goes again: nothing is shown.
        if (MainApp)
            MainApp->unregisterDialog(this);
        return;
    }
    setWindowTitle(text(runtime.caption));
    // The controls are filled before the window appears, because showEvent returns early when the
    // presenter is already active.
    showTexts();
    show();
}

void TFPlanRtProp::useTickSource(TickSource* source)
{
    // A given source is not owned by the window, so its maker must keep it alive while it is in
    // use.
    runtime.useTicks(source ? source : timerTicks_.get());
}

void TFPlanRtProp::objectReleased()
{
    if (closing_)
        return;
    // Queued so that the release in progress ends before the window closes; closing_ keeps out
    // calls that come from the presenter's own close.
    QMetaObject::invokeMethod(this, &QDialog::close, Qt::QueuedConnection);
}

void TFPlanRtProp::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (QWidget* owner = parentWidget() ? parentWidget() : dynamic_cast<QWidget*>(MainApp))
        move(owner->geometry().center() - rect().center());
    // A window can get several show events, for example when it is restored, and an active
    // presenter must not be started again.
    if (runtime.active())
        return;
    runtime.show(this);
    showTexts();
}

void TFPlanRtProp::closeEvent(QCloseEvent* event)
{
    closing_ = true;
    runtime.close();
    closing_ = false;
    QDialog::closeEvent(event);
}

void TFPlanRtProp::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // The event comes both on gaining and on losing activation; isActiveWindow keeps only the
    // first. The presenter is asked only while it is active.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && runtime.active())
        closeUnless(runtime.activate());
}

void TFPlanRtProp::closeUnless(bool keep)
{
    if (keep)
        showTexts();
    else
        close();
}

void TFPlanRtProp::showTexts()
{
    std::vector<std::string> planNames;
    for (const FPlanRuntime::PlanItem& item : runtime.plans)
        planNames.push_back(item.name);
    showItems(cb_fplan, planNames);
    // Set after the items, since rebuilding them changes the edit text. The presenter's text is
    // shown even if no item carries it.
    cb_fplan->setEditText(text(runtime.planText));
    showItems(cb_entity, runtime.entities);
    cb_entity->setEditText(text(runtime.entityText));
    showList();
}

void TFPlanRtProp::showList()
{
    fillFlightPointList(*lv_list, runtime.rows);
}

void addFlightPlanRuntimeDialog()
{
    // Gives FlightPlan a function to call for closing the run-time window, so the plan's code
    // needs no knowledge of this form.
    FlightPlan::closeRuntimeWindow = &FPlanRuntime::closeShowing;
    DialogRegistry::addForm("TFPlanRtProp", [] { return new TFPlanRtProp; });
    DialogRegistry::setOpener("TFPlanRtProp", [](QWidget& window, BWin& object) {
        static_cast<TFPlanRtProp&>(window).open(dynamic_cast<Base*>(&object));
    });
    // Every opening makes a window of its own: none is ever found open on this holder.
    DialogRegistry::setWindowHolder("TFPlanRtProp", [](BWin&) -> BWin* {
        static BWin none;
        return &none;
    });
}
