// The dialogs of the Console, User, OpenGL, VegaPrime and GL Studio viewers: what each adds to
// the frame.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QColorDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/forms/ColorButton.h"
#include "core/forms/FileChooser.h"
#include "core/forms/FileEdit.h"
#include "viewers/View3DKinds.h"
#include "viewers/ViewerKinds.h"
#include "viewers/forms/TOpenGlProp.h"
#include "viewers/forms/TVegaPrimeProp.h"
#include "viewers/forms/TViewerHeaderProp.h"
#include "DialogControls.h"
#include "ViewerDialogs.h"

namespace {

namespace fs = std::filesystem;

// Checks what single viewer kinds add to the shared dialog frame: captions and tabs, the header
// editor with its pickers, the OpenGL window fields and the start of an outside tool. The tests
// put paths and options in place before the double click, because the form fills its widgets on
// activation, and then compare widgets, viewer fields and files. headerOf gives them the writable
// header path of a viewer, whose struct depends on the kind; the tests fill it up to
// kViewerPathSize.
char* headerOf(ViewerRep* item)
{
    if (item->viewer->kind == kUserViewer)
        return static_cast<VwrUser*>(item->viewer)->headerFile;
    if (item->viewer->kind == kDelta3DViewer)
        return static_cast<VwrDelta3D*>(item->viewer)->headerFile;
    // The fallback for whatever is neither User nor Delta3D. The cast is unchecked, so a kind
    // without a header must not be passed in.
    return static_cast<VwrVegaPrime*>(item->viewer)->headerFile;
}

TEST_F(ViewerDialogsTest, EachKindOpensItsOwnDialog)
{
    const std::vector<std::string> plain = {"Setting", "Source", "Help"};
    const std::vector<std::string> withHeader = {"Setting", "Header", "Source", "Help"};
    struct Case {
        int kind;
        const char* section;
        const char* caption;
        int help;
        // A reference to one of the two lists above, which therefore have to outlive the table.
        const std::vector<std::string>& tabs;
    };
    const Case cases[] = {
        {kConsoleViewer, "ConsoleProp", "Console Configuration Window", 7863, plain},
        {kUserViewer, "VUserProp", "User View Configuration Window", 408, withHeader},
        {kOpenGlViewer, "OpenGlProp", "OpenGL Configuration Window", 7900, plain},
        {kVegaPrimeViewer, "VegaPrimeProp", "VegaPrime Configuration Window", 8457, withHeader},
        {kGlStudioViewer, "GlStudioViewerProp", "GL-Studio Property Window", 8493, plain},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        // Four columns and a row for every four kinds, so that the icons do not cover each other:
        // a kind of 5 lands at 200 + 150 * 1 = 350 and 200 + 120 * 1 = 320.
        ViewerRep* item = place(c.kind, 200 + 150 * (c.kind % 4), 200 + 120 * (c.kind / 4));
        TViewerProp* form = doubleClick(item);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(latin1(form->objectName()), c.section);
        EXPECT_EQ(form->object(), item->viewer);
        EXPECT_EQ(latin1(form->windowTitle()), c.caption);
        EXPECT_EQ(visibleTabs(form->PageCtrl), c.tabs);
        EXPECT_EQ(latin1(form->tf_src->text()), item->viewer->sourceFile);
        QTest::mouseClick(form->btn_Help, Qt::LeftButton);
        // The Help button is followed through the log, where the number of the context appears.
        EXPECT_NE(guiLogText().find("Help context " + std::to_string(c.help)), std::string::npos);
        form->close();
    }
}

// Closing with modified editors asks about the header first, then the source, each question
// leading to its Save As.
TEST_F(ViewerDialogsTest, AKindWithAHeaderAsksAboutBothEditors)
{
    struct Case {
        int kind;
        // In the order in which they are asked, the header's first.
        std::vector<std::string> questions;
    };
    const Case cases[] = {
        {kVegaPrimeViewer, {"|Save modified Header?", "|Save modified Source Code?"}},
        {kUserViewer, {"|Save modified Source Code?", "|Save modified Source Code?"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        messages.messages.clear();
        ViewerRep* item = place(c.kind, 200 + 200 * c.kind, 200, "int s;\n");
        const std::string header = install_.file(std::string(item->name) + ".h");
        writeBytes(header, "int h;\n");
        // The path and the file must both be there before the double click, since the dialog loads
        // the header as it opens.
        std::snprintf(headerOf(item), kViewerPathSize, "%s", header.c_str());
        auto* form = dynamic_cast<TViewerHeaderProp*>(doubleClick(item));
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->HdrDef->code(), QByteArray("int h;\n"));
        typeInto(form->HdrDef, "\nint h2;");
        typeInto(form->SrcCode, "\nint s2;");
        std::vector<std::string> saved;
        ScriptedFiles files([&](const FileQuery& query) {
            // The answer differs from the proposed name, so each save lands in a new file and the
            // originals can be checked for changes.
            saved.push_back(query.proposed);
            return FileAnswer(install_.file("saved_" + query.proposed));
        });
        // One yes for each editor, used up in the order of the questions.
        messages.script({{1, 0}, {1, 0}});
        QTest::mouseClick(form->btn_Cancel, Qt::LeftButton);
        EXPECT_EQ(shown("question"), c.questions);
        // The User kind words both questions alike, so only the proposed names show that the
        // header went first.
        EXPECT_EQ(saved, (std::vector<std::string>{fs::path(header).filename().string(), std::string(item->name) + ".cpp"}));
        EXPECT_EQ(fileBytes(install_.file("saved_" + saved[0])), "int h;\nint h2;\n");
        EXPECT_EQ(fileBytes(install_.file("saved_" + saved[1])), "int s;\nint s2;\n");
        // Save As writes the edit to the new file alone; the header opened at the start keeps its
        // single line.
        EXPECT_EQ(fileBytes(header), "int h;\n");
    }
}

TEST_F(ViewerDialogsTest, TheUserDialogReadsAndSavesTheHeader)
{
    ViewerRep* item = place(kUserViewer, 200, 200, "int s;\n");
    auto* user = static_cast<VwrUser*>(item->viewer);
    const std::string header = install_.file("user.h");
    writeBytes(header, "int h;\n");
    std::snprintf(user->headerFile, kViewerPathSize, "%s", header.c_str());
    auto* form = dynamic_cast<TViewerHeaderProp*>(doubleClick(item));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(latin1(form->tf_hdr->text()), header);
    EXPECT_EQ(form->HdrDef->code(), QByteArray("int h;\n"));

    // Save As of the header writes it unmodified.
    const std::string copy = install_.file("copy.h");
    std::vector<FileQuery> queries;
    ScriptedFiles files([&](const FileQuery& query) {
        queries.push_back(query);
        return FileAnswer(copy);
    });
    QTest::mouseClick(form->bt_saveHdr, Qt::LeftButton);
    ASSERT_EQ(queries.size(), 1u);
    EXPECT_EQ(queries[0].proposed, "user.h");
    EXPECT_EQ(fileBytes(copy), "int h;\n");
    // Save As also moves the viewer and the field to the copy at once, without Apply.
    EXPECT_STREQ(user->headerFile, copy.c_str());
    EXPECT_EQ(latin1(form->tf_hdr->text()), copy);

    // The pickers open in the runtime folder itself.
    form->tf_hdr->browse();
    ASSERT_EQ(queries.size(), 2u);
    // No folder of the kind is appended here, unlike the Console's picker, which starts in
    // /Console below the runtime path.
    EXPECT_EQ(queries[1].folder, programPreferences().runtimePath);
    EXPECT_EQ(queries[1].filter, TViewerHeaderProp::kHeaderFilter);
    form->close();

    // A pasted copy holds only the common fields: no header.
    ViewerRep* pasted = database().viewers.add(item->clone());
    main().designTree->populateViewers(true);
    // Moved 200 pixels away from the original, so that the double click cannot open that one
    // instead.
    pasted->x = 400;
    form = dynamic_cast<TViewerHeaderProp*>(doubleClick(pasted));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->object(), pasted->viewer);
    // The form last showed the original's header, so the empty field and editor also prove that
    // nothing of it is left over.
    EXPECT_EQ(latin1(form->tf_hdr->text()), "");
    EXPECT_TRUE(form->HdrDef->toPlainText().isEmpty());
}

// The header's picker of a kind without modules starts in the kind's folder and refuses a name
// too long at once; that of a kind with modules starts in the header's folder and leaves such a
// name in the field, for OK to refuse.
TEST_F(ViewerDialogsTest, EachHeaderPickerKeepsItsKindsRules)
{
    const std::string refusal = "|The path of tf_hdr is longer than 255 characters!\nThe viewer cannot store it.";
    struct Case {
        int kind;
        // Relative to the runtime path; null expects the folder of the header already stored.
        const char* folder;
        bool refusedAtOnce;
    };
    const Case cases[] = {{kVegaPrimeViewer, "/VegaPrime", true}, {kDelta3DViewer, nullptr, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        messages.messages.clear();
        ViewerRep* item = place(c.kind, 200 + 200 * (c.kind % 3), 200);
        // Only the path matters, as no file is written there. Its own subfolder sets it apart from
        // the runtime folders.
        const std::string old = install_.file("old/kept.h");
        std::snprintf(headerOf(item), kViewerPathSize, "%s", old.c_str());
        auto* form = dynamic_cast<TViewerHeaderProp*>(doubleClick(item));
        ASSERT_NE(form, nullptr);
        // One character more than fits beside the closing zero.
        const std::string tooLong(kViewerPathSize, 'h');
        std::vector<FileQuery> queries;
        ScriptedFiles files([&](const FileQuery& query) {
            queries.push_back(query);
            return FileAnswer(tooLong);
        });
        form->tf_hdr->browse();
        ASSERT_EQ(queries.size(), 1u);
        EXPECT_EQ(queries[0].folder, c.folder ? std::string(programPreferences().runtimePath) + c.folder
                                              : fs::path(old).parent_path().string());
        // Holds for both kinds: the picker never stores the long name, whether it refuses it or
        // leaves it in the field.
        EXPECT_STREQ(headerOf(item), old.c_str());
        if (c.refusedAtOnce) {
            EXPECT_EQ(shown("error"), std::vector<std::string>{refusal});
            EXPECT_EQ(latin1(form->tf_hdr->text()), old);
        } else {
            EXPECT_TRUE(shown("error").empty());
            EXPECT_EQ(latin1(form->tf_hdr->text()), tooLong);
            // OK meets the length check that the picker left out. The viewer keeps the old path
            // and the single error is the one raised here.
            press(form, "btn_OK");
            EXPECT_EQ(shown("error"), std::vector<std::string>{refusal});
            EXPECT_STREQ(headerOf(item), old.c_str());
        }
        form->close();
    }
}

TEST_F(ViewerDialogsTest, TheOpenGlDialogStoresTheWindowAndTheBackground)
{
    // Copied because the test changes this shared option twice and puts it back at the end.
    const std::string compiler = database().options.compName;
    ViewerRep* item = place(kOpenGlViewer, 200, 200, "int gl;\n");
    auto* opengl = static_cast<VwrOpenGl*>(item->viewer);
    // Set before the dialog opens, as the compiler decides whether the zoom box can be used.
    std::snprintf(database().options.compName, sizeof database().options.compName, "%s", "/usr/bin/g++");
    auto* form = dynamic_cast<TOpenGlProp*>(doubleClick(item));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(latin1(form->tf_width->text()), "800");
    EXPECT_TRUE(form->cb_can_zoom->isEnabled());
    EXPECT_TRUE(form->cb_can_zoom->isChecked());
    EXPECT_TRUE(form->cb_can_move->isChecked());
    EXPECT_FALSE(form->cb_ent_move->isChecked());
    main().resize(1280, 900);
    // Brings the first tab to the front, so that the picture shows the settings.
    form->PageCtrl->setCurrentIndex(0);
    const QImage shot = form->grab().toImage();
    // Saving an image does not create missing folders.
    fs::create_directories(fs::path(testPath("OPENGL_PROP_FILE")).parent_path());
    EXPECT_TRUE(shot.save(QString::fromStdString(testPath("OPENGL_PROP_FILE"))));

    // Not plain numbers on purpose: the leading digits of "640px" give 640, and the empty height
    // gives 0.
    type(form, "tf_width", "640px");
    type(form, "tf_height", "");
    // Each press flips a box: zoom goes from 1 to 0 and entity movement from 0 to 1, while the
    // untouched move box keeps its 1.
    press(form, "cb_can_zoom");
    press(form, "cb_ent_move");
    // Must be in place before the click, which opens the modal colour dialog and returns only once
    // that is closed.
    ScriptedModals chooseBlue([](QDialog& shown) {
        auto* colours = qobject_cast<QColorDialog*>(&shown);
        ASSERT_NE(colours, nullptr);
        colours->setCurrentColor(QColor(0, 51, 255));
        colours->accept();
    });
    QTest::mouseClick(form->bt_bkg, Qt::LeftButton);
    // The button's number has blue in the highest byte: blue 255 is FF, green 51 is 33 and red 0
    // is 00.
    EXPECT_EQ(form->bt_bkg->color(), 0xFF3300);
    QTest::mouseClick(form->btn_Apply, Qt::LeftButton);
    EXPECT_EQ(opengl->winWidth, 640);
    EXPECT_EQ(opengl->winHeight, 0);
    EXPECT_EQ(opengl->allowZoom, 0);
    EXPECT_EQ(opengl->allowPan, 1);
    EXPECT_EQ(opengl->allowEntityMove, 1);
    EXPECT_FLOAT_EQ(opengl->bkgColor[0], 0.0f);
    // 51 / 255 = 0.2; the viewer holds red, green and blue as fractions of 255.
    EXPECT_FLOAT_EQ(opengl->bkgColor[1], 0.2f);
    EXPECT_FLOAT_EQ(opengl->bkgColor[2], 1.0f);
    // Apply fills the button again from the stored fractions, and 0.2 has to come back as exactly
    // 51.
    EXPECT_EQ(form->bt_bkg->color(), 0xFF3300) << "read back";
    form->close();

    // A compiler generation below 4 keeps the saved zoom whatever the box could say.
    std::snprintf(database().options.compName, sizeof database().options.compName, "%s",
                  "C:\\Program Files\\Microsoft Visual Studio\\vc98\\bin\\cl.exe");
    // Apply left a 0 here; with a 1 the test can see both the ticked box and a value that survives
    // OK.
    opengl->allowZoom = 1;
    form = dynamic_cast<TOpenGlProp*>(doubleClick(item));
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->cb_can_zoom->isEnabled());
    EXPECT_TRUE(form->cb_can_zoom->isChecked());
    QTest::mouseClick(form->btn_OK, Qt::LeftButton);
    EXPECT_EQ(opengl->allowZoom, 1);
    std::snprintf(database().options.compName, sizeof database().options.compName, "%s", compiler.c_str());
}

TEST(ViewerFields, AWidthIsTheNumberOfItsLeadingDigits)
{
    // Digits count only from the first character, so "px640" and "-5" give 0. The largest int is
    // still accepted, while a number beyond it gives 0 and is not cut to the limit.
    const std::pair<const char*, int> cases[] = {
        {"640px", 640}, {"", 0}, {"px640", 0}, {"-5", 0}, {"007", 7}, {"99999999999", 0}, {"2147483647", 2147483647},
    };
    for (auto [text, number] : cases)
        EXPECT_EQ(leadingNumber(QString::fromLatin1(text)), number) << text;
}

// lynxprime is started on the field's path as typed, whole, without a shell.
TEST_F(ViewerDialogsTest, CallLynxPrimeStartsTheToolOnTheTypedPath)
{
    // Copied at once, since a later setenv may invalidate the pointer; an unset variable becomes
    // an empty string.
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    const std::string tools = install_.file("tools");
    fs::create_directories(tools);
    const std::string recorded = install_.file("lynx-args");
    // Stands in for the tool and prints a bar after each argument, so the bars count them. The
    // record is written under another name and then moved, so it is complete as soon as it exists.
    // mv needs its full path because PATH will hold only the tools folder.
    writeBytes(tools + "/lynxprime", "#!/bin/sh\nprintf '%s|' \"$@\" > '" + recorded + ".tmp'\n/bin/mv '" + recorded + ".tmp' '" + recorded + "'\n");
    fs::permissions(tools + "/lynxprime", fs::perms::owner_all);
    ViewerRep* item = place(kVegaPrimeViewer, 200, 200);
    auto* form = dynamic_cast<TVegaPrimeProp*>(doubleClick(item));
    ASSERT_NE(form, nullptr);
    // The space would split the path in a shell and the semicolon would end the command, so either
    // would show in the record.
    form->tf_acf->setText(QStringLiteral("C:\\my dir\\a;b.acf"));

    // Replaces the whole search path, so that no other lynxprime can be found.
    setenv("PATH", tools.c_str(), 1);
    QTest::mouseClick(form->bt_callLynx, Qt::LeftButton);
    // The click does not wait for the tool, so the test polls for its record, up to 20 seconds,
    // with events still handled. If none appears, the comparison below fails.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!fs::exists(recorded) && std::chrono::steady_clock::now() < deadline)
        QTest::qWait(10);
    // A single bar at the end means one argument; the backslashes have become slashes.
    EXPECT_EQ(fileBytes(recorded), "C:/my dir/a;b.acf|");
    EXPECT_STREQ(static_cast<VwrVegaPrime*>(item->viewer)->acfFile, "") << "not applied";

    // A folder that holds no tool, so the start itself fails.
    setenv("PATH", install_.file("nowhere").c_str(), 1);
    QTest::mouseClick(form->bt_callLynx, Qt::LeftButton);
    // Restored before the check, so the rest of the run has its PATH back whatever the log says.
    // The failure must be logged within the click.
    setenv("PATH", path.c_str(), 1);
    EXPECT_NE(guiLogText().find("Cannot start lynxprime on C:/my dir/a;b.acf"), std::string::npos);
}

} // namespace
