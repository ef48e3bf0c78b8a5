#pragma once

#include <QObject>

#include "editors/behaviour/forms/RateControls.h"

class CycleRate;
class FormRows;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TExtendEdit;
class TriggerRep;
struct TimeCheckTexts;

// The trigger of a transition or of a point on three inner pages, "Time", "Reaction" and
// "Condition", of which only the page of its activation shows: a fixed time or a random delay
// with its accuracy, the events or facts it reacts to with their validation code, and the
// condition with its label and its rate.
class TriggerPages : public QObject {
    Q_OBJECT
public:
    // What the activation combo chooses; each item carries its value.
    enum Activation { kNoActivation = 0, kOnStart = 12, kOnTime = 13, kOnReaction = 14, kOnCondition = 15 };

    // The names of the controls: each dialog side names its own.
    struct Names {
        const char* pages;
        const char* timePage;
        const char* reactionPage;
        const char* conditionPage;
        const char* fixedGroup;
        const char* timeAct;
        const char* onTime;
        const char* randomGroup;
        const char* randAct;
        const char* randMin;
        const char* randMinLabel;
        const char* randMax;
        const char* randMaxLabel;
        const char* randType;
        const char* randTypeLabel;
        const char* accuracyGroup;
        const char* absoluteTime;
        const char* info1;
        const char* info2;
        const char* reactType;
        const char* onReact;
        const char* separator;
        const char* listReact;
        const char* validationLabel;
        const char* validation;
        const char* label;
        const char* labelLabel;
        RateControls::Names rate;
        const char* condition;
    };

    TriggerPages(FormRows& rows, QWidget* parent, const Names& names);

    // The trigger and the rate the pages show; both parts of one object.
    void bind(TriggerRep* trigger, CycleRate* rate);
    // What the trigger holds into the controls; the activation combo is the dialog's.
    void fill();
    // The activation's kind into the trigger, from the controls, after clearing the three; the
    // label and the rate whatever the activation.
    void store(int activation);
    // An activation chosen: the kind of the trigger at once ("Cycle at" only with a
    // condition), nothing else written.
    void activate(int activation);
    // Hides the three pages, then shows the one of the trigger's kind (none on start).
    void showActivationPage();
    // The time entries of the checked radio buttons; false after the error.
    bool checkTimes(const TimeCheckTexts& texts);
    // A label longer than its field is cut with a warning.
    void cutLabel();

    // The activation a trigger holds.
    static int activationOf(const TriggerRep& trigger);

    void rb_TimeActClick();
    void rb_RandActClick();
    void enableFixedTime(bool on);
    void enableRandomTime(bool on);

    QTabWidget* pages;
    QRadioButton* rb_TimeAct;
    QLineEdit* tf_OnTime;
    QRadioButton* rb_RandAct;
    QLabel* lb_RandMin;
    QLineEdit* tf_RandMin;
    QLabel* lb_RandMax;
    QLineEdit* tf_RandMax;
    QLabel* lb_RandType;
    QComboBox* cb_RandType;
    QCheckBox* cb_AbsoluteTime;
    QComboBox* cb_ReactType;
    QLineEdit* tf_OnReact;
    TExtendEdit* EvtCode;
    QLineEdit* tf_Label;
    RateControls* rate;
    TExtendEdit* CondCode;

private:
    void buildTime(FormRows& rows, QWidget* page, const Names& names);
    void buildReaction(FormRows& rows, QWidget* page, const Names& names);
    void buildCondition(FormRows& rows, QWidget* page, const Names& names);
    int reactionKind() const;

    TriggerRep* trigger_ = nullptr;
    CycleRate* rate_ = nullptr;
};
