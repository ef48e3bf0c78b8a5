/*
 * Attaches logics and models to an entity, names, groups, finds and removes them, and checks the
 * entity's base class and dynamic model. A behaviour made on the heap goes into one of the
 * entity's lists and points through `definition` at an object the case owns. Where the entity asks
 * the user something, `messages` records the question and gives the scripted answer, so the script
 * has to be set before the call that asks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/FormatVersion.h"
#include "core/MessageRecorder.h"
#include "database/ClassDef.h"
#include "database/Database.h"
#include "model/behaviour/EntLogkRep.h"
#include "model/behaviour/EntModlRep.h"
#include "model/behaviour/PointRep.h"
#include "../../database/DiagramKinds.h"
#include "../../database/ParamFakes.h"
#include "database/TypeIds.h"
#include "EntityFixture.h"

namespace {

constexpr int kLogic = BaseBhv::kLogicKind;
constexpr int kModel = BaseBhv::kModelKind;

// A model library that finds its objects by kind and name.
class Library : public FakeModelList {
public:
    // Names must match exactly and the first match in the order of `objects` wins; kAnyType leaves
    // the kind out of the comparison.
    BaseObj* find(int kind, const char* name) override
    {
        for (BaseObj* object : objects)
            if ((kind == kAnyType || object->type == kind) && std::strcmp(object->name, name) == 0)
                return object;
        return nullptr;
    }
};

} // namespace

class EntAttachTest : public EntityTest {
protected:
    void SetUp() override
    {
        EntityTest::SetUp();
        // This name appears in the expected question and error texts, so changing it means
        // changing those too.
        entity.copyName("E", 0);
    }

    // A model attached with a definition of that type and name.
    EntModlRep* modelOf(BaseObj& definition)
    {
        auto* model = new EntModlRep(&entity);
        model->setName(definition.name);
        model->definition = &definition;
        // Put into the list directly and not through addModel, so the behaviour holds just what is
        // set here.
        entity.models.add(model);
        return model;
    }

    IdCounter ids;
    MessageRecorder messages;
    // Declared before the entity and so destroyed after it: the entity's behaviours may point at
    // this definition until the end.
    PlainObject patrol{1, "Patrol"};
    EntRep entity;
};

TEST_F(EntAttachTest, AttachingTwiceAsksOnceAndNamesTheSecondCopy)
{
    BhvRep* first = entity.addLogic(&patrol, 0, 0, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->name, "Patrol");
    EXPECT_TRUE(messages.messages.empty());

    // An answer of 0 declines: the result is null and the list keeps its single logic. The 1
    // further down accepts.
    messages.script({{0, 0}});
    EXPECT_EQ(entity.addLogic(&patrol, 0, 0, 0), nullptr);
    EXPECT_EQ(entity.logics.nbElem(), 1);

    messages.script({{1, 0}});
    BhvRep* second = entity.addLogic(&patrol, 0, 0, 0);
    ASSERT_NE(second, nullptr);
    // The first copy counts as number one, so numbering starts at 2. Both behaviours share one
    // definition; just their names differ.
    EXPECT_STREQ(second->name, "Patrol2");
    EXPECT_EQ(second->definition, &patrol);
    // One question from the declined attempt and one from the accepted one. The first attachment
    // asked nothing, and setting a new script does not clear the record.
    ASSERT_EQ(messages.messages.size(), 2u);
    for (const MessageRecorder::Message& asked : messages.messages) {
        EXPECT_EQ(asked.title, "Duplicate");
        EXPECT_EQ(asked.text, "Entity <E> already has Logic <Patrol>\nAdd another one?");
    }
}

TEST_F(EntAttachTest, EntryPointsGoToTheFirstLogicAndFlaggedOnes)
{
    PlainObject other{1, "Other"};
    PlainObject third{1, "Third"};
    FakeDataModel model{18, "Comp"};
    // Gets an entry point without the flag because it is the first logic; the second, also
    // unflagged, gets none.
    BhvRep* first = entity.addLogic(&patrol, 0, 30, 50);
    BhvRep* second = entity.addLogic(&other, 0, 0, 0);
    // The 1 asks for an entry point even though the entity already has logics.
    BhvRep* flagged = entity.addLogic(&third, 1, 0, 0);
    BhvRep* attachedModel = entity.addModel(&model, 0, 0);

    PointRep* entry = first->getPoint(kEntryPoint);
    ASSERT_NE(entry, nullptr);
    CanvasPoint anchor;
    first->anchorPoint(2, &anchor);
    // The point is placed from anchor 2, 5 less in x and 40 less in y, and remembers that anchor
    // as its own.
    EXPECT_EQ(entry->x, anchor.x - 5);
    EXPECT_EQ(entry->y, anchor.y - 40);
    EXPECT_EQ(entry->ownerAnchor, 2);
    EXPECT_EQ(second->getPoint(kEntryPoint), nullptr);
    EXPECT_NE(flagged->getPoint(kEntryPoint), nullptr);
    EXPECT_EQ(attachedModel->getPoint(kEntryPoint), nullptr);
}

TEST_F(EntAttachTest, UniqueNamesRaiseTheNumber)
{
    // The trailing number is raised even though the list is still empty. A name made of digits
    // alone has no stem to number and comes back as it is.
    EXPECT_STREQ(entity.uniqueBhvName("Move3", kLogic), "Move4");
    EXPECT_STREQ(entity.uniqueBhvName("123", kLogic), "123");
    for (const char* text : {"Move4", "Move5"}) {
        auto* logic = new EntLogkRep(&entity);
        logic->setName(text);
        entity.logics.add(logic);
    }
    // Counting goes on past taken names: 4 and 5 are in the list, so 6 is the first free one.
    // "Move" without a number goes straight to 2.
    EXPECT_STREQ(entity.uniqueBhvName("Move3", kLogic), "Move6");
    EXPECT_STREQ(entity.uniqueBhvName("Move", kLogic), "Move2");
}

TEST_F(EntAttachTest, RemovingDeletesOrRefreshes)
{
    BhvRep* logic = entity.addLogic(&patrol, 0, 0, 0);
    // Opened first, so that the deletion below also has an open behaviour to clear; otherwise the
    // entity would keep a pointer to a deleted one.
    entity.setOpen(kLogic, logic);
    // With 0 the logic stays attached and keeps its definition; MDELETE is what takes it out.
    entity.removeLogic(logic, 0);
    ASSERT_EQ(entity.logics.nbElem(), 1);
    EXPECT_EQ(logic->definition, &patrol);
    entity.removeBhv(logic, MDELETE);
    EXPECT_EQ(entity.logics.nbElem(), 0);
    EXPECT_EQ(entity.getOpenBhv(kLogic), nullptr);

    entity.addLogic(&patrol, 0, 0, 0);
    // Scripted here and not one call earlier, because after the deletion the first attachment is
    // no duplicate and asks nothing.
    messages.script({{1, 0}});
    entity.addLogic(&patrol, 0, 0, 0);
    // One call removes both behaviours, since they share the definition.
    entity.updateLogic(&patrol, 1);
    EXPECT_EQ(entity.logics.nbElem(), 0);
}

TEST_F(EntAttachTest, TheBaseClassMustBeInItsSection)
{
    // Long names check that the message is not cut: 11 + 79 + 15 + 79 + 1 makes 185 characters
    // with the newline.
    const std::string longClass(79, 'C');
    const std::string longName(79, 'E');
    struct Case {
        std::string className, entityName;
    };
    for (const Case& c : std::vector<Case>{{"C", "E"}, {longClass, longName}}) {
        EntRep catalog(nullptr, 63);
        catalog.copyName(c.entityName.c_str(), 0);
        catalog.className.set(c.className.c_str());
        const char* error = catalog.checkErrors();
        // Must stop the case on null, as building a std::string from a null pointer is undefined.
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(std::string(error), "Base class " + c.className + " not found for " + c.entityName + "\n");
    }
    EntRep plain(nullptr, 63);
    EXPECT_EQ(plain.checkErrors(), nullptr) << "the built-in Entity class";
}

// The class check asked again after each change of the classes or of the class name answers
// as a fresh look-up does: a catalog entry of class Tank and a player of class Tank.
TEST_F(EntAttachTest, TheBaseClassCheckFollowsEveryChangeOfTheClasses)
{
    // The class list is shared by the whole program, so it is emptied here and again at the end to
    // keep cases apart.
    ClassList& classes = database().classes;
    classes.reset();
    DArray<ClassDef>& entities = classes.sections[ClassList::kEntity];
    EntRep catalog(nullptr, 63);
    catalog.copyName("E", 0);
    catalog.className.set("Tank");
    EntRep player(nullptr, 60);
    player.copyName("P", 0);
    player.className.set("Tank");
    ClassDef* tank = nullptr;
    ClassDef* playerTank = nullptr;
    // Owns the class while it is out of its section, so it is freed even if the case ends before
    // it is put back.
    std::unique_ptr<ClassDef> outside;
    FILE* saved = std::tmpfile();
    ASSERT_NE(saved, nullptr);
    auto addEntityClass = [&](const char* name) {
        auto* cls = new ClassDef(kEntityCode, name);
        classes.addToEntity(cls);
        return cls;
    };
    // extract wants a position, and sorting moves classes, so the slot is searched for at the
    // moment it is needed.
    auto slotOf = [&](ClassDef* cls) {
        return static_cast<int>(std::find(entities.begin(), entities.end(), cls) - entities.begin());
    };
    struct Step {
        const char* change;
        std::function<void()> make;
        bool entityFound, playerFound;
    };
    // The steps build on one another and must stay in this order. The same two entities are asked
    // after each one, so an answer remembered from an earlier step would show. The sort, for
    // example, moves Tank behind Jeep without changing the answer.
    const std::vector<Step> steps = {
        {"no class Tank", [] {}, false, false},
        {"the class added", [&] { tank = addEntityClass("Tank"); }, true, false},
        {"asked again", [] {}, true, false},
        {"the class renamed away", [&] { tank->rename("Truck", 0); }, false, false},
        {"renamed back", [&] { tank->rename("Tank", 0); }, true, false},
        {"the entity's class name changed", [&] { catalog.className.set("Truck"); }, false, false},
        {"changed back", [&] { catalog.className.set("Tank"); }, true, false},
        {"a class sorted before it", [&] { addEntityClass("Jeep"); classes.sortByName(); }, true, false},
        {"the class deleted", [&] { classes.remove(tank); }, false, false},
        {"a class of the name added again", [&] { tank = addEntityClass("Tank"); }, true, false},
        {"taken out of its section", [&] { outside.reset(entities.extract(slotOf(tank))); }, false, false},
        {"put back", [&] { entities.addElem(outside.release(), UNIQ); }, true, false},
        {"the list reset", [&] { classes.save(saved, nullptr); classes.reset(); }, false, false},
        {"the list loaded again",
         [&] {
             // Saving left the position at the end of the file. Loading creates new class objects,
             // so `tank` points at nothing usable from the reset on.
             std::rewind(saved);
             ASSERT_EQ(classes.load(saved, kFormatVersion, nullptr), 1);
         },
         true, false},
        {"a player class of the name added",
         [&] {
             // Entity and player classes have separate sections: until now the entity's Tank did
             // not satisfy the player, and renaming this one leaves the entity's answer alone.
             playerTank = new ClassDef(kPlayerCode, "Tank");
             classes.addToPlayer(playerTank);
         },
         true, true},
        {"the player class renamed away", [&] { playerTank->rename("Scout", 0); }, true, false},
    };
    for (const Step& step : steps) {
        step.make();
        const char* entityError = catalog.checkErrors();
        EXPECT_EQ(entityError == nullptr, step.entityFound) << step.change;
        // A found class gives null, which must not reach the std::string below.
        if (entityError)
            EXPECT_EQ(std::string(entityError), "Base class " + std::string(catalog.className) + " not found for E\n")
                << step.change;
        EXPECT_EQ(player.checkErrors() == nullptr, step.playerFound) << step.change;
    }
    std::fclose(saved);
    classes.reset();
}

TEST_F(EntAttachTest, AMissingDynamicModelIsOfferedAndAttached)
{
    Library library;
    FakeDataModel quickDyn{18, "QuickDyn"};
    library.objects.push_back(&quickDyn);
    FakeDataModel exporter{18, "Export"};
    // The entity already has a model, but not a dynamic one, so the question must still come.
    modelOf(exporter);

    messages.script({{1, 0}});
    EXPECT_EQ(entity.checkWarnings(), nullptr);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].title, "Question");
    EXPECT_EQ(messages.messages[0].text, "Entity E does not have Dynamic Model:\n \nDo you want to add one?");
    ASSERT_EQ(entity.models.nbElem(), 2);
    auto* added = static_cast<EntModlRep*>(entity.models[1]);
    // The accepted offer attaches the library's own object at a fixed place, (100, 300), and no
    // warning is left to return.
    EXPECT_EQ(added->definition, &quickDyn);
    EXPECT_EQ(added->x, 100);
    EXPECT_EQ(added->y, 300);

    EntRep player(nullptr, 60);
    player.checkWarnings();
    EXPECT_EQ(messages.messages.size(), 1u) << "a scenario player is not asked";
}

TEST_F(EntAttachTest, TheModelLookupKeepsOnlyAnswersOfTheAskedKind)
{
    FakeDataModel component{18, "Comp"};
    FakeDataModel dataModel{40, "Data"};
    modelOf(component);
    modelOf(dataModel);

    // Each look-up leaves its answer in the cache for the next one to judge. A component satisfies
    // both look-ups, a plain data model just findDataModel, so the kind must be tested again on a
    // cached hit.
    EXPECT_EQ(entity.findComponentModel("Comp"), &component);
    EXPECT_EQ(entity.findDataModel("Comp"), &component) << "a cached component is a data model";
    EXPECT_EQ(entity.findDataModel("Data"), &dataModel);
    EXPECT_EQ(entity.findComponentModel("Data"), nullptr) << "a cached data model is no component";

    // Fills the cache again, so that forget has this very definition to clear.
    entity.findComponentModel("Comp");
    entity.forget(&component);
    EXPECT_EQ(entity.lookupHit, nullptr);
    EXPECT_EQ(entity.lookupName, nullptr);
    entity.findDataModel("Data");
    // Index 1 is the behaviour of `dataModel`, the second one added and the one just cached; a
    // cache left untouched would still answer with it.
    entity.removeModel(entity.models[1], MDELETE);
    EXPECT_EQ(entity.findDataModel("Data"), nullptr) << "never a deleted definition's behaviour";
}

TEST_F(EntAttachTest, GroupsTakeTheSelectionAndNamesStayUnique)
{
    BhvRep* a = entity.addLogic(&patrol, 0, 0, 0);
    PlainObject other{1, "Other"};
    BhvRep* b = entity.addLogic(&other, 0, 0, 0);
    auto* group = new EntLogkRep(&entity);
    // Takes the name of an attached logic on purpose, so that grouping has to rename the group to
    // "Patrol2".
    group->setName("Patrol");
    a->select(1);
    b->select(1);
    // Also puts the group into the entity's logics, which is why the case never adds it itself.
    entity.groupSelected(group);
    EXPECT_TRUE(group->isGroup());
    EXPECT_EQ(a->parentGroup, group);
    EXPECT_EQ(b->parentGroup, group);
    EXPECT_STREQ(group->name, "Patrol2");
    EXPECT_TRUE(entity.logics.hasElem(group));

    entity.showBhv(group);
    EXPECT_EQ(entity.visibleGroups(kLogic)->nbElem(), 0) << "the group shown is not inside itself";
    // Going up from a group at the top level leaves no behaviour open, and the group is visible
    // again from there.
    entity.openParent(kLogic);
    EXPECT_EQ(entity.getOpenBhv(kLogic), nullptr);
    EXPECT_EQ(entity.visibleGroups(kLogic)->nbElem(), 1);
    EXPECT_EQ(entity.visibleGroups(kModel)->nbElem(), 0);

    // groupsOf hands out a list of its own, which later calls leave alone.
    const std::vector<BaseBhv*> shown = entity.groupsOf(kLogic);
    EXPECT_EQ(shown, std::vector<BaseBhv*>{group});
    EXPECT_TRUE(entity.groupsOf(kModel).empty());
    // Opening the group changes what a new call returns, while `shown` keeps the earlier answer.
    entity.showBhv(group);
    EXPECT_TRUE(entity.groupsOf(kLogic).empty());
    EXPECT_EQ(shown, std::vector<BaseBhv*>{group});
}
