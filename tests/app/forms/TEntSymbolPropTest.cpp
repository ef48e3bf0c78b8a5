// The entity symbol sets dialog, opened from the real main window's Tools menu on an
// installation of the test's own, with the file dialogs and questions answered by the test.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/app/DatabaseWindow.h"
#include "app/shell/MainTexts.h"
#include "core/CanvasRecorder.h"
#include "core/forms/Colors.h"
#include "core/forms/FileChooser.h"
#include "core/forms/FileEdit.h"
#include "core/forms/ModalRunner.h"
#include "map/forms/TEntSymbolProp.h"

namespace {

using Step = std::function<void(TEntSymbolProp&)>;

// A definition line holds id, name, rotation flag, scale, code and file, separated by tabs. The
// jeep, for instance, has id 7, may rotate and is drawn at scale 0.5. Saving writes the same form,
// so the save test can compare whole files with these strings.
const std::string kTank = "1\ttank\t0\t1.000000\ttga\tsymbols/tank.tga\n";
const std::string kJeep = "7\tjeep\t1\t0.500000\ttga\tsymbols/jeep.tga\n";
const std::string kHostile = "30\thostile\t0\t2.000000\ttga\t2525b/hostile.tga\n";

// Joins the id, name and file columns with blanks, in the order shown, so that one comparison
// checks both the content and the order of the list.
std::vector<std::string> rows(const QTreeWidget* list)
{
    std::vector<std::string> shown;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = list->topLevelItem(i);
        shown.push_back(latin1(row->text(0)) + " " + latin1(row->text(1)) + " " + latin1(row->text(2)));
    }
    return shown;
}

// A failed ASSERT leaves only the function it stands in, and that function has to return void. The
// calling test therefore goes on after a failure here.
void clickTab(QTabBar* tabs, int index)
{
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
    ASSERT_EQ(tabs->currentIndex(), index);
}

// Item rectangles are given in the coordinates of the viewport, so the click goes there and not to
// the list widget.
void clickRow(QTreeWidget* list, int index)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->topLevelItem(index)).center());
}

// Replaces the text through key events. Setting the text in code would not send Qt's textEdited
// signal, so typing is closer to what a user causes.
void type(QLineEdit* field, const char* typed)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, QString::fromLatin1(typed));
}

