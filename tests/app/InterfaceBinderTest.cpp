/*
 * Drives the binder dialog, and the picker it opens, with mouse clicks and checks which bindings
 * end up in the database's binder. A test hands run() its steps, which act while the dialogs are
 * open, and the small helpers find, click and list tree nodes by their texts. The bindings belong
 * to the database and not to a dialog, so tests can add them directly beforehand and read them
 * after the dialogs have closed. For the same reason they are emptied around each test.
 */
#include <QCheckBox>
#include <QPushButton>
#include <QTreeWidget>

#include <functional>

#include "ParameterValues.h"
#include "app/shell/DialogRegistry.h"
#include "core/forms/ModalRunner.h"
#include "database/Binder.h"
#include "model/entities/CompRep.h"
#include "model/entities/forms/TBinderProp.h"

namespace {

using Names = std::vector<std::string>;

class InterfaceBinderTest : public ParameterValuesTest {
protected:
    void SetUp() override
    {
        ParameterValuesTest::SetUp();
        parts = database().models.newModel("Parts");
        c = component("C", "int a; //&& DEF[1]\n");
        d = component("D", "int b; //&& DEF[2]\n");
        // Emptied after the components are made, so a test starts without bindings whatever the
        // steps above did.
        database().binder.clear();
    }
    void TearDown() override
    {
        database().binder.clear();
        ParameterValuesTest::TearDown();
    }

    // Makes a component in Parts from a name and its code. The 18 is the type number that binding
    // ends on components carry below, as in "18 D D::b". The code is set before the interface is
    // built, since the value the trees show under the component (a or b) is declared in it.
    CompRep* component(const char* name, const char* code)
    {
        auto* made = static_cast<CompRep*>(parts->newItem(18, 100, 100, name));
        made->rename(name, 0);
        made->setCode3(code);
        made->getInterface()->build(made);
        return made;
    }

    // Opens the binder on the object (none: on all) through the main window's start-up form; the
    // steps act inside the binder and inside each picker it opens, then the binder is cancelled.
    void run(BaseObj* object, const std::function<void(TBinderProp&)>& inBinder,
             const std::function<void(TBinderItemProp&)>& inPicker = {})
    {
        window();
        auto* binder = dynamic_cast<TBinderProp*>(DialogRegistry::startupFormOf("TBinderProp"));
        // A failed assertion here leaves only run(): the calling test goes on, with none of its
        // steps done.
        ASSERT_NE(binder, nullptr);
        // One script serves both dialogs and is entered again while it runs: a click on the bind
        // button inside inBinder opens the picker, whose steps finish before that click returns.
        // This is why a test can check the bindings right after the click.
        ScriptedModals script([&](QDialog& shown) {
            if (auto* picker = dynamic_cast<TBinderItemProp*>(&shown)) {
                if (inPicker)
                    inPicker(*picker);
            } else {
                inBinder(static_cast<TBinderProp&>(shown));
            }
            // A step that confirmed with OK has already closed its dialog; only one still open is
            // rejected, which ends its modal run.
            if (shown.isVisible())
                shown.reject();
        });
        binder->open(object);
    }

