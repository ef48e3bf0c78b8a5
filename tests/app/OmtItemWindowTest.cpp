// The object-model item dialogs through the main window: a double click on an item of the OMT
// tab opens its dialog, worked with the mouse and keys as a user does.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "app/shell/DialogRegistry.h"
#include "core/FormatVersion.h"
#include "core/forms/ModalRunner.h"
#include "database/Annotation.h"
#include "hla/federation/FedList.h"
#include "hla/federation/FedRep.h"
#include "hla/som/FomToOmt.h"
#include "hla/som/OmtClass.h"
#include "hla/som/OmtTypes.h"
#include "hla/som/forms/TOmtDataProp.h"
#include "hla/som/forms/TOmtObjProp.h"
#include "hla/som/forms/TOmtRecordProp.h"
#include "tests/app/DialogControls.h"
#include "tests/app/OmtWindow.h"

namespace {

// Works the dialogs of object-model items through the main window, from the click on the canvas to
// the saved list file. The fixture loads an object model, and tests pick an item by kind and name
// or take the first of a kind. The item is brought on top and opened by a double click, and its
// win member then leads to the dialog. The dialog edits a working copy, which reaches the item on
// OK or Apply and is dropped on Cancel. The record dialog is also run directly, without an item's
// window around it.
class OmtItemWindowTest : public OmtWindowTest {
protected:
    void SetUp() override
    {
        OmtWindowTest::SetUp();
        showObjectModel("RPR_FOM_v2.0_1516-2010.xml");
    }

