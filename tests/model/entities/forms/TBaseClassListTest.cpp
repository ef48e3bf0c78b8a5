/*
 * Drives the base class list both through the entity dialog's class buttons and by a direct select
 * call, and checks which class name ends up in the entity. Every test starts from the same three
 * added classes. A modal form holds up the call that opens it, so the script that acts inside the
 * form is set up before the click or select that shows it, and results are checked once that call
 * has returned.
 */
#include <QKeyEvent>
#include <QTreeWidget>

#include <string>
#include <vector>

#include "EntDialogFixture.h"
#include "core/forms/ModalRunner.h"
#include "database/ClassDef.h"
#include "database/ClassList.h"

namespace {

class TBaseClassListTest : public EntDialogTest {
protected:
    void SetUp() override
    {
        EntDialogTest::SetUp();
        db.classes.reset();
        // Only three classes are added, yet the tests also expect "Entity" or "Player" as row 0,
        // so the added ones start at row 1.
        for (const char* name : {"Vehicle", "Aircraft"})
            db.classes.addEntityClass()->setName(name);
        db.classes.addPlayerClass()->setName("Commander");
    }

    static QTreeWidget* tree(QDialog& form) { return control<QTreeWidget>(&form, "tv_CList"); }

    static std::vector<std::string> listed(QDialog& form)
    {
        std::vector<std::string> names;
        for (int i = 0; i < tree(form)->topLevelItemCount(); ++i)
            names.push_back(latin1(tree(form)->topLevelItem(i)->text(0)));
        return names;
    }

    // Makes the node both current and selected. The row counts from 0 and must exist, because
    // topLevelItem gives null for any other row.
    static void choose(QDialog& form, int row)
    {
        QTreeWidgetItem* node = tree(form)->topLevelItem(row);
        tree(form)->setCurrentItem(node);
        node->setSelected(true);
    }
};

TEST_F(TBaseClassListTest, TheChangeButtonListsTheSectionOfTheEntitysKind)
{
    struct Row {
        EntRep* entity;
        std::vector<std::string> classes;
    };
    EntRep* entry = new EntRep(scenario, 63);
    scenario->catalog->addElem(entry, MULTIPLE);
    const Row rows[] = {
        {entity("Tank"), {"Entity", "Vehicle", "Aircraft"}},
        {entry, {"Entity", "Vehicle", "Aircraft"}},
        {&scenario->player, {"Player", "Commander"}},
    };
    for (const Row& row : rows) {
        TEntProp* dialog = open(row.entity);
        std::vector<std::string> shown;
        // The script runs during the click below, so shown is filled by the time the click
        // returns. Row 1 is "Vehicle" for both entities and "Commander" for the player.
        ScriptedModals script([&shown](QDialog& form) {
            shown = listed(form);
            choose(form, 1);
            QTest::mouseClick(control<QAbstractButton>(&form, "bt_Ok"), Qt::LeftButton);
        });
        click(dialog, "bt_changeClass");
        EXPECT_EQ(shown, row.classes);
        EXPECT_STREQ(row.entity->className, row.classes[1].c_str());
        EXPECT_EQ(text(dialog, "tf_ClassName"), row.classes[1]);
    }
}

TEST_F(TBaseClassListTest, EscapeCancelAndOkWithoutANodeLeaveTheClass)
{
    EntRep* tank = entity("Tank");
    tank->className.set("Vehicle");
    TEntProp* dialog = open(tank);
    const std::vector<std::function<void(QDialog&)>> endings = {
        [](QDialog& form) { QTest::keyClick(&form, Qt::Key_Escape); },
        [](QDialog& form) {
            // Row 2 is "Aircraft", not the entity's "Vehicle", so a choice kept despite Cancel
            // would show. The Ok ending comes next on the same form and also proves that this
            // selection is not carried over.
            choose(form, 2);
            QTest::mouseClick(control<QAbstractButton>(&form, "bt_Cancel"), Qt::LeftButton);
        },
        [](QDialog& form) { QTest::mouseClick(control<QAbstractButton>(&form, "bt_Ok"), Qt::LeftButton); },
    };
    for (std::size_t i = 0; i < endings.size(); ++i) {
        SCOPED_TRACE(i);
        ScriptedModals script(endings[i]);
        click(dialog, "bt_changeClass");
        EXPECT_STREQ(classes.result(), "");
        EXPECT_FALSE(classes.isVisible());
        EXPECT_STREQ(tank->className, "Vehicle");
    }
}

TEST_F(TBaseClassListTest, ADoubleClickOnEmptySpaceNeitherClosesNorChooses)
{
    bool stillShown = false;
    // Tells an empty result from a script that never ran.
    std::string before = "unset";
    onceShown([&] {
        QTreeWidget* view = tree(classes);
        // Three pixels above the bottom edge lies below the few rows, so no item is hit.
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, QPoint(5, view->viewport()->height() - 3));
        stillShown = classes.isVisible();
        before = classes.result();
        choose(classes, 0);
        emit view->itemDoubleClicked(view->topLevelItem(0), 0);
        // Closes the form if the double click did not, so that select can return and the test can
        // fail instead of hanging.
        if (classes.isVisible())
            classes.reject();
    });
    EXPECT_STREQ(classes.select(32), "Entity");
    EXPECT_TRUE(stillShown);
    EXPECT_EQ(before, "");
}

TEST_F(TBaseClassListTest, EditingAClassThatDoesNotExistResetsIt)
{
    const struct {
        EntRep* entity;
        const char* reset;
    } rows[] = {{entity("Tank"), "Entity"}, {&scenario->player, "Player"}};
    for (const auto& row : rows) {
        row.entity->className.set("Gone");
        TEntProp* dialog = open(row.entity);
        click(dialog, "bt_editClass");
        EXPECT_STREQ(row.entity->className, row.reset);
        EXPECT_EQ(text(dialog, "tf_ClassName"), row.reset);
    }
    // The counterpart: an existing class keeps its name, and editing it sets currentCode, which is
    // cleared again below.
    EntRep* jeep = entity("Jeep");
    jeep->className.set("Vehicle");
    click(open(jeep), "bt_editClass");
    EXPECT_STREQ(jeep->className, "Vehicle");
    ASSERT_NE(currentCode, nullptr);
    currentCode = nullptr;
}

} // namespace