    // The node of the texts path from the top level down; null when there is none.
    static QTreeWidgetItem* node(QTreeWidget* tree, Names path)
    {
        // Null stands for the top level. For {"D", "b"} the first round searches the top-level
        // items and the second the children of D. Among equal texts the first wins, and an empty
        // path gives null.
        QTreeWidgetItem* found = nullptr;
        for (const std::string& text : path) {
            const int count = found ? found->childCount() : tree->topLevelItemCount();
            QTreeWidgetItem* next = nullptr;
            for (int i = 0; i < count && !next; ++i) {
                QTreeWidgetItem* each = found ? found->child(i) : tree->topLevelItem(i);
                if (latin1(each->text(0)) == text)
                    next = each;
            }
            if (!next)
                return nullptr;
            found = next;
        }
        return found;
    }
    static void clickNode(QTreeWidget* tree, Names path)
    {
        QTreeWidgetItem* found = node(tree, path);
        ASSERT_NE(found, nullptr) << path.back();
        // An item under a collapsed parent or outside the view has no usable rectangle to click.
        // The rectangle is in viewport coordinates, so the click goes to the viewport.
        tree->expandAll();
        tree->scrollToItem(found);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(found).center());
    }
    // Lists direct children only, in tree order. A null parent means the top level, so passing on
    // a node() that found nothing lists the top level.
    static Names texts(QTreeWidget* tree, QTreeWidgetItem* parent = nullptr)
    {
        Names shown;
        const int count = parent ? parent->childCount() : tree->topLevelItemCount();
        for (int i = 0; i < count; ++i)
            shown.push_back(latin1((parent ? parent->child(i) : tree->topLevelItem(i))->text(0)));
        return shown;
    }
    // Picks the target in the picker's list of that index and confirms it with OK.
    static std::function<void(TBinderItemProp&)> pickWithOk(int list, Names target)
    {
        // Captured by value, because the function runs after pickWithOk() has returned.
        return [list, target](TBinderItemProp& picker) {
            // The list comes first, as it decides what the tree shows: 1 the components, 2 the
            // entity.
            picker.cb_select->setCurrentIndex(list);
            clickNode(picker.tv_select, target);
            QTest::mouseClick(picker.btn_ok, Qt::LeftButton);
        };
    }
    static BindDef end(int type, const char* name, const char* path)
    {
        BindDef made;
        made.type = type;
        // The text is cut to the size of the field and stays terminated.
        std::snprintf(made.name, sizeof made.name, "%s", name);
        std::snprintf(made.path, sizeof made.path, "%s", path);
        return made;
    }
    // One string per binding, in list order, such as "C::a -> 18 D D::b": the source's path, then
    // the target's type, name and path.
    static std::vector<std::string> bound()
    {
        std::vector<std::string> pairs;
        for (const BindData* each : database().binder.bindings)
            pairs.push_back(std::string(each->source.path) + " -> " + std::to_string(each->target.type) + " "
                            + each->target.name + " " + each->target.path);
        return pairs;
    }

    ModelRep* parts = nullptr;
    CompRep* c = nullptr;
    CompRep* d = nullptr;
};

TEST_F(InterfaceBinderTest, OpenedOnAComponentItListsOnlyThatComponent)
{
    run(c, [](TBinderProp& binder) {
        EXPECT_EQ(texts(binder.tv_select), Names{"C"});
        EXPECT_EQ(texts(binder.tv_select, binder.tv_select->topLevelItem(0)), Names{"a"});
        EXPECT_FALSE(binder.cb_select->isEnabled());
        EXPECT_EQ(latin1(binder.cb_select->currentText()), "Components");
        // Nothing is selected yet; a click on a value enables the button, as the next test relies
        // on.
        EXPECT_FALSE(binder.sb_bind->isEnabled());
    });
    run(nullptr, [](TBinderProp& binder) {
        EXPECT_TRUE(binder.cb_select->isEnabled());
        binder.cb_select->setCurrentIndex(0);
        EXPECT_EQ(texts(binder.tv_select), Names{"Pos"});
        binder.cb_select->setCurrentIndex(1);
        EXPECT_EQ(texts(binder.tv_select), (Names{"C", "D"}));
    });
}

TEST_F(InterfaceBinderTest, ThePickersOkBindsAndItsCancelDoesNot)
{
    struct {
        const char* what;
        std::function<void(TBinderItemProp&)> picker;
        std::vector<std::string> bindings;
    } cases[] = {
        {"OK", pickWithOk(1, {"D", "b"}), {"C::a -> 18 D D::b"}},
        {"Cancel after a click",
         [](TBinderItemProp& picker) {
             picker.cb_select->setCurrentIndex(1);
             // OK is not clicked, so run() rejects the picker with D::b still selected.
             clickNode(picker.tv_select, {"D", "b"});
         },
         {}},
        {"the source itself",
         [this](TBinderItemProp& picker) {
             picker.cb_select->setCurrentIndex(1);
             clickNode(picker.tv_select, {"C", "a"});
             EXPECT_EQ(messages.shown("error"), Names{"Error|Cannot bind to itself!"});
             EXPECT_TRUE(picker.isVisible()) << "the picker stays open";
             // Type 0 shows that the refused click left no target, so the OK below binds nothing.
             EXPECT_EQ(picker.target().type, 0);
             QTest::mouseClick(picker.btn_ok, Qt::LeftButton);
         },
         {}},
    };
    for (const auto& row : cases) {
        // The rows share one fixture, so a binding or message of the row before would show up in
        // this one.
        database().binder.clear();
        messages.messages.clear();
        run(c, [&row](TBinderProp& binder) {
            clickNode(binder.tv_select, {"C", "a"});
            ASSERT_TRUE(binder.sb_bind->isEnabled());
            QTest::mouseClick(binder.sb_bind, Qt::LeftButton);
            EXPECT_EQ(bound(), row.bindings) << row.what;
            EXPECT_EQ(texts(binder.tv_bind), row.bindings.empty() ? Names{} : Names{"D"}) << row.what;
        }, row.picker);
    }
}

