/*
 * Exercises a single entity through its public fields: defaults, naming, selection, drawing, its
 * picture, its 3D model file, the plugin calls made on release, and copying. Recorders capture
 * what is drawn and which plugins are called, so those effects can be compared as plain values.
 * Several tests also go through state shared outside the entity, namely the database's symbol sets
 * and binder, the current scenario and the diagram background. Ownership is a recurring theme:
 * what an entity owns must go with it, and what it only points to must outlive it.
 */
#include <cstdlib>
#include <string>

#include "EntityFixture.h"
#include "core/CanvasRecorder.h"
#include "core/MessageRecorder.h"
#include "core/Str.h"
#include "database/MainHooksRecorder.h"
#include "database/TypeIds.h"
#include "model/behaviour/EntLogkRep.h"
#include "model/behaviour/EntModlRep.h"
#include "model/entities/HTrackRep.h"
#include "model/scenario/PlanDef.h"
#include "navigation/orbit/OrbitRep.h"
#include "tests/database/ParamFakes.h"

namespace {

using EntRepTest = EntityTest;

TEST_F(EntRepTest, ANewEntityHasThePartsDefaults)
{
    EntRep entity;
    EXPECT_EQ(entity.type, 14);
    EXPECT_EQ(entity.boxX, 100);
    EXPECT_EQ(entity.boxY, 100);
    EXPECT_EQ(entity.handleLen, 15);
    EXPECT_EQ(entity.handleAngle, 1.0471975803375244f);
    // An entity built from nothing is its own design entity.
    EXPECT_EQ(entity.designEnt, &entity);
    EXPECT_EQ(entity.ownsRec, 1);
    EXPECT_EQ(entity.moveMembers, 1);
    EXPECT_EQ(entity.copyRecOnAttach, 1);
    EXPECT_EQ(entity.symbType, 1);
    EXPECT_EQ(entity.showName, 1);
    EXPECT_EQ(entity.gui3d.scale, 1.0f);

    // The whole record is compared, so a default added to any other field fails here. Fields are
    // little-endian, so 100 at byte 14 with 0 at byte 15 reads as health 100.
    unsigned char expected[EntRecord::kSize] = {};
    expected[14] = 100;  // health
    expected[24] = 1;    // enabled
    expected[26] = 1;    // shown
    ASSERT_NE(entity.rec, nullptr);
    EXPECT_EQ(std::memcmp(entity.rec->bytes, expected, sizeof expected), 0);

    ASSERT_NE(entity.display.default3d, nullptr);
    ASSERT_NE(entity.display.defaultMap, nullptr);
    EXPECT_STREQ(entity.display.default3d(),
                 "// Put here the code displayable in the 3D window for the current entity.\n"
                 "// You can use ogl_draw | hmi_draw objects. this == Entity*\n\n");
    EXPECT_STREQ(entity.display.defaultMap(),
                 "// Parameter: (Entity* caller).\n"
                 "// Put here the OpenGL code needed for the Entity display in the GUI Map.\n"
                 "// Because the code is embedded into a DLL, only caller can be used.\n\n");
}

// The copy is checked beside its source because an owner pointer copied along with a list would
// still name the source.
TEST_F(EntRepTest, TheEntityOwnsItsNamedLists)
{
    EntRep entity;
    EntRep copy(&entity);
    for (EntRep* owner : {&entity, &copy}) {
        EXPECT_STREQ(owner->facts.name, "Ent_Facts");
        EXPECT_STREQ(owner->events.name, "Ent_Events");
        EXPECT_STREQ(owner->orders.name, "Ent_Orders");
        EXPECT_EQ(owner->facts.owner, owner);
        EXPECT_EQ(owner->events.owner, owner);
        EXPECT_EQ(owner->orders.owner, owner);
    }
}

TEST_F(EntRepTest, ARenameRelabelsTheSixListsInTheirOrder)
{
    EntRep entity;
    ASSERT_EQ(entity.rename("Tank", 0), 1);
    EXPECT_STREQ(entity.name, "Tank");
    const GfxObjList* lists[] = {&entity.logics, &entity.knowledge, &entity.models,
                                 &entity.logicLabels, &entity.knowLabels, &entity.modelLabels};
    const char* labels[] = {"Tank::slct_logk", "Tank::slct_know", "Tank::slct_modl",
                            "Tank::labl_logk", "Tank::labl_know", "Tank::labl_modl"};
    for (int i = 0; i < 6; ++i)
        EXPECT_STREQ(lists[i]->label(), labels[i]);
}

// A refused rename must change neither the name nor the list labels, so both are compared after
// every row.
TEST_F(EntRepTest, RenamesThatAreRefusedKeepTheNameAndTheLabels)
{
    ScnRep scenario;
    EntRep* tank = addEntity(scenario, "Tank", 1);
    addEntity(scenario, "Jeep", 2);
    addEntity(scenario, "Tank_2", 3);
    // With "XYZ" added the text has 82 characters; cut to 79 it equals this entity's name, which
    // is how the clash in the table arises.
    const std::string longName(79, 'L');
    addEntity(scenario, longName.c_str(), 4);
    const std::string longer = longName + "XYZ";
    // Sets the labels before the loop, since the refused rows expect to find them unchanged.
    ASSERT_EQ(tank->rename("Tank", 0), 1);

    // The rows run in order on one entity, so each starts from the name the previous one left:
    // Truck replaces Jeep, not Tank. An empty text is refused even with the check off, whereas a
    // taken name passes unchecked.
    const struct {
        const char* text;
        int check;
        int answer;
        const char* name;
    } cases[] = {
        {"", 1, 0, "Tank"},
        {"", 0, 0, "Tank"},
        {"Jeep", 1, 0, "Tank"},        // another entity of the scenario carries it
        {"Tank 2", 1, 0, "Tank"},      // converts into a name that is taken
        {longer.c_str(), 1, 0, "Tank"}, // is cut into a name that is taken
        {"Tank", 1, 1, "Tank"},        // its own name
        {"Jeep", 0, 1, "Jeep"},        // unchecked
        {"Truck", 1, 1, "Truck"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("rename to '") + c.text + "'");
        EXPECT_EQ(tank->rename(c.text, c.check), c.answer);
        EXPECT_STREQ(tank->name, c.name);
        EXPECT_EQ(tank->logics.label(), std::string(c.name) + "::slct_logk");
    }
}

TEST_F(EntRepTest, ACatalogEntryIsCheckedAgainstTheCurrentScenariosCatalog)
{
    ScnRep scenario;
    auto* entry = new EntRep(&scenario, 63);
    entry->copyName("Tank", 0);
    scenario.catalog->addElem(entry, MULTIPLE);
    EntRep other(&scenario, 63);
    currentScenario = &scenario;
    EXPECT_EQ(other.rename("Tank", 1), 0);
    EXPECT_EQ(other.rename("Jeep", 1), 1);
    // An accepted rename also fills the entry's catalog key with the new name.
    ASSERT_NE(other.catalogKey, nullptr);
    EXPECT_STREQ(other.catalogKey, "Jeep");
}

TEST_F(EntRepTest, SelectionCountsOnTheDesignEntityToo)
{
    EntRep design;
    EntRep copy(&design);
    // Set by hand, because a copied entity starts out as its own design entity.
    copy.designEnt = &design;

    copy.select(2);
    EXPECT_EQ(copy.selected, 2);
    EXPECT_EQ(design.selected, 2);

    design.select(2);
    // The design entity already holds 2 from the copy, and its own select adds 2 more. Counting
    // through designEnt as well, which here points to itself, would give 6.
    EXPECT_EQ(design.selected, 4) << "a design entity counts once";

    copy.highlight = 1;
    // Deselecting resets rather than subtracts: the design entity goes from 4 to 0, not to 2, and
    // the copy's highlight goes out too.
    copy.select(0);
    EXPECT_EQ(copy.selected, 0);
    EXPECT_EQ(design.selected, 0);
    EXPECT_EQ(copy.highlight, 0);
}

// Each focused view whose list is empty draws its own text, in the order logic, knowledge, model.
// With no focus nothing is drawn.
TEST_F(EntRepTest, AFocusedViewWithoutBehavioursSaysSo)
{
    MainHooksRecorder main;
    EntRep entity;
    const struct {
        int logics, knowledge, models;
        std::vector<std::string> texts;
    } cases[] = {
        {1, 0, 0, {"No Logic"}},
        {0, 1, 0, {"No Knowledge"}},
        {0, 0, 1, {"No Model"}},
        {1, 1, 1, {"No Logic", "No Knowledge", "No Model"}},
        {0, 0, 0, {}},
    };
    // A colour unlike the 0xEEEEEE set at the end, so the brush check shows that the background is
    // read when drawing.
    diagramBackground = 0xC0DCC0;
    for (const auto& c : cases) {
        main.focusOnLogics = c.logics;
        main.focusOnKnowledge = c.knowledge;
        main.focusOnModels = c.models;
        CanvasRecorder canvas;
        entity.draw(&canvas, 0);
        EXPECT_EQ(canvas.texts(), c.texts);
        for (const CanvasRecorder::Call& call : canvas.callsOf("textOut")) {
            EXPECT_EQ(call.args, (std::vector<int>{100, 100}));
            EXPECT_EQ(call.state.fontColor, 0);
            EXPECT_EQ(call.state.brushColor, 0xC0DCC0);
            EXPECT_EQ(call.state.brushStyle, BrushStyle::Solid);
        }
    }
    // The global outlives this test, so the colour used above must not stay in it.
    diagramBackground = 0xEEEEEE;
}

TEST_F(EntRepTest, AnIconFileGivesAnOwnedRecordAnyOtherFileDropsIt)
{
    EntRep entity;
    // The upper-case extension is accepted and kept as written in the code field, while the name
    // loses it.
    entity.setIcon("a.PNG", 1);
    ASSERT_NE(entity.bmpFile, nullptr);
    EXPECT_STREQ(entity.bmpFile, "a.PNG");
    ASSERT_NE(entity.bmpImage, nullptr);
    EntImage* icon = entity.bmpImage;
    EXPECT_EQ(icon->id, 0);
    EXPECT_STREQ(icon->code, ".PNG");
    EXPECT_STREQ(icon->name, "a");
    EXPECT_STREQ(icon->file, "a.PNG");
    EXPECT_EQ(icon->scale, 1.0f);
    EXPECT_EQ(entity.bmpScale, 1.0f);

    // The record has room for 29 characters of name and 99 of file, each plus a terminator. The
    // base name has 40 and the path 120 + 1 + 40 + 4 = 165, so both are cut, yet the extension at
    // the very end is still recognised.
    const std::string longBase(40, 'b');
    const std::string longPath = std::string(120, 'd') + "/" + longBase + ".jpg";
    entity.setIcon(longPath.c_str(), 0);
    EXPECT_EQ(entity.bmpImage, icon) << "the owned record is reused";
    EXPECT_EQ(std::string(icon->name), longBase.substr(0, 29));
    EXPECT_EQ(std::string(icon->file), longPath.substr(0, 99));
    EXPECT_STREQ(icon->code, ".jpg");

    // The argument is the very buffer that setIcon replaces, so the text has to be copied before
    // the old one is released. The entity's own string keeps all 165 characters; only the record's
    // is cut.
    entity.setIcon(entity.bmpFile, 0);
    EXPECT_EQ(std::string(entity.bmpFile), longPath) << "its own file name as the argument";

    entity.setIcon("a.bmp", 0);
    EXPECT_EQ(entity.bmpFile, nullptr);
    EXPECT_EQ(entity.bmpImage, nullptr);
}

// An icon record belongs to the entity, but a symbol belongs to its set, and bmpImage may point to
// either. Type 4 looks in symbols and type 5 in symbols2525b.
TEST_F(EntRepTest, SymbolsAreRecordsOfTheSetsAndNeverFreedByTheEntity)
{
    auto* tank = new TexBitmap;
    tank->id = 3;
    tank->scale = 2.0f;
    tank->rotatable = 1;
    std::strcpy(tank->name, "Tank");
    auto* zero = new TexBitmap;  // a set may hold a symbol numbered 0
    std::strcpy(zero->name, "Blank");
    database().symbols.addElem(tank, MULTIPLE);
    database().symbols2525b.addElem(zero, MULTIPLE);

    auto entity = std::make_unique<EntRep>();
    entity->setIcon("own.png", 0);
    entity->setSymbol(4, 3, 1);
    EXPECT_EQ(entity->bmpImage, tank);
    EXPECT_EQ(entity->bmpFile, nullptr) << "the icon is dropped";
    EXPECT_EQ(entity->bmpScale, 2.0f);
    EXPECT_EQ(entity->bmpRotate, 1);

    // Type 1 with value 0 means no picture, so it must not pick up the symbol numbered 0 that one
    // of the sets holds.
    entity->setSymbol(1, 0, 0);
    EXPECT_EQ(entity->bmpImage, nullptr);

    // Names are matched without regard to case: "tank" finds "Tank".
    entity->setSymbolByName(4, "tank", 0);
    EXPECT_EQ(entity->bmpImage, tank);
    EXPECT_EQ(entity->symbType, 4);
    EXPECT_EQ(entity->symbValue, 3) << "the symbol's id, so a reload finds it again";
    entity->setSymbol(entity->symbType, entity->symbValue, 0);
    EXPECT_EQ(entity->bmpImage, tank);

    entity->setSymbolByName(5, "BLANK", 0);
    EXPECT_EQ(entity->bmpImage, zero);
    // The entity dies while still pointing to the set's record; freeing it here would leave the
    // set with a dangling element.
    entity.reset();
    EXPECT_EQ(database().symbols2525b.nbElem(), 1);
    EXPECT_STREQ(database().symbols2525b[0]->name, "Blank");
}

// A scale of zero or less becomes 1. A refused extension, or no file at all, clears the file and
// resets the scale to 1 whatever was passed, as the two rows with 3.0 show.
TEST_F(EntRepTest, ModelFilesTakeTheEightExtensions)
{
    const struct {
        const char* file;
        float scale;
        const char* kept;
        float keptScale;
    } cases[] = {
        {"m.tga", 2.0f, "m.tga", 2.0f}, {"m.3ds", 0.0f, "m.3ds", 1.0f}, {"m.FLT", -1.0f, "m.FLT", 1.0f},
        {"m.osg", 1.5f, "m.osg", 1.5f}, {"m.ive", 1.0f, "m.ive", 1.0f}, {"m.dae", 1.0f, "m.dae", 1.0f},
        {"m.obj", 1.0f, "m.obj", 1.0f}, {"m.xml", 1.0f, "m.xml", 1.0f}, {"m.fbx", 3.0f, nullptr, 1.0f},
        {nullptr, 3.0f, nullptr, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file ? c.file : "none");
        Ent3dModel setting;
        // Starts from an allocated name, so each row also replaces or clears an earlier file.
        setting.file = strAlloc("old.osg");
        EntRep::setModelFile(&setting, c.file, c.scale);
        if (c.kept) {
            ASSERT_NE(setting.file, nullptr);
            EXPECT_STREQ(setting.file, c.kept);
        } else {
            EXPECT_EQ(setting.file, nullptr);
        }
        EXPECT_EQ(setting.scale, c.keptScale);
        // The setting is a bare struct here, so the test releases the string itself; for the
        // refused rows this is free(nullptr), which does nothing.
        std::free(setting.file);
    }
}

TEST_F(EntRepTest, ClearTellsThePluginsAndReleasesTheOrbit)
{
    bindPlugins();
    EntRep entity;
    // Declared after the entity and so destroyed before it: the link has to be cut on both sides,
    // or one would be left pointing to a dead object.
    OrbitRep orbit(nullptr, 0, 0, "Orb");
    orbit.entity = &entity;
    entity.orbit = &orbit;
    entity.clear();

    ASSERT_EQ(pluginCalls().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pluginCalls()[i].slot, 21 + i);
        EXPECT_EQ(pluginCalls()[i].draw, nullptr);
        // The plugins are handed the EntScnRep part, whose address need not equal that of the
        // whole entity, hence the cast.
        EXPECT_EQ(pluginCalls()[i].data, static_cast<EntScnRep*>(&entity));
        EXPECT_EQ(pluginCalls()[i].mode, 23);
    }
    EXPECT_EQ(orbit.entity, nullptr);
    EXPECT_EQ(entity.orbit, nullptr);
    // The entity is still destroyed at the end of the test, so its destructor has to cope with a
    // record that is already gone.
    EXPECT_EQ(entity.rec, nullptr);
}

