/*
 * Checks RecordNode, a tree item whose record, images, text and other role data are set through
 * helper functions or plain setData. A table of setters and matching predicates drives the first
 * test, which takes each field through setting, change signals, copying and resetting. The second
 * test works on the roles directly and checks that storing an invalid QVariant leaves nothing
 * behind, whichever types were stored before.
 */
#include <gtest/gtest.h>

#include <QTreeWidget>

#include <functional>
#include <string>
#include <vector>

#include "GuiTest.h"
#include "workspace/forms/EnvData.h"
#include "workspace/forms/RecordNode.h"

namespace {

// One row of the table: set writes a value, and holds tells whether a node reads back as that
// value.
struct Field {
    const char* name;
    std::function<void(QTreeWidgetItem*)> set;
    std::function<bool(const QTreeWidgetItem*)> holds;
};

// The values differ from what a new node reads, for example image 14 against -1, so holds is false
// until set has run. Setting the image must bring the selected image along, while setting the
// selected image is checked alone. A record role holding 7 must read back as 7 without counting as
// an EnvData.
const Field kFields[] = {
    {"record", [](QTreeWidgetItem* node) { setEnvData(node, EnvData(17, 4)); },
     [](const QTreeWidgetItem* node) { return envData(node) == EnvData(17, 4); }},
    {"record set as such", [](QTreeWidgetItem* node) { static_cast<RecordNode*>(node)->setRecord(EnvData(17, 4)); },
     [](const QTreeWidgetItem* node) { return envData(node) == EnvData(17, 4); }},
    {"image", [](QTreeWidgetItem* node) { setNodeImage(node, 14); },
     [](const QTreeWidgetItem* node) { return nodeImage(node) == 14 && nodeSelectedImage(node) == 14; }},
    {"selected image", [](QTreeWidgetItem* node) { setNodeSelectedImage(node, 9); },
     [](const QTreeWidgetItem* node) { return nodeSelectedImage(node) == 9; }},
    {"state image", [](QTreeWidgetItem* node) { setNodeStateImage(node, 1); },
     [](const QTreeWidgetItem* node) { return nodeStateImage(node) == 1; }},
    {"text", [](QTreeWidgetItem* node) { node->setText(0, QStringLiteral("Alpha")); },
     [](const QTreeWidgetItem* node) { return node->text(0) == QStringLiteral("Alpha"); }},
    {"image of another type", [](QTreeWidgetItem* node) { node->setData(0, kNodeImageRole, QStringLiteral("x")); },
     [](const QTreeWidgetItem* node) { return node->data(0, kNodeImageRole) == QVariant(QStringLiteral("x")); }},
    {"record of another type", [](QTreeWidgetItem* node) { node->setData(0, kNodeRecordRole, 7); },
     [](const QTreeWidgetItem* node) { return node->data(0, kNodeRecordRole) == QVariant(7) && !hasEnvData(node); }},
    {"other role", [](QTreeWidgetItem* node) { node->setData(0, Qt::UserRole + 9, 5); },
     [](const QTreeWidgetItem* node) { return node->data(0, Qt::UserRole + 9) == QVariant(5); }},
};

// Each field reads back as set, tells the view once it changes and not when set again as it
// is, and goes with a copy; a new node reads as a plain item does.
TEST(RecordNodeTest, FieldsReadBackTellTheViewOfChangesAndGoWithCopies)
{
    for (const Field& field : kFields) {
        SCOPED_TRACE(field.name);
        QTreeWidget view;
        // The view takes ownership of the node when it is added, so the test never deletes it.
        auto* node = new RecordNode;
        view.addTopLevelItem(node);
        EXPECT_FALSE(field.holds(node));
        EXPECT_EQ(envData(node), EnvData());
        EXPECT_EQ(nodeImage(node), -1);

        int changes = 0;
        QObject::connect(view.model(), &QAbstractItemModel::dataChanged, [&changes] { ++changes; });
        field.set(node);
        EXPECT_TRUE(field.holds(node));
        // At least one signal is asked for, not exactly one, so a setter that touches several
        // values may report more than once.
        EXPECT_GE(changes, 1);
        const int told = changes;
        // Setting the same value again must leave the count as it was; otherwise views would
        // repaint for nothing.
        field.set(node);
        EXPECT_EQ(changes, told);

        // Assignment and copy construction are separate paths, so both are checked, on nodes that
        // belong to no view.
        RecordNode copy;
        copy = *node;
        EXPECT_TRUE(field.holds(&copy));
        const RecordNode constructed(*node);
        EXPECT_TRUE(field.holds(&constructed));
        *node = RecordNode();
        // Assigning a fresh node over the one in the view must wipe the field, not merge the two.
        EXPECT_FALSE(field.holds(node));
    }
}

// Whatever a field held last, of its own type or another, a clear leaves none of it.
TEST(RecordNodeTest, AClearedFieldReadsAsNone)
{
    // The two longer sequences switch type halfway, once in each direction. If the first value
    // survived beneath the second, it would come to light after the clear.
    const std::vector<std::vector<QVariant>> sequences = {
        {QVariant::fromValue(EnvData(1027, 3))},
        {QVariant(QStringLiteral("x"))},
        {QVariant(QStringLiteral("x")), QVariant::fromValue(EnvData(1027, 3))},
        {QVariant::fromValue(EnvData(1027, 3)), QVariant(QStringLiteral("x"))},
    };
    for (const int role : {kNodeRecordRole, kNodeImageRole, kNodeStateImageRole})
        for (size_t i = 0; i < sequences.size(); ++i) {
            SCOPED_TRACE("role " + std::to_string(role) + ", sequence " + std::to_string(i));
            RecordNode node;
            for (const QVariant& value : sequences[i])
                node.setData(0, role, value);
            EXPECT_EQ(node.data(0, role), sequences[i].back());
            // An invalid QVariant is the way to clear a role; data must then be invalid too, not a
            // default value of some type.
            node.setData(0, role, QVariant());
            EXPECT_FALSE(node.data(0, role).isValid());
        }
    RecordNode node;
    setEnvData(&node, EnvData(1027, 3));
    clearEnvData(&node);
    EXPECT_FALSE(hasEnvData(&node));
    // A node without a record has kind -1.
    EXPECT_EQ(treeNodeKind(&node), -1);
}

} // namespace
