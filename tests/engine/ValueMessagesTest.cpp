// The behaviours' interface messages in the test process: the answer written from a parameter
// report as the generated update() functions make it, and the workstation's value messages read
// into the sets the generated setUserData() functions take.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ValueMessages.h"
#include "launch/LinkLayout.h"
#include "launch/RtEnds.h"

namespace {

using namespace brx_engine;

// One interface record: code, then the texts a, b and c.
struct Record {
    int code;
    std::string a, b, c;
    // Lets the tests compare whole vectors of records, so a record in the wrong place fails as a
    // wrong text does.
    bool operator==(const Record&) const = default;
};

// gtest prints the records of a failed comparison through this operator.
std::ostream& operator<<(std::ostream& out, const Record& record)
{
    return out << "{" << record.code << ", \"" << record.a << "\", \"" << record.b << "\", \"" << record.c << "\"}";
}

// The ring of the workstation's values with both its ends in the test, and the log.
class ValueMessagesTest : public testing::Test {
protected:
    // The ring is attached in the body because upd_ is declared after it and exists only once the
    // initialisers have run.
    ValueMessagesTest() : upd_(upd::kSize, 0)
    {
        ring.attach({upd_.data(), upd_.size()}, "gui");
        log_ = open_memstream(&logText_, &logSize_);
    }
    ~ValueMessagesTest() override
    {
        // The stream must be closed before its buffer is freed: fclose() still writes to the
        // memory, which open_memstream() leaves to the caller to free.
        std::fclose(log_);
        std::free(logText_);
    }

    // Writes the records without announcing them. The ring takes the third text first, then the
    // first and second, so c goes ahead of a and b here; taken() gets them back in the order a, b,
    // c.
    void push(const std::vector<Record>& records)
    {
        for (const Record& record : records)
            ring.push(record.code, record.c.c_str(), record.a.c_str(), record.b.c_str());
    }
    // The records as one message, announced.
    void send(const std::vector<Record>& records)
    {
        push(records);
        ring.endMessage();
    }
    // Empties the ring, across message borders, so a later call returns just what was written
    // since.
    std::vector<Record> taken()
    {
        std::vector<Record> records;
        while (const IfcItem* item = ring.pop())
            records.push_back({item->code, item->first, item->second, item->third});
        return records;
    }
    FILE* log() { return log_; }
    std::string logged()
    {
        // The text pointer and size of a memory stream are valid only after a flush or close. The
        // log is not cleared here, so it grows over the whole test.
        std::fflush(log_);
        return std::string(logText_, logSize_);
    }

