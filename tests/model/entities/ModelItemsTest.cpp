/*
 * Exercises the work done on models and their items in memory: naming, copying, ordering by
 * dependency, collecting, drawing, hit testing and the questions asked before generation. Items
 * are made through their model with newItem and looked up by type and name, either in one model or
 * across the database's list. Type 18 stands for components and 40 for data models. Drawing is
 * checked through the calls a CanvasRecorder keeps, and dialogs through recorded messages and
 * scripted answers.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ModelFixture.h"
#include "core/CanvasRecorder.h"
#include "database/SharedBitmap.h"
#include "core/Ui.h"
#include "database/GfxObjList.h"
#include "model/scenario/ScnRep.h"
#include "tests/database/DataFolder.h"

namespace {

// A new item of the model, named as its dialog would name it.
DModRep* item(ModelRep* model, int type, const char* name)
{
    // The cast holds for the types 18 and 40 used here. A note is a TextRep, so tests make notes
    // with newItem directly.
    auto* made = static_cast<DModRep*>(model->newItem(type, 100, 100, name));
    made->setName(name);
    return made;
}

std::vector<std::string> namesOf(KArray<BaseObj>& items)
{
    std::vector<std::string> names;
    for (BaseObj* each : items)
        names.emplace_back(each->name);
    return names;
}

// Finds the first text drawn that matches exactly, blanks included, or null. The pointer leads
// into the recorder's own calls, so it must not be used after the recorder is gone or has drawn
// more.
const CanvasRecorder::Call* textAt(const CanvasRecorder& canvas, const std::string& text)
{
    for (const CanvasRecorder::Call& call : canvas.calls())
        if (call.op == "textOut" && call.text == text)
            return &call;
    return nullptr;
}

}  // namespace

// The first model is placed at (100, 150) and the next one 100 lower. A taken name is replaced
// when a model is made, but refused with 0 when a model is renamed.
TEST_F(ModelTest, NewModelsStackDownwardsAndTakeFreeNames)
{
    ModelList& list = database().models;
    ModelRep* first = list.newModel("Sensors");
    EXPECT_EQ(first->x, 100);
    EXPECT_EQ(first->y, 150);
    ModelRep* second = list.newModel("Sensors");
    EXPECT_EQ(second->y, 250);
    EXPECT_STRNE(second->name, "Sensors");
    EXPECT_EQ(list.find(second->name, nullptr), second);
    EXPECT_EQ(list.renameModel(second->name, "Sensors"), 0) << "a name another model holds";
    EXPECT_EQ(list.renameModel(second->name, "Radios"), 1);
    EXPECT_STREQ(second->name, "Radios");
}

TEST_F(ModelTest, NumberedNamesCountUpPastTheNamesTheModelHolds)
{
    ModelRep model("Sensors");
    item(&model, 18, "Comp");
    item(&model, 18, "Comp8");
    struct Case {
        const char* name;
        const char* proposed;
    };
    // The count starts at the number the name ends in, or at 1 without one, and goes up to the
    // first free name. With Comp and Comp8 held, "Comp" gives Comp2, while "Comp7" passes over the
    // taken Comp8 to Comp9. Radar becomes Radar2 although nobody holds it, and an empty name stays
    // empty.
    for (const Case& c : {Case{"Comp", "Comp2"}, Case{"Comp7", "Comp9"}, Case{"Radar", "Radar2"}, Case{"", ""}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(model.numberedName(c.name), c.proposed);
    }
    ModelRep lone("Lone");
    // The given name itself is never proposed, even by a model without items.
    EXPECT_EQ(lone.numberedName("Comp7"), "Comp8");
}

TEST_F(ModelTest, ACopyLiesBesideItsSourceWithItsOwnItems)
{
    ModelRep* source = filledModel("Sensors");
    // Gives the source an id of its own, so that the copy's -1 shows the id was not copied along.
    source->newId();
    source->x = 200;
    source->y = 300;
    std::unique_ptr<ModelRep> copy(source->clone());
    // The clone's items are told who owns them only here; the checks of ownerModel below depend on
    // it.
    copy->adoptItems();
    EXPECT_EQ(copy->id, -1);
    EXPECT_EQ(copy->x, 210);
    EXPECT_EQ(copy->y, 310);
    ASSERT_EQ(copy->countItems(kAnyType), 3);
    EXPECT_NE(copy->components.members[0], source->components.members[0]);
    EXPECT_STREQ(copy->components.members[0]->name, "Radar");
    EXPECT_EQ(copy->components.members[0]->ownerModel, copy.get());
    EXPECT_EQ(copy->labels[0]->ownerModel, copy.get());
    // The source never joined a list, so the test deletes it. The copy is destroyed after it,
    // which works only because the two share no items.
    delete source;
}

TEST_F(ModelTest, APastedModelRenamesTheItemsOtherModelsHold)
{
    ModelList& list = database().models;
    ModelRep* kept = list.newModel("Kept");
    item(kept, 18, "Radar");
    // Filled before it joins the list, as a pasted model would be, so that its Radar clashes with
    // the one in Kept.
    auto* pasted = new ModelRep("Pasted");
    auto* clash = new CompRep(0, 0, "");
    clash->setName("Radar");
    pasted->addItem(clash);
    auto* own = new DModRep(0, 0, "");
    own->setName("Track");
    pasted->addItem(own);
    list.addModel(pasted);
    // A known id makes the new name predictable: the prefix "Cpt_" and 77. Track has no namesake
    // in another model and keeps its name.
    clash->id = 77;
    pasted->uniqueNames();
    EXPECT_STREQ(clash->name, "Cpt_77");
    EXPECT_STREQ(own->name, "Track");
}

TEST_F(ModelTest, ItemsAreOrderedAfterWhatTheyNeed)
{
    ModelList& list = database().models;
    ModelRep* model = list.newModel("Chain");
    DModRep* c = item(model, 40, "C");
    DModRep* b = item(model, 40, "B");
    DModRep* a = item(model, 40, "A");
    DModRep* d = item(model, 40, "D");
    // Both a parent and a use count as a need. A and D need nothing and have depth 0, B has depth
    // 1 through A, and C has depth 2 through B.
    c->setParent("B");
    b->addUse("A");
    KArray<BaseObj> items("test");
    // C goes in first and A last, so the order has to change. D stands before A in the input and
    // stays before it at the same depth.
    for (BaseObj* each : {static_cast<BaseObj*>(c), static_cast<BaseObj*>(b), static_cast<BaseObj*>(d),
                          static_cast<BaseObj*>(a)})
        items.addElem(each, MULTIPLE);
    list.orderByDependencies(&items);
    EXPECT_EQ(namesOf(items), (std::vector<std::string>{"D", "A", "B", "C"})) << "equals keep their order";
    EXPECT_TRUE(messages.warnings().empty());

    // A inherits from B, which uses A: warned of once, still sorted.
    ModelRep* loop = list.newModel("Loop");
    DModRep* x = item(loop, 40, "X");
    DModRep* y = item(loop, 40, "Y");
    x->setParent("Y");
    y->addUse("X");
    KArray<BaseObj> looped("test");
    // The warning's path begins at X because X is the first item of the list to be followed.
    looped.addElem(x, MULTIPLE);
    looped.addElem(y, MULTIPLE);
    list.orderByDependencies(&looped);
    EXPECT_EQ(messages.warnings(),
              std::vector<std::string>{"Cross-references found in Components/Objects\nCompilation might fail!\nX -> Y -> X"});
    // A cycle has no right order, so only the number of items is checked: none may be lost.
    EXPECT_EQ(looped.nbElem(), 2);
}

// Three items in a cycle, P needing Q needing R needing P, and S after P: one warning names the
// three; the items out of the cycle are still ordered after what they need.
TEST_F(ModelTest, ACycleOfThreeIsWarnedOfOnceNamingEachOfThem)
{
    ModelList& list = database().models;
    ModelRep* model = list.newModel("Ring");
    DModRep* s = item(model, 40, "S");
    DModRep* p = item(model, 40, "P");
    DModRep* q = item(model, 40, "Q");
    DModRep* r = item(model, 40, "R");
    p->addUse("Q");
    q->setParent("R");
    r->addUse("P");
    s->setParent("P");
    KArray<BaseObj> items("test");
    // S comes first, so the ring is entered from outside: S needs P, and P leads on to Q, R and
    // back to P. The warning must leave out S, which is on the way to the ring but not in it.
    for (DModRep* each : {s, p, q, r})
        items.addElem(each, MULTIPLE);
    list.orderByDependencies(&items);
    EXPECT_EQ(messages.warnings(), std::vector<std::string>{"Cross-references found in Components/Objects\n"
                                                            "Compilation might fail!\nP -> Q -> R -> P"});
    const std::vector<std::string> order = namesOf(items);
    ASSERT_EQ(order.size(), 4u);
    // The order within the ring is left open, as no order could satisfy it. S is not part of it
    // and must still follow P.
    EXPECT_LT(std::find(order.begin(), order.end(), "P"), std::find(order.begin(), order.end(), "S"));
}

// A need is looked up by name over every model in order, its notes last: the first object of
// the name decides, a note needs nothing, and an item out of the ordered ones counts as depth 0.
// An item the list holds twice stays twice, at the depth of the first.
TEST_F(ModelTest, NeedsAreFoundByTheirFirstObjectOfTheName)
{
    ModelList& list = database().models;
    ModelRep* first = list.newModel("First");
    ModelRep* second = list.newModel("Second");
    // This note lies in the first model, so a search for "Shadowed" meets it before the item of
    // that name in the second.
    first->newItem(TextRep::kType, 10, 10, nullptr)->setName("Shadowed");
    // The values are indexes into made, so their order must be that of the rows below. kEarly is
    // the Twice of the first model and kLate the one of the second.
    enum Made { kOut, kEarly, kShadowed, kLate, kOnNote, kOnOut, kOnTwice, kPlain };
    struct Row {
        ModelRep* model;
        int type;
        const char* name;
        const char* parent;
        const char* use;
    };
    const Row rows[] = {{first, 40, "Out", "", ""},           {first, 40, "Twice", "", ""},
                        {second, 40, "Shadowed", "", ""},     {second, 40, "Twice", "", "Plain"},
                        {second, 40, "OnNote", "Shadowed", ""}, {second, 40, "OnOut", "", "Out"},
                        {second, 40, "OnTwice", "", "Twice"}, {second, 18, "Plain", "", ""}};
    std::vector<DModRep*> made;
    for (const Row& row : rows) {
        made.push_back(item(row.model, row.type, row.name));
        if (*row.parent)
            made.back()->setParent(row.parent);
        if (*row.use)
            made.back()->addUse(row.use);
    }
    struct Case {
        const char* what;
        std::vector<Made> items;
        std::vector<std::string> order;
    };
    // OnNote finds the note, which adds no depth, so it stays in front of Shadowed. OnOut needs
    // Out, which is not in the list but still counts as depth 0; that puts OnOut at depth 1,
    // behind Plain. OnTwice takes the Twice of the first model and gets depth 1, the same as the
    // second Twice, which uses Plain. Had it taken that one, it would have depth 2 and come last.
    const Case cases[] = {
        {"a note shadows the later item", {kOnNote, kShadowed}, {"OnNote", "Shadowed"}},
        {"an item not ordered is depth 0", {kOnOut, kPlain}, {"Plain", "OnOut"}},
        {"the first model's item of the name", {kOnTwice, kLate, kEarly, kPlain}, {"Twice", "Plain", "OnTwice", "Twice"}},
        {"held twice", {kOnOut, kPlain, kOnOut}, {"Plain", "OnOut", "OnOut"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KArray<BaseObj> items("test");
        for (Made each : c.items)
            items.addElem(made[each], MULTIPLE);
        list.orderByDependencies(&items);
        EXPECT_EQ(namesOf(items), c.order);
    }
    EXPECT_TRUE(messages.warnings().empty());
}

// The enabled items of every model, model by model, components first and each list in its
// (name) order, each once: an item the list holds already is not added, and the list keeps
// what it held.
TEST_F(ModelTest, CollectedItemsAreTheEnabledOnesNotListedYet)
{
    ModelList& list = database().models;
    ModelRep* first = list.newModel("First");
    item(first, 40, "Track");
    item(first, 18, "Radar");
    // Disabled, so it must appear in neither of the lists below.
    item(first, 18, "Off")->disabled = 1;
    ModelRep* second = list.newModel("Second");
    DModRep* route = item(second, 40, "Route");
    item(second, 40, "Leg");
    KArray<BaseObj> items("test");
    // Route is entered twice beforehand: both entries must stay, and the collecting must not add a
    // third.
    items.addElem(route, MULTIPLE);
    items.addElem(route, MULTIPLE);
    list.collectItems(&items);
    EXPECT_EQ(namesOf(items), (std::vector<std::string>{"Route", "Route", "Radar", "Track", "Leg"}));
    KArray<BaseObj> fresh("test");
    list.collectItems(&fresh);
    // Radar was made after Track but is a component, so it comes first; Leg was made after Route
    // but sorts before it by name.
    EXPECT_EQ(namesOf(fresh), (std::vector<std::string>{"Radar", "Track", "Leg", "Route"}));
}

TEST_F(ModelTest, TheItemsOfATypeAreGatheredFromEveryModel)
{
    ModelList& list = database().models;
    ModelRep* first = list.newModel("First");
    item(first, 40, "Track");
    item(first, 18, "Radar");
    ModelRep* second = list.newModel("Second");
    item(second, 40, "Route");
    std::unique_ptr<GfxObjList> all = list.getAll(40);
    KArray<BaseObj> found("test");
    // Copied into a KArray only because namesOf takes one. Radar has another type and is left out.
    for (BaseObj* each : *all)
        found.addElem(each, MULTIPLE);
    EXPECT_EQ(namesOf(found), (std::vector<std::string>{"Track", "Route"}));
}

TEST_F(ModelTest, TheUnitsOfTheExternalItemsAreListedOnce)
{
    ModelList& list = database().models;
    ModelRep* model = list.newModel("Sensors");
    for (const char* name : {"Radar", "Sonar"}) {
        DModRep* part = item(model, 18, name);
        part->libType = DModRep::kExternal;
        std::snprintf(part->header, sizeof part->header, "%s.h", name);
        std::snprintf(part->library, sizeof part->library, "%s", "sensors.lib");
    }
    DModRep* off = item(model, 40, "Off");
    off->libType = DModRep::kExternal;
    off->disabled = 1;
    std::snprintf(off->library, sizeof off->library, "%s", "off.lib");
    // With 35 the libraries are listed, with 36 the headers. Both components name sensors.lib,
    // which gives one entry, and off.lib is not listed because its item is disabled.
    EXPECT_EQ(list.getAllUnits(35), std::vector<std::string>{"sensors.lib"});
    EXPECT_EQ(list.getAllUnits(36), (std::vector<std::string>{"Radar.h", "Sonar.h"}));
}

TEST_F(ModelTest, TheModelsPaneDrawsAndHitsTheIcons)
{
    DataFolder data({"model.bmp", "handle.bmp"});
    lookForMissingBitmaps();
    ModelList& list = database().models;
    CanvasRecorder empty;
    list.draw(&empty);
    // A list without models draws this word in place of the icons.
    const CanvasRecorder::Call* none = textAt(empty, "Empty");
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->args, (std::vector<int>{100, 100}));

    ModelRep* first = list.newModel("Alpha");
    ModelRep* second = list.newModel("Beta");
    second->select(1);
    CanvasRecorder canvas;
    list.draw(&canvas);
    const SharedBitmap& icon = resourceBitmap("model.bmp");
    // The expectations below are computed from the icon's height and width, which mean nothing
    // unless the bitmap was loaded.
    ASSERT_TRUE(icon.loaded);
    int handles = 0;
    for (const CanvasRecorder::Call& call : canvas.callsOf("drawBitmap"))
        handles += call.text.find("handle.bmp") != std::string::npos;
    EXPECT_EQ(handles, 4) << "the selected model's four corners";
    const CanvasRecorder::Call* name = textAt(canvas, "Beta");
    ASSERT_NE(name, nullptr);
    // The name is drawn 8 below the lower edge of the icon.
    EXPECT_EQ(name->args[1], second->y + icon.height + 8);
    // Selection shows in the name's colour as well as in the handles; an unselected name is drawn
    // with 0.
    EXPECT_EQ(name->state.fontColor, 0xFF0000);
    EXPECT_EQ(textAt(canvas, "Alpha")->state.fontColor, 0);

    struct Case {
        int x, y;
        ModelRep* hit;
    };
    // The icon can be hit a little outside its edges: 4 away still counts and 6 away does not, on
    // the left, at the top and past the lower right corner.
    for (const Case& c : {Case{first->x - 4, first->y, first}, Case{first->x - 6, first->y, nullptr},
                          Case{first->x + icon.width + 4, first->y + icon.height + 4, first},
                          Case{first->x, first->y - 6, nullptr}}) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(list.pointedBy(c.x, c.y, 1118), c.hit);
    }
    // Two of the points above missed every icon, yet Beta is still selected. This has to be
    // checked before the next call, which uses kAnyType and clears the selection on a miss.
    EXPECT_EQ(second->selected, 1) << "a test only unselects nothing";
    EXPECT_EQ(list.pointedBy(700, 700, kAnyType), nullptr);
    EXPECT_EQ(second->selected, 0) << "a click beside every icon unselects all";

    // Alpha at (100, 150) lies in the rectangle and Beta at y 250 does not. Beta was unselected
    // just before, so the move by (5, 7) concerns Alpha alone: 100 + 5 and 150 + 7.
    EXPECT_EQ(list.selectInRect(0, 0, 300, 200), 1);
    EXPECT_EQ(list.moveSelected(5, 7), 1);
    EXPECT_EQ(first->x, 105);
    EXPECT_EQ(first->y, 157);
}

TEST_F(ModelTest, AModelDiagramShowsEmptyOrItsLock)
{
    ModelRep model("Sensors");
    CanvasRecorder empty;
    model.draw(&empty, 1);
    ASSERT_NE(textAt(empty, "Empty"), nullptr);
    EXPECT_EQ(textAt(empty, "Empty")->args, (std::vector<int>{100, 100}));
    // One item is enough to take away the word "Empty"; the lock's text then stands by itself in
    // the upper left.
    item(&model, 40, "Track");
    model.locked = 1;
    CanvasRecorder canvas;
    model.draw(&canvas, 1);
    const CanvasRecorder::Call* lock = textAt(canvas, " Locked! ");
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lock->args, (std::vector<int>{10, 56}));
    EXPECT_EQ(textAt(canvas, "Empty"), nullptr);
}

TEST_F(ModelTest, ItemsAreMadeFoundAndDeletedThroughTheirModel)
{
    ModelList& list = database().models;
    ModelRep* model = list.newModel("Sensors");
    BaseObj* radar = item(model, 18, "Radar");
    BaseObj* note = model->newItem(TextRep::kType, 10, 10, nullptr);
    // A type the model does not know gives null rather than an item, so a caller with a type from
    // outside has to check the result.
    EXPECT_EQ(model->newItem(99, 0, 0, "Odd"), nullptr);
    EXPECT_EQ(list.find(18, "Radar"), radar);
    // The type is part of the lookup: the same name under another type is not found.
    EXPECT_EQ(list.find(40, "Radar"), nullptr);
    EXPECT_EQ(list.find(38, "Sensors"), model);
    EXPECT_EQ(list.findById(18, radar->id), radar);
    // The note is counted here together with Radar, although it cannot be removed through the list
    // below.
    EXPECT_EQ(model->countItems(kAnyType), 2);
    EXPECT_EQ(model->countNamed(kAnyType, "Radar"), 1);
    list.removeItem(radar);
    // This call leaves the note in place, so the pointer can still be handed to delItem two lines
    // further on.
    list.removeItem(note);
    EXPECT_EQ(model->countItems(kAnyType), 1) << "a note is none of the items";
    model->delItem(note);
    EXPECT_EQ(model->countItems(kAnyType), 0);
    // The same call takes a model out when it is given one instead of an item.
    list.removeItem(model);
    EXPECT_EQ(list.members.nbElem(), 0);
}

TEST_F(ModelTest, AnItemAddedByNameLandsAtARandomPlaceOfItsModel)
{
    ModelList& list = database().models;
    // Holds one value for x and one for y, drawn in that order. A third draw would read the front
    // of an empty vector, so the refused second addItem must not draw.
    std::vector<int> draws = {1000, 450};
    list.random = [&draws] {
        const int next = draws.front();
        draws.erase(draws.begin());
        return next;
    };
    // No model is called Dynamic yet, so the call makes the model as well as the item.
    ASSERT_EQ(list.addItem("Dynamic", 18, "Export", "export.h", "brindlex_sim.lib"), 1);
    auto* model = static_cast<ModelRep*>(list.find("Dynamic", nullptr));
    ASSERT_NE(model, nullptr);
    auto* made = static_cast<DModRep*>(model->find(18, "Export"));
    ASSERT_NE(made, nullptr);
    // The remainder keeps x between 100 and 500: 1000 % 401 is 198, which gives 298. For y the
    // range is 100 to 300: 450 % 201 is 48, which gives 148.
    EXPECT_EQ(made->x, 1000 % 401 + 100);
    EXPECT_EQ(made->y, 450 % 201 + 100);
    EXPECT_EQ(made->libType, DModRep::kExternal);
    EXPECT_STREQ(made->header, "export.h");
    EXPECT_STREQ(made->library, "brindlex_sim.lib");
    EXPECT_EQ(made->selected, 1);
    EXPECT_EQ(list.addItem("Dynamic", 18, "Export", "export.h", "brindlex_sim.lib"), 0) << "once per model";
}

TEST_F(ModelTest, GenerationAsksForTheRequiredComponents)
{
    Database& db = database();
    auto* scenario = new ScnRep(&db);
    scenario->rename("Field", 0);
    db.addScenario(scenario);
    // Other questions may be recorded too, so only those with this heading are counted.
    auto componentQuestions = [this] {
        std::vector<MessageRecorder::Message> asked;
        for (const MessageRecorder::Message& message : messages.of("question"))
            if (message.text.find("Cannot find following Component:\n") != std::string::npos)
                asked.push_back(message);
        return asked;
    };
    // Null means that generation may go on; otherwise the result is the text of the error.
    EXPECT_EQ(db.models.checkRequired(), nullptr) << "no entity, no question";
    EXPECT_TRUE(componentQuestions().empty());
    auto* entity = new EntRep(scenario, 14);
    entity->rename("Tank", 0);
    scenario->entities.addElem(entity, MULTIPLE);

    // The first number of a pair is the answer: 0 declines the component and 1 has it added.
    // Declining ends the check at once, with one question asked and no model made.
    messages.script({{0, 0}});
    EXPECT_STREQ(db.models.checkRequired(), "You must add manually missing Components!\nCannot continue.");
    ASSERT_EQ(componentQuestions().size(), 1u);
    EXPECT_EQ(componentQuestions()[0].title, "Question");
    EXPECT_EQ(componentQuestions()[0].text.find("Cannot find following Component:\nExport"), 0u);
    EXPECT_NE(componentQuestions()[0].text.find("\nDo you want to add it"), std::string::npos);
    EXPECT_EQ(db.models.members.nbElem(), 0);

    messages.messages.clear();
    // The components are asked for one after another: Export is accepted, then BasicDyn declined.
    // The check still ends in the error, but Export stays in the model Dynamic.
    messages.script({{1, 0}, {0, 0}});
    EXPECT_STREQ(db.models.checkRequired(), "You must add manually missing Components!\nCannot continue.");
    ASSERT_EQ(componentQuestions().size(), 2u);
    EXPECT_EQ(componentQuestions()[1].text.find("Cannot find following Component:\nBasicDyn"), 0u);
    auto* dynamic = static_cast<ModelRep*>(db.models.find("Dynamic", nullptr));
    ASSERT_NE(dynamic, nullptr);
    auto* exported = static_cast<DModRep*>(dynamic->find(18, "Export"));
    ASSERT_NE(exported, nullptr);
    EXPECT_EQ(exported->libType, DModRep::kExternal);
    EXPECT_STREQ(exported->header, "export.h");
    EXPECT_STREQ(exported->library, "brindlex_sim.lib");

    messages.messages.clear();
    // One answer is enough, because Export was added in the round before and is not asked for
    // again.
    messages.script({{1, 0}});
    db.models.checkRequired();
    EXPECT_EQ(componentQuestions().size(), 1u) << "only BasicDyn is still missing";
    EXPECT_NE(dynamic->find(18, "BasicDyn"), nullptr);

    // The database's check asks it before generation.
    db.models.clear();
    messages.messages.clear();
    // More refusals than there are component questions, as checkErrors may ask others before it
    // comes to these. It hands on the error text of checkRequired, and the first refusal again
    // prevents a second component question.
    messages.script({{0, 0}, {0, 0}, {0, 0}, {0, 0}});
    EXPECT_STREQ(db.checkErrors(), "You must add manually missing Components!\nCannot continue.");
    EXPECT_EQ(componentQuestions().size(), 1u);
}
