#pragma once

#include "database/forms/BoundDialog.h"

#include <QStyle>

#include <functional>
#include <initializer_list>

class ArrowRep;
class Base;
class BaseBhv;
class BaseObj;
class ColorButton;
class LogkRep;
class FormRows;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QTabWidget;
class QToolButton;
class ReactRep;
class TExtendEdit;

// The frame every behaviour property dialog shares: bound to its object from its show to its
// close, filled on show, stored by Apply and OK, the page last shown remembered for its class,
// OK and Apply only while the object may be written. A stay-on-top window centred on the main
// window.
class BehaviourDialog : public BoundDialog {
    Q_OBJECT
public:
    // The main window closing its dialogs: the dialog closes without storing.
    void closeForm() override;
    bool settleEdits() override;
    // Called without a sender: applies and closes. The user switching to another window (a
    // sender) leaves the edits pending.
    void FormDeactivate(QObject* sender);

    virtual void btn_OKClick();
    virtual void btn_ApplyClick();

    // How a thrown reaction reads: "then Raise Event" or plain "Raise Event".
    enum class Flavour { kThen, kPlain };
    static void showThrowCaption(QLabel* label, QPushButton* button, const ReactRep& reaction, Flavour flavour);
    // Paints a label's text in the teal of the dialogs' help texts (0x808000).
    static void paintInfo(QLabel* label);
    // Paints the "Disabled" box in the tooltip colour while checked, else in the button colour.
    static void cb_disabledClick(QCheckBox* box);

    // The "Perform" choices of an exit leg; each item carries its choice. Done, Quit and
    // Nothing are the leg's end kinds; Immediate connects and starts the target at once.
    enum LegChoice { kImmediate = -2, kConnect = -1, kDone = 1, kQuit = 2, kNothing = 4 };
    // What Connect with a target does to the leg: nothing, or it clears the immediate start.
    enum class OnConnect { kKeep, kClearImmediate };
    // The combo's items, shown as "Choose..." until one is chosen.
    static void addLegChoices(QComboBox* combo, std::initializer_list<LegChoice> choices);
    // Connect for a leg with a target (Immediate when the leg starts it at once and the combo
    // offers it), else the item of its end kind; end kind 0 without a target leaves the combo
    // as it is.
    static void showLegChoice(QComboBox* combo, const ArrowRep& leg);
    // The choice into a leg. Connect or Immediate without a target turns the combo to Done and
    // shows the warning, leaving the leg unchanged; no choice changes nothing. Immediate starts
    // the target at once when it accepts that, else tells "Cannot Immediate to <kind>" and
    // connects plainly, under the title refusedTitle.
    static void storeLegChoice(QComboBox* combo, ArrowRep& leg, const char* warning,
                               OnConnect onConnect = OnConnect::kKeep, const char* refusedTitle = "Connect");

    // The run-time command buttons of an attached behaviour in their box.
    struct RuntimeButtons {
        QGroupBox* box;
        QToolButton* start;
        QToolButton* freeze;
        QToolButton* stop;
        QToolButton* end;
    };
    // While the simulation runs or is paused: the box on, Start, Stop and End for an enabled
    // behaviour, Freeze also only when not frozen, both options off. At design time: the box
    // and its buttons off, "Disabled" on and the idle option only for a model attachment.
    static void showRuntimeControls(const RuntimeButtons& buttons, BaseBhv& behaviour, QCheckBox* disabled,
                                    QCheckBox* idle);

