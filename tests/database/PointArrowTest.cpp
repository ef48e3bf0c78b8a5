/*
 * Checks how points, arrows, reactions and triggers read their text records, copy themselves and
 * report errors. The record tests feed hand-written texts with a version number through load,
 * compare the fields, and then read a trailing 99 that is found only if load consumed exactly its
 * own record. The other tests build objects on small test owners and follow what a change of name,
 * owner, target or code text does to the remaining fields. Several of them set a field to a wrong
 * or old value first, so that a pass shows the call wrote it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DiagramKinds.h"
#include "model/behaviour/ArrowRep.h"
#include "model/behaviour/LinkRep.h"
#include "model/behaviour/PointRep.h"
#include "model/behaviour/ReactRep.h"
#include "model/behaviour/TriggerRep.h"
#include "RecordText.h"
#include "TestSupport.h"

namespace {

// A straight connector from the node Move at (100, 120) to a free end at (100, 140).
const std::string kFreeSpline =
    "Move\n5\nNULL\n6\t-1\t100\t120\t100\t140\t0\t0\n0\t0\n0\t0\n0\t0\n0\t0\n0\t0\n0\t0\n0\t0\n";

// Every row describes the same point, owned by the Ask object of type 9 and standing at (70, 60),
// so these values are checked as constants in the loop and only what differs between layouts is
// kept in the row.
TEST(PointRecord, EveryLayoutReadsIntoTheSameFields)
{
    // The bytes are the whole record without the trailing 99; the fields after them are the values
    // expected from load, with a null condition meaning that no code text is stored.
    struct Case {
        int version;
        std::string bytes;
        int exitMode, persistent, disabled, timeKind, reactionKind, conditionKind, absoluteTime;
        const char* time;
        const char* reactNames;
        const char* label;
        const char* condition;
        int reactionType, reactionScope;
        const char* reactionName;
    };
    // The single kind number of the older layouts is sorted into one of three fields: the 12 of
    // the first row becomes timeKind, the 15 of a version 70 row becomes conditionKind, and the
    // other two kinds read as 0. No 17 stands in the version 71 record, yet timeKind must be 17,
    // so that layout's kinds are translated and not copied. A name or time written as *** reads as
    // an empty name or as 00:00:00.
    const Case cases[] = {
        {14,
         "Ask\n9\n1\t70\t60\t0\t0\t12\t1\t4\n00:01:00\ngo,run\nalarm\n" + objectRecordAt(14, "Ask", 11, 2) + rateAt(14),
         0, 0, 0, 12, 0, 0, 1, "00:01:00", "go,run", "", nullptr, 0, 4, "alarm"},
        // No time reads as the time 0, as in the trigger record.
        {14,
         "Ask\n9\n1\t70\t60\t0\t0\t12\t1\t4\n***\ngo,run\nalarm\n" + objectRecordAt(14, "Ask", 11, 2) + rateAt(14),
         0, 0, 0, 12, 0, 0, 1, "00:00:00", "go,run", "", nullptr, 0, 4, "alarm"},
        {70,
         "Ask\n9\n1\t70\t60\t1\t1\t15\t0\n***\nstop\nlabel_x\n0\t0\n???\n12\t35\t0\t0\n0\n7\t0\nfire\n5\nfire\n"
             + objectRecordAt(70, "Ask", 11, 2, "12\nreturn done;") + rateAt(70),
         1, 1, 0, 0, 0, 15, 0, "00:00:00", "stop", "label_x", "return done;", 35, 7, "fire"},
        {70,
         "Ask\n9\n1\t70\t60\t1\t1\t15\t0\n00:00:05\nstop\nlabel_x\n0\t0\n???\n12\t35\t0\t0\n0\n7\t0\nfire\n5\nfire\n"
             + objectRecordAt(70, "Ask", 11, 2, "12\nreturn done;") + rateAt(70),
         1, 1, 0, 0, 0, 15, 0, "00:00:05", "stop", "label_x", "return done;", 35, 7, "fire"},
        {71,
         "Ask\n9\n1\t70\t60\t0\t0\t13\n1\t0\n0\t0\t0\n00:00:01\n00:00:09\n***\n***\n***\n0\n0\n"
             "0\t0\n???\n12\t0\t0\t0\n0\n6\t0\n***\n0\n***\n" + objectRecordAt(71, "Ask", 11, 2) + rateAt(71),
         0, 0, 0, 17, 0, 0, 0, "00:00:00", "", "", nullptr, 0, 6, ""},
        {227,
         "Ask\n9\n1\t70\t60\t2\t0\t1\n0\t0\t16\t0\t1\n00:00:00\n00:00:00\n00:00:00\nlow_fuel\n***\n0\n0\n"
             "0\t0\n???\n12\t0\n0\t0\n0\n6\t0\n***\n0\n***\n" + objectRecordAt(227, "Ask", 11, 2) + rateAt(227),
         2, 0, 1, 0, 16, 0, 0, "00:00:00", "low_fuel", "", nullptr, 0, 6, ""},
    };
    for (const Case& c : cases) {
        // The 99 follows the record directly. A reader that takes one field too few or too many
        // for its version leaves something else at this place, which the fscanf at the end of the
        // loop reveals.
        FileOf file(c.bytes + "99\n");
        TestOper owner(0, 0, "Ask");
        PointRep point(0, 0, kEntryPoint, &owner);
        ASSERT_EQ(point.load(file, c.version), 1) << c.version;
        // Loading does not connect the owner yet; the point keeps the name and type it read as
        // pending values until resetModified.
        EXPECT_STREQ(point.pendingOwner, "Ask");
        EXPECT_EQ(point.pendingType, 9);
        EXPECT_EQ(point.ownerAnchor, 1);
        EXPECT_EQ(point.x, 70);
        EXPECT_EQ(point.y, 60);
        // The label position is not in the record; it follows from the point's own, 70 + 9 across
        // and 60 - 9 up.
        EXPECT_EQ(point.labelAnchor, (CanvasPoint{79, 51}));
        EXPECT_EQ(point.exitMode, c.exitMode) << c.version;
        EXPECT_EQ(point.persistent, c.persistent) << c.version;
        EXPECT_EQ(point.disabled, c.disabled) << c.version;
        EXPECT_EQ(point.timeKind, c.timeKind) << c.version;
        EXPECT_EQ(point.reactionKind, c.reactionKind) << c.version;
        EXPECT_EQ(point.conditionKind, c.conditionKind) << c.version;
        EXPECT_EQ(point.absoluteTime, c.absoluteTime) << c.version;
        EXPECT_STREQ(point.time, c.time) << c.version;
        EXPECT_STREQ(point.reactNames, c.reactNames) << c.version;
        EXPECT_STREQ(point.TriggerRep::label, c.label) << c.version;
        EXPECT_STREQ(point.condition.text, c.condition) << c.version;
        // The code text of the version 70 rows, "return done;" with its length 12 before it,
        // belongs to the condition and must not turn up in the methods section.
        EXPECT_EQ(point.code[BaseCode::kMethods].text, nullptr) << c.version;
        EXPECT_EQ(point.reaction.type, c.reactionType) << c.version;
        EXPECT_EQ(point.reaction.scope, c.reactionScope) << c.version;
        EXPECT_STREQ(point.reaction.eventName, c.reactionName) << c.version;
        // The id 11 and the period of 6 come from the object record and the rate appended to every
        // row, the last parts of the record, so they also show that the reader was still in step
        // there.
        EXPECT_EQ(point.id, 11);
        EXPECT_EQ(point.period, 6.0f) << c.version;
        int next = 0;
        ASSERT_EQ(std::fscanf(file, "%d", &next), 1) << c.version;
        EXPECT_EQ(next, 99) << c.version;

        EXPECT_EQ(point.isType(9), 0);  // pending: only its own type
        // No owner logic was set, so there is nothing to search; the pending name is dropped all
        // the same, and the point then answers to type 9.
        point.resetModified();
        EXPECT_EQ(point.pendingOwner, nullptr);
        EXPECT_EQ(point.isType(9), 1);
    }
}

// Follows a point from creation through copying and re-owning. The constructor picks the defaults
// by kind: an entry point triggers on start with exit mode 0, an exit point on a condition with
// exit mode 1.
TEST(PointRecord, ANewPointAndItsCopy)
{
    IdCounter ids;
    TestState task(100, 100, "Move");
    PointRep entry(90, 40, kEntryPoint, &task);
    PointRep exit(110, 160, kExitPoint, &task);
    EXPECT_STREQ(entry.name, "Move");
    EXPECT_EQ(entry.timeKind, TriggerRep::kOnStart);
    EXPECT_EQ(entry.exitMode, 0);
    EXPECT_EQ(exit.conditionKind, TriggerRep::kOnCondition);
    EXPECT_EQ(exit.exitMode, 1);
    // The reaction and the identity point back at the point that holds them. A copy has to aim
    // both at itself, as checked below, or it would go on referring to the original.
    EXPECT_EQ(entry.reaction.owner, &entry);
    EXPECT_EQ(entry.identityOwner, &entry);
    // No condition was set, so this is the default text, which keeps the exit from triggering
    // until someone writes a condition.
    EXPECT_STREQ(exit.conditionText(), "return false;\n");

    entry.persistent = 1;
    entry.reaction.setName("go");
    // The original is numbered before it is copied, so the -1 expected of the copy shows that an
    // id is not handed on.
    entry.newId();
    PointRep copy(entry, &task);
    EXPECT_EQ(copy.id, -1);
    EXPECT_EQ(copy.pointOwner, &task);
    EXPECT_EQ(copy.persistent, 1);
    EXPECT_EQ(copy.reaction.owner, &copy);
    EXPECT_STREQ(copy.reaction.eventName, "go");
    EXPECT_EQ(copy.identityOwner, &copy);
    copy.setOwner(&task, 1);
    EXPECT_EQ(copy.persistent, 0);  // an entry point of a task re-owned
    TestOper choice(0, 0, "Ask");
    // With an owner of type 7 the same setOwner call leaves persistent at 1, whereas the task
    // above cleared it; the name follows the new owner in both cases.
    choice.type = 7;
    copy.persistent = 1;
    copy.setOwner(&choice, 1);
    EXPECT_EQ(copy.persistent, 1);
    EXPECT_STREQ(copy.name, "Ask");
    // Without an owner the name becomes an empty text and not null, so it can still be compared
    // and printed.
    copy.setOwner(nullptr, 0);
    EXPECT_STREQ(copy.name, "");

    // A cycle setting with a negative period is an error; the message starts with the point's name
    // on a line of its own.
    entry.cycleAt = 1;
    entry.period = -1;
    EXPECT_STREQ(entry.checkErrors(), "Move\nChoose a Frequency!");
}

TEST(ArrowRecord, OlderLayoutsAndTheCurrentOne)
{
    struct Case {
        int version;
        std::string bytes;
        int atEnd, immediate, scope;
        const char* reactionName;
    };
    // Version 413 begins with the end state 0 and the immediate flag 1, version 412 has no such
    // flag, so its 4 is followed by other numbers, and version 14 keeps the reaction's scope 5 and
    // the name boom inline, with no code block. The exit anchor is 6 in all three.
    const Case cases[] = {
        {413, "0\t1\t0\t6\n0\t0\n???\n12\t34\n0\t0\n0\n3\t0\nalarm\n0\nalarm\n" + kFreeSpline
                  + objectRecordAt(413, "Move", 13, 4),
         0, 1, 3, "alarm"},
        {412, "4\t0\t6\n0\t0\n???\n12\t34\n0\t0\n0\n3\t0\nalarm\n0\nalarm\n" + kFreeSpline
                  + objectRecordAt(412, "Move", 13, 4),
         4, 0, 3, "alarm"},
        {14, "2\t0\t5\t6\nboom\n" + kFreeSpline + objectRecordAt(14, "Move", 13, 4), 2, 0, 5, "boom"},
    };
    for (const Case& c : cases) {
        FileOf file(c.bytes + "99\n");
        TestState node(0, 0, "Move");
        ArrowRep arrow(0, 0, &node);
        // Set beforehand because the two older layouts hold no immediate flag: load must reset it
        // to 0 there and not leave the old value standing.
        arrow.immediate = 1;
        ASSERT_EQ(arrow.load(file, c.version), 1) << c.version;
        EXPECT_EQ(arrow.atEnd, c.atEnd) << c.version;
        EXPECT_EQ(arrow.immediate, c.immediate) << c.version;
        EXPECT_EQ(arrow.exitAnchor, 6);
        EXPECT_EQ(arrow.reaction.scope, c.scope) << c.version;
        EXPECT_STREQ(arrow.reaction.eventName, c.reactionName) << c.version;
        // The end is taken from the connector text, whose free end lies at (100, 140), and not
        // from the node, which stands at (0, 0).
        EXPECT_EQ(arrow.getEnd(), (CanvasPoint{100, 140}));
        EXPECT_EQ(arrow.id, 13);
        int next = 0;
        ASSERT_EQ(std::fscanf(file, "%d", &next), 1) << c.version;
        EXPECT_EQ(next, 99) << c.version;
        // Saving writes the layout of the 413 row, so only that record can come back byte for
        // byte.
        if (c.version == 413) {
            EXPECT_EQ(written([&](FILE* f) { arrow.save(f); }), c.bytes);
        }
    }
}

// A target that can run in the same cycle as its source.
class Immediate final : public PlainObj {
public:
    // It has type 9 and the name Ask; what counts for the arrow's check is the answer 1 of
    // isImmediate.
    Immediate() : PlainObj(9, "Ask") {}
    int isImmediate() override { return 1; }
};

// Walks one arrow through no target, a target that cannot run at once, one that can, and back to
// none. The arrow is the source's own exitLink, so the test does not delete it.
TEST(ArrowChecks, AnImmediateArrowNeedsATargetThatRunsAtOnce)
{
    TestState source(0, 0, "Move");
    TestState state(0, 100, "Hold");
    state.type = 70;
    Immediate choice;
    ArrowRep* arrow = source.exitLink;
    arrow->immediate = 1;
    // Without a target the message is still built, with nothing between the second pair of
    // brackets.
    EXPECT_STREQ(arrow->checkErrors(), "<Move> cannot Immediate to <>!\n");
    arrow->setTarget(&state, 2);
    // The flag is set again after each setTarget, because a change of target may clear it, as the
    // null target further down does; a cleared flag would make the check pass for the wrong
    // reason.
    arrow->immediate = 1;
    EXPECT_STREQ(arrow->checkErrors(), "<Move> cannot Immediate to <Hold>!\n");
    arrow->setTarget(&choice, 0);
    arrow->immediate = 1;
    EXPECT_EQ(arrow->checkErrors(), nullptr);

    // The clone belongs to the caller. It keeps the source and the connected state but not the
    // target, so it has to be given one of its own.
    std::unique_ptr<ArrowRep> copy(arrow->clone());
    EXPECT_EQ(copy->atEnd, ArrowRep::kConnected);
    EXPECT_EQ(copy->target, nullptr);
    EXPECT_EQ(copy->source, &source);

    // Taking the target away also changes the end state to done and clears the immediate flag.
    arrow->setTarget(nullptr, 0);
    EXPECT_EQ(arrow->atEnd, ArrowRep::kDone);
    EXPECT_EQ(arrow->immediate, 0);
    arrow->reaction.setName("alarm");
    // Once the reaction has a name, scope 0 is refused.
    arrow->reaction.scope = 0;
    EXPECT_STREQ(arrow->checkErrors(), "Invalid Scope!");
}

TEST(ReactionRecords, EventNamesScopesAndTriggers)
{
    // Names are tidied when set: a semicolon becomes a comma, blanks after a separator and at both
    // ends go, and a run of blanks shrinks to one, while a blank before a comma stays. At most 31
    // characters are kept, so the 40 digits are cut to 31. In the last row the cut falls after 30
    // digits and a blank, and the blank is then trimmed too, which leaves 30.
    const std::pair<const char*, const char*> names[] = {
        {"a; b ,c", "a,b ,c"}, {" x ", "x"}, {"go,  run", "go,run"}, {"a    b", "a b"},
        {"  \talarm ,  stop\t ", "alarm ,stop"}, {"*                   **", "* **"},
        {"0123456789012345678901234567890123456789", "0123456789012345678901234567890"},
        {"012345678901234567890123456789 b", "012345678901234567890123456789"}};
    for (auto [text, stored] : names) {
        ReactRep reaction;
        reaction.type = ReactRep::kEventReaction;
        reaction.setName(text);
        EXPECT_STREQ(reaction.eventName, stored) << text;
        // A name read back from its file stays as it was saved.
        const std::string once = reaction.eventName;
        reaction.setName(once.c_str());
        EXPECT_EQ(reaction.eventName, once) << text;
    }
    ReactRep none;
    none.type = ReactRep::kFactReaction;
    // An empty name turns a reaction of any set type into a none reaction, type 0, and such a
    // reaction cannot be selected.
    none.setName("");
    EXPECT_EQ(none.type, 0);
    none.select(1);
    EXPECT_EQ(none.selected, 0);

    struct Event {
        int version;
        const char* bytes;
        int scope;
        const char* argument;
    };
    // The number 2 changed its meaning: in version 64 it reads as scope 3, from 65 on it stays 2,
    // while 1 stays 1. The version 68 layout adds a length after the scope: 2 announces the
    // argument g2 on the next line, 0 means that there is none and the argument stays null.
    const Event events[] = {{64, "2\nalarm\n", 3, nullptr}, {64, "1\nalarm\n", 1, nullptr},
                            {65, "2\nalarm\n", 2, nullptr}, {68, "2\t2\ng2\nalarm\n", 2, "g2"},
                            {68, "6\t0\nalarm\n", 6, nullptr}};
    for (const Event& e : events) {
        FileOf file(e.bytes);
        EvtObj event;
        ASSERT_EQ(event.load(file, e.version), 1);
        EXPECT_EQ(event.scope, e.scope) << e.bytes;
        EXPECT_STREQ(event.argument, e.argument) << e.bytes;
        EXPECT_STREQ(event.eventName, "alarm");
    }

    // The 5 is the absolute time and the 14 the reaction kind. Then come the two random limits,
    // the time, the reaction names and the label, with *** reading as 00:00:00 for a time.
    FileOf file("0\t5\t14\n***\n00:00:09\n***\ngo,run\nwait_x\n");
    TriggerRep trigger;
    // A value left from earlier use; load must overwrite it, since the record has no time kind to
    // give.
    trigger.timeKind = 13;
    ASSERT_EQ(trigger.load(file, 70), 1);
    EXPECT_EQ(trigger.absoluteTime, 5);
    EXPECT_EQ(trigger.reactionKind, 14);
    EXPECT_EQ(trigger.timeKind, 0);
    EXPECT_STREQ(trigger.randomMin, "00:00:00");
    EXPECT_STREQ(trigger.randomMax, "00:00:09");
    EXPECT_STREQ(trigger.time, "00:00:00");
    EXPECT_STREQ(trigger.reactNames, "go,run");
    EXPECT_STREQ(trigger.label, "wait_x");
    EXPECT_EQ(trigger.condition.text, nullptr);
}

TEST(ReactionRecords, ATriggerCopiesItsReactionNamesAndLetsThemGoOnItsOwn)
{
    // Each set of names into a trigger that held names before: none, an empty text, blanks
    // stored as '_', and a list.
    const char* const texts[] = {nullptr, "", "go run", "hit,miss"};
    // Null and the empty text are both stored as an empty text, so after setReactNames the names
    // are never null; only clearCode further down produces null.
    const char* const stored[] = {"", "", "go_run", "hit,miss"};
    // All sixteen pairs are tried, because the copy has to release whatever names it held before
    // it takes the new ones, and either side may be empty.
    for (int from = 0; from < 4; ++from)
        for (int into = 0; into < 4; ++into) {
            TriggerRep source;
            TriggerRep copy;
            source.setReactNames(texts[from]);
            copy.setReactNames(texts[into]);
            source.copyTo(&copy);
            // Changing the source after the copy shows that the copy holds a text of its own and
            // not the source's pointer.
            source.setReactNames("later");
            EXPECT_STREQ(copy.reactNames, stored[from]) << from << " " << into;
            copy.setReactNames(texts[into]);
            EXPECT_STREQ(copy.reactNames, stored[into]) << from << " " << into;
            copy.clearCode();
            EXPECT_EQ(copy.reactNames, nullptr);
            // Null names are copied as null, replacing the "later" held by the other trigger, and
            // do not turn into an empty text.
            copy.copyTo(&source);
            EXPECT_EQ(source.reactNames, nullptr) << from << " " << into;
        }
}

TEST(TriggerCode, TheTextsThePagesOfferAndTextsUnderTwoCharactersAreStoredAsNone)
{
    // The code the trigger pages offer when a trigger has none.
    const std::string condition = "// The function must return true to Trigger\n// and false to keep trying\n\nreturn false;\n";
    const std::string validation =
        "// Argument is Event* _event or Fact* _fact\n// return true to accept or false to ignore.\n\nreturn true;\n";
    // One blank more than the offered text already makes it the user's own code, which has to be
    // kept: the comparison is exact.
    const std::string changed = condition + " ";
    struct Case {
        const char* text;
        bool kept;
    };
    // Each section's cases; the other section's text is code of its own.
    const Case conditionCases[] = {{condition.c_str(), false}, {validation.c_str(), true}, {"x", false},
                                   {"", false}, {nullptr, false}, {"return ready();\n", true},
                                   {changed.c_str(), true}};
    const Case validationCases[] = {{validation.c_str(), false}, {condition.c_str(), true}, {"x", false},
                                    {"", false}, {nullptr, false}, {"return true;", true}};
    TestState task(100, 100, "Move");
    PointRep exit(110, 160, kExitPoint, &task);
    LinkRep link(nullptr, 0, nullptr, 0, "Go");
    TriggerRep plain;
    // The same rule has to hold through a plain trigger, a point and a link. The casts give the
    // braced list one element type, which the loop needs.
    for (TriggerRep* trigger : {&plain, static_cast<TriggerRep*>(&exit), static_cast<TriggerRep*>(&link)}) {
        for (const Case& c : conditionCases) {
            // A real text is stored first, so a null afterwards shows that the second call cleared
            // it.
            trigger->setCondition("return done;\n");
            trigger->setCondition(c.text);
            EXPECT_STREQ(trigger->condition.text, c.kept ? c.text : nullptr) << (c.text ? c.text : "null");
        }
        for (const Case& c : validationCases) {
            trigger->setValidation("return done;\n");
            trigger->setValidation(c.text);
            EXPECT_STREQ(trigger->validation.text, c.kept ? c.text : nullptr) << (c.text ? c.text : "null");
        }
    }
}

TEST(ReactionChecks, AGroupArgumentMustNameAGroupOfTheOwner)
{
    struct Case {
        const char* folder;
        const char* message;
    };
    // The group has to match a whole part of the folder path: g2 is found in g1::g2 but not in
    // g1::g22, although that text contains it. An owner without a folder has no groups, so the
    // argument is unknown there too.
    const Case cases[] = {
        {"g1::g2", nullptr}, {"g1::g22", "React of <Move> Group(g2) unknown!\n"}, {nullptr, "React of <Move> Group(g2) unknown!\n"}};
    for (const Case& c : cases) {
        TestState owner(0, 0, "Move");
        owner.setFolder(c.folder);
        ReactRep reaction;
        reaction.setOwner(&owner);
        reaction.setName("alarm");
        // Scope 2 is the one that goes with a group name as its argument.
        reaction.setEvent(2, "g2");
        EXPECT_STREQ(reaction.checkErrors(), c.message) << (c.folder ? c.folder : "none");
        owner.exitLink->setFolder(c.folder);
        owner.exitLink->reaction.setName("alarm");
        owner.exitLink->reaction.setEvent(2, "g2");
        EXPECT_STREQ(owner.exitLink->reaction.checkErrors(), c.message);  // an arrow names its source
    }
}

}  // namespace
