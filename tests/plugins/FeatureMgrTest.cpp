/*
 * Exercises features and their manager against the shared database: reading and saving records,
 * cloning, links to models, shared parameter sets and the order of the list. Records are built as
 * byte strings or taken from save, loaded through temporary files and compared again as bytes. The
 * fixture's features belong to manager_ and are deleted by clearFeatures, while the model "Radar"
 * lives in the database and has to be removed after the features that link to it.
 */
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "TestFeature.h"
#include "database/CInterface.h"
#include "database/Database.h"
#include "database/UsrInterface.h"
#include "model/entities/ModelRep.h"
#include "tests/database/TestSupport.h"

namespace {

// A manager therefore cannot be deleted through a FeatureMgr pointer here; the fixture holds a
// TestFeatureMgr by value instead.
static_assert(!std::is_destructible_v<FeatureMgr>, "only a plug-in's dataClean deletes its managers");

// The version given to load for records that save has just written.
constexpr int kVersion = 490;

// A manager on the database whose catalog holds the model "Radar" for the test's time.
class FeatureMgrTest : public ::testing::Test {
protected:
    FeatureMgrTest() { manager_.setContext(&database(), nullptr, nullptr); }
    // Features go first because they may point to the model. A test that deletes the model itself
    // sets radar_ to null, which keeps it from being deleted twice here.
    ~FeatureMgrTest() override
    {
        manager_.clearFeatures();
        if (radar_)
            database().models.delModel(radar_);
    }

    // A parameter set of the model's name with one class holding a value.
    static UsrInterface* parameterSet(Root* owner, const char* setName)
    {
        // The owner becomes the set's object, which the clone test relies on.
        auto* set = new UsrInterface(owner, setName);
        auto* values = new CInterface(setName);
        values->parse("int range;\n");
        set->add(values);
        return set;
    }

    // The features read from the bytes, one record after another.
    std::vector<TestFeature*> read(const std::string& bytes, int version, int count = 1)
    {
        FileOf file(bytes);
        std::vector<TestFeature*> features;
        for (int i = 0; i < count; ++i) {
            auto* feature = new TestFeature;
            // Set before load, because a record may name a model that has to be looked up.
            feature->setManager(&manager_);
            EXPECT_EQ(feature->load(file, version, version), 1) << "record " << i;
            // The manager takes the feature even if load failed, so clearFeatures frees it in
            // either case.
            manager_.addFeature(feature);
            features.push_back(feature);
        }
        return features;
    }

