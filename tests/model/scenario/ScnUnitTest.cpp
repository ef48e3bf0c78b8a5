// Units of a scenario as hostile files and edits shape them: cycles, members named by two
// units, imports into a locked scenario and deep chains.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ScenarioFixture.h"
#include "tests/database/TestSupport.h"

namespace {

namespace fs = std::filesystem;

class ScnUnitTest : public ScenarioTest {
protected:
    EntRep* addUnit(ScnRep& scenario, const char* text)
    {
        EntRep* unit = add(scenario, text);
        unit->makeUnit(1);
        return unit;
    }

    // The member names a unit of the file names, as a saved unit writes them before they resolve.
    static void names(EntRep* unit, std::initializer_list<const char*> members)
    {
        unit->memberNames.assign(members.begin(), members.end());
    }

    // Every walk over the members of the scenario's units, which a cycle would not end.
    static void walkAll(ScnRep& scenario)
    {
        for (EntRep* entity : scenario.entities) {
            entity->disable();
            entity->enable();
            entity->setType(14);
            entity->setScenario(&scenario);
            entity->moveBy(1.0, 1.0);
        }
    }

    // The scenario that build fills, read back through a ".scn" and through a database file:
    // check gets each scenario read and the log of the read.
    void readBothWays(const std::function<void(ScnRep&)>& build,
                      const std::function<void(ScnRep&, const std::string&)>& check)
    {
        for (const bool scn : {true, false}) {
            SCOPED_TRACE(scn ? "scn" : "database");
            reset();
            ScnRep* scenario = addScenario("S");
            build(*scenario);
            GuiLogCapture log;
            ScnRep* read = scn ? throughScn(*scenario) : throughDatabase();
            ASSERT_NE(read, nullptr);
            check(*read, log.text());
        }
    }

private:
    // The scenario written as a ".scn", imported into a new scenario of the database.
    ScnRep* throughScn(ScnRep& scenario)
    {
        fs::create_directories(data_.file("shared"));
        EXPECT_EQ(scenario.exportScn("units"), 1);
        ScnRep* other = addScenario("Other");
        EXPECT_EQ(other->importScn("units"), 1);
        return other;
    }

    // The database saved and opened again: its first scenario.
    ScnRep* throughDatabase()
    {
        EXPECT_EQ(db.save(dbs_.path().c_str(), "Units"), 1);
        reset();
        EXPECT_EQ(db.open(dbs_.path().c_str(), "Units"), 1);
        return db.scenarios.nbElem() ? db.scenarios[0] : nullptr;
    }
};

TEST_F(ScnUnitTest, AUnitRefusesAMemberThatHoldsIt)
{
    ScnRep* scenario = addScenario("S");
    EntRep* company = addUnit(*scenario, "Company");
    EntRep* platoon = addUnit(*scenario, "Platoon");
    EntRep* squad = addUnit(*scenario, "Squad");
    ASSERT_EQ(company->joinUnit(platoon), 1);
    ASSERT_EQ(platoon->joinUnit(squad), 1);
    EXPECT_EQ(platoon->joinUnit(company), 0);
    EXPECT_EQ(squad->joinUnit(company), 0) << "two levels up";
    EXPECT_EQ(squad->joinUnit(squad), 0);
    EXPECT_EQ(company->unit, nullptr);
    EXPECT_EQ(squad->members.nbElem(), 0);
    walkAll(*scenario);
}

TEST_F(ScnUnitTest, UnitsThatNameEachOtherInAFileKeepTheFirstLink)
{
    auto build = [this](ScnRep& scenario) {
        names(addUnit(scenario, "A"), {"B"});
        names(addUnit(scenario, "B"), {"C"});
        names(addUnit(scenario, "C"), {"A"});
    };
    readBothWays(build, [](ScnRep& read, const std::string& log) {
        EntRep* a = read.findEntity("A");
        EntRep* b = read.findEntity("B");
        EntRep* c = read.findEntity("C");
        ASSERT_TRUE(a && b && c);
        EXPECT_EQ(b->unit, a);
        EXPECT_EQ(c->unit, b);
        EXPECT_EQ(a->unit, nullptr);
        EXPECT_EQ(c->members.nbElem(), 0);
        EXPECT_NE(log.find("Unit <C> cannot hold <A>, which holds it\n"), std::string::npos) << log;
        walkAll(read);
    });
}

TEST_F(ScnUnitTest, AMemberNamedByTwoUnitsBelongsToTheFirst)
{
    auto build = [this](ScnRep& scenario) {
        add(scenario, "M");
        names(addUnit(scenario, "A"), {"M"});
        names(addUnit(scenario, "B"), {"M"});
    };
    readBothWays(build, [](ScnRep& read, const std::string& log) {
        EntRep* a = read.findEntity("A");
        EntRep* b = read.findEntity("B");
        ASSERT_TRUE(a && b && read.findEntity("M"));
        EXPECT_EQ(read.findEntity("M")->unit, a);
        EXPECT_EQ(a->members.nbElem(), 1);
        EXPECT_EQ(b->members.nbElem(), 0);
        EXPECT_NE(log.find("Unit <B> cannot hold <M>, which unit <A> holds\n"), std::string::npos) << log;
        read.removeEntity(a);
        b->moveBy(5.0, 5.0);
        EXPECT_EQ(read.findEntity("M"), nullptr);
    });
}

TEST_F(ScnUnitTest, AUnitIsNotImportedIntoALockedScenario)
{
    ScnRep* scenario = addScenario("S");
    EntRep* unit = addUnit(*scenario, "U");
    ASSERT_EQ(unit->joinUnit(add(*scenario, "M")), 1);
    fs::create_directories(data_.file("shared"));
    ASSERT_EQ(unit->exportFile("unit"), 1);
    add(*scenario, "Single");
    ASSERT_EQ(scenario->findEntity("Single")->exportFile("single"), 1);

    ScnRep* locked = addScenario("Locked");
    EntRep* target = add(*locked, "Target");
    locked->Base::locked = 1;
    const std::string before = record(*locked);
    GuiLogCapture log;
    EXPECT_EQ(target->importFile("unit"), 0);
    EXPECT_EQ(record(*locked), before);
    EXPECT_NE(log.text().find("have no place in the locked scenario <Locked>"), std::string::npos) << log.text();
    EXPECT_EQ(target->importFile("single"), 1) << "an entity without members is read as before";
    locked->Base::locked = 0;
}

// An entity file of a chain of units, each the only member of the one before: the unit's record
// without members, then for each level the member line and the next record.
class UnitChainTest : public ScnUnitTest {
protected:
    void SetUp() override
    {
        ScnUnitTest::SetUp();
        fs::create_directories(data_.file("shared"));
        scenario_ = addScenario("S");
        addUnit(*scenario_, "U");
        add(*scenario_, "L");
        unitRecord_ = bodyOf("U");
        ASSERT_EQ(unitRecord_.substr(unitRecord_.size() - 2), "0\n") << "no members";
        unitRecord_.resize(unitRecord_.size() - 2);
        leafRecord_ = bodyOf("L");
    }