    RtInterface ring;

private:
    std::vector<unsigned char> upd_;
    char* logText_ = nullptr;
    size_t logSize_ = 0;
    FILE* log_ = nullptr;
};

// Gearbox's report as its generated classes make it: laps, then gear, a Gear (with its base
// Part's own report first), whose cog is a Cog of size.
struct Cog : Qx_ParamReport {
    int size = 5;
    void update(char* ifc = 0)
    {
        // With an item name the set is nested in the report being made by the caller; without one
        // it becomes a report of its own.
        if (ifc)
            push(TT_NestedIfc, ifc);
        startUpdate("Cog");
        // The qualifier is needed: the update() declared here hides the base's two-argument one of
        // the same name.
        Qx_ParamReport::update("size", trimInt(size));
        endUpdate();
    }
};
struct Part : Qx_ParamReport {
    void update(char* = 0)
    {
        startUpdate("Part");
        Qx_ParamReport::update("mass", trimFloat(2.5));
        endUpdate();
    }
};
struct Gear : Part {
    Cog cog;
    void update(char* ifc = 0)
    {
        // Must come before the push for the nested set. Part's start and end then make a finished
        // report of its own, kept in gear, and Gear's values go to Gearbox's report instead.
        Part::update();
        if (ifc)
            push(TT_NestedIfc, ifc);
        startUpdate("Gear");
        Qx_ParamReport::update("teeth", trimInt(12));
        // Called between teeth and worn, so that the nested set takes its place between these two
        // lines. The cast is there because a literal is const and the parameter is not.
        cog.update((char*)"cog");
        Qx_ParamReport::update("worn", trimBool(false));
        endUpdate();
    }
};
struct Gearbox : Qx_ParamReport {
    Gear gear;
    void update(char* = 0)
    {
        startUpdate("Gearbox");
        Qx_ParamReport::update("laps", trimInt(1));
        gear.update((char*)"gear");
        Qx_ParamReport::update("oiled", trimBool(true));
        endUpdate();
    }
};

TEST_F(ValueMessagesTest, TheAnswerHoldsTheNestedSetsWhereTheirItemsStand)
{
    Gearbox gearbox;
    gearbox.update();
    writeAnswer(ring, {"E", 15, "Gears1"}, "Gearbox", gearbox.lastReport(), log());
    // A nested set opens with 83 and its item name, repeats the entity, and has a 40 with the item
    // name where the top has its 15 with the behaviour. A 0 closes the innermost open set, so worn
    // follows cog's 0, oiled follows gear's 0, and the last 0 ends the message.
    const std::vector<Record> expected = {
        {14, "", "", "E"}, {15, "", "", "Gears1"}, {82, "", "", "Gearbox"},
        {84, "laps", "Gearbox", "1"},
        {83, "", "", "gear"}, {14, "", "", "E"}, {40, "", "", "gear"}, {82, "", "", "Gear"},
        {84, "teeth", "Gear", "12"},
        {83, "", "", "cog"}, {14, "", "", "E"}, {40, "", "", "cog"}, {82, "", "", "Cog"},
        {84, "size", "Cog", "5"},
        {0, "", "", ""},
        {84, "worn", "Gear", "false"},
        {0, "", "", ""},
        {84, "oiled", "Gearbox", "true"},
        {0, "", "", ""},
    };
    EXPECT_EQ(taken(), expected);
    // The nested sets are part of one message, so the answer is announced once, not once per set.
    EXPECT_EQ(ring.notifyCount(), 1);
    EXPECT_EQ(logged(), "");

    // A report again starts over; the parent's own report stays its own.
    gearbox.update();
    // The three lines are laps, gear and oiled; a report added to the previous one would have six.
    // Gear's last report holds mass alone, since teeth, cog and worn went into Gearbox's report.
    EXPECT_EQ(gearbox.lastReport().lines.size(), 3u);
    ASSERT_EQ(gearbox.gear.lastReport().lines.size(), 1u);
    EXPECT_EQ(gearbox.gear.lastReport().lines[0].name, "mass");
}

TEST_F(ValueMessagesTest, NestedSetsPastTheDeepestAMessageCarriesAreLeftOut)
{
    Qx_ReportSet report;
    Qx_ReportSet* deepest = &report;
    // Builds a chain two levels deeper than a message carries. Level 1 is item n1 of the top set,
    // holding module C1 with the value v = 1 and then item n2, and so on down.
    for (int depth = 1; depth <= kMaxNestedSets + 2; ++depth) {
        Qx_ReportSet::Line& line = deepest->lines.emplace_back();
        line.name = "n" + std::to_string(depth);
        line.nested = std::make_unique<Qx_ReportSet>();
        deepest = line.nested.get();
        deepest->module = "C" + std::to_string(depth);
        deepest->lines.push_back({"v", std::to_string(depth), nullptr});
    }
    writeAnswer(ring, {"E", 15, "B"}, "Top", report, log());
    int blocks = 0, ends = 0, values = 0;
    for (const Record& record : taken()) {
        blocks += record.code == 83;
        ends += record.code == 0;
        values += record.code == 84;
    }
    // With the limit of 8, levels 1 to 8 give 8 blocks and 8 values, as the top set has no value
    // of its own. The ends are 9: one for each block and one for the message.
    EXPECT_EQ(blocks, kMaxNestedSets);
    EXPECT_EQ(ends, kMaxNestedSets + 1);
    EXPECT_EQ(values, kMaxNestedSets);
    // The log names the item where the cut is made, n9 in C8; n10 lies inside it and gets no
    // mention.
    EXPECT_EQ(logged(), "The values of <E>::<B> leave out the nested sets deeper than 8: <C8::n9>\n");
}

// The sets as Gearbox's generated setUserData() reads them: laps, and gear's teeth.
void setGearbox(UsrInterface* setup, std::string& laps, std::string& teeth)
{
    // Any part of the path may be absent from a message. A text is overwritten only when its value
    // was sent, so laps and teeth keep what an earlier message gave them.
    CInterface* intfc = setup ? setup->get("Gearbox") : nullptr;
    if (!intfc)
        return;
    if (char* data = intfc->getValue("laps"))
        laps = data;
    UsrInterface* nested = intfc->getUsrInterface("gear");
    if (CInterface* gear = nested ? nested->get("Gear") : nullptr)
        if (char* data = gear->getValue("teeth"))
            teeth = data;
}

TEST_F(ValueMessagesTest, AValueMessageReachesTheNestedSetItsChainLeadsTo)
{
    // The 83 record leads from Gearbox's item gear into the nested set, where the values that
    // follow it land. Besides teeth it carries names that setGearbox() never asks for: spokes, the
    // module Wheel and the nested axle.
    send({{14, "", "", "E"}, {15, "", "", "Gears1"},
          {82, "", "", ""}, {83, "gear", "Gearbox", "[12]"},
          {82, "", "", ""}, {84, "teeth", "Gear", "30"}, {84, "spokes", "Gear", "6"}, {84, "teeth", "Wheel", "1"},
          {83, "axle", "Gear", ""}, {84, "length", "Axle", "2"},
          {0, "", "", ""}});
    // Here gear comes as a plain value, the summary "[30]", which setGearbox() does not read as
    // one; the log must stay silent about it all the same.
    send({{14, "", "", "E"}, {15, "", "", "Gears1"}, {82, "", "", ""},
          {84, "laps", "Gearbox", "7"}, {84, "gear", "Gearbox", "[30]"}, {0, "", "", ""}});

    std::string laps, teeth;
    // The first message has no laps, so the text is still empty after it; the second sets 7 and
    // leaves teeth at 30.
    for (const char* expected : {"", "7"}) {
        ValueMessage message;
        ASSERT_EQ(readValueMessage(ring, message, log()), MessageRead::Taken);
        EXPECT_EQ(message.receiver.entity, "E");
        EXPECT_EQ(message.receiver.type, 15);
        EXPECT_EQ(message.receiver.behaviour, "Gears1");
        setGearbox(&message.values(), laps, teeth);
        EXPECT_EQ(laps, expected);
        // Must follow setGearbox(), because the names reported are those that the reading left
        // untouched.
        logUnread(message, log());
    }
    EXPECT_EQ(teeth, "30");
    const std::string message = "The value message of <E>::<Gears1> names no parameter ";
    // An unread module or nested set gives one line for the whole: Wheel is named without its
    // teeth, and axle without its length.
    EXPECT_EQ(logged(), message + "<Gearbox::gear:Gear::spokes>: skipped\n" + message
                            + "<Gearbox::gear:Gear::axle>: skipped\n" + message + "<Gearbox::gear:Wheel>: skipped\n")
        << "the summary of a structured item is no unknown name";
}

// The generated setUserData() sets a flag without a value to false: those the message leaves
// out keep the report's values, in the sets the message reaches.
TEST_F(ValueMessagesTest, FlagsTheMessageDoesNotSetKeepTheirValues)
{
    // The report supplies the flags to keep: oiled is true at the top and worn is false in gear.
    Gearbox gearbox;
    gearbox.update();
    send({{14, "", "", "E"}, {15, "", "", "Gears1"}, {82, "", "", ""}, {83, "gear", "Gearbox", ""},
          {82, "", "", ""}, {84, "teeth", "Gear", "30"}, {0, "", "", ""}});
    send({{14, "", "", "E"}, {15, "", "", "Gears1"}, {82, "", "", ""}, {84, "oiled", "Gearbox", "false"},
          {0, "", "", ""}});

    ValueMessage nested;
    ASSERT_EQ(readValueMessage(ring, nested, log()), MessageRead::Taken);
    // Adds oiled to the top set and worn to gear's set, both missing from the message. The number
    // laps is not added, and teeth stays at the 30 sent rather than the 12 reported.
    keepUnsentFlags(nested, "Gearbox", gearbox.lastReport());
    CInterface* top = nested.values().get("Gearbox");
    ASSERT_NE(top, nullptr);
    EXPECT_STREQ(top->getValue("oiled"), "true");
    EXPECT_EQ(top->getValue("laps"), nullptr) << "only flags";
    UsrInterface* gear = top->getUsrInterface("gear");
    ASSERT_NE(gear, nullptr);
    EXPECT_STREQ(gear->get("Gear")->getValue("teeth"), "30");
    EXPECT_STREQ(gear->get("Gear")->getValue("worn"), "false");
    // The two sets are the top and gear. The report also has cog, but the message does not lead
    // there, so no set is made for it.
    EXPECT_EQ(nested.sets.size(), 2u) << "no set the message does not reach";

    ValueMessage flag;
    ASSERT_EQ(readValueMessage(ring, flag, log()), MessageRead::Taken);
    keepUnsentFlags(flag, "Gearbox", gearbox.lastReport());
    // A flag that was sent wins over the report, which says true.
    EXPECT_STREQ(flag.values().get("Gearbox")->getValue("oiled"), "false");
    // The getValue() above has read the one name of this message, so nothing is left to log.
    logUnread(flag, log());
    EXPECT_EQ(logged(), "");
}

TEST_F(ValueMessagesTest, MessagesThatCannotBeAppliedAreSkippedWithOneLine)
{
    // A message of the chain of structured items that deep.
    auto chain = [](int depth) {
        // A depth of 2 gives the entity and behaviour, two pairs of 82 and 83, then 82, the value
        // and the end record.
        std::vector<Record> records = {{14, "", "", "E"}, {15, "", "", "B"}};
        for (int i = 0; i < depth; ++i) {
            records.push_back({82, "", "", ""});
            records.push_back({83, "n", "C", ""});
        }
        records.insert(records.end(), {{82, "", "", ""}, {84, "v", "C", "1"}, {0, "", "", ""}});
        return records;
    };
    // A message without values is still complete, and its entity E2 tells it apart from the rows
    // under test.
    const std::vector<Record> good = {{14, "", "", "E2"}, {15, "", "", "B2"}, {82, "", "", ""}, {0, "", "", ""}};
    struct Case {
        const char* what;
        std::vector<Record> records;
        MessageRead read;
        const char* line;
    };
    const Case cases[] = {
        {"an ordinary message", good, MessageRead::Taken, ""},
        {"the deepest chain", chain(kMaxNestedSets), MessageRead::Taken, ""},
        {"a chain too deep", chain(kMaxNestedSets + 1), MessageRead::Skipped,
         "The value message of <E>::<B> reaches deeper than the nested sets it may: skipped\n"},
        {"no entity first", {{15, "", "", "B"}, {82, "", "", ""}, {0, "", "", ""}}, MessageRead::Skipped,
         "The value message of <>::<> does not start with its entity: skipped\n"},
        {"the entity alone", {{14, "", "", "E"}, {0, "", "", ""}}, MessageRead::Skipped,
         "The value message of <E>::<> names no behaviour: skipped\n"},
    };
    for (const Case& row : cases) {
        // The log holds the lines of earlier rows too, so the row's own line is what was added
        // after this length.
        const std::string before = logged();
        send(row.records);
        // The good message behind the row shows that a skipped one is consumed through its end
        // record: leftovers would be read as the start of the next.
        send(good);
        ValueMessage message;
        EXPECT_EQ(readValueMessage(ring, message, log()), row.read) << row.what;
        EXPECT_EQ(logged().substr(before.size()), row.line) << row.what;
        ValueMessage next;
        EXPECT_EQ(readValueMessage(ring, next, log()), MessageRead::Taken) << row.what << ": the next one";
        EXPECT_EQ(next.receiver.entity, "E2") << row.what;
    }

    ValueMessage deep;
    send(chain(kMaxNestedSets));
    ASSERT_EQ(readValueMessage(ring, deep, log()), MessageRead::Taken);
    // The top set counts as well, so the deepest chain allowed makes one set more than the nesting
    // limit.
    EXPECT_EQ(deep.sets.size(), static_cast<size_t>(kMaxNestedSets + 1));

    // A message cut before its end, and a count with no message behind it.
    const std::string before = logged();
    // Uses push() and not send(), so there is neither an end record nor an announcement. Reading
    // uses up these four records before it finds the end missing.
    push({{14, "", "", "E"}, {15, "", "", "B"}, {82, "", "", ""}, {84, "v", "C", "1"}});
    ValueMessage cut;
    EXPECT_EQ(readValueMessage(ring, cut, log()), MessageRead::Skipped);
    ValueMessage none;
    // The ring is empty by now. That is reported as Missing without a line in the log, so the one
    // line expected below belongs to the cut message.
    EXPECT_EQ(readValueMessage(ring, none, log()), MessageRead::Missing);
    EXPECT_EQ(logged().substr(before.size()), "The value message of <E>::<B> ends before its end record: skipped\n");
}

} // namespace