    ModelRep* radar_ = database().models.newModel("Radar");
    TestFeatureMgr manager_;
};

TEST_F(FeatureMgrTest, TheFeatureRecordReadsEachVersionAndSavesTheSameBytes)
{
    struct Row {
        const char* what;
        int version;
        std::string bytes;
        int attrC, attrB, attrF, attrA;
        bool linked;
    };
    // The 7 before the code is its length in bytes: "x = 1;" and the byte \xBC, which reads back
    // as the newline expected below. Older records lack some numbers, which then read as 0:
    // version 190 has neither attrC nor attrB, and version 250 has only the 5 for attrC.
    const std::vector<Row> rows = {
        {"190: no attrC, no attrB", 190, "Pt1\n1\t1\t4\t7\n7\nx = 1;\xBC", 0, 0, 4, 7, false},
        {"250: attrC only", 250, "Pt1\n1\t1\t4\t7\n5\n7\nx = 1;\xBC", 5, 0, 4, 7, false},
        {"269: no model token", 269, "Pt1\n1\t48\n1\t4\t7\n5\n7\nx = 1;\xBC", 5, 0, 4, 7, false},
        {"280: null", 280, "Pt1\n1\t48\n1\t4\t7\n5\t6\n7\nx = 1;\xBC" "null\n", 5, 6, 4, 7, false},
        {"280: NULL", 280, "Pt1\n1\t48\n1\t4\t7\n5\t6\n7\nx = 1;\xBC" "NULL\n", 5, 6, 4, 7, false},
        {"280: the catalog's model", 280, "Pt1\n1\t48\n1\t4\t7\n5\t6\n7\nx = 1;\xBC" "Radar\nRadar\n0\n", 5, 6, 4, 7, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        TestFeature* feature = read(row.bytes, row.version)[0];
        EXPECT_STREQ(feature->name, "Pt1");
        EXPECT_EQ(feature->kindCode, 1);
        EXPECT_EQ(std::vector<int>({feature->attrF, feature->attrA, feature->attrC, feature->attrB}),
                  std::vector<int>({row.attrF, row.attrA, row.attrC, row.attrB}));
        EXPECT_STREQ(feature->mainCode.text, "x = 1;\n");
        EXPECT_EQ(feature->model, row.linked ? radar_ : nullptr);
        EXPECT_EQ(feature->parameters != nullptr, row.linked);
        const std::string saved = written([&](FILE* file) { feature->save(file); });
        // The NULL row is left out because save writes the lower-case word; its bytes differ
        // although its meaning is the same.
        if (row.version == 280 && row.bytes.find("NULL") == std::string::npos)
            EXPECT_EQ(saved, row.bytes) << "the record of today";
        // Deletes the feature just saved, so the pointer is dead from here on and only the text in
        // saved is used.
        manager_.clearFeatures();
        TestFeature* again = read(saved, kVersion)[0];
        EXPECT_EQ(written([&](FILE* file) { again->save(file); }), saved);
        manager_.clearFeatures();
    }
}

TEST_F(FeatureMgrTest, AModelWithoutParametersStillWritesASetThatReadsBack)
{
    TestFeature* feature = manager_.add("Pt1", 1);
    feature->linkModel(radar_);
    ASSERT_EQ(feature->parameters, nullptr) << "the model has no parameter template";
    const std::string saved = written([&](FILE* file) { feature->save(file); });
    // The model's name, the set's name and a count of no classes.
    EXPECT_NE(saved.find("\nRadar\nRadar\n0\n"), std::string::npos) << saved;
    TestFeature* again = read(saved, kVersion)[0];
    EXPECT_EQ(again->model, radar_);
    // The round trip is not exact: a feature saved with a null set comes back with an empty one
    // that it owns.
    ASSERT_NE(again->parameters, nullptr);
    EXPECT_EQ(again->parameters->object, again);
}

TEST_F(FeatureMgrTest, AModelThatIsGoneDropsItsParametersAndTheNextRecordStillReads)
{
    TestFeature* first = manager_.add("First", 1);
    TestFeature* middle = manager_.add("Middle", 1);
    TestFeature* last = manager_.add("Last", 1);
    middle->linkModel(radar_);
    // One class in the set gives the middle record extra lines, which load has to get past even
    // though the model no longer exists.
    middle->parameters = parameterSet(middle, "Radar");
    // A value that shows the third record was read from its proper start; reading that stopped
    // inside the middle set would not find it.
    last->attrA = 9;
    const std::string saved = written([&](FILE* file) {
        for (Feature* feature : {static_cast<Feature*>(first), static_cast<Feature*>(middle), static_cast<Feature*>(last)})
            feature->save(file);
    });
    ASSERT_NE(saved.find("\nRadar\nRadar\n1\nRadar\n"), std::string::npos) << "the set holds a class: " << saved;
    manager_.clearFeatures();
    database().models.delModel(radar_);
    // Tells the fixture's destructor that the model is already gone.
    radar_ = nullptr;

    GuiLogCapture log;
    const std::vector<TestFeature*> features = read(saved, kVersion, 3);
    EXPECT_EQ(features[1]->model, nullptr);
    EXPECT_EQ(features[1]->parameters, nullptr);
    EXPECT_STREQ(features[2]->name, "Last");
    EXPECT_EQ(features[2]->attrA, 9);
    EXPECT_NE(log.text().find("Feature Middle: the model Radar is gone"), std::string::npos) << log.text();
}

TEST_F(FeatureMgrTest, ABrokenOrOverlongRecordIsRefusedOrCut)
{
    {
        GuiLogCapture log;
        // Ends before the attrA number, so load answers 0, and the log names the feature.
        FileOf file("Pt1\n1\t48\n1\t4\n");
        TestFeature feature;
        EXPECT_EQ(feature.load(file, kVersion, kVersion), 0);
        EXPECT_NE(log.text().find("Pt1"), std::string::npos) << log.text();
    }
    {
        GuiLogCapture log;
        // Of the 120 letters 79 are kept. The shortened name matches no model, so the link is
        // dropped with a message, yet the record as a whole loads.
        const std::string longName(120, 'R');
        FileOf file("Pt1\n1\t48\n1\t4\t7\n5\t6\n0\n" + longName + "\nRadar\n0\n");
        TestFeature feature;
        feature.setManager(&manager_);
        EXPECT_EQ(feature.load(file, kVersion, kVersion), 1);
        EXPECT_NE(log.text().find("cut to 79 characters"), std::string::npos) << log.text();
        EXPECT_NE(log.text().find("is gone"), std::string::npos) << log.text();
    }
    {
        // The set claims 999999 classes with nothing behind the number, so load has to refuse it.
        FileOf file("Pt1\n1\t48\n1\t4\t7\n5\t6\n0\nRadar\nRadar\n999999\n");
        TestFeature feature;
        feature.setManager(&manager_);
        EXPECT_EQ(feature.load(file, kVersion, kVersion), 0) << "a count larger than the file";
    }
}

TEST_F(FeatureMgrTest, ClonesTakeAFreeNameAndCopiesTheirOwnParameters)
{
    TestFeature* zone = manager_.add("My Zone", 4);
    zone->parameters = parameterSet(zone, "Radar");
    Feature* first = manager_.cloneFeature(zone, 1, 2);
    ASSERT_NE(first, nullptr);
    // The blank in "My Zone" becomes an underscore before the number is added.
    EXPECT_STREQ(first->name, "My_Zone2");
    manager_.add("Linked", 4)->linkModel(radar_);
    // Renames the model linked by the third feature, which takes "My_Zone3" although no feature
    // has that name.
    radar_->copyName("My_Zone3", 0);
    Feature* copy = manager_.cloneFeature(zone, 1, 2);
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy->name, "My_Zone4") << "My_Zone2 is a feature's, My_Zone3 a linked model's";
    // The fourth feature in the list, after My Zone, My_Zone2 and Linked.
    EXPECT_EQ(copy->id, 4);
    ASSERT_NE(copy->parameters, nullptr);
    EXPECT_NE(copy->parameters, zone->parameters);
    EXPECT_EQ(copy->parameters->object, copy);
    EXPECT_EQ(zone->parameters->object, zone);
    EXPECT_EQ(zone->parameters->sets.nbElem(), 1);

    Feature* linked = manager_.features[2];
    // A linked feature answers for its model's kind and id with the model, and for its own kind
    // and id with itself.
    EXPECT_EQ(linked->matchKindId(ModelRep::kType, radar_->id), radar_);
    EXPECT_EQ(linked->matchKindId(4, linked->id), linked);
    EXPECT_EQ(manager_.findFeature(ModelRep::kType, radar_->id), radar_);
    KArray<Root> users;
    manager_.collectUsers(&users, ModelRep::kType, radar_->id);
    EXPECT_EQ(users.nbElem(), 1);
    radar_->mark = 0;
    // Adds one to the model's mark for the single feature that links to it.
    manager_.countModelUses();
    EXPECT_EQ(radar_->mark, 1);
    // Answers 1 when a link was dropped; the repeat below has nothing left to drop and answers 0.
    EXPECT_EQ(linked->forget(radar_), 1);
    EXPECT_EQ(linked->model, nullptr);
    EXPECT_EQ(linked->forget(radar_), 0);
}

TEST_F(FeatureMgrTest, ASharedParameterSetIsDeletedOnceWhenItsLastHolderLetsGo)
{
    TestFeature* first = manager_.add("First");
    TestFeature* second = manager_.add("Second");
    UsrInterface* shared = parameterSet(first, "Radar");
    CountingForm editor;
    // The set points to a form on the stack, so it has to be deleted before this test ends; the
    // second release does that.
    shared->win = &editor;
    first->parameters = shared;
    second->parameters = shared;
    // Counts the holders beyond the first, so two holders make 1. The first release brings it to 0
    // and leaves the set alive, and the next one deletes it.
    ++shared->shareCount;

    first->releaseInterface();
    EXPECT_EQ(first->parameters, nullptr);
    EXPECT_EQ(shared->shareCount, 0);
    EXPECT_EQ(editor.closed, 0);
    second->releaseInterface();
    EXPECT_EQ(second->parameters, nullptr);
    EXPECT_EQ(editor.closed, 1) << "the editor closes as the set goes";
    // With no set held, the call must do nothing.
    second->releaseInterface();
}

TEST_F(FeatureMgrTest, TheListKeepsItsOrderAndNumbers)
{
    TestFeature* a = manager_.add("A", 1);
    TestFeature* b = manager_.add("B", 1);
    TestFeature* c = manager_.add("B", 1);
    EXPECT_EQ(manager_.dispatchInput(nullptr), 0);
    a->inputAnswer = 5;
    c->inputAnswer = 7;
    // Feature c at the end answers 7, so the 5 of a is not what comes back.
    EXPECT_EQ(manager_.dispatchInput(nullptr), 7) << "from the last feature to the first";
    // The first feature cannot go up, so the answer is 0; moving it down gives the order b, a, c.
    EXPECT_EQ(manager_.moveUp(a), 0);
    EXPECT_EQ(manager_.moveDown(a), 1);
    EXPECT_EQ(manager_.features[1], a);
    // Removal goes by name, so c goes with b and neither pointer may be used afterwards. The
    // remaining a is numbered 1.
    manager_.removeFeature(b);
    ASSERT_EQ(manager_.features.nbElem(), 1) << "every feature of the name";
    EXPECT_EQ(manager_.features[0]->id, 1);
    a->setSelected(1);
    manager_.applyToSelected(3);
    EXPECT_EQ(a->attrA, 3);
    EXPECT_EQ(a->mouseUp(0, 0), 1);
    manager_.unselectAll();
    EXPECT_EQ(manager_.mouseUp(0, 0), 0);
    for (const int kind : {1, 2, 5})
        EXPECT_TRUE(TestFeatureMgr("K", kind).isEditKind()) << kind;
    for (const int kind : {0, 3, 4, 6})
        EXPECT_FALSE(TestFeatureMgr("K", kind).isEditKind()) << kind;
    EXPECT_EQ(manager_.finder("A", nullptr, 0, 1)->nbElem(), 1);
}

} // namespace
