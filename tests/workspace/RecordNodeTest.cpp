#include <gtest/gtest.h>

#include <QTreeWidget>

#include <functional>

#include "GuiTest.h"
#include "workspace/forms/EnvData.h"
#include "workspace/forms/RecordNode.h"

namespace {

struct Field {
    const char* name;
    std::function<void(QTreeWidgetItem*)> set;
    std::function<bool(const QTreeWidgetItem*)> holds;
};

const Field kFields[] = {
    {"record", [](QTreeWidgetItem* node) { setEnvData(node, EnvData(17, 4)); },
     [](const QTreeWidgetItem* node) { return envData(node) == EnvData(17, 4); }},
    {"image", [](QTreeWidgetItem* node) { setNodeImage(node, 14); },
     [](const QTreeWidgetItem* node) { return nodeImage(node) == 14 && nodeSelectedImage(node) == 14; }},
    {"selected image", [](QTreeWidgetItem* node) { setNodeSelectedImage(node, 9); },
     [](const QTreeWidgetItem* node) { return nodeSelectedImage(node) == 9; }},
    {"state image", [](QTreeWidgetItem* node) { setNodeStateImage(node, 1); },
     [](const QTreeWidgetItem* node) { return nodeStateImage(node) == 1; }},
    {"text", [](QTreeWidgetItem* node) { node->setText(0, QStringLiteral("Alpha")); },
     [](const QTreeWidgetItem* node) { return node->text(0) == QStringLiteral("Alpha"); }},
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
        auto* node = new RecordNode;
        view.addTopLevelItem(node);
        EXPECT_FALSE(field.holds(node));
        EXPECT_EQ(envData(node), EnvData());
        EXPECT_EQ(nodeImage(node), -1);

        int changes = 0;
        QObject::connect(view.model(), &QAbstractItemModel::dataChanged, [&changes] { ++changes; });
        field.set(node);
        EXPECT_TRUE(field.holds(node));
        EXPECT_GE(changes, 1);
        const int told = changes;
        field.set(node);
        EXPECT_EQ(changes, told);

        RecordNode copy;
        copy = *node;
        EXPECT_TRUE(field.holds(&copy));
        const RecordNode constructed(*node);
        EXPECT_TRUE(field.holds(&constructed));
        *node = RecordNode();
        EXPECT_FALSE(field.holds(node));
    }
}

TEST(RecordNodeTest, AClearedRecordReadsAsNone)
{
    RecordNode node;
    setEnvData(&node, EnvData(1027, 3));
    clearEnvData(&node);
    EXPECT_FALSE(hasEnvData(&node));
    EXPECT_EQ(envData(&node), EnvData());
    EXPECT_EQ(treeNodeKind(&node), -1);
}

} // namespace