    // The file of a chain levels deep, written as "chain.ent".
    void writeChain(int levels)
    {
        std::string text = header_;
        text.reserve(header_.size() + (unitRecord_.size() + 24) * levels + leafRecord_.size());
        for (int i = 0; i < levels; ++i)
            text += unitRecord_ + "1\nL\n1.000000\t0.000000\n";
        writeBytes(data_.file("shared/chain.ent"), text + leafRecord_);
    }

    ScnRep* scenario_ = nullptr;

private:
    std::string bodyOf(const char* entity)
    {
        EXPECT_EQ(scenario_->findEntity(entity)->exportFile("one"), 1);
        const std::string bytes = fileBytes(data_.file("shared/one.ent"));
        fs::remove(data_.file("shared/one.ent"));
        header_ = bytes.substr(0, bytes.find('\n') + 1);
        return bytes.substr(header_.size());
    }

    std::string header_;
    std::string unitRecord_;
    std::string leafRecord_;
};

TEST_F(UnitChainTest, AChainAtTheNestingBoundIsImportedEachMemberOnce)
{
    writeChain(200);
    ScnRep* into = addScenario("Into");
    EntRep* top = add(*into, "Top");
    GuiLogCapture log;
    ASSERT_EQ(top->importFile("chain"), 1) << log.text();
    EXPECT_EQ(into->entities.nbElem(), 201);
    int depth = 0;
    for (EntScnRep* at = top; at->members.nbElem() == 1; at = at->members[0])
        ++depth;
    EXPECT_EQ(depth, 200);
    for (EntRep* entity : into->entities)
        EXPECT_EQ(entity->unit == nullptr, entity == top) << entity->name;
}

TEST_F(UnitChainTest, AChainNestedDeeperIsRefusedAndChangesNothing)
{
    for (int levels : {201, 20000}) {
        SCOPED_TRACE(levels);
        writeChain(levels);
        ScnRep* into = addScenario("Into");
        EntRep* top = add(*into, "Top");
        const std::string before = record(*into);
        GuiLogCapture log;
        EXPECT_EQ(top->importFile("chain"), 0);
        EXPECT_NE(log.text().find("cannot read a unit nested less deeply"), std::string::npos);
        EXPECT_EQ(record(*into), before);
        db.delScenario(into);
    }
}

// Members added with a unit that is not in the scenario yet: each once, however deep.
TEST_F(ScnUnitTest, AddingAUnitAddsEveryMemberOnce)
{
    ScnRep* scenario = addScenario("S");
    std::vector<EntRep*> chain;
    for (int i = 0; i < 1000; ++i) {
        chain.push_back(new EntRep(scenario, 14));
        chain.back()->copyName(("C" + std::to_string(i)).c_str(), 0);
        chain.back()->makeUnit(1);
        if (i > 0) {
            ASSERT_EQ(chain[i - 1]->joinUnit(chain[i]), 1);
        }
    }
    scenario->addEntity(chain[0], 1);
    EXPECT_EQ(scenario->entities.nbElem(), 1000);
    EXPECT_EQ(chain[999]->unit, chain[998]);
    EXPECT_EQ(chain[0]->within(chain[0]), true);
    EXPECT_EQ(chain[999]->within(chain[0]), true);
    EXPECT_EQ(chain[0]->within(chain[999]), false);
}

} // namespace