// The binder keeps links to an entity's parameter items: they go with the entity.
TEST_F(EntRepTest, ADestroyedEntityLeavesNoInterfaceBinding)
{
    auto* entity = new EntRep;
    EntRep other;
    Binder& binder = database().binder;
    for (EntRep* bound : {entity, &other}) {
        auto* binds = new EntityBinds;
        binds->entity = bound;
        binder.entityBinds.addElem(binds, MULTIPLE);
    }
    delete entity;
    ASSERT_EQ(binder.entityBinds.nbElem(), 1);
    EXPECT_EQ(binder.entityBinds[0]->entity, &other);
}

TEST_F(EntRepTest, ADestroyedEntityIsReleasedOnceWhileWhole)
{
    bindPlugins();
    auto* entity = new EntRep;
    // The base pointer is taken while the entity is alive, since converting a deleted pointer is
    // not allowed. Afterwards it is only compared.
    EntScnRep* core = entity;
    delete entity;
    ASSERT_EQ(pluginCalls().size(), 3u);
    for (const PluginCall& call : pluginCalls()) {
        EXPECT_EQ(call.data, core);
        EXPECT_EQ(call.mode, 23);
    }
}

// Everything an entity owns goes with it, and a copy owns its own of each.
TEST_F(EntRepTest, AnEntityAndItsCopyAreDestroyedCleanly)
{
    auto* entity = new EntRep;
    entity->id = 42;
    entity->rec->setX(12.5);
    entity->note = strAlloc("note");
    // 19 is the length of the text without its terminator.
    entity->setRuntimeText("from the simulation", 19);
    entity->track = new HTrackRep;
    entity->track->length = 30;
    entity->track->addPoint(1.0, 2.0, 3.0, 1.0f);
    entity->newPlanPoint(new PlanPoint);
    entity->setIcon("icon.png", 0);
    entity->gui3d.file = strAlloc("gui.osg");
    entity->className.set("Tank");

    // The copy takes the values but not the identity: its id is -1 and the source's 42 goes into
    // sourceId. Runtime text is left behind, and the track keeps its length but starts without
    // points, whereas the plan comes with its point and is tied to the copy.
    auto* copy = new EntRep(entity);
    EXPECT_EQ(copy->id, -1);
    EXPECT_EQ(copy->designEnt, copy);
    ASSERT_NE(copy->rec, nullptr);
    EXPECT_NE(copy->rec, entity->rec);
    EXPECT_EQ(copy->rec->x(), 12.5);
    EXPECT_EQ(copy->rec->sourceId(), 42);
    EXPECT_EQ(copy->rtText, nullptr);
    ASSERT_NE(copy->note, nullptr);
    EXPECT_NE(copy->note, entity->note);
    ASSERT_NE(copy->track, nullptr);
    EXPECT_EQ(copy->track->length, 30);
    EXPECT_EQ(copy->track->points.nbElem(), 0);
    ASSERT_NE(copy->plan, nullptr);
    EXPECT_EQ(copy->plan->entity, copy);
    EXPECT_EQ(copy->plan->count(), 1);

    // The source goes first, so any buffer the two still shared would be freed a second time by
    // the copy.
    delete entity;
    delete copy;
}

} // namespace