void press(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

// Records the drawing calls instead of comparing pixels. Each entry is the operation and its text,
// and an empty result means the preview drew nothing.
std::vector<std::string> drawn(const TEntSymbolProp& form)
{
    CanvasRecorder canvas;
    form.drawThumbnail(canvas);
    std::vector<std::string> calls;
    for (const CanvasRecorder::Call& call : canvas.calls())
        calls.push_back(call.op + " " + call.text);
    return calls;
}

// Runs the dialog against a temporary installation with a user set of two symbols and a 2525b set
// of one. The database keeps both sets in memory, and tests read them directly to tell what the
// dialog changed there from what it wrote to the files.
class TEntSymbolPropTest : public DatabaseWindowTest {
protected:
    TEntSymbolPropTest()
    {
        loadEnglishTexts();
        window();
        // The folders come first because useSets writes its files below the resource folder, which
        // these calls also create along the way.
        std::filesystem::create_directories(resource("symbols"));
        std::filesystem::create_directories(resource("2525b"));
        // The loading check sits in a separate void function, as a fatal assertion cannot be used
        // in a constructor.
        useSets(kTank + kJeep, kHostile);
    }

    std::string resource(const std::string& file) const { return install_.file("Data/Resource/" + file); }

    // The two sets read from their files in the resource folder.
    void useSets(const std::string& user, const std::string& set2525b)
    {
        Database& db = database();
        writeBytes(resource("ent_symbol.def"), user);
        writeBytes(resource("ent_2525b.def"), set2525b);
        // The options must name the files before loadSymbols runs, since it gets no path passed.
        // The copy is bounded by the size of the option's array.
        std::snprintf(db.options.symbolFile, sizeof db.options.symbolFile, "%s", resource("ent_symbol.def").c_str());
        std::snprintf(db.options.symbol2525bFile, sizeof db.options.symbol2525bFile, "%s", resource("ent_2525b.def").c_str());
        ASSERT_EQ(db.loadSymbols(), 1);
    }

    // Clicks Tools > Preferences > "Entity Symbols..." and runs the step inside the dialog; a
    // dialog the step leaves open is cancelled.
    void openSymbols(const Step& step)
    {
        // The script has to be in place before the menu action is triggered, as the step runs
        // while the dialog is open. Dialogs of other types are passed over.
        ScriptedModals script([this, step](QDialog& shown) {
            auto* form = qobject_cast<TEntSymbolProp*>(&shown);
            if (!form)
                return;
            // Counted so that a test can tell that its step really ran; otherwise the expectations
            // inside it could be skipped unnoticed.
            ++opened;
            EXPECT_EQ(QApplication::activeModalWidget(), form);
            step(*form);
            if (form->isVisible())
                press(form->btn_Cancel);
        });
        window().findChild<QAction*>(QStringLiteral("MM_EntSymbols"))->trigger();
    }

    // Leaves out scale and rotation, which tests check separately where they matter.
    std::vector<std::string> names(const DArray<TexBitmap>& set) const
    {
        std::vector<std::string> found;
        for (const TexBitmap* symbol : set)
            found.push_back(std::to_string(symbol->id) + " " + symbol->name + " " + symbol->code + " " + symbol->file);
        return found;
    }

    int opened = 0;
    std::string answer;
    std::vector<std::string> folders;
    // Reads the answer at the moment a file dialog is asked for, so a step can change it between
    // two browses. It comes after the answer and the folder list in the class, so both exist
    // before it and outlive it.
    ScriptedFiles files{[this](const FileQuery& query) {
        folders.push_back(query.folder);
        return answer;
    }};
};

TEST_F(TEntSymbolPropTest, TheMenuOpensTheDialogOnTheUserSetAndTheTabsSwitchSetsWithNoRecordCurrent)
{
    openSymbols([this](TEntSymbolProp& form) {
        EXPECT_EQ(latin1(form.windowTitle()), "Entity Symbol Settings");
        EXPECT_EQ(latin1(form.btn_OK->text()), "Save");
        EXPECT_EQ(latin1(form.GroupBox1->title()), "Item Update");
        EXPECT_EQ(latin1(form.bt_symbAdd->toolTip()), "Add a New Feature in the List");
        QTreeWidgetItem* header = form.lv_symb->headerItem();
        EXPECT_EQ(latin1(header->text(0)) + latin1(header->text(1)) + latin1(header->text(2)), "IDNameFile");
        EXPECT_EQ(latin1(form.TabCtrl->tabText(0)) + "|" + latin1(form.TabCtrl->tabText(1)), "Symbols|2525b");
        EXPECT_EQ(rows(form.lv_symb), (std::vector<std::string>{"1 tank symbols/tank.tga", "7 jeep symbols/jeep.tga"}));
        EXPECT_EQ(latin1(form.tf_dbFile->text()), resource("ent_symbol.def"));
        EXPECT_FALSE(form.bt_symbDel->isEnabled());

        // Selecting a row fills the fields from its record and allows deletion; the tab change
        // below undoes both.
        clickRow(form.lv_symb, 1);
        EXPECT_EQ(latin1(form.tf_name->text()), "jeep");
        EXPECT_EQ(latin1(form.tf_scale->text()), "0.5");
        EXPECT_TRUE(form.cb_rot->isChecked());
        EXPECT_TRUE(form.bt_symbDel->isEnabled());

        clickTab(form.TabCtrl, 1);
        EXPECT_EQ(rows(form.lv_symb), std::vector<std::string>{"30 hostile 2525b/hostile.tga"});
        EXPECT_EQ(latin1(form.tf_dbFile->text()), resource("ent_2525b.def"));
        EXPECT_FALSE(form.bt_symbDel->isEnabled());
        EXPECT_EQ(latin1(form.tf_name->text()), "");
        // No record is current: the fields make a new one in the set shown.
        type(form.tf_name, "ally");
        type(form.tf_file, "2525b/ally.tga");
        // Without a press on Add the new record gets id 0, not the 31 that would follow hostile's
        // 30. It goes into the 2525b set, and the user set keeps its two symbols.
        press(form.pb_symbUpd);
    });
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(names(database().symbols).size(), 2u);
    EXPECT_EQ(names(database().symbols2525b),
              (std::vector<std::string>{"30 hostile tga 2525b/hostile.tga", "0 ally tga 2525b/ally.tga"}));
}

TEST_F(TEntSymbolPropTest, AddUpdateAndDeleteEditTheSetOfTheTab)
{
    ScnRep* scenario = new ScnRep(&database());
    scenario->setName("Scn");
    database().addScenario(scenario);
    auto* entity = new EntRep(scenario, 14);
    scenario->entities.addElem(entity, MULTIPLE);
    entity->symbType = 4;
    // Gives the entity symbol 7, the jeep at index 1, so that deleting this symbol later has a
    // visible effect on an object using it.
    entity->setSymbol(4, 7, 0);
    ASSERT_EQ(entity->bmpImage, database().symbols[1]);

    openSymbols([this](TEntSymbolProp& form) {
        press(form.bt_symbAdd);
        // The user set holds ids 1 and 7, so the new record is offered 7 + 1 = 8.
        EXPECT_EQ(latin1(form.tf_id->text()), "8") << "the largest id + 1";
        EXPECT_EQ(latin1(form.tf_scale->text()), "1");
        press(form.pb_symbUpd);
        type(form.tf_name, "my tank");
        press(form.pb_symbUpd);
        EXPECT_EQ(form.lv_symb->topLevelItemCount(), 2) << "no file: nothing is added";
        // A blank is treated differently in the two fields: in the file it is refused with a
        // warning and nothing is added, while in the name it becomes an underscore, so "my tank"
        // is stored as "my_tank".
        type(form.tf_file, "symbols/my tank.tga");
        press(form.pb_symbUpd);
        EXPECT_EQ(shown("warning"), std::vector<std::string>{
                                        "Entity Symbols|A symbol file name cannot hold a blank: symbols/my tank.tga"});
        EXPECT_EQ(form.lv_symb->topLevelItemCount(), 2);
        type(form.tf_file, "symbols/mytank.tga");
        press(form.pb_symbUpd);
        EXPECT_EQ(rows(form.lv_symb).back(), "8 my_tank symbols/mytank.tga");

        // The edits of a row go to it when another row is selected.
        clickRow(form.lv_symb, 0);
        type(form.tf_name, "heavy tank");
        type(form.tf_scale, "3");
        // No update is pressed here: leaving the row writes its pending edits to the record and
        // then loads the fields of the row chosen.
        clickRow(form.lv_symb, 2);
        EXPECT_EQ(latin1(form.tf_name->text()), "my_tank");
        EXPECT_EQ(rows(form.lv_symb).front(), "1 heavy_tank symbols/tank.tga");
        EXPECT_EQ(database().symbols[0]->scale, 3.0f);

        clickRow(form.lv_symb, 1);
        // Two answers for the two deletions that follow: the first refuses and the second
        // confirms.
        messages.script({{0, 0}, {1, 0}});
        press(form.bt_symbDel);
        EXPECT_EQ(form.lv_symb->topLevelItemCount(), 3) << "No keeps the row";
        clickRow(form.lv_symb, 1);
        press(form.bt_symbDel);
        EXPECT_EQ(rows(form.lv_symb), (std::vector<std::string>{"1 heavy_tank symbols/tank.tga", "8 my_tank symbols/mytank.tga"}));
    });
    const std::vector<MessageRecorder::Message> questions = messages.of("question");
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(questions[0].title + "|" + questions[0].text, "Warning|Are you sure you want to\nremove selected Symbol?");
    // Deleting the symbol also clears the entity's pointer to it, which would otherwise refer to a
    // deleted record.
    EXPECT_EQ(entity->bmpImage, nullptr) << "the entity's symbol 7 is gone";
    EXPECT_EQ(names(database().symbols), (std::vector<std::string>{"1 heavy_tank tga symbols/tank.tga",
                                                                    "8 my_tank tga symbols/mytank.tga"}));

    // Loading empty files replaces both sets, which gives the case with no largest id to count
    // from.
    useSets("", "");
    openSymbols([](TEntSymbolProp& form) {
        press(form.bt_symbAdd);
        EXPECT_EQ(latin1(form.tf_id->text()), "0") << "an empty set";
    });
}

TEST_F(TEntSymbolPropTest, TheFileDialogsStartInTheSetsFoldersAndTheChosenFileIsShownAndPreviewed)
{
    // The contents are no real pictures. The recorder notes only the path asked for, so it is
    // enough that the files exist.
    writeBytes(resource("symbols/tank.tga"), "tga");
    writeBytes(resource("symbols/tank.png"), "png");
    openSymbols([this](TEntSymbolProp& form) {
        clickRow(form.lv_symb, 0);
        EXPECT_EQ(drawn(form), std::vector<std::string>{"drawBitmap " + resource("symbols/tank.png")})
            << "a tga is previewed from the png beside it";
        EXPECT_NE(form.tf_file->palette().color(QPalette::Base), toQColor(0x0000FF));
        clickRow(form.lv_symb, 1);
        // The background colour marks a symbol whose file cannot be found; the tank's field,
        // checked above, does not have it.
        EXPECT_EQ(form.tf_file->palette().color(QPalette::Base), toQColor(0x0000FF)) << "jeep.tga is nowhere";
        EXPECT_TRUE(drawn(form).empty());

        answer = resource("symbols/tank.png");
        form.tf_file->browse();
        // The field shows the bare file name and keeps the path relative to the resource folder in
        // its tooltip. That relative path is what the update stores in the record.
        EXPECT_EQ(latin1(form.tf_file->text()), "tank.tga") << "the tga beside the chosen file";
        EXPECT_EQ(latin1(form.tf_file->toolTip()), "symbols/tank.tga");
        press(form.pb_symbUpd);
        EXPECT_STREQ(database().symbols[1]->file, "symbols/tank.tga");

        answer.clear();
        clickTab(form.TabCtrl, 1);
        form.tf_file->browse();
        clickRow(form.lv_symb, 0);
        EXPECT_TRUE(drawn(form).empty()) << "hostile.png does not exist";
    });
    // One entry for each browse, so the folder offered follows the tab and not the folder last
    // used.
    EXPECT_EQ(folders, (std::vector<std::string>{resource("symbols"), resource("2525b")}));
}

TEST_F(TEntSymbolPropTest, AnotherDefinitionFileIsReadAndSaveWritesBothSetsCancelNone)
{
    // Mixes a symbol of each set in an order not sorted by id, which shows that the list keeps the
    // order of the file.
    writeBytes(install_.file("other.def"), kHostile + kJeep);
    openSymbols([this](TEntSymbolProp& form) {
        answer = install_.file("other.def");
        form.tf_dbFile->browse();
        EXPECT_EQ(rows(form.lv_symb), (std::vector<std::string>{"30 hostile 2525b/hostile.tga", "7 jeep symbols/jeep.tga"}));
        // The option changes as soon as the file is read, without waiting for Save. The second
        // dialog therefore saves to this file.
        EXPECT_EQ(std::string(database().options.symbolFile), install_.file("other.def"));
        clickRow(form.lv_symb, 1);
        type(form.tf_name, "truck");
        // Moving to another row puts the new name into the record, so Cancel has an edit in memory
        // that it must not write.
        clickRow(form.lv_symb, 0);
        press(form.btn_Cancel);
    });
    EXPECT_EQ(fileBytes(install_.file("other.def")), kHostile + kJeep) << "Cancel writes nothing";
    EXPECT_STREQ(database().symbols[1]->name, "truck") << "the edits stay in memory";

    // A read-only file makes saving the 2525b set fail. The user set must still be written, and
    // the error must name the file that could not be saved.
    chmod(resource("ent_2525b.def").c_str(), 0444);
    openSymbols([](TEntSymbolProp& form) { press(form.btn_OK); });
    // Only the name differs from the file read at the start: the order of the rows, the tabs and
    // the six decimals of the scale come back unchanged.
    EXPECT_EQ(fileBytes(install_.file("other.def")), kHostile + "7\ttruck\t1\t0.500000\ttga\tsymbols/jeep.tga\n");
    EXPECT_EQ(shown("error"), std::vector<std::string>{"Entity 2525B|Cannot Save " + resource("ent_2525b.def")});
    EXPECT_EQ(fileBytes(resource("ent_2525b.def")), kHostile);
    EXPECT_EQ(opened, 2);
}

} // namespace