TEST_F(InterfaceBinderTest, DeletingABindingRemovesEveryBindingToItsTarget)
{
    Binder& binder = database().binder;
    binder.addBinding(end(18, "C", "C::a"), end(18, "D", "D::b"));
    // Its source is not the C::a selected below, yet it goes too, because it shares the target
    // D::b.
    binder.addBinding(end(40, "Pos", "Pos::east"), end(18, "D", "D::b"));
    binder.addBinding(end(18, "C", "C::a"), end(40, "Pos", "Pos::north"));
    run(c, [](TBinderProp& shown) {
        clickNode(shown.tv_select, {"C", "a"});
        EXPECT_EQ(texts(shown.tv_bind), (Names{"D", "Pos"}));
        clickNode(shown.tv_bind, {"D", "b"});
        EXPECT_FALSE(shown.sb_bind->isEnabled());
        ASSERT_TRUE(shown.sb_del->isEnabled());
        QTest::mouseClick(shown.sb_del, Qt::LeftButton);
        EXPECT_EQ(texts(shown.tv_bind), Names{"Pos"});
    });
    EXPECT_EQ(bound(), Names{"C::a -> 40 Pos Pos::north"});
}

TEST_F(InterfaceBinderTest, OnlyMappedItemsListsEachBindingsSource)
{
    Binder& binder = database().binder;
    binder.addBinding(end(18, "C", "C::a"), end(18, "D", "D::b"));
    binder.addBinding(end(18, "C", "C::a"), end(40, "Pos", "Pos::north"));
    run(nullptr, [](TBinderProp& shown) {
        QTest::mouseClick(shown.cb_mappedOnly, Qt::LeftButton);
        // C::a is the source of two bindings and is listed once for each, not merged.
        EXPECT_EQ(texts(shown.tv_select), (Names{"C", "C"}));
        EXPECT_EQ(texts(shown.tv_select, shown.tv_select->topLevelItem(1)), Names{"a"});
    });
}

TEST_F(InterfaceBinderTest, TheEntitysOwnValuesAreTargetsThatLinkingPassesOver)
{
    // The tank gets both components, so both ends of C::a to D::b are on one entity.
    ASSERT_NE(tank->addModel(c, 0, 0), nullptr);
    ASSERT_NE(tank->addModel(d, 0, 0), nullptr);
    run(c, [](TBinderProp& shown) {
        clickNode(shown.tv_select, {"C", "a"});
        QTest::mouseClick(shown.sb_bind, Qt::LeftButton);
        clickNode(shown.tv_select, {"C", "a"});
        QTest::mouseClick(shown.sb_bind, Qt::LeftButton);
        QTest::mouseClick(shown.btn_Apply, Qt::LeftButton);
    }, [calls = std::make_shared<int>(0)](TBinderItemProp& picker) {
        picker.cb_select->setCurrentIndex(2);
        QTreeWidgetItem* entity = node(picker.tv_select, {"Entity"});
        ASSERT_NE(entity, nullptr);
        EXPECT_EQ(texts(picker.tv_select, entity), (Names{"Position", "Altitude", "Heading", "Speed"}));
        EXPECT_EQ(texts(picker.tv_select, node(picker.tv_select, {"Entity", "Position"})), (Names{"X", "Y"}));
        // The first picker takes the entity's Speed, the second D::b. The count is held by pointer
        // because a lambda's captured values are const and copies of the function must share it.
        if ((*calls)++ == 0)
            pickWithOk(2, {"Entity", "Speed"})(picker);
        else
            pickWithOk(1, {"D", "b"})(picker);
    });
    EXPECT_EQ(bound(), (Names{"C::a -> 14 Entity Speed", "C::a -> 18 D D::b"}));
    // Both bindings are kept, but only the one to D::b becomes a link.
    ASSERT_EQ(database().binder.entityBinds.nbElem(), 1);
    ASSERT_EQ(database().binder.entityBinds[0]->links.nbElem(), 1) << "the entity's own value is passed over";
    EXPECT_STREQ(database().binder.entityBinds[0]->links[0]->target->name, "b");
}

} // namespace
