/*
 * Checks that the readers of behaviour tree records step over whole records and keep nothing. The
 * tests build records in memory, put the number 42 after them and read it back, so one byte too
 * many or too few shows. Damaged input must give 0 instead of 1.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/TokenFile.h"
#include "model/behaviour/BhvTreeList.h"
#include "model/behaviour/EntBhvtRep.h"
#include "model/behaviour/EntLogkRep.h"
#include "model/entities/EntRep.h"
#include "TreeRecords.h"

namespace {

// What follows the records reads back: they were consumed exactly.
void expectNext(FILE* file)
{
    int32_t next = 0;
    EXPECT_EQ(loadNumbers(file, next), 1);
    EXPECT_EQ(next, 42);
}

TEST(BhvTreeRecords, NestedNodesAreConsumedAtTheirVersion)
{
    EXPECT_LT(nestedTree(458, "T1").size(), nestedTree(460, "T1").size()) << "rate lines from 459 on";
    for (int version : {458, 460}) {
        const std::string record = nestedTree(version, "T1");
        FileOf file(record + "42\n");
        ASSERT_EQ(skipTreeRecord(file, version), 1) << version;
        expectNext(file);
    }
}

TEST(BhvTreeRecords, BrokenRecordsAreRefused)
{
    // The 250 wraps around this leaf make 251 nested levels; each node in it is well formed, so
    // only the depth can be the reason for refusal.
    std::string deep = treeNode(470, 141, "Leaf", 301);
    for (int i = 0; i < 250; ++i)
        deep = treeNode(470, 140, "Seq", 100, {deep});
    const std::string whole = nestedTree(470, "T1");
    std::string badField = treeNode(470, 138, "T1", 0);
    // Puts a word where a number belongs. If the pattern were not found, replace would throw, so
    // an intact record cannot slip in as a case.
    badField.replace(badField.find("10\t20"), 5, "x");
    const std::string cases[] = {"", whole.substr(0, whole.size() / 2), deep, badField};
    for (const std::string& bytes : cases) {
        FileOf file(bytes);
        EXPECT_EQ(skipTreeRecord(file, 470), 0) << bytes.size();
    }
}

TEST(BhvTreeRecords, AnInlineListIsReadPast)
{
    FileOf file("2\n" + nestedTree(470, "T1") + treeNode(470, 138, "T2", 0) + "42\n");
    BhvTreeList trees;
    ASSERT_EQ(trees.load(file, 470, nullptr), 1);
    EXPECT_EQ(trees.members.nbElem(), 0);
    expectNext(file);
}

TEST(BhvTreeRecords, TreeAttachmentsOfAnEntityAreReadAndDropped)
{
    EntRep entity;
    EntBhvtRep attachment(&entity);
    attachment.setName("Tree");
    const std::string record = written([&](FILE* f) { attachment.save(f); });
    FileOf file("2\n" + record + record + "42\n");
    ASSERT_EQ(skipTreeAttachments(file, 470, &entity), 1);
    EXPECT_EQ(entity.knowledge.nbElem(), 0);
    expectNext(file);

    // The count promises two records and only one follows.
    FileOf broken("2\n" + record);
    EXPECT_EQ(skipTreeAttachments(broken, 470, &entity), 0);
}

} // namespace
