#pragma once

// The federation items page and dialogs through the main window: an item made on the page, its
// dialog opened by a double click, its SOM page filled from the RPR FOM, and its entries' member
// dialogs.

#include <QApplication>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <vector>

#include "TestPaths.h"
#include "hla/federation/FedList.h"
#include "hla/federation/FedRep.h"
#include "hla/federation/forms/TFedItemProp.h"
#include "hla/federation/forms/TFedProp.h"
#include "interop/Networks.h"
#include "tests/app/DialogControls.h"
#include "tests/app/WorkspaceCommands.h"

class FedItemWindow : public WorkspaceCommandsTest {
protected:
    Networks& networks() { return database().networks; }
    // The SOM page shown with a publisher on it.
    FedRep* showItem(const char* name)
    {
        main().resize(1280, 900);
        main().show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&main()));
        route(root(1025));
        paint();
        made_.push_back(static_cast<FedRep*>(networks().newItem(FedList::kItemType, 80, FedRep::axisY() - 150, name)));
        return made_.back();
    }
    // A click, then a double click on the item's body: its dialog.
    TFedProp* openItem(FedRep* item)
    {
        paint();
        const QPoint at(80, FedRep::axisY() - 150);
        QTest::mouseClick(area(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(area(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
        return dynamic_cast<TFedProp*>(item->win);
    }
    static QTreeWidgetItem* nodeNamed(QTreeWidget* tree, const char* text)
    {
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if (latin1((*it)->text(0)) == text)
                return *it;
        return nullptr;
    }
    // A real click on a tree's node, its branches opened first.
    static void clickNode(QTreeWidget* tree, QTreeWidgetItem* node)
    {
        for (QTreeWidgetItem* up = node->parent(); up; up = up->parent())
            up->setExpanded(true);
        tree->scrollToItem(node);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
    }
    // The SOM page of a new item holding RadioReceiver and its attributes of the RPR FOM.
    TFedProp* radioItem()
    {
        networks().hla.setFomFile((fixturePath() + "/hla/RPR_FOM_v2.0_1516-2010.xml").c_str());
        EXPECT_EQ(networks().hla.readFom(), 1);
        TFedProp* dialog = openItem(showItem("Radio"));
        if (!dialog)
            return nullptr;
        dialog->PageCtrl->setCurrentIndex(TFedProp::kSomPage);
        QApplication::processEvents();
        clickNode(dialog->tv_available, nodeNamed(dialog->tv_available, "RadioReceiver"));
        QTest::mouseClick(dialog->pb_add, Qt::LeftButton);
        return dialog;
    }
    // "Show Properties" on the entry's node: its member code dialog.
    static TFedItemProp* showProperties(TFedProp* dialog, FedRep* item, const char* entry)
    {
        clickNode(dialog->tv_selected, nodeNamed(dialog->tv_selected, entry));
        press(dialog, "pb_prop");
        QApplication::processEvents();
        return dynamic_cast<TFedItemProp*>(item->entryByName(entry)->win);
    }
    static int memberDialogsShown()
    {
        int shown = 0;
        for (QWidget* window : QApplication::topLevelWidgets())
            shown += qobject_cast<TFedItemProp*>(window) && window->isVisible();
        return shown;
    }
    void TearDown() override
    {
        for (FedRep* item : made_)
            networks().remove(item);
        WorkspaceCommandsTest::TearDown();
    }
    std::vector<FedRep*> made_;
};
