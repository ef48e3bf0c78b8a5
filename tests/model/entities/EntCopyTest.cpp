/*
 * Copies entities for the design and for a run, and checks what a copy owns, replaces or leaves
 * out; later cases cover run records, trigger names, text search and default texts. A design copy
 * comes from `clone` and brings copies of the unit's members, while makeRuntimeCopy gives a run
 * copy without code. The latter is compared field by field with an empty entity filled by
 * copyToRT, so the two ways have to change together. Cases about one entity work on `source`,
 * which `logic` fills with behaviours.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "core/Preferences.h"
#include "core/Str.h"
#include "launch/RuntimeMsg.h"
#include "model/behaviour/ArrowRep.h"
#include "model/behaviour/EntLogkRep.h"
#include "model/behaviour/PointRep.h"
#include "model/entities/HTrackRep.h"
#include "../../database/DiagramKinds.h"
#include "../../database/ParamFakes.h"
#include "../../database/TestSupport.h"
#include "database/TypeIds.h"
#include "EntityFixture.h"

namespace {

constexpr int kLogic = BaseBhv::kLogicKind;

// The members a design copy made; they are not owned by the copy.
void deleteWithMembers(EntRep* copy)
{
    // Takes the first member each time because leaveUnit shortens the list; an advancing index
    // would skip members. Leaving comes before the delete, so the unit never lists a deleted
    // member.
    while (copy->members.nbElem() > 0) {
        EntScnRep* member = copy->members[0];
        copy->leaveUnit(member);
        delete member;
    }
    delete copy;
}

} // namespace

class EntCopyTest : public EntityTest {
protected:
    EntLogkRep* logic(const char* text, int x)
    {
        auto* behaviour = new EntLogkRep(&source);
        behaviour->setName(text);
        behaviour->id = ids.next++;
        behaviour->x = x;
        // Has to follow the change of x, since the shape gives the anchors: a logic at x = 400 has
        // its top anchor at (400, 180), which the group case relies on.
        behaviour->computeShape(1.0f);
        source.logics.add(behaviour);
        return behaviour;
    }

    IdCounter ids;
    ScnRep scenario;
    EntRep source;
};

TEST_F(EntCopyTest, ADesignCopyOfAUnitHoldsCopiesOfItsMembers)
{
    EntRep* unit = addEntity(scenario, "Unit", 1);
    EntRep* m1 = addEntity(scenario, "M1", 2);
    EntRep* m2 = addEntity(scenario, "M2", 3);
    // Made a unit before the others join it.
    unit->makeUnit(1);
    unit->joinUnit(m1);
    unit->joinUnit(m2);
    unit->setIcon("a.png", 0);
    unit->code1.set("run();", nullptr);
    unit->className.set("Tank");

    auto* copy = static_cast<EntRep*>(unit->clone());
    ASSERT_EQ(copy->members.nbElem(), 2);
    // Members are new objects that belong to the copy, and the originals keep their own unit.
    for (EntScnRep* member : copy->members) {
        EXPECT_NE(member, m1);
        EXPECT_NE(member, m2);
        EXPECT_EQ(member->unit, copy);
    }
    EXPECT_EQ(m1->unit, unit);
    // The copy is moved by 10 in both directions, so its box does not lie exactly on the first
    // one.
    EXPECT_EQ(copy->boxX, unit->boxX + 10);
    EXPECT_EQ(copy->boxY, unit->boxY + 10);
    EXPECT_EQ(copy->id, -1);
    EXPECT_STREQ(copy->code1.text, "run();");
    EXPECT_STREQ(copy->className, "Tank");
    EXPECT_EQ(copy->catalogKey, nullptr);
    ASSERT_NE(copy->bmpImage, nullptr);
    EXPECT_NE(copy->bmpImage, unit->bmpImage);
    // Clearing the copy's icon must not touch the unit's image or file name, which a shared image
    // would.
    copy->setIcon(nullptr, 0);
    ASSERT_NE(unit->bmpImage, nullptr);
    EXPECT_STREQ(unit->bmpFile, "a.png");
    deleteWithMembers(copy);
}

TEST_F(EntCopyTest, ACopyForTheRunCarriesStandInsAndNoCode)
{
    source.code1.set("run();", nullptr);
    source.code2.set("cycle();", nullptr);
    source.boxX = 40;
    source.id = 9;
    // Texts that were never set come out as "Entity", "default" and an empty string, not as null,
    // while the code is dropped altogether. Position and id are carried over.
    std::unique_ptr<EntRep> copy(EntRep::makeRuntimeCopy(&source));
    EXPECT_STREQ(copy->className, "Entity");
    EXPECT_STREQ(copy->catalogKey, "default");
    EXPECT_STREQ(copy->profile, "");
    EXPECT_EQ(copy->code1.text, nullptr);
    EXPECT_EQ(copy->code2.text, nullptr);
    EXPECT_EQ(copy->display.code3d.text, nullptr);
    EXPECT_EQ(copy->boxX, 40);
    EXPECT_EQ(copy->id, 9);
}

TEST_F(EntCopyTest, ACopyForTheRunKeepsItsTextsWhenTheDesignEntitysChangeOrGo)
{
    // Held by pointer so that the design entity can be destroyed before the copies are looked at.
    auto design = std::make_unique<EntRep>();
    design->className.set("Tank");
    design->profile.set("Heavy");
    design->catalogKey.set("T72");
    std::unique_ptr<EntRep> copy(EntRep::makeRuntimeCopy(design.get()));
    design->className.set("Jeep");
    design->profile.reset();
    design->catalogKey.set("default");
    // A second copy taken after the changes: the first must keep the old texts while this one
    // shows the new ones, so the two cannot share a buffer that is overwritten.
    std::unique_ptr<EntRep> second(EntRep::makeRuntimeCopy(design.get()));
    // From here on a copy that still pointed into the design entity would read freed memory.
    design.reset();
    EXPECT_STREQ(copy->className, "Tank");
    EXPECT_STREQ(copy->profile, "Heavy");
    EXPECT_STREQ(copy->catalogKey, "T72");
    EXPECT_STREQ(second->className, "Jeep");
    EXPECT_STREQ(second->profile, "");
    EXPECT_STREQ(second->catalogKey, "default");
    // The text of a copy can still be replaced like that of another entity.
    copy->className.set("Lorry");
    EXPECT_STREQ(copy->className, "Lorry");
}

TEST_F(EntCopyTest, ACopysListsAreLabelledWithTheNameItTakes)
{
    ASSERT_EQ(source.rename("Tank", 0), 1);
    std::unique_ptr<EntRep> copy(EntRep::makeRuntimeCopy(&source));
    // The list labels are built from the entity's name, so the copy starts with the design
    // entity's and has to rebuild them when it is given another name.
    EXPECT_STREQ(copy->logics.label(), "Tank::slct_logk");
    EXPECT_STREQ(copy->models.label(), "Tank::slct_modl");
    copy->copyName("Jeep", 0);
    EXPECT_STREQ(copy->knowledge.label(), "Jeep::slct_know");
}

// The run copy as an empty entity filled by copyToRT, the way a copy is made for the run.
EntRep* filledRunCopy(EntRep* design)
{
    auto* copy = new EntRep(nullptr);
    // Comes first, because the settings below belong to the finished copy, and the fade acts on
    // the highlights brought over here.
    design->copyToRT(copy);
    copy->designEnt = copy;
    copy->copyRecOnAttach = 2;
    copy->fade();
    return copy;
}

void expectSameRunCopy(EntRep& made, EntRep& filled, const EntRep& design)
{
    // Comparing saved bytes covers what a record holds; the checks after it name single fields, so
    // a difference is easier to place.
    EXPECT_EQ(written([&](FILE* f) { made.save(f); }), written([&](FILE* f) { filled.save(f); }));
    EXPECT_STREQ(made.name, filled.name);
    EXPECT_EQ(made.id, filled.id);
    EXPECT_EQ(made.type, filled.type);
    EXPECT_EQ(made.Base::highlight, filled.Base::highlight);
    // Compared with the copy's own address and not with the other's field, since each run copy is
    // its own design entity.
    EXPECT_EQ(made.designEnt, &made);
    EXPECT_EQ(made.copyRecOnAttach, filled.copyRecOnAttach);
    EXPECT_EQ(made.ownsRec, filled.ownsRec);
    // A run copy has a record even when the design entity has none, and it never shares the design
    // entity's.
    ASSERT_NE(made.rec, nullptr);
    EXPECT_NE(made.rec, design.rec);
    EXPECT_EQ(std::memcmp(made.rec->bytes, filled.rec->bytes, EntRecord::kSize), 0);
    EXPECT_EQ(made.gui3d.unsaved, filled.gui3d.unsaved);
    EXPECT_EQ(made.sim3d.unsaved, filled.sim3d.unsaved);
    for (auto [a, b] : {std::pair{&made.logics, &filled.logics}, std::pair{&made.knowledge, &filled.knowledge},
                        std::pair{&made.models, &filled.models}, std::pair{&made.logicLabels, &filled.logicLabels},
                        std::pair{&made.knowLabels, &filled.knowLabels}, std::pair{&made.modelLabels, &filled.modelLabels}}) {
        EXPECT_STREQ(a->label(), b->label());
        // Stops this helper on unequal counts, so the loop cannot index past the shorter list. The
        // calling test goes on with its next record.
        ASSERT_EQ(a->nbElem(), b->nbElem());
        for (int i = 0; i < a->nbElem(); ++i) {
            EXPECT_STREQ((*a)[i]->name, (*b)[i]->name);
            EXPECT_EQ((*a)[i]->highlight, (*b)[i]->highlight);
        }
    }
    EXPECT_STREQ(made.className, filled.className);
    EXPECT_STREQ(made.profile, filled.profile);
    EXPECT_STREQ(made.catalogKey, filled.catalogKey);
    // An address comparison, which fits because code is not copied and both pointers are null.
    EXPECT_EQ(made.display.code3d.text, filled.display.code3d.text);
}

// A design entity with a record of its own, one whose record is a pool slot, and one without.
TEST_F(EntCopyTest, ACopyForTheRunIsTheEmptyEntityThatCopyToRTFills)
{
    ASSERT_EQ(source.rename("Tank", 0), 1);
    source.id = 0x12345;
    // Values unlike those of a new entity, so that a field left out by one of the two ways shows
    // as a difference.
    source.Base::highlight = 3;
    source.gui3d.unsaved = 5;
    source.className.set("Heavy");
    source.rec->setX(3.0);
    source.rec->setHealth(40);
    source.rec->setEnabled(0);
    logic("Drive", 200)->highlight = 4;
    EntRecord slot{};
    slot.setShown(0);
    slot.setX(7.0);
    EntRecord* own = source.rec;
    // The cast gives the three entries one type, which the braced list needs.
    for (EntRecord* record : {own, &slot, static_cast<EntRecord*>(nullptr)}) {
        SCOPED_TRACE(record == own ? "own record" : record ? "pool slot" : "no record");
        source.rec = record;
        // Ownership goes with the record: the slot lives on the stack, so the entity must not
        // regard it as its own to free.
        source.ownsRec = record == own ? 1 : 0;
        std::unique_ptr<EntRep> made(EntRep::makeRuntimeCopy(&source));
        std::unique_ptr<EntRep> filled(filledRunCopy(&source));
        expectSameRunCopy(*made, *filled, source);
    }
    // The last pass left the entity without a record; it gets its own back, with the ownership, so
    // that it can release it.
    source.rec = own;
    source.ownsRec = 1;
}

TEST_F(EntCopyTest, AGroupIsCopiedOnceWithLinksOnTheCopies)
{
    EntLogkRep* a = logic("A", 200);
    EntLogkRep* b = logic("B", 400);
    EntLogkRep* group = logic("G", 800);
    // A and B are now reachable twice, from the entity's list and from the group. Copying both
    // ways would give five logics instead of the expected three.
    group->makeGroup();
    group->add(a);
    group->add(b);
    a->exitLink->end = {400, 180};  // B's top anchor
    a->exitLink->setTarget(b, 1);

    EntRep target;
    source.copyLogkTo(BhvRep::kDeepCopy, &target);
    ASSERT_EQ(target.logics.nbElem(), 3);
    BaseObj* copyA = target.logics.find(kAnyType, "A");
    BaseObj* copyB = target.logics.find(kAnyType, "B");
    ASSERT_NE(copyA, nullptr);
    ASSERT_NE(copyB, nullptr);
    EXPECT_NE(copyA, a);
    for (BaseObj* copy : target.logics)
        EXPECT_EQ(static_cast<BaseBhv*>(copy)->entity, &target);
    // Link and group must lead to the copies; pointers left on the first entity's logics would
    // dangle once it is gone.
    EXPECT_EQ(static_cast<BaseBhv*>(copyA)->exitLink->target, copyB);
    EXPECT_EQ(static_cast<BaseBhv*>(copyA)->parentGroup, target.logics.find(kAnyType, "G"));
}

TEST_F(EntCopyTest, RunHooksAndMonitorRecords)
{
    source.track = new HTrackRep;
    source.track->addPoint(1, 1, 0, 0.0f);
    source.track->addPoint(100, 100, 0, 1.0f);
    EntLogkRep* patrol = logic("Patrol", 200);
    source.runStart();
    source.runStop();
    // The two points added before the run are gone after it.
    EXPECT_EQ(source.track->points.nbElem(), 0);

    RuntimeMsg none;
    none.code = 5;
    // A record that names no behaviour lights the entity itself and returns 0, although its code
    // is 5.
    EXPECT_EQ(source.rtEnter(&none), 0);
    EXPECT_EQ(source.Base::highlight, programPreferences().highlightFade);
    EXPECT_EQ(programPreferences().highlightFade, 6);

    RuntimeMsg named;
    named.setBehaviour("Patrol");
    named.kind = RuntimeMsg::kLogic;
    named.type = kLogic;
    named.code = 5;
    // With a behaviour named, the record is stored there and its code is returned. An unknown name
    // gives 0 again.
    EXPECT_EQ(source.rtEnter(&named), 5);
    EXPECT_EQ(patrol->monitorRecords.size(), 1u);
    named.setBehaviour("Nobody");
    EXPECT_EQ(source.rtEnter(&named), 0);
}

TEST_F(EntCopyTest, LeavingRecordsFadeTheEntityOrEndTheDefinitionsRun)
{
    PlainObject definition{1, "PatrolDef"};
    EntLogkRep* patrol = logic("Patrol", 200);
    patrol->definition = &definition;
    source.Base::highlight = 3;
    RuntimeMsg own;
    own.type = 14;
    own.code = 5;
    // No behaviour is named, so the entity fades one step, from 3 to 2, and 0 is returned.
    EXPECT_EQ(source.rtLeave(&own), 0);
    EXPECT_EQ(source.Base::highlight, 2);

    RuntimeMsg done;
    done.setBehaviour("Patrol");
    done.kind = RuntimeMsg::kLogic;
    done.type = 1;
    // Together with type 1 this names the definition of "Patrol", so the record ends the run of
    // that behaviour's definition.
    done.setSecondName("PatrolDef");
    done.code = 7;
    patrol->highlight = 4;
    EXPECT_EQ(source.rtLeave(&done), 7);
    // The link takes the full length, then fades one step with its behaviour.
    EXPECT_EQ(patrol->exitLink->highlight, programPreferences().highlightFade - 1);
    EXPECT_EQ(patrol->highlight, 3);
    EXPECT_EQ(patrol->monitorRecords.size(), 1u);
}

TEST_F(EntCopyTest, TriggerNamesComeOnceFromTheEventPoints)
{
    EntLogkRep* a = logic("A", 200);
    EntLogkRep* b = logic("B", 400);
    auto* knowledge = new EntKnowRep(&source);
    source.knowledge.add(knowledge);
    struct Trigger {
        BaseObj* owner;
        int kind;
        int reaction;
        const char* names;
    };
    // "Stop" appears on two logics and must come out once, in the place where it was first met.
    // "Fact" belongs to a reaction on a fact and is left out.
    for (const Trigger& t : {Trigger{a, kEntryPoint, TriggerRep::kOnEvent, "Go,Stop"},
                             Trigger{b, kExitPoint, TriggerRep::kOnEvent, "Stop,Halt"},
                             Trigger{b, kEntryPoint, TriggerRep::kOnFact, "Fact"},
                             Trigger{knowledge, kEntryPoint, TriggerRep::kOnEvent, "Think"}}) {
        auto* point = new PointRep(0, 0, t.kind, t.owner);
        point->reactionKind = t.reaction;
        // One comma-separated text, which is split into single names when they are collected.
        point->setReactNames(t.names);
        t.owner->addPoint(point);
    }
    auto joined = [](const FArray<char>& names) {
        std::string all;
        for (char* name : names)
            all += std::string(name) + ";";
        return all;
    };
    EXPECT_EQ(joined(*source.getTriggerNames(kLogic)), "Go;Stop;Halt;");
    EXPECT_EQ(joined(*source.getTriggerNames(BaseBhv::kKnowledgeKind)), "Think;");
    // Kind 0 collects from logics and knowledge alike, logics first.
    EXPECT_EQ(joined(*source.getTriggerNames(0)), "Go;Stop;Halt;Think;");
}

TEST_F(EntCopyTest, FindTextAddsTheEntityForCodeHitsOnly)
{
    KArray<Root> result("found");
    source.copyName("E", 0);
    // A hit in the orders is counted but does not put the entity into the result.
    source.orders.set("Needle", "", 1, 0, "", "", 1, 0);
    EXPECT_GT(source.findText("Needle", nullptr, 0, 1, &result), 0);
    EXPECT_FALSE(result.hasElem(&source));

    // Two hits in one code part: both are counted, yet the entity is listed once.
    source.code1.set("Needle(); Needle();", nullptr);
    // A fresh list, so the entity in it can come from this search alone.
    KArray<Root> again("found");
    EXPECT_GE(source.findText("Needle", nullptr, 0, 0, &again), 2);
    EXPECT_EQ(again.countElem(&source), 1);
}

TEST_F(EntCopyTest, TheDefaultTexts)
{
    const std::string callback =
        "// Instance Entity callback part\n// function udata() (returning void*) can be used.\n\nswitch (_phase) {\n\n"
        "  case INIT: {\n  } break;\n\n  case RESET: {\n  } break;\n\n  case START: {  // when SIM start\n  } break;\n\n"
        "  case PAUSE: {  // when SIM pause\n  } break;\n\n  case RESUME: { // when SIM resume\n  } break;\n\n"
        "  case STOP: {   // when SIM stop\n  } break;\n\n  case ENTITY_FOCUS: {\n  } break;\n\n"
        "  case ENTITY_UNFOCUS: {\n  } break;\n\n  case ENABLE: {\n  } break;\n\n  case DISABLE: {\n  } break;\n\n"
        "  case CLEAN: {  // at exit\n  } break;\n\n  case SNAPSHOT: {\n  } break;\n\n  case RESTORE: {\n  } break;\n\n"
        "  case REBUILD: {\n  } break;\n}\n";
    // Pins the length of the expected text itself, so a slip made while editing the literal shows
    // up apart from a change in the default.
    EXPECT_EQ(callback.size(), 610u);
    EXPECT_EQ(EntRep::defaultEntityCallback(), callback);
    // Compared to the last character, including the blanks around "return AGAIN;".
    EXPECT_STREQ(EntRep::defaultCycleCode(),
                 "// Part called at every cycle.\n// Return SKIP to avoid processing the entity behaviors\n\n\n return AGAIN; \n");
}
