#pragma once

// The main window on an opened database, with the dialog requests and the GUI log recorded, for
// the tests of the trees' and the diagram's commands.

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <ostream>
#include <string>
#include <vector>

#include "app/shell/DialogRegistry.h"
#include "app/shell/TMainApp.h"
#include "core/CanvasRecorder.h"
#include "core/GuiLog.h"
#include "core/forms/ModalRunner.h"
#include "database/BWin.h"
#include "database/Database.h"
#include "editors/behaviour/forms/BehaviourDialogs.h"
#include "model/behaviour/LogkRep.h"
#include "model/entities/forms/TEntProp.h"
#include "model/scenario/ScnRep.h"
#include "workspace/InteractionState.h"
#include "workspace/WorkspaceState.h"
#include "workspace/forms/EnvData.h"
#include "DatabaseWindow.h"

inline void PrintTo(const DialogRegistry::Request& request, std::ostream* out)
{
    *out << request.className << (request.modal ? " modal" : "") << " on " << request.object;
}

// A property dialog standing in for a class: it becomes the object's window when it is made.
class StandInForm : public QDialog, public Form {
public:
    explicit StandInForm(BWin& object)
    {
        object.setWin(this);
        ++made;
    }
    void closeForm() override { close(); }
    static inline int made = 0;
};

class WorkspaceCommandsTest : public DatabaseWindowTest {
protected:
    using Request = DialogRegistry::Request;

    void SetUp() override
    {
        ASSERT_TRUE(texts.loaded);
        makeDatabase(dbFolder(), "A", {"Alpha"});
        ASSERT_EQ(window().openDatabase(dbFile("A").c_str(), 1), 1);
        StandInForm::made = 0;
    }
    void TearDown() override
    {
        // The real dialogs a command opened go with the test's database.
        main().dialogs.closeDesignDialogs();
        runPostedDeletes();
        for (const char* name : {"TContextProp", "TGroupProp"})
            DialogRegistry::removeForm(name);
        addBehaviourDialogs();
        DialogRegistry::addForm("TEntProp", [] { return new TEntProp; });
        currentLogic = nullptr;
        currentKnow = nullptr;
        currentEntity = nullptr;
        currentAttachment = nullptr;
        currentSqlDb = nullptr;
        workspace.currentBehaviour = nullptr;
        workspace.swallowPress = 0;
        workspace.skipDiagramPress = 0;
        repositoryMode = 0;
        diagramMode = 0;
        setState(2);
    }

    TMainApp& main() { return *window_; }
    QWidget* area() { return main().DrawArea; }
    // The diagram pane painted on its own paint event, then once more on a recorder.
    CanvasRecorder paint()
    {
        EXPECT_FALSE(area()->grab().toImage().isNull());
        CanvasRecorder canvas;
        main().paintDiagram(canvas);
        return canvas;
    }
    // A click, then a double click on the centre of the item's box in the painted diagram: the
    // dialog of the class the item has open then, null for none.
    template <class Dialog, class Box>
    Dialog* openBox(Box* item)
    {
        paint();
        const QPoint at(item->x, item->y);
        QTest::mouseClick(area(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(area(), Qt::LeftButton, {}, at);
        return dynamic_cast<Dialog*>(item->win);
    }
    // A click on the diagram tab of the caption.
    void clickTab(const char* caption)
    {
        QTabBar* tabs = main().DiagramControl;
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == QLatin1String(caption)) {
                QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
                return;
            }
        ADD_FAILURE() << "no tab " << caption;
    }
    QToolButton* button(const char* name) { return main().findChild<QToolButton*>(fromLatin1(name)); }
    // A real click on a tree or tool button, enabled first.
    void click(const char* name)
    {
        QToolButton* pressed = button(name);
        pressed->setEnabled(true);
        QTest::mouseClick(pressed, Qt::LeftButton);
    }
    QTreeWidgetItem* root(int id) { return main().designTree->env.findEnvRoot(id); }
    QTreeWidgetItem* nodeOfKind(int kind)
    {
        for (QTreeWidgetItemIterator it(main().DesignEnv); *it; ++it)
            if (treeNodeKind(*it) == kind)
                return *it;
        return nullptr;
    }
    // The node chosen in the tree, as a click does.
    void route(QTreeWidgetItem* node)
    {
        ASSERT_NE(node, nullptr);
        main().DesignEnv->setCurrentItem(node);
        main().sel_environment(main().DesignEnv);
    }
    // A real double click on the design tree's node of the kind and id where the shown window
    // draws it: a click, the second press as a double click, and its release.
    void doubleClickTreeNode(int kind, int id)
    {
        main().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main()));
        QTreeWidget* tree = main().DesignEnv;
        ASSERT_NE(treeNode(main(), kind, id), nullptr);
        tree->scrollToItem(treeNode(main(), kind, id));
        // Opening the branch may have refilled it.
        QTreeWidgetItem* node = treeNode(main(), kind, id);
        ASSERT_NE(node, nullptr);
        doubleClickShownNode(node);
    }
    // The same on the design tree's folder of the id.
    void doubleClickRoot(int id)
    {
        main().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main()));
        QTreeWidgetItem* node = root(id);
        ASSERT_NE(node, nullptr);
        main().DesignEnv->scrollToItem(node);
        doubleClickShownNode(node);
    }
    void doubleClickShownNode(QTreeWidgetItem* node)
    {
        QTreeWidget* tree = main().DesignEnv;
        const QRect shown = tree->visualItemRect(node);
        ASSERT_FALSE(shown.isEmpty());
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, shown.center());
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, shown.center());
        QTest::mouseRelease(tree->viewport(), Qt::LeftButton, {}, shown.center());
        QApplication::processEvents();
    }
    LogkRep* logicNode(const char* name)
    {
        LogkRep* logic = database().logics.newLogic(name);
        main().designTree->populateLogics(false);
        route(treeNode(main(), LogkRep::kType, logic->id));
        return logic;
    }
    EntRep* addEntity(const char* name)
    {
        auto* entity = new EntRep(currentScenario, 14);
        entity->copyName(name, 0);
        currentScenario->addEntity(entity, 1);
        return entity;
    }
    static void runPostedDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    std::vector<std::string> requested() const { return requests.classes(); }
    std::string guiLogText()
    {
        guiLogFlush();
        return fileBytes(install_.file(kGuiLogFile));
    }

    EnglishTexts texts;
    DialogRegistry::Recorder requests;
};
