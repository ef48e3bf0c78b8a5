/*
 * Checks how the dialog registry files, closes and opens dialogs. A dialog goes to the design or
 * the runtime list by the run state in the control block, which the fixture replaces with its own
 * bytes through the global rtcBlock. Test dialogs write themselves into a shared list when they
 * are closed, which shows the order. The static half of the registry makes forms by class name
 * from factories; these outlast a registry object, so a test that adds one also removes it.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/DialogRegistry.h"
#include "core/forms/ModalRunner.h"
#include "database/BWin.h"
#include "database/forms/TFinderWin.h"
#include "launch/RtcBlock.h"

namespace {

// A property dialog as the registry sees it; it may unregister itself when it closes.
class TestDialog : public QDialog, public Form {
public:
    TestDialog(DialogRegistry* registry, std::vector<TestDialog*>* closed, bool unregistersOnClose)
        : registry_(registry), closed_(closed), unregisters_(unregistersOnClose)
    {
    }

    // Called by the registry while it closes its dialogs. A dialog that unregisters itself here
    // changes the registry's list in the middle of that work, and one that does not would stay in
    // it; the registry must cope with both.
    void closeForm() override
    {
        closed_->push_back(this);
        if (unregisters_)
            registry_->unregisterDialog(this);
    }

private:
    DialogRegistry* registry_;
    std::vector<TestDialog*>* closed_;
    bool unregisters_;
};

// Each test starts in the stopped state with an empty registry. The global pointer is reset after
// each test because the bytes belong to the fixture.
class DialogRegistryTest : public ::testing::Test {
protected:
    static constexpr int32_t kStopped = 2;

    void SetUp() override { rtcBlock = rtc; }
    void TearDown() override { rtcBlock = nullptr; }

    // The state word of the control block, little-endian.
    void setRunState(int32_t state) { std::memcpy(rtc, &state, sizeof state); }

    // No event loop runs in these tests, so objects given to deleteLater() stay alive until their
    // delete events are sent here.
    static void runPostedDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // The caller must pass the new dialog on to an owner: the registry as an owned dialog, or a
    // smart pointer.
    TestDialog* dialog(bool unregistersOnClose = true)
    {
        return new TestDialog(&registry, &closed, unregistersOnClose);
    }

    using List = DialogRegistry::List;

    // Sets the first byte to 2 and the rest to zero, so the little-endian state word reads as
    // stopped.
    unsigned char rtc[156] = {kStopped};
    DialogRegistry registry;
    std::vector<TestDialog*> closed;
};

TEST_F(DialogRegistryTest, DialogsGoOnceToTheListOfTheRunState)
{
    struct Case {
        int state;
        bool runtime;
    };
    for (Case test : {Case{0, false}, Case{kStopped, false}, Case{kRunRunning, true}, Case{kRunPaused, true}}) {
        SCOPED_TRACE(test.state);
        DialogRegistry fresh;
        TestDialog form(&fresh, &closed, true);
        setRunState(test.state);
        fresh.registerDialog(&form);
        // Neither the second registration nor the null pointer may add an entry; the lists below
        // hold the form once.
        fresh.registerDialog(&form);
        fresh.registerDialog(nullptr);
        EXPECT_EQ(fresh.designDialogs(), test.runtime ? List{} : List{&form});
        EXPECT_EQ(fresh.runtimeDialogs(), test.runtime ? List{&form} : List{});
    }
    // Without a control block there is no run, so the dialog counts as a design one.
    rtcBlock = nullptr;
    TestDialog form(&registry, &closed, true);
    registry.registerDialog(&form);
    EXPECT_EQ(registry.designDialogs(), List{&form});
}

TEST_F(DialogRegistryTest, AnOwnedDialogIsDestroyedOnceAfterItsHandlersReturn)
{
    QPointer<TestDialog> owned = dialog();
    registry.registerOwnedDialog(owned);
    // Registered twice, yet listed once, so that it is also destroyed once.
    registry.registerOwnedDialog(owned);
    EXPECT_EQ(registry.ownedDialogs(), List{owned.data()});
    EXPECT_EQ(registry.designDialogs(), List{owned.data()});

    registry.unregisterDialog(owned);
    EXPECT_TRUE(registry.ownedDialogs().empty());
    EXPECT_TRUE(registry.designDialogs().empty());
    // The dialog leaves the lists at once but still exists, because one of its own handlers may be
    // the caller. Unregistering it again before the posted delete has run must do no harm.
    ASSERT_FALSE(owned.isNull());
    registry.unregisterDialog(owned);
    runPostedDeletes();
    EXPECT_TRUE(owned.isNull());

    // This one lives on the stack and is registered without ownership; if the registry deleted it,
    // the test would crash.
    TestDialog kept(&registry, &closed, true);
    registry.registerDialog(&kept);
    registry.unregisterDialog(&kept);
    registry.unregisterDialog(nullptr);
    runPostedDeletes();
    EXPECT_TRUE(registry.designDialogs().empty());
}

TEST_F(DialogRegistryTest, StopClosesTheRunTimeDialogsLastFirstAndKeepsTheDesignOnes)
{
    TestDialog design(&registry, &closed, true);
    registry.registerDialog(&design);

    setRunState(kRunPaused);
    // The first dialog does not unregister itself, so the registry has to take it off the list
    // after closing it.
    TestDialog first(&registry, &closed, false);
    TestDialog second(&registry, &closed, true);
    registry.registerDialog(&first);
    registry.registerDialog(&second);

    registry.closeRuntimeDialogs();
    EXPECT_EQ(closed, (std::vector<TestDialog*>{&second, &first}));
    EXPECT_TRUE(registry.runtimeDialogs().empty());
    EXPECT_EQ(registry.designDialogs(), List{&design});
}

TEST_F(DialogRegistryTest, ClosingTheDesignDialogsEndsAlsoWhenADialogDoesNotUnregisterItself)
{
    QPointer<TestDialog> owned = dialog(false);
    TestDialog stubborn(&registry, &closed, false);
    TestDialog polite(&registry, &closed, true);
    registry.registerOwnedDialog(owned);
    registry.registerDialog(&stubborn);
    registry.registerDialog(&polite);

    registry.closeDesignDialogs();
    // The design dialogs close in the order of their registration, the reverse of the run-time
    // ones. The owned one is also deleted, though it never unregistered itself.
    EXPECT_EQ(closed, (std::vector<TestDialog*>{owned.data(), &stubborn, &polite}));
    EXPECT_TRUE(registry.designDialogs().empty());
    EXPECT_TRUE(registry.ownedDialogs().empty());
    runPostedDeletes();
    EXPECT_TRUE(owned.isNull());
}

TEST_F(DialogRegistryTest, ClosingTheDesignDialogsClosesAShownFindWindowToo)
{
    TFinderWin finder;
    // With no find window set, the call has nothing to close.
    registry.closeDesignDialogs();
    registry.setFindWindow(&finder);
    registry.closeDesignDialogs();
    EXPECT_FALSE(finder.isVisible());
    finder.show();
    TestDialog polite(&registry, &closed, true);
    registry.registerDialog(&polite);
    registry.closeDesignDialogs();
    EXPECT_FALSE(finder.isVisible());
    EXPECT_EQ(closed, (std::vector<TestDialog*>{&polite}));
    {
        auto gone = std::make_unique<TFinderWin>();
        registry.setFindWindow(gone.get());
    }
    registry.closeDesignDialogs();  // a find window destroyed since is left alone
}

// An object that a dialog opens on.
struct Shown : BWin {
    // In the test below the form is destroyed before this object, so win would still point to it
    // when the base class's destructor runs.
    ~Shown() override { win = nullptr; }
};

TEST_F(DialogRegistryTest, AClassOpensOneFormPerObjectAndAClassNotBuiltOpensNothing)
{
    DialogRegistry::Recorder recorder;
    Shown object;
    int made = 0;
    std::unique_ptr<TestDialog> form;
    DialogRegistry::addForm("TTestProp", [&] {
        form.reset(dialog());
        // The object remembers its form here; this is how the second call finds it and does not
        // run the factory again.
        object.win = form.get();
        ++made;
        return form.get();
    });
    QWidget* first = DialogRegistry::openProperties("TTestProp", &object);
    QWidget* again = DialogRegistry::openProperties("TTestProp", &object);
    EXPECT_EQ(first, form.get());
    EXPECT_EQ(again, first);
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(first->isVisible());

    first->hide();
    int opened = 0;
    // A given operation takes over the showing, so the form that was hidden just before stays
    // hidden.
    DialogRegistry::openProperties("TTestProp", &object, [&opened](QWidget&) { ++opened; });
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(first->isVisible()) << "the open operation shows the form";

    EXPECT_EQ(DialogRegistry::openProperties("TNoSuchProp", &object), nullptr);
    EXPECT_EQ(recorder.classes(), (std::vector<std::string>{"TTestProp", "TTestProp", "TTestProp", "TNoSuchProp"}));
    // The factory refers to local variables of this test and must not stay registered after it.
    DialogRegistry::removeForm("TTestProp");
    EXPECT_EQ(DialogRegistry::openProperties("TTestProp", &object), nullptr);
}

TEST_F(DialogRegistryTest, AStartUpFormShowsModallyOnlyWhenHidden)
{
    DialogRegistry::Recorder recorder;
    QDialog form;
    DialogRegistry::addStartupForm("TTestSetup", [&form] { return &form; });
    int runs = 0;
    {
        // Counts the modal runs and ends each at once. A form that is already shown must not be
        // run again, so the count stays at 1 after two calls.
        ScriptedModals script([&runs](QDialog& shown) {
            ++runs;
            shown.reject();
        });
        EXPECT_TRUE(DialogRegistry::openModal("TTestSetup"));
        form.show();
        EXPECT_TRUE(DialogRegistry::isShown("TTestSetup"));
        EXPECT_FALSE(DialogRegistry::openModal("TTestSetup"));
        form.hide();
    }
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(DialogRegistry::openModal("TNoSuchSetup"));
    // The refused and the unknown request are recorded as well, each without an object and marked
    // as modal.
    const std::vector<DialogRegistry::Request> expected = {
        {"TTestSetup", nullptr, true}, {"TTestSetup", nullptr, true}, {"TNoSuchSetup", nullptr, true}};
    EXPECT_EQ(recorder.requests, expected);
    DialogRegistry::removeForm("TTestSetup");
}

} // namespace
