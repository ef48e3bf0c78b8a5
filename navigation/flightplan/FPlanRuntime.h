#pragma once

// What the run-time flight-plan window shows and does, without its widgets. While the
// simulation runs it follows one entity flying a plan: the plan's points from the entity's
// current point to the last, with the legs the plan computes from the entity's follower, at
// every tick of its timer source. It holds that follower (its holders raised) between ticks, and
// keeps the main window's current entity in step with it. It only reads the plan.

#include <array>
#include <functional>
#include <string>
#include <vector>

class Base;
class FlightPlan;
class FlightPoint;
class Form;
struct FltEntData;

// What drives the window's refresh: the form's timer, or a test's hand.
class TickSource {
public:
    virtual ~TickSource() = default;
    // Calls tick at every period until stop.
    virtual void start(std::function<void()> tick) = 0;
    virtual void stop() = 0;
};

class FPlanRuntime {
public:
    static constexpr int kColumns = 14;
    static constexpr int kHelpContext = 2521;
    static constexpr int kPeriodMs = 1000;
    static constexpr const char* kCaption = "Flight-Plan Runtime Window";
    using Row = std::array<std::string, kColumns>;
    // An entry of cb_fplan: a plan of the shown plan's list, found again by id when chosen.
    struct PlanItem {
        std::string name;
        int id = -1;
        bool operator==(const PlanItem&) const = default;
    };

    FPlanRuntime();
    ~FPlanRuntime();
    FPlanRuntime(const FPlanRuntime&) = delete;
    FPlanRuntime& operator=(const FPlanRuntime&) = delete;

    // A flight plan on its list: it becomes the shown plan, selected, the texts emptied; true
    // to show the window. Any other object changes nothing: false.
    bool open(Base* object);
    // The window shows: it becomes the list's open window, the timer runs, cb_fplan is filled.
    void show(Form* form);
    // The window is activated: the record dropped and taken again for the current entity; false
    // when the window must close.
    bool activate();
    // One tick of the timer; false when the window must close.
    bool tick();
    // The user's choice in cb_fplan, by index: another plan is shown, its followers listed.
    void choosePlan(int index);
    // The user's choice in cb_entity, by index: its entity becomes the current one and its
    // follower is held at once; false when the window must close.
    bool chooseEntity(int index);
    // The window closes: the record released, the window let go by the list and the main window,
    // the plan unselected, the timer stopped.
    void close();

    // Lets go of the held follower; the plan frees it when it has left the plan and nobody else
    // holds it.
    void releaseRecord();
    // The rows from the record's current point to the last.
    void showLegs();
    // The row of the point at the index; the record gives the speed and altitude it lacks.
    static Row rowOf(const FlightPoint& point, int index, const FltEntData& record);

    FlightPlan* plan() const { return plan_; }
    const FltEntData* record() const { return record_; }
    bool active() const { return active_; }
    // The source of the ticks (none: no refresh), started while the window is active.
    void useTicks(TickSource* source);

    // Asks every window showing the plan to close: the plan's run-time reset and its deletion.
    static void closeShowing(FlightPlan* plan);

    std::string caption;
    std::vector<Row> rows;
    std::vector<PlanItem> plans;       // cb_fplan
    std::string planText;
    std::vector<std::string> entities; // cb_entity: the names of the plan's followers
    std::string entityText;
    // Closes the window, which then calls close; without it close is called directly.
    std::function<void()> closeWindow;
    // Called after a tick of the source that keeps the window open.
    std::function<void()> ticked;

private:
    void startTicks();
    void requestClose();
    void hold(FltEntData* follower);
    // Holds the follower of the main window's current entity, when the plan has one.
    void holdCurrent();
    void fillEntities();
    void link();
    void unlink();

    FlightPlan* plan_ = nullptr;
    FltEntData* record_ = nullptr;
    Form* form_ = nullptr;
    TickSource* ticks_ = nullptr;
    bool active_ = false;
    // The windows open on a plan, for closeShowing; plain links, so that they outlive every plan.
    FPlanRuntime* next_ = nullptr;
    static inline FPlanRuntime* first_ = nullptr;
};
