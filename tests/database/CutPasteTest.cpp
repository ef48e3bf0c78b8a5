#include <gtest/gtest.h>

#include <memory>

#include "database/CutPaste.h"
#include "database/GfxObjList.h"
#include "DiagramKinds.h"
#include "model/behaviour/ArrowRep.h"
#include "model/behaviour/PointRep.h"

namespace {

TEST(CutPasteKinds, OnlyTheCopyableKindsAreOffered)
{
    const std::pair<int, int> cases[] = {
        {1, 0},  {2, 1},  {3, 1},  {4, 0},   {5, 1},   {8, 1},   {12, 1},  {13, 1},  {14, 0},  {15, 1},
        {17, 0}, {18, 1}, {28, 0}, {29, 1},  {36, 1},  {38, 0},  {47, 1},  {70, 1},  {73, 1},  {74, 0},
        {80, 1}, {93, 1}, {99, 1}, {103, 1}, {110, 1}, {119, 0}, {123, 1}, {127, 1}, {128, 0}, {1112, 0},
    };
    for (auto [type, copyable] : cases) {
        PlainObj object(type, "Obj");
        EXPECT_EQ(CutPaste::isCopyable(&object), copyable) << type;
    }
}

// A diagram that owns its nodes.
class Diagram {
public:
    ~Diagram()
    {
        for (int i = nodes.nbElem() - 1; i >= 0; --i)
            nodes.removeAt(i, MDELETE);
    }
    TestState* add(TestState* node)
    {
        nodes.add(node);
        return node;
    }
    GfxObjList nodes;
};

// The workspace's paste: the clones join the diagram, the links among them are re-attached,
// and they are selected.
void paste(CutPaste& clipboard, Diagram& diagram)
{
    for (CutPasteItem* item : clipboard.items) {
        auto* clone = static_cast<BaseObj*>(item->clone);
        diagram.nodes.add(clone);
        clipboard.addPasted(clone);
    }
    clipboard.resetFlags();
    clipboard.relink();
    clipboard.selectPasted();
    clipboard.clearPasted();
}

struct LinkedPair {
    explicit LinkedPair(Diagram& diagram)
        : first(diagram.add(new TestState(100, 100, "First"))), second(diagram.add(new TestState(100, 300, "Second")))
    {
        first->exitLink->setTarget(second, 2);
    }
    TestState* first;
    TestState* second;
};

TEST(CutPastePaste, ACopiedStateLinksToThePastedCopyOfItsTarget)
{
    for (bool cut : {false, true}) {
        IdCounter ids;
        Diagram diagram;
        LinkedPair pair(diagram);
        CutPaste clipboard;
        clipboard.clear();
        clipboard.mode = 0;
        clipboard.addAll(&diagram.nodes);
        ASSERT_EQ(clipboard.items.nbElem(), 2);
        EXPECT_EQ(clipboard.items[0]->source, pair.first);
        EXPECT_EQ(static_cast<TestState*>(clipboard.items[0]->clone)->exitLink->target, nullptr);
        if (cut) {
            diagram.nodes.remove(pair.first, MDELETE);
            diagram.nodes.remove(pair.second, MDELETE);
            clipboard.dropSources();
            EXPECT_EQ(clipboard.items[0]->source, nullptr);
        }
        paste(clipboard, diagram);

        ASSERT_EQ(diagram.nodes.nbElem(), cut ? 2 : 4);
        auto* first = static_cast<TestState*>(diagram.nodes[cut ? 0 : 2]);
        auto* second = static_cast<TestState*>(diagram.nodes[cut ? 1 : 3]);
        EXPECT_STREQ(first->name, "First");
        EXPECT_EQ(first->exitLink->source, first) << cut;
        EXPECT_EQ(first->exitLink->target, second) << cut;
        EXPECT_EQ(first->exitLink->targetAnchor, 2);
        EXPECT_EQ(first->exitLink->atEnd, ArrowRep::kConnected);
        EXPECT_EQ(second->exitLink->target, nullptr);
        EXPECT_EQ(first->selected, 1);
        EXPECT_EQ(second->selected, 1);
        EXPECT_EQ(clipboard.pasted.nbElem(), 0);
        if (!cut) {
            EXPECT_EQ(pair.first->exitLink->target, pair.second);
        }
    }
}

TEST(CutPastePaste, ALinkToAnEntryPointFollowsThePastedEntry)
{
    IdCounter ids;
    Diagram diagram;
    TestState* first = diagram.add(new TestState(100, 100, "First"));
    TestState* second = diagram.add(new TestState(300, 100, "Second"));
    auto* entry = new PointRep(300, 40, kEntryPoint, second);
    second->addPoint(entry);
    first->exitLink->setTarget(entry, 1);
    CutPaste clipboard;
    clipboard.addAll(&diagram.nodes);
    paste(clipboard, diagram);
    auto* copy = static_cast<TestState*>(diagram.nodes[2]);
    auto* target = static_cast<TestState*>(diagram.nodes[3]);
    EXPECT_EQ(copy->exitLink->target, target->entry);
    EXPECT_NE(target->entry, entry);
    EXPECT_EQ(copy->exitLink->targetAnchor, 1);
}

TEST(CutPasteCopy, AnExitThatLoopsToItsOwnEntryLoopsOnTheCopy)
{
    IdCounter ids;
    TestState node(100, 100, "Loop");
    auto* entry = new PointRep(90, 40, kEntryPoint, &node);
    node.addPoint(entry);
    node.exitLink->setTarget(entry, 1);
    CutPaste clipboard;
    clipboard.add(&node);
    auto* copy = static_cast<TestState*>(clipboard.items[0]->clone);
    ASSERT_NE(copy->entry, nullptr);
    EXPECT_NE(copy->entry, entry);
    EXPECT_EQ(copy->entry->pointOwner, copy);
    EXPECT_EQ(copy->exitLink->source, copy);
    EXPECT_EQ(copy->exitLink->target, copy->entry);
    EXPECT_EQ(copy->exitLink->targetAnchor, 1);
    EXPECT_EQ(copy->exitLink->atEnd, ArrowRep::kConnected);
    EXPECT_EQ(copy->id, -1);
    EXPECT_EQ(node.exitLink->target, entry);

    TestState unlinked(0, 0, "Free");
    unlinked.exitLink->atEnd = ArrowRep::kQuit;
    std::unique_ptr<TestState> free(unlinked.clone());
    EXPECT_EQ(free->exitLink->atEnd, ArrowRep::kQuit);
    EXPECT_EQ(free->exitLink->target, nullptr);
}

TEST(CutPasteItems, RemoveTypeForgetAndClear)
{
    IdCounter ids;
    Diagram diagram;
    TestState* target = diagram.add(new TestState(100, 300, "Target"));
    TestState first(100, 100, "A");
    TestState second(100, 100, "B");
    TestOper choice(0, 0, "C");
    CutPaste clipboard;
    clipboard.add(nullptr);
    for (BaseObj* object : std::initializer_list<BaseObj*>{&first, &second, &choice, &first})
        clipboard.add(object);
    ASSERT_EQ(clipboard.items.nbElem(), 4);
    clipboard.addPasted(&first);
    clipboard.addPasted(&choice);
    clipboard.addPasted(&first);
    EXPECT_EQ(clipboard.hasType(5), 1);
    clipboard.removeType(5);
    ASSERT_EQ(clipboard.items.nbElem(), 1);
    EXPECT_EQ(clipboard.items[0]->source, &choice);
    EXPECT_EQ(clipboard.hasType(5), 0);
    ASSERT_EQ(clipboard.pasted.nbElem(), 1);
    EXPECT_EQ(clipboard.pasted[0], &choice);

    first.exitLink->setTarget(target, 2);
    clipboard.add(&first);
    auto* clone = static_cast<TestState*>(clipboard.items[1]->clone);
    clone->exitLink->setTarget(target, 2);
    clipboard.forget(target);
    EXPECT_EQ(clone->exitLink->target, nullptr);
    EXPECT_EQ(first.exitLink->target, target);  // only the clipboard's own copies forget
    clipboard.addPasted(&second);
    clipboard.forget(&choice);
    EXPECT_EQ(clipboard.pasted.nbElem(), 1) << "a pasted object that goes away leaves the list";
    EXPECT_EQ(clipboard.pasted[0], &second);

    clipboard.clear();
    EXPECT_EQ(clipboard.items.nbElem(), 0);
    EXPECT_EQ(clipboard.pasted.nbElem(), 0);
}

}  // namespace
