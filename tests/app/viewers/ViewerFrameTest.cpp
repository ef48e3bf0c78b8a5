// The frame of the viewer dialogs, on the Console viewer's dialog opened from the viewers page.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/shell/DialogRegistry.h"
#include "core/forms/FileChooser.h"
#include "core/forms/FileEdit.h"
#include "viewers/forms/ViewerDialogs.h"
#include "DialogControls.h"
#include "ViewerDialogs.h"

namespace {

namespace fs = std::filesystem;

// Drives the frame shared by the viewer dialogs through clicks on a Console's icon, then compares
// the widgets, the item with its viewer, and the file on disk. A test places an item, which also
// writes its source when a text is given, and only then opens the dialog, since the form reads the
// viewer on activation. Answers to questions and file choosers are scripted before the click that
// raises them. Opening again brings back the same form object, so a test hides or closes it before
// the next item's turn.
TEST_F(ViewerDialogsTest, ADoubleClickOnAConsoleOpensItsDialogOnTheViewer)
{
    ViewerRep* console = place(kConsoleViewer, 200, 200, "int shown = 1;\n");
    TViewerProp* form = doubleClick(console);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->objectName(), QStringLiteral("ConsoleProp"));
    EXPECT_EQ(form->object(), console->viewer);
    EXPECT_EQ(latin1(form->windowTitle()), "Console Configuration Window");
    EXPECT_EQ(visibleTabs(form->PageCtrl), (std::vector<std::string>{"Setting", "Source", "Help"}));
    EXPECT_EQ(latin1(form->HelpDef->toPlainText()), "No Description");
    EXPECT_EQ(form->HelpDef->palette().color(QPalette::Base), QColor(255, 251, 240));
    EXPECT_EQ(form->HelpDef->font().pointSize(), 7);
    EXPECT_EQ(form->SrcCode->code(), QByteArray("int shown = 1;\n"));
    EXPECT_EQ(latin1(form->tf_src->text()), console->viewer->sourceFile);
    EXPECT_TRUE(form->cb_enabled->isChecked() == (console->enabled != 0));
    QTest::mouseClick(form->btn_Help, Qt::LeftButton);
    EXPECT_NE(guiLogText().find("Help context 7863"), std::string::npos);

    // The current object's properties open the same dialog on another Console.
    form->close();
    // Placed without a text, so the path in the field can only come from the new viewer. The form
    // was closed first, because shownDialog returns the first visible viewer dialog it meets.
    ViewerRep* other = place(kConsoleViewer, 400, 200);
    currentAttachment = other;
    main().sel_properties(nullptr);
    // The same pointer shows that the one form was pointed at another viewer, not that a second
    // form was made.
    EXPECT_EQ(shownDialog(), form);
    EXPECT_EQ(form->object(), other->viewer);
    EXPECT_EQ(latin1(form->tf_src->text()), other->viewer->sourceFile);
}

TEST_F(ViewerDialogsTest, EveryKindHasARegisteredDialogAndNoOtherNumberHasOne)
{
    const std::vector<std::string> registered = DialogRegistry::classNames();
    // The range runs up to 14, so it covers both the gap at 8 and the first number after the last
    // kind with a dialog.
    for (int kind = 0; kind <= 14; ++kind) {
        const char* form = viewerFormOf(kind);
        if (kind == 8 || kind == 14) {
            EXPECT_EQ(form, nullptr) << kind;
            continue;
        }
        // Has to stop the test on null: the search below compares strings with this pointer, and a
        // null one would be undefined behaviour.
        ASSERT_NE(form, nullptr) << kind;
        EXPECT_NE(std::find(registered.begin(), registered.end(), form), registered.end()) << form;
    }
}