namespace {

using Label = Concrete<BaseObj>;

TEST_F(EntRepTest, SelectedItemsComeFromTheSixLists)
{
    MainHooksRecorder main;
    EntRep entity;
    auto* logic = new EntLogkRep(&entity);
    auto* model = new EntModlRep(&entity);
    auto* label = new Label(71, "note");
    entity.logics.add(logic);
    entity.models.add(model);
    entity.modelLabels.add(label);
    // With nothing selected the answer is a null pointer, not an empty array, so callers have to
    // test it.
    EXPECT_EQ(entity.getAllSelected(), nullptr);
    EXPECT_EQ(entity.getSelectedOfType(kAnyType), nullptr);

    model->select(1);
    label->select(1);
    // getSelected looks only in the view that has the focus, while getSelectedOfType and
    // getAllSelected work without one.
    EXPECT_EQ(entity.getSelected(), nullptr) << "no view has the focus";
    main.focusOnModels = 1;
    EXPECT_EQ(entity.getSelected(), model);
    EXPECT_EQ(entity.getSelectedOfType(15), label) << "no logic is selected, so the label";
    EXPECT_EQ(entity.getSelectedOfType(39), model);
    std::unique_ptr<KArray<Base>> all = entity.getAllSelected();
    ASSERT_NE(all, nullptr);
    ASSERT_EQ(all->nbElem(), 2);
    // The order follows the lists, models before model labels, not the order of selection.
    EXPECT_EQ((*all)[0], model);
    EXPECT_EQ((*all)[1], label);

    entity.unselect();
    EXPECT_EQ(entity.getAllSelected(), nullptr);
}

TEST_F(EntRepTest, NewIdsReachTheBehavioursAndTheMembers)
{
    EntRep unit;
    EntRep member;
    EntRep stray;
    auto* logic = new EntLogkRep(&unit);
    logic->id = 5;
    unit.logics.add(logic);
    unit.makeUnit(0);
    unit.joinUnit(&member);
    stray.rec->setUnitId(12);

    int fresh = unit.newId();
    EXPECT_EQ(unit.id, fresh);
    EXPECT_NE(logic->id, 5);
    // The record holds the unit's id in 16 bits, so the expected id is narrowed the same way.
    EXPECT_EQ(member.rec->unitId(), static_cast<int16_t>(fresh));
    stray.newId();
    EXPECT_EQ(stray.rec->unitId(), 0) << "a unit id without a unit";
}

} // namespace