    OmtRep* item(int kind, const char* name) { return hla().omt.findItem(kind, name, nullptr); }
    static QPoint centreOf(const OmtRep* item)
    {
        return {(item->box.left + item->box.right) / 2, (item->box.top + item->box.bottom) / 2};
    }
    // The item moves to the middle of the pane, last in the model, where it is drawn over the
    // others and the hit test finds it first.
    void bringOnTop(OmtRep* shown)
    {
        shown->x = static_cast<int16_t>(area()->width() / 2);
        shown->y = static_cast<int16_t>(area()->height() / 2);
        GfxObjList& items = hla().omt.items;
        // The item must be in the list, since the position found here is used as an index without
        // a check for end().
        const auto at = std::find(items.begin(), items.end(), shown);
        items.addElem(items.extract(static_cast<int>(at - items.begin())), MULTIPLE);
        // The centre is taken from the item's box, not from x and y, so the page is painted
        // between the move and the reading of the box.
        paint();
        const QPoint centre = centreOf(shown);
        // A failed assertion leaves only this helper; the calling test goes on and fails again at
        // its check of the dialog.
        ASSERT_EQ(hla().omt.pointedBy(centre.x(), centre.y(), 0), shown);
    }
    // A click, then a double click on the item's box.
    QWidget* openItem(OmtRep* picked)
    {
        paint();
        const QPoint at = centreOf(picked);
        QTest::mouseClick(area(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(area(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
        // Null when no dialog was opened or when win is not a widget, so callers check the result
        // before using it.
        return dynamic_cast<QWidget*>(picked->win);
    }
    // The manager through its list file and back.
    void saveAndReload()
    {
        FILE* file = std::tmpfile();
        EXPECT_TRUE(hla().saveList(file, dbFolder().c_str()));
        // Writing leaves the file position at the end, so without the rewind the load would find
        // nothing to read.
        std::rewind(file);
        hla().clear();
        // Shows that the model is really empty, so that whatever is found later came from the
        // file. Callers look their items up again after the reload instead of keeping earlier
        // pointers.
        EXPECT_EQ(hla().omt.findItem(kOmtClass, "RadioReceiver", nullptr), nullptr);
        EXPECT_EQ(hla().loadList(file, kFormatVersion, dbFolder().c_str()), 1);
        std::fclose(file);
    }
};

// The HLA section's tabs switch the section: the SOM tab draws the federation items with its
// tool bar enabled, the OMT tab the object model's items.
TEST_F(OmtItemWindowTest, TheSomAndOmtTabsSwitchTheDrawnSection)
{
    // Emptied here so that the two checks at the end speak of these tab clicks alone.
    main().notBuiltCalls.clear();
    // The federation item and the loaded class serve as markers: Publisher may be drawn only on
    // the SOM tab, RadioReceiver only on the OMT tab.
    database().networks.newItem(FedList::kItemType, 80, FedRep::axisY() - 150, "Publisher");
    const auto drawn = [this](const char* text) {
        const std::vector<std::string> texts = paint().texts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    };
    // SOM comes twice so that the way back from OMT is covered as well.
    for (const MainShell::Caption tab : {MainShell::kSom, MainShell::kOmt, MainShell::kSom}) {
        const bool som = tab == MainShell::kSom;
        SCOPED_TRACE(som ? "SOM" : "OMT");
        clickTab(main().shell.caption(tab));
        EXPECT_EQ(database().networks.shownSection, som ? FedList::kItemType : OmtRep::kType);
        EXPECT_EQ(main().TB_Hla->isEnabled(), som);
        EXPECT_EQ(drawn("Publisher"), som);
        EXPECT_EQ(drawn("RadioReceiver"), !som);
    }
    EXPECT_FALSE(recorded(main(), "showSomDiagram"));
    EXPECT_FALSE(recorded(main(), "showOmtPages"));
}

TEST_F(OmtItemWindowTest, ADoubleClickOnAClassOpensItsDialogAndAnAddedAttributeIsSaved)
{
    OmtRep* receiver = item(kOmtClass, "RadioReceiver");
    ASSERT_NE(receiver, nullptr);
    bringOnTop(receiver);
    auto* dialog = dynamic_cast<TOmtObjProp*>(openItem(receiver));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->isModal());
    EXPECT_TRUE(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(latin1(dialog->windowTitle()), "Class - RadioReceiver");
    EXPECT_EQ(visibleTabs(dialog->Pages), std::vector<std::string>{"Class Object"});
    EXPECT_EQ(textOf(dialog, "cb_oSuper"), "EmbeddedSystem");
    // Taken from the model before the edit: the dialog's list must then show one more row while
    // this count stays the same until OK.
    const int attributes = static_cast<OmtClass*>(receiver)->attributes.nbElem();
    EXPECT_EQ(dialog->pages[OmtObjEditor::kClassPage].list->rowCount(), attributes);

    // The add button opens the record dialog modally, so the steps for it are handed over
    // beforehand and run while the press is still waiting.
    inModal<TOmtItemProp>(dialog, "bt_oAdd", [](TOmtItemProp& record) {
        EXPECT_TRUE(record.cb_update->isEnabled()) << "an attribute edits its updates";
        type(&record, "tf_name", "Squelch");
        press(&record, "btn_ok");
    });
    EXPECT_EQ(dialog->pages[OmtObjEditor::kClassPage].list->rowCount(), attributes + 1);
    EXPECT_EQ(static_cast<OmtClass*>(receiver)->attributes.nbElem(), attributes) << "only the copy has it";
    press(dialog, "btn_ok");
    QApplication::processEvents();
    EXPECT_EQ(receiver->win, nullptr) << "OK closed the dialog";
    // The closed dialog is disposed of by a posted delete, which is run before the reload clears
    // the model.
    runPostedDeletes();

    saveAndReload();
    auto* reloaded = static_cast<OmtClass*>(item(kOmtClass, "RadioReceiver"));
    ASSERT_NE(reloaded, nullptr);
    EXPECT_NE(reloaded->findAttribute("Squelch"), nullptr);
}

TEST_F(OmtItemWindowTest, ABasicItemOpensTheDataDialogAndRemovingItClosesIt)
{
    // The tab of the basic types.
    hla().omt.currentTab = 6;
    OmtRep* basic = hla().omt.getList(kOmtBasic, 1)->operator[](0);
    bringOnTop(basic);
    auto* dialog = dynamic_cast<TOmtDataProp*>(openItem(basic));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(visibleTabs(dialog->Pages), std::vector<std::string>{"Basic"});
    EXPECT_EQ(latin1(dialog->windowTitle()), "OMT Data Property Window");
    EXPECT_EQ(textOf(dialog, "tf_name"), basic->omtName);
    EXPECT_EQ(textOf(dialog, "tf_size"), std::to_string(static_cast<OmtBasic*>(basic)->size));
    const int size = static_cast<OmtBasic*>(basic)->size;
    // Eleven digits go past 2147483647, the largest 32-bit int. OK must then leave both the dialog
    // open and the old size in place.
    type(dialog, "tf_size", "99999999999");
    press(dialog, "btn_ok");
    EXPECT_TRUE(dialog->isVisible()) << "a refused size keeps the dialog open";
    EXPECT_EQ(static_cast<OmtBasic*>(basic)->size, size);
    // The leading digits count and the letters after them are dropped, so 48bits is stored as 48.
    // Apply is used because the dialog has to stay open for the removal below.
    type(dialog, "tf_size", "48bits");
    press(dialog, "btn_Apply");
    EXPECT_EQ(static_cast<OmtBasic*>(basic)->size, 48);

    // The item must not be touched from here on. The dialog object can still be read, as its
    // posted delete only runs in the last line.
    hla().omt.remove(basic);
    QApplication::processEvents();
    EXPECT_FALSE(dialog->isVisible()) << "the dialog closed with its item";
    EXPECT_EQ(dialog->editor.workingCopy(), nullptr);
    runPostedDeletes();
}

TEST_F(OmtItemWindowTest, TheRecordDialogEnablesTheControlsOfEachRecordClass)
{
    auto* record = dynamic_cast<TOmtItemProp*>(DialogRegistry::startupFormOf("TOmtItemProp"));
    ASSERT_NE(record, nullptr);
    auto* samples = static_cast<OmtArray*>(hla().omt.newItem(kOmtArray, 0, 0, "Samples"));
    // The parameter below has Samples as its data type and so shows this array's cardinality,
    // Dynamic, in a disabled field. The field and the attribute show 1.
    setField(samples->cardinality, "Dynamic");
    TypeItem field;
    ClassAttribute attribute;
    // With publish and subscribe both 0, the sharing box reads Neither, and OK must not turn
    // either of them on.
    attribute.publish = 0;
    attribute.subscribe = 0;
    InterParameter parameter;
    setField(parameter.dataType, "Samples");
    struct Row {
        const char* name;
        std::function<int()> edit;
        bool cardinality;
        bool resolution;
        bool update;
        const char* sharing;
        const char* shownCardinality;
    };
    // The three calls share one form, and a row lists which controls its kind of record leaves
    // usable. Update settings belong to attributes alone, while cardinality and resolution are
    // closed for parameters.
    const Row rows[] = {
        {"Field", [&] { return record->editField(&field, 0); }, true, true, false, "", "1"},
        {"Attribute", [&] { return record->editAttribute(&attribute, 0); }, true, true, true, "Neither", "1"},
        {"Parameter", [&] { return record->editParameter(&parameter, 0); }, false, false, false, "", "Dynamic"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The checks sit inside the script and would be skipped without a sound if no dialog
        // opened; this flag makes that case fail.
        bool shown = false;
        ScriptedModals script([&](QDialog& dialog) {
            shown = &dialog == record;
            EXPECT_EQ(latin1(record->windowTitle()), row.name);
            EXPECT_EQ(usable(record, "tf_cardinality"), row.cardinality);
            EXPECT_EQ(textOf(record, "tf_cardinality"), row.shownCardinality);
            EXPECT_EQ(usable(record, "tf_resolution"), row.resolution);
            EXPECT_EQ(usable(record, "cb_acc_cond"), row.resolution);
            EXPECT_EQ(usable(record, "cb_reflect"), row.update);
            EXPECT_EQ(usable(record, "cb_order"), row.update);
            EXPECT_TRUE(usable(record, "cb_type"));
            if (row.update)
                EXPECT_EQ(textOf(record, "cb_reflect"), row.sharing);
            type(record, "tf_name", "Renamed");
            EXPECT_EQ(latin1(record->windowTitle()), row.name) << "the caption stays";
            press(record, "btn_ok");
        });
        // OK gives 1 and a rejected dialog gives -1, as the last call of the test shows.
        EXPECT_EQ(row.edit(), 1);
        EXPECT_TRUE(shown);
    }
    EXPECT_STREQ(field.name, "Renamed");
    EXPECT_STREQ(parameter.name, "Renamed");
    EXPECT_EQ(attribute.publish + attribute.subscribe, 0) << "Neither kept";
    const std::vector<std::string> types = items(record->cb_type);
    ASSERT_FALSE(types.empty());
    EXPECT_EQ(types.front(), hla().omt.getList(kOmtBasic, 1)->operator[](0)->omtName);

    // The field was renamed by the first row, so finding Renamed again after the cancel shows that
    // it was left alone.
    ScriptedModals cancel([](QDialog& dialog) { dialog.reject(); });
    EXPECT_EQ(record->editField(&field, 0), -1);
    EXPECT_STREQ(field.name, "Renamed");
}

TEST_F(OmtItemWindowTest, AnEnumerationShowsItsDuplicatesAndCancelDropsTheAddedEnumerator)
{
    // The tab of the enumerations.
    hla().omt.currentTab = 2;
    auto* signal = static_cast<OmtEnum*>(hla().omt.getList(kOmtEnum, 1)->operator[](0));
    bringOnTop(signal);
    // The loaded enumerators are emptied out, which leaves exactly two, both with the value 1, and
    // so one duplicate to report on opening.
    signal->enumerators.clean(-1);
    signal->addEnumerator("Off", 1);
    signal->addEnumerator("On", 1);
    const std::string name = signal->omtName;
    messages.messages.clear();
    auto* dialog = dynamic_cast<TOmtObjProp*>(openItem(signal));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(latin1(dialog->windowTitle()), "Enumeration - " + name);
    EXPECT_EQ(messages.shown("error"), std::vector<std::string>{"Error|" + name + "\nDuplicate Value: 1"});
    QTableWidget* list = dialog->pages[OmtObjEditor::kEnumPage].list;
    EXPECT_EQ(list->rowCount(), 2);

    inModal<TOmtEnumProp>(dialog, "bt_eAdd", [](TOmtEnumProp& enumerator) {
        // With two enumerators of value 1 in the list, the proposal is Enum~2 with the value 2.
        // The test replaces it by -5 to show that negative values are accepted.
        EXPECT_EQ(textOf(&enumerator, "tf_enum"), "Enum~2");
        EXPECT_EQ(textOf(&enumerator, "tf_value"), "2");
        type(&enumerator, "tf_value", "-5");
        press(&enumerator, "bt_ok");
    });
    ASSERT_EQ(list->rowCount(), 3);
    EXPECT_EQ(latin1(list->item(2, 1)->text()), "-5");
    EXPECT_EQ(list->currentRow(), 2) << "the new row is selected";
    press(dialog, "btn_cancel");
    QApplication::processEvents();
    EXPECT_EQ(signal->win, nullptr);
    // The third row existed in the dialog's copy only, so the item still has the two enumerators
    // it was opened with.
    EXPECT_EQ(signal->enumerators.nbElem(), 2) << "Cancel dropped the working copy";
    runPostedDeletes();
}

}  // namespace