// Each row works the dialog on a Console with a source file, then looks at the viewer, its
// file and the questions.
TEST_F(ViewerDialogsTest, TheFrameStoresWhatTheUserChangedAndNothingElse)
{
    // The work runs on the open dialog, and the check follows while the form still exists. The
    // check gets the Console first, then the OpenGL item beside it.
    struct Case {
        const char* what;
        std::function<void(TViewerProp*)> work;
        std::function<void(ViewerRep*, ViewerRep*, TViewerProp*)> check;
    };
    // A day back, so that a rewrite during the test gives a clearly different time, even one with
    // the same bytes.
    const fs::file_time_type old = fs::file_time_type::clock::now() - std::chrono::hours(24);
    const Case cases[] = {
        {"Apply with the editor unmodified leaves the file alone",
         [](TViewerProp* form) { QTest::mouseClick(form->btn_Apply, Qt::LeftButton); },
         [this, old](ViewerRep* console, ViewerRep*, TViewerProp*) {
             // A save would drop the carriage return, so the kept \r\n already speaks against one;
             // the time below settles it.
             EXPECT_EQ(file(console), "int a;\r\n");
             EXPECT_EQ(fs::last_write_time(console->viewer->sourceFile), old);
         }},
        {"OK writes the edited source without carriage returns",
         [](TViewerProp* form) {
             typeInto(form->SrcCode, "\nint b;");
             QTest::mouseClick(form->btn_OK, Qt::LeftButton);
         },
         [this](ViewerRep* console, ViewerRep*, TViewerProp* form) {
             // The final line end adds no empty line in the editor: "int a;" plus the typed "\nint
             // b;" is written with one closing newline, and the \r of the loaded file is gone.
             EXPECT_EQ(file(console), "int a;\nint b;\n");
             EXPECT_FALSE(form->isVisible());
             EXPECT_EQ(database().modified, 1);
         }},
        {"a source that cannot be written is reported and stays modified",
         [](TViewerProp* form) {
             form->tf_src->setText(QStringLiteral("/nonexistent/folder/v.cpp"));
             typeInto(form->SrcCode, "\nint b;");
             QTest::mouseClick(form->btn_Apply, Qt::LeftButton);
         },
         [this](ViewerRep* console, ViewerRep*, TViewerProp* form) {
             // The new path is stored although the write fails, and the document keeps its
             // modified mark, so the edit still counts as unsaved.
             EXPECT_EQ(shown("error"), std::vector<std::string>{"Error|Cannot write the file /nonexistent/folder/v.cpp"});
             EXPECT_STREQ(console->viewer->sourceFile, "/nonexistent/folder/v.cpp");
             EXPECT_TRUE(form->SrcCode->document()->isModified());
         }},
        {"a path longer than its field is refused, never cut",
         [](TViewerProp* form) {
             // kViewerPathSize includes the closing zero, so a text of exactly that many
             // characters is one too long.
             form->tf_src->setText(QString(kViewerPathSize, u'p'));
             QTest::mouseClick(form->btn_OK, Qt::LeftButton);
         },
         [this](ViewerRep* console, ViewerRep*, TViewerProp* form) {
             EXPECT_EQ(shown("error"),
                       std::vector<std::string>{"|The path of tf_src is longer than 255 characters!\nThe viewer cannot store it."});
             // Reads through the viewer's stored path, so it fails if the path was replaced or cut
             // as well as if the file was touched. OK leaves the dialog open after a refusal.
             EXPECT_EQ(file(console), "int a;\r\n");
             EXPECT_TRUE(form->isVisible());
         }},
        {"\"No Description\" leaves no description",
         [](TViewerProp* form) {
             // The placeholder stands for a null description, so it must come back as null and not
             // be stored as the user's own words.
             form->HelpDef->setPlainText(QStringLiteral("No Description"));
             QTest::mouseClick(form->btn_Apply, Qt::LeftButton);
         },
         [](ViewerRep* console, ViewerRep*, TViewerProp* form) {
             EXPECT_EQ(console->viewer->description.text, nullptr);
             EXPECT_EQ(latin1(form->HelpDef->toPlainText()), "No Description");
         }},
        {"one character leaves no description",
         [](TViewerProp* form) {
             // OK stores a single character as null, just as it does the placeholder.
             form->HelpDef->setPlainText(QStringLiteral("x"));
             QTest::mouseClick(form->btn_OK, Qt::LeftButton);
         },
         [](ViewerRep* console, ViewerRep*, TViewerProp*) {
             EXPECT_EQ(console->viewer->description.text, nullptr);
         }},
        {"a description is kept",
         [](TViewerProp* form) {
             form->HelpDef->setPlainText(QStringLiteral("Shows the state"));
             QTest::mouseClick(form->btn_OK, Qt::LeftButton);
         },
         [](ViewerRep* console, ViewerRep*, TViewerProp*) {
             EXPECT_STREQ(console->viewer->description.text, "Shows the state");
         }},
        {"Enabled unchecked disables only this item",
         [](TViewerProp* form) {
             press(form, "cb_enabled");
             QTest::mouseClick(form->btn_OK, Qt::LeftButton);
         },
         [](ViewerRep* console, ViewerRep* opengl, TViewerProp*) {
             // Unticking the Console must not pass the enabled state on to the OpenGL item: both
             // end at 0.
             EXPECT_EQ(console->enabled, 0);
             EXPECT_EQ(opengl->enabled, 0);
         }},
        {"Enabled checked enables it and disables the other main viewer",
         [](TViewerProp* form) {
             // Changed behind the form's back; only the re-activation makes the form read the item
             // again and untick its box.
             form->object()->owner->enabled = 0;
             reactivate(form);
             EXPECT_FALSE(form->cb_enabled->isChecked());
             // Gives OK something to disable: Console and OpenGL stand at 0 and 1 before the box
             // is ticked, and at 1 and 0 after OK.
             database().viewers.enable(database().viewers.findKind(kOpenGlViewer));
             press(form, "cb_enabled");
             QTest::mouseClick(form->btn_OK, Qt::LeftButton);
         },
         [](ViewerRep* console, ViewerRep* opengl, TViewerProp*) {
             EXPECT_EQ(console->enabled, 1);
             EXPECT_EQ(opengl->enabled, 0);
         }},
        {"re-activation drops unsaved edits without a question",
         [](TViewerProp* form) {
             // Neither edit is applied, so the reload on activation has both a source and a
             // description to discard.
             typeInto(form->SrcCode, "int lost;\n");
             form->HelpDef->setPlainText(QStringLiteral("lost too"));
             reactivate(form);
         },
         [this](ViewerRep* console, ViewerRep*, TViewerProp* form) {
             // The editor's text has a plain newline while the file, checked last, still has \r\n:
             // loading converts only the copy in the editor.
             EXPECT_EQ(form->SrcCode->code(), QByteArray("int a;\n"));
             EXPECT_FALSE(form->SrcCode->document()->isModified());
             EXPECT_EQ(latin1(form->HelpDef->toPlainText()), "No Description");
             EXPECT_TRUE(shown("question").empty());
             // Closing normally asks about a modified source; the reload cleared that mark, so
             // there is nothing to ask.
             form->close();
             EXPECT_TRUE(shown("question").empty());
             EXPECT_EQ(file(console), "int a;\r\n");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // May still point at an item of the row before, so it is reset before the list is emptied.
        currentAttachment = nullptr;
        database().viewers.clear();
        messages.messages.clear();
        // Lies 200 pixels to the right, out of reach of the double click on the Console.
        ViewerRep* opengl = place(kOpenGlViewer, 400, 200);
        ViewerRep* console = place(kConsoleViewer, 200, 200, "int a;\r\n");
        // Set directly, so that each row starts with a ticked box and a press on it unticks it.
        console->enabled = 1;
        // Has to follow place, which writes the file and so renews its time.
        fs::last_write_time(console->viewer->sourceFile, old);
        // Reset after the placing, so that a 1 found later comes from the row's own work.
        database().modified = 0;
        TViewerProp* form = doubleClick(console);
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(form->cb_enabled->isChecked());
        c.work(form);
        c.check(console, opengl, form);
        // Hidden, not closed: closing could ask about the source that the unwritable path left
        // modified, and no answer is scripted for that.
        form->hide();
    }
}

TEST_F(ViewerDialogsTest, ClosingWithAModifiedSourceOffersItsSaveAs)
{
    ViewerRep* console = place(kConsoleViewer, 200, 200);
    const std::string source = install_.file("Console.cpp");
    // 1 accepts the save and 0 declines it.
    for (int answer : {1, 0}) {
        SCOPED_TRACE(answer);
        messages.messages.clear();
        writeBytes(source, "int a;\n");
        // The accepted save points the viewer at kept.cpp. Without this reset the second round
        // would start on that file, which already has the line "int b;".
        std::snprintf(console->viewer->sourceFile, kViewerPathSize, "%s", source.c_str());
        const std::string kept = install_.file("kept.cpp");
        std::vector<FileQuery> queries;
        // Declared after the list and the path it uses by reference, so it is destroyed before
        // them.
        ScriptedFiles files([&](const FileQuery& query) {
            queries.push_back(query);
            return FileAnswer(kept);
        });
        TViewerProp* form = doubleClick(console);
        ASSERT_NE(form, nullptr);
        typeInto(form->SrcCode, "\nint b;");
        messages.script({{answer, 0}});
        QTest::mouseClick(form->btn_Cancel, Qt::LeftButton);
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(shown("question"), std::vector<std::string>{"|Save modified Source Code?"});
        // Reads whichever file the viewer now names: kept.cpp after a yes, the untouched
        // Console.cpp after a no.
        EXPECT_EQ(file(console), answer ? "int a;\nint b;\n" : "int a;\n");
        // A declined save must not open the chooser at all, so there is no query to look at.
        if (!answer) {
            EXPECT_TRUE(queries.empty());
            continue;
        }
        ASSERT_EQ(queries.size(), 1u);
        EXPECT_TRUE(queries[0].save);
        EXPECT_EQ(queries[0].proposed, "Console.cpp");
        EXPECT_EQ(queries[0].folder, fs::path(install_.file("Console.cpp")).parent_path().string());
        EXPECT_EQ(queries[0].filter, TViewerProp::kSaveFilter);
        EXPECT_EQ(fileBytes(kept), "int a;\nint b;\n");
        EXPECT_STREQ(console->viewer->sourceFile, kept.c_str());
    }
}

TEST_F(ViewerDialogsTest, TheSourcePickerStartsInTheKindsRuntimeFolderAndShowsTheChosenFile)
{
    ViewerRep* console = place(kConsoleViewer, 200, 200, "int a;\n");
    const std::string chosen = install_.file("chosen.cpp");
    writeBytes(chosen, "int chosen;\n");
    std::vector<FileQuery> queries;
    ScriptedFiles files([&](const FileQuery& query) {
        queries.push_back(query);
        return FileAnswer(chosen);
    });
    TViewerProp* form = doubleClick(console);
    ASSERT_NE(form, nullptr);
    // Gives the picker an unsaved edit to replace; the test ends by checking that no question was
    // asked about it.
    typeInto(form->SrcCode, "int unsaved;\n");
    form->tf_src->browse();
    ASSERT_EQ(queries.size(), 1u);
    // The folder comes from the runtime path and the kind, not from where the current source lies.
    EXPECT_EQ(queries[0].folder, std::string(programPreferences().runtimePath) + "/Console");
    EXPECT_EQ(queries[0].filter, TViewerProp::kSourceFilter);
    // The choice reaches the viewer at once, without Apply or OK.
    EXPECT_STREQ(console->viewer->sourceFile, chosen.c_str());
    EXPECT_EQ(form->SrcCode->code(), QByteArray("int chosen;\n"));
    EXPECT_TRUE(shown("question").empty());
}

} // namespace
