// A database of several logics with every node kind, knowledge with rules, and two scenarios
// whose entities, catalog entry and player use them with callbacks full of shortcuts: the
// three generated sources are byte for byte the stored ones.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestPaths.h"
#include "GenTestSupport.h"
#include "core/Preferences.h"
#include "PointTestSupport.h"
#include "model/behaviour/BhvRep.h"
#include "model/behaviour/KnowList.h"
#include "model/behaviour/LogkRep.h"
#include "tests/database/DiagramKinds.h"

namespace {

constexpr int kLogics = 3;
constexpr int kKnowledge = 2;

void fillLogic(LogkRep& logic)
{
    for (int n = 0; n < 2; ++n) {
        const int x = 100 + 120 * n;
        BaseObj* group = logic.newItem(GroupRep::kType, x, 50, nullptr);
        group->setFolder(n ? "Outer" : nullptr);
        BaseObj* task = logic.newItem(TaskRep::kType, x, 100, nullptr);
        logic.newItem(StateRep::kType, x, 200, nullptr);
        auto* action = static_cast<ActnRep*>(logic.newItem(ActnRep::kType, x, 300, nullptr));
        action->setCode2("E:setSpeed(P:speed()); L:count++; if (C:x) S:stop();\n");
        auto* choice = static_cast<ChoiceRep*>(logic.newItem(ChoiceRep::kType, x, 400, nullptr));
        choice->setCode2("return E(Tank):armed ? YES : NO;");
        auto* synchro = static_cast<SyncRep*>(logic.newItem(SyncRep::kType, x, 500, nullptr));
        synchro->addInput(task);
        synchro->addInput(action);
        logic.newItem(SplitRep::kType, x, 600, nullptr);
        auto* delay = static_cast<DelayRep*>(logic.newItem(DelayRep::kType, x, 700, nullptr));
        delay->conditionKind = TriggerRep::kOnCondition;
        delay->setCondition("return R:time() > T:h && NET:ready;\n");
        logic.newItem(WatchRep::kType, x, 800, nullptr);
        logic.newLink(LinkRep::kType, action, 0, choice, 1, nullptr);
        addPoints(action, TriggerRep::kOnEvent, "return _event->arg == 1;\n");
    }
}

void fillKnowledge(KnowRep& rules)
{
    for (int c = 0; c < 2; ++c) {
        CntxtRep* context = rules.contexts.newContext(&rules, 100, 100 + 200 * c, nullptr);
        RuleRep* rule = context->newRule(RuleRep::kType, "r");
        rule->condition.set("E:getSpeed() > 1 && K:alert", nullptr);
        rule->thenCode.set("E:setSpeed(1); G:x = \"E:y\";", nullptr);
        rule->elseCode.set("A:send(D:name());", nullptr);
    }
}

// Each user of a logic or knowledge gets a callback of its own, every other one none.
void attach(EntRep& entity, LogkRep* logic, KnowRep* knowledge, int n)
{
    BhvRep* logicUser = entity.addLogic(logic, 0, 0, 0);
    BhvRep* knowledgeUser = entity.addKnowledge(knowledge, 0, 0, 0);
    if (n % 2 == 0) {
        logicUser->setCode1("P:stop(); E(Tank):fire(); W:w = M:m;\n");
        knowledgeUser->setCode1("CGI:view(); V:v = N:n;");
    }
}

std::string named(std::string text, const std::string& folder, const char* name)
{
    for (size_t at = text.find(folder); at != std::string::npos; at = text.find(folder, at))
        text.replace(at, folder.size(), name);
    return text;
}

// The source with the folders that differ from run to run and build to build named: the test's
// simulation folder "@SIM@", the build's installation "@INSTALL@".
std::string withoutFolder(const std::string& text, const std::string& folder)
{
    return named(named(text, folder, "@SIM@"), stagedPath(), "@INSTALL@");
}

std::string storedSource(const std::string& name)
{
    return fileBytes(fixturePath() + "/launch/large/" + name);
}

// The build's installation as the preferences' database and snapshot folders for the test's
// span: the program's preferences take them from the data folder set when they were first asked
// for, which may be another test's.
class InstallFolders {
public:
    InstallFolders() : prefs_(programPreferences()), database_(prefs_.databasePath), snapshot_(prefs_.snapshotPath)
    {
        setField(prefs_.databasePath, stagedPath("/Data/Db"));
        setField(prefs_.snapshotPath, stagedPath("/Data/Snap"));
    }
    ~InstallFolders()
    {
        setField(prefs_.databasePath, database_);
        setField(prefs_.snapshotPath, snapshot_);
    }
    InstallFolders(const InstallFolders&) = delete;
    InstallFolders& operator=(const InstallFolders&) = delete;

private:
    Preferences& prefs_;
    const std::string database_;
    const std::string snapshot_;
};

TEST(LargeSourcesTest, GeneratedSourcesAreTheStoredOnes)
{
    InstallFolders install;
    GenFolders folders;
    IdCounter ids{700};
    std::vector<LogkRep*> logics;
    for (int i = 0; i < kLogics; ++i) {
        logics.push_back(folders.db.logics.newLogic(("Logic" + std::to_string(i)).c_str()));
        fillLogic(*logics.back());
    }
    std::vector<KnowRep*> knowledge;
    for (int i = 0; i < kKnowledge; ++i) {
        knowledge.push_back(folders.db.knowledges.newKnow(("Know" + std::to_string(i)).c_str()));
        fillKnowledge(*knowledge.back());
    }
    int n = 0;
    for (int s = 0; s < 2; ++s) {
        ScnRep* scenario = folders.addScenario(50 + s, ("Scn" + std::to_string(s)).c_str());
        for (int e = 0; e < 4 - s; ++e, ++n) {
            EntRep* entity = folders.addEntity(scenario, 60 + n, ("Ent" + std::to_string(n)).c_str());
            attach(*entity, logics[static_cast<size_t>(n % kLogics)], knowledge[static_cast<size_t>(n % kKnowledge)], n);
        }
        attach(scenario->player, logics[0], knowledge[1], s);
    }
    attach(*folders.addEntity(folders.db.scenarios[0], 90, "Entry", true), logics[2], knowledge[0], 0);
    ASSERT_EQ(folders.generate("demo"), 1);
    for (const char* source : {"demo.h", "demo_intf.cpp", "demo_code.cpp"}) {
        SCOPED_TRACE(source);
        const std::string stored = storedSource(source);
        ASSERT_FALSE(stored.empty());
        EXPECT_EQ(withoutFolder(folders.file(source), folders.sim.path()), stored);
    }
}

} // namespace