    // A hinted tool button with a standard icon.
    static QToolButton* toolButton(FormRows& rows, QWidget* parent, const char* name, QStyle::StandardPixmap icon);
    // A group of a list with the Properties and Delete buttons beside it, a new row of the grid.
    struct ObjectList {
        QListWidget* list;
        QToolButton* prop;
        QToolButton* del;
    };
    static ObjectList addObjectList(FormRows& rows, QGridLayout* grid, const char* group, const char* list,
                                    const char* prop = "pb_Prop", const char* del = "pb_Del");
    // The "When Done" group of the thrown reaction's label and button, a new row of the grid.
    static void addWhenDone(FormRows& rows, QGridLayout* grid, QLabel*& label, QPushButton*& button);
    // Closes the dialogs open on an object that is about to be deleted.
    static void closeDialogsOn(Base& object);
    // The same for an attachment and, in a group, every member it holds.
    static void closeAttachmentDialogs(BaseBhv& attachment);
    // Whether an entity of the database still holds the attachment.
    static bool attachedAnywhere(const BaseObj* attachment);
    // Start / Resume: "_ReleaseBhv" for a frozen behaviour, which is frozen no more, else
    // "_StartBhv". Freeze: "_FreezeBhv", and the behaviour is frozen.
    static void startBehaviour(BaseBhv& behaviour);
    static void freezeBehaviour(BaseBhv& behaviour);
    // Opens the dialog of an item selected alone in its logic: by the diagram's double click
    // while the logic is the one shown, else directly.
    static void openFromDiagram(LogkRep& logic, BaseObj& item);

protected:
    // section: the form's name without its T, which keys its texts and its caption.
    BehaviourDialog(const char* section, int helpId, int& rememberedPage, QWidget* parent);

    // The object the dialog is to show: the current attachment unless the kind says otherwise.
    virtual Base* shownObject() const;
    virtual int editedType() const = 0;
    // Whether the dialog edits the object: of the edited type unless the kind says otherwise.
    virtual bool accepts(const Base& object) const;
    // What a kind does on show, once bound: before the first fill, and after the frame's own
    // steps.
    virtual void prepare() {}
    virtual void shown() {}
    virtual void fill() = 0;
    virtual void store() = 0;
    // Tells the code editors the classes their code belongs to.
    virtual void setEditorContexts() {}
    // The dialog's checks before OK and Apply store; each failure tells the user.
    virtual bool checksPass() { return true; }
    // The editor that takes the focus after Apply: the code editor of the page on show.
    virtual TExtendEdit* applyFocus() const;
    // Marks the branch of the environment tree that a store changed.
    virtual void markTree() {}
    // Whether a store refreshes the main window.
    virtual bool refreshesMainWindow() const { return true; }
    // The code editor of a page; null for a page without one.
    virtual TExtendEdit* pageEditor(int) const { return nullptr; }
    // The help editor; null when the dialog has none.
    virtual TExtendEdit* helpEditor() const { return nullptr; }

    // The page control, whose changes the frame follows; called once by the constructor.
    void setPages(QTabWidget* pages);
    // OK and Apply: enabled unless locked.
    void enableStoring(bool locked);
    // A new object: the first page, its whole name selected and focused.
    void nameFirst(QLineEdit* name);
    // The reaction becomes the current reaction and the reaction dialog shows it modally,
    // unless it is on show already.
    static void editReaction(ReactRep& reaction);
    // The button edits the reaction found (none: nothing happens), then shows its captions.
    void editsReaction(QPushButton* button, std::function<ReactRep*()> reaction, std::function<void()> showCaptions);
    // Opens the dialog of the object's entry (kEntryPoint) or exit point, when it has one.
    static void openPoint(BaseObj& object, int kind);
    // The button opens the bound object's point of the kind.
    void opensPoint(QPushButton* button, int kind);
    // A behaviour attached to an entity: a logic, a knowledge or a model, by its kind or its
    // definition's.
    static bool isAttachment(const Base& object);
    // The inner help pages of an attached behaviour's dialog: its definition's and its
    // declarations' code editors take the focus, the description is repainted.
    struct HelpPages {
        TExtendEdit* define;
        TExtendEdit* declare;
        TExtendEdit* help;
    };
    static void showHelpPage(int page, const HelpPages& editors);
    // A colour chosen with the button becomes the bound object's colour at once.
    void keepColour(ColorButton* button);

    void showEvent(QShowEvent* event) override;
    void apply() override { store(); }
    void unbound() override
    {
        record_ = nullptr;
        object_ = nullptr;
    }

    // The record the dialog is bound to; object_ is the same when it is a database object.
    Base* record_ = nullptr;
    BaseObj* object_ = nullptr;
    QPushButton* btn_OK;
    QPushButton* btn_Apply;
    QPushButton* btn_Cancel;
    QPushButton* btn_Help;

private:
    void pageChange(int index);
    // Bound, writable, and the dialog's checks and the Latin-1 texts pass.
    bool storable();
    void centreOnMainWindow();

    const char* section_;
    int helpId_;
    int& rememberedPage_;
    QTabWidget* pages_ = nullptr;
};
