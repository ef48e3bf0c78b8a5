#pragma once

// The viewers page of the main window with items of the test's own, and their dialogs opened as
// the user opens them.

#include <QApplication>
#include <QTest>
#include <QTextDocument>

#include <filesystem>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "core/forms/FileChooser.h"
#include "codeedit/forms/TExtendEdit.h"
#include "core/Str.h"
#include "viewers/ViewerList.h"
#include "viewers/forms/TViewerProp.h"
#include "WorkspaceCommands.h"

// A file chooser giving the answers in turn (then none), each query kept.
inline FileChooser answering(std::vector<std::string> answers, std::vector<FileQuery>& queries)
{
    return [answers = std::move(answers), &queries](const FileQuery& query) {
        queries.push_back(query);
        return FileAnswer(queries.size() <= answers.size() ? answers[queries.size() - 1] : std::string());
    };
}

class ViewerDialogsTest : public WorkspaceCommandsTest {
protected:
    void TearDown() override
    {
        for (const char* name : {"TConsoleProp", "TVUserProp", "TOpenGlProp", "TVegaPrimeProp", "TGlStudioViewerProp",
                                 "TOSGProp", "TDelta3DProp", "TSTKProp", "TGEarthProp"})
            if (QDialog* form = DialogRegistry::startupFormOf(name))
                form->hide();
        WorkspaceCommandsTest::TearDown();
        database().viewers.clear();
        currentViewers = nullptr;
    }

    // A new item of the kind on the shown viewers page, its source the file of the text.
    ViewerRep* place(int kind, int x, int y, const char* source = nullptr)
    {
        ViewerRep* item = database().viewers.add(new ViewerRep(x, y, kind));
        if (source) {
            const std::string path = install_.file(std::string(item->name) + ".cpp");
            writeBytes(path, source);
            std::snprintf(item->viewer->sourceFile, kViewerPathSize, "%s", path.c_str());
        }
        main().designTree->populateViewers(true);
        route(treeNode(main(), kViewerType, item->id));
        return item;
    }
    // A click and a double click on the item's icon: its kind's dialog, shown and active.
    TViewerProp* doubleClick(ViewerRep* item)
    {
        main().resize(1280, 900);
        main().show();
        paint();
        const QPoint at(item->x, item->y);
        QTest::mouseClick(area(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(area(), Qt::LeftButton, {}, at);
        return shownDialog();
    }
    // The double click's dialog as the kind's form class.
    template <class Form>
    Form* open(ViewerRep* item)
    {
        auto* form = dynamic_cast<Form*>(doubleClick(item));
        EXPECT_NE(form, nullptr);
        return form;
    }
    // The viewer dialog on show, after its activation.
    static TViewerProp* shownDialog()
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* form = dynamic_cast<TViewerProp*>(window); form && form->isVisible()) {
                EXPECT_TRUE(QTest::qWaitForWindowActive(form));
                return form;
            }
        return nullptr;
    }
    // The user switches to another window and back.
    static void reactivate(TViewerProp* form)
    {
        QEvent away(QEvent::WindowDeactivate);
        QApplication::sendEvent(form, &away);
        QEvent back(QEvent::WindowActivate);
        QApplication::sendEvent(form, &back);
    }
    // The user types at the end of the editor.
    static void typeInto(TExtendEdit* editor, const char* text)
    {
        QTextCursor end = editor->textCursor();
        end.movePosition(QTextCursor::End);
        editor->setTextCursor(end);
        editor->insertPlainText(QString::fromLatin1(text));
    }
    std::string file(const ViewerRep* item) const { return fileBytes(item->viewer->sourceFile); }
};
