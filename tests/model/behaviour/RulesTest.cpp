/*
 * Checks contexts and the rules inside them: size and hit areas, dragging, the column the rules
 * are laid out in, the texts drawn, and the records saved and read back. Drawing goes to a
 * recording canvas, and the tests look up a drawn text to compare its coordinates and colours.
 * Many expected numbers depend on each other: a rule is 50 high, 75 with an else row, and the next
 * one follows 30 below, so a change in a rule's height moves several tests at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CanvasRecorder.h"
#include "core/Preferences.h"
#include "core/Str.h"
#include "model/behaviour/CntxtRep.h"
#include "model/behaviour/RuleRep.h"
#include "workspace/WorkspaceState.h"
#include "../../database/DiagramKinds.h"
#include "../../database/TestSupport.h"

namespace {

struct Texts {
    std::vector<CanvasRecorder::Call> calls;
    // Finds the first call with exactly this text, or null. The pointer leads into calls and is
    // valid only as long as this Texts object, so tests that read a call's fields keep the object
    // in a local variable.
    const CanvasRecorder::Call* find(const std::string& text) const
    {
        for (const auto& call : calls)
            if (call.text == text)
                return &call;
        return nullptr;
    }
};

// Uses a fresh canvas for every call, so texts of an earlier drawing cannot satisfy a later check.
Texts drawn(Base& object)
{
    CanvasRecorder canvas;
    object.draw(&canvas, 0);
    return {canvas.calls()};
}

// Sets the global repository mode for one scope. The destructor also runs when an ASSERT leaves
// the test early, so the mode cannot leak into other tests.
class RepositoryModeGuard {
public:
    explicit RepositoryModeGuard(int mode) : previous_(repositoryMode) { repositoryMode = mode; }
    ~RepositoryModeGuard() { repositoryMode = previous_; }

private:
    int previous_;
};

} // namespace

TEST(Context, NewContextIsAnEmptyCylinderWithoutExit)
{
    CntxtRep context(100, 200, "Patrol");
    EXPECT_EQ(context.x, 100);
    EXPECT_EQ(context.y, 200);
    EXPECT_EQ(context.width, 60);
    EXPECT_EQ(context.height, 80);
    EXPECT_FLOAT_EQ(context.period, 15.0f);
    EXPECT_EQ(context.cycleAt, 1);
    EXPECT_EQ(context.exitLink, nullptr);
    EXPECT_EQ(context.rules.nbElem(), 0);
}

TEST(Context, OpenViewShowsEmptyAndItsHeader)
{
    CntxtRep context(100, 200, "Patrol");
    context.open = 1;
    for (int mode : {0, 1}) {
        RepositoryModeGuard guard(mode);
        Texts texts = drawn(context);
        const auto* empty = texts.find("Empty");
        ASSERT_NE(empty, nullptr);
        EXPECT_EQ(empty->args, (std::vector<int>{100, 100}));
        const auto* header = texts.find("Context: Patrol");
        ASSERT_NE(header, nullptr);
        // Only the header's x depends on the mode: 160 in mode 0 and 230 in mode 1.
        EXPECT_EQ(header->args, (std::vector<int>{mode ? 230 : 160, 10}));
        EXPECT_EQ(header->state.brushColor, 0xC0C0C0);
        EXPECT_EQ(header->state.fontColor, 0xFF0000);
    }
}

TEST(Context, DraggingTheBottomRightHandleResizes)
{
    CntxtRep context(100, 200, "Patrol");
    CanvasPoint corner;
    context.anchorPoint(6, &corner);
    // The hit has to come before the move: pointedBy stores the handle in hitPart, and moveTo
    // resizes or moves depending on it.
    ASSERT_EQ(context.pointedBy(corner.x, corner.y, 0), &context);
    ASSERT_EQ(context.hitPart, 6);
    // Dragging the corner by (10, 20) takes the size from 60 by 80 to 70 by 100, while y keeps its
    // value.
    context.moveTo({corner.x + 10, corner.y + 20});
    EXPECT_EQ(context.width, 70);
    EXPECT_EQ(context.height, 100);
    EXPECT_EQ(context.y, 200);
}

TEST(Context, BodyHitMovesTheCylinder)
{
    CntxtRep context(100, 200, "Patrol");
    ASSERT_EQ(context.pointedBy(100, 240, 0), &context);
    EXPECT_EQ(context.hitPart, 0);
    // The move follows the distance from the point that was hit: from (100, 240) to (130, 250) is
    // (30, 10), which takes (100, 200) to (130, 210).
    context.moveTo({130, 250});
    EXPECT_EQ(context.x, 130);
    EXPECT_EQ(context.y, 210);
    EXPECT_EQ(context.pointedBy(100, 199 - 10 - 1, 0), nullptr) << "above the top cap";
}

TEST(ContextList, AddRenamesASecondContextOfOneName)
{
    IdCounter ids;
    CntxtList list;
    CntxtRep* first = list.newContext(nullptr, 0, 0, "Watch");
    CntxtRep* second = list.newContext(nullptr, 0, 0, "Watch");
    EXPECT_STREQ(first->name, "Watch");
    // The number is added without an underscore here, unlike the names of imported routines.
    EXPECT_STREQ(second->name, "Watch1");
    EXPECT_NE(second->id, -1);
    EXPECT_EQ(list.find("Watch1", nullptr), second);
}

TEST(Context, CopiedRulesBelongToTheCopy)
{
    CntxtRep context(100, 200, "Patrol");
    context.newRule(RuleRep::kType, nullptr);
    context.newRule(RuleRep::kType, nullptr);
    std::unique_ptr<CntxtRep> copy(context.clone());
    ASSERT_EQ(copy->rules.nbElem(), 2);
    // A copy has no id yet, which -1 stands for.
    EXPECT_EQ(copy->id, -1);
    for (RuleRep* rule : copy->rules) {
        // The rules must point to their new context and be objects of their own; a shared rule
        // would be reached from two contexts.
        EXPECT_EQ(rule->context, copy.get());
        EXPECT_FALSE(context.rules.hasElem(rule));
    }
}

TEST(Context, RulesAreLaidOutInAColumnAndRenumbered)
{
    CntxtRep context(100, 200, "Patrol");
    RuleRep* first = context.newRule(RuleRep::kType, nullptr);
    RuleRep* second = context.newRule(RuleRep::kType, nullptr);
    // The else row makes this rule 25 taller, and it is set before the third rule is added so that
    // the third is placed below the taller one.
    second->elseCode.set("reset();", nullptr);
    RuleRep* third = context.newRule(RuleRep::kType, nullptr);
    // An unknown rule type gives null and adds nothing, so the next names and places are
    // unaffected.
    EXPECT_EQ(context.newRule(29, nullptr), nullptr);

    struct Place { RuleRep* rule; const char* name; int y; };
    // A plain rule takes 50 plus a gap of 30, so the second starts at 80 + 80 = 160; with its else
    // row it takes 105, so the third starts at 265.
    for (const Place& place : {Place{first, "1", 80}, Place{second, "2", 160}, Place{third, "3", 265}}) {
        EXPECT_STREQ(place.rule->name, place.name);
        EXPECT_EQ(place.rule->x, 50);
        EXPECT_EQ(place.rule->y, place.y);
    }
    // The names are positions and move up with the rules: the former second rule is now "1" at 80,
    // and the third follows at 80 + 105 = 185.
    context.removeRule(first, MDELETE);
    EXPECT_STREQ(second->name, "1");
    EXPECT_EQ(second->y, 80);
    EXPECT_STREQ(third->name, "2");
    EXPECT_EQ(third->y, 185);
    // The plain rule now comes first, so the one below it starts at 160 and no longer at 185.
    context.moveRuleUp(third);
    EXPECT_STREQ(third->name, "1");
    EXPECT_EQ(second->y, 160);
}

TEST(Context, RecordReadsBackToTheSameBytes)
{
    CntxtRep context(100, 200, "Patrol");
    // One rule with condition, else code and restart time and one left at its defaults, so both
    // filled and empty fields go through the record.
    RuleRep* rule = context.newRule(RuleRep::kType, nullptr);
    rule->condition.set("x > 1", nullptr);
    rule->elseCode.set("reset();", nullptr);
    rule->action = RuleRep::kRestartRuleAfter;
    rule->setRestartTime("00:00:05");
    context.newRule(RuleRep::kType, nullptr);
    const std::string first = written([&](FILE* f) { context.save(f); });

    CntxtRep read(0, 0, "");
    FileOf file(first);
    ASSERT_EQ(read.load(file, 490), 1);
    read.resetModified();
    ASSERT_EQ(read.rules.nbElem(), 2);
    // The link to the context has to be set again on loading, as a pointer cannot be stored.
    EXPECT_EQ(read.rules[0]->context, &read);
    EXPECT_EQ(written([&](FILE* f) { read.save(f); }), first);
}

TEST(Context, RuleCountBeyondTheFileIsRefused)
{
    CntxtRep context(100, 200, "Patrol");
    std::string bytes = written([&](FILE* f) { context.save(f); });
    // Without rules the count is the last "0\n" of the record, so a search from the end finds it.
    const size_t count = bytes.rfind("0\n");
    ASSERT_NE(count, std::string::npos);
    // The record now promises 50000 rules and contains none; the load must fail and leave no
    // half-read rules behind.
    bytes.replace(count, 2, "50000\n");
    GuiLogCapture log;
    CntxtRep read(0, 0, "");
    FileOf file(bytes);
    EXPECT_EQ(read.load(file, 490), 0);
    EXPECT_EQ(read.rules.nbElem(), 0);
    EXPECT_NE(log.text().find("rules"), std::string::npos) << log.text();
}

TEST(Rule, NewRuleDrawsIfThenAndItsAction)
{
    CntxtRep context(100, 200, "Patrol");
    RuleRep* rule = context.newRule(RuleRep::kType, nullptr);
    Texts texts = drawn(*rule);
    // The rows are measured from 25 below the rule's y. For the first rule at (50, 80) b is 105,
    // and the action text stands at (71, 132).
    const int b = rule->y + 25;
    for (const char* keyword : {"If", "Then"}) {
        const auto* call = texts.find(keyword);
        ASSERT_NE(call, nullptr) << keyword;
        EXPECT_EQ(call->state.fontColor, 0x663399);
    }
    EXPECT_EQ(texts.find("Else"), nullptr);
    const auto* action = texts.find("Trigger Once");
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->args, (std::vector<int>{rule->x + 21, b + 27}));
    // The last row that hits is y + 49, which makes the rule 50 high.
    EXPECT_EQ(rule->pointedBy(60, rule->y + 49, 0), rule);
    EXPECT_EQ(rule->pointedBy(60, rule->y + 50, 0), nullptr);
}

TEST(Rule, ElseRowMakesTheRuleTaller)
{
    CntxtRep context(100, 200, "Patrol");
    RuleRep* rule = context.newRule(RuleRep::kType, nullptr);
    rule->elseCode.set("reset();", nullptr);
    Texts texts = drawn(*rule);
    const int b = rule->y + 25;
    ASSERT_NE(texts.find("Else"), nullptr);
    // The else row pushes the action down by 25, from b + 27 to b + 52, and the hit area grows by
    // the same amount.
    EXPECT_EQ(texts.find("Trigger Once")->args, (std::vector<int>{rule->x + 21, b + 52}));
    EXPECT_EQ(rule->pointedBy(60, rule->y + 74, 0), rule);
    EXPECT_EQ(rule->pointedBy(60, rule->y + 75, 0), nullptr);
}

TEST(Rule, ActionTexts)
{
    struct Case { int action; const char* time; const char* text; };
    const Case cases[] = {
        {1, "00:00:00", "Trigger Once"},
        {3, "00:00:05", "Restart Rule After 00:00:05"},
        {5, "00:01:00", "Restart Context After 00:01:00"},
        {7, "00:00:00", "Exit Knowledge"},
    };
    for (const Case& c : cases) {
        // The cast gives the null pointer the type of a context; a rule has to be drawable without
        // belonging to one.
        RuleRep rule(static_cast<CntxtRep*>(nullptr));
        rule.action = c.action;
        rule.setRestartTime(c.time);
        EXPECT_NE(drawn(rule).find(c.text), nullptr) << c.text;
    }
    RuleRep unknown(static_cast<CntxtRep*>(nullptr));
    // For a number without a text the answer is null, so callers have to check it before using it
    // as a string.
    unknown.action = 8;
    EXPECT_EQ(unknown.actionText(), nullptr);
}

TEST(Rule, MultiLineCodeIsDrawnOnOneClippedLine)
{
    RuleRep rule(static_cast<CntxtRep*>(nullptr));
    rule.setPos(50, 80);
    rule.thenCode.set("a = 1;\nb = 2;", nullptr);
    Texts texts = drawn(rule);
    // The line end in the code is drawn as a space, which keeps the text in its single row.
    const auto* line = texts.find("a = 1; b = 2;");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->op, "textRect");
    const int b = 105;
    // The first four numbers are the clipping box, from (111, 107) to (right - 1, 129), the last
    // two the start of the text at (115, 110).
    EXPECT_EQ(line->args, (std::vector<int>{50 + 61, b + 2, rule.right - 1, b + 24, 50 + 65, b + 5}));
}

TEST(Rule, WithoutContextSavesNullAndReportsIt)
{
    RuleRep rule(static_cast<CntxtRep*>(nullptr));
    rule.setName("4");
    const std::string bytes = written([&](FILE* f) { rule.save(f); });
    // The word NULL takes a line of its own where no context is set, so the lines after it keep
    // their places.
    EXPECT_NE(bytes.find("\nNULL\n"), std::string::npos) << bytes;
    EXPECT_STREQ(rule.checkErrors(), "4: Cannot find corresponding knowledge!");
}

TEST(Rule, LongRestartTimeIsCut)
{
    RuleRep rule(static_cast<CntxtRep*>(nullptr));
    rule.setRestartTime("00 00:00:0500");
    // At most 9 characters are kept, and the space becomes an underscore.
    EXPECT_STREQ(rule.restartTime, "00_00:00:");

    RuleRep plain(static_cast<CntxtRep*>(nullptr));
    std::string record = written([&](FILE* f) { plain.save(f); });
    // Puts a time that is too long straight into the record, past setRestartTime; loading must
    // apply the same limit of 9 and still succeed.
    record.replace(record.find("00:00:00\n"), 9, "00:00:05:123\n");
    RuleRep read(static_cast<CntxtRep*>(nullptr));
    FileOf file(record);
    ASSERT_EQ(read.load(file, 490), 1);
    EXPECT_STREQ(read.restartTime, "00:00:05:");
}
