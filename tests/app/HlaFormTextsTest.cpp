// The interface texts of the HLA forms: each form opened from the main window shows the texts of
// its section for every component of its lists, the English table holds exactly those keys, and
// without the section every listed component shows its key.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>

#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "app/shell/DialogRegistry.h"
#include "app/shell/MainShell.h"
#include "hla/federation/FedList.h"
#include "hla/federation/forms/TFedItemProp.h"
#include "hla/federation/forms/TFedRunLists.h"
#include "hla/federation/forms/TFedSettingProp.h"
#include "hla/federation/forms/THlaProp.h"
#include "hla/forms/HlaFormTexts.h"
#include "hla/som/OmtRep.h"
#include "hla/som/forms/TImpOMT.h"
#include "hla/som/forms/TOmtProp.h"
#include "hla/som/forms/TOmtRecordProp.h"
#include "hla/som/forms/TSaveFomDlg.h"
#include "tests/app/DialogControls.h"
#include "tests/app/FedItemWindow.h"

namespace {

// The text a component shows for its label entry: the window's caption for the form itself.
std::string caption(QWidget& form, QWidget& component)
{
    if (&component == &form)
        return latin1(form.windowTitle());
    if (auto* stack = qobject_cast<QStackedWidget*>(component.parentWidget()))
        if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
            return latin1(tabs->tabText(tabs->indexOf(&component)));
    if (auto* label = qobject_cast<QLabel*>(&component))
        return latin1(label->text());
    if (auto* button = qobject_cast<QAbstractButton*>(&component))
        return latin1(button->text());
    if (auto* group = qobject_cast<QGroupBox*>(&component))
        return latin1(group->title());
    if (auto* edit = qobject_cast<QLineEdit*>(&component))
        return latin1(edit->text());
    if (qobject_cast<QFrame*>(&component))
        return latin1(component.windowTitle());
    return "<no caption: " + latin1(component.objectName()) + ">";
}

QWidget* component(QWidget& form, const NavFormTexts& texts, std::string_view key)
{
    return key == texts.section ? &form : form.findChild<QWidget*>(fromLatin1(std::string(key).c_str()));
}

std::set<std::string> listed(std::span<const std::string_view> keys)
{
    return {keys.begin(), keys.end()};
}

std::set<std::string> tableKeys(const DArray<WordPair>& pairs)
{
    std::set<std::string> keys;
    for (const WordPair* pair : pairs)
        keys.insert(pair->key);
    return keys;
}

// Loads the English table again however the test ends.
struct EnglishAgain {
    ~EnglishAgain() { loadEnglishTexts(); }
};

// The forms whose components carry their listed names, each with its gesture and one
// component that is on no list, with its caption (none when every captioned one is), the keys
// whose captions the bound form sets after its object, and the listed keys the form has no
// component for.
struct Opened {
    const char* form;
    std::function<QWidget*()> open;
    const char* unlisted;
    const char* caption;
    std::set<std::string> bound;
    std::set<std::string> absent = {};
};

// Every listed component of the form shows the text a lookup gives (the table's, or the key),
// but for the captions that the bound form sets after its object (its window's among them).
void expectListedTexts(QWidget& form, const NavFormTexts& texts, const Opened& opened)
{
    const std::set<std::string>& bound = opened.bound;
    const std::string section(texts.section);
    auto text = [&](int kind, std::string_view key) {
        return std::string(wording().getText(kind, section.c_str(), std::string(key).c_str()));
    };
    if (!bound.count(section)) {
        EXPECT_EQ(caption(form, form), text(kLabelWord, texts.section));
    }
    auto shownOf = [&](std::string_view key) {
        QWidget* shown = component(form, texts, key);
        EXPECT_EQ(shown == nullptr, opened.absent.count(std::string(key)) == 1) << key;
        return shown;
    };
    for (std::string_view key : texts.labels) {
        QWidget* shown = shownOf(key);
        if (!shown)
            continue;
        if (!bound.count(std::string(key))) {
            EXPECT_EQ(caption(form, *shown), text(kLabelWord, key)) << key;
        }
    }
    for (std::string_view key : texts.hints) {
        QWidget* shown = shownOf(key);
        if (!shown)
            continue;
        EXPECT_EQ(latin1(shown->toolTip()), text(kHintWord, key)) << key;
    }
}

class HlaFormTextsTest : public FedItemWindow {
protected:
    FedList& hla() { return database().networks.hla; }

    // The HLA settings: the HLA node chosen in the tree, then the tree's properties button.
    QWidget* openHlaSettings()
    {
        main().show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&main()));
        route(root(1025));
        click("btn_prop");
        QApplication::processEvents();
        return dynamic_cast<THlaProp*>(hla().win);
    }
    // An item of the kind made on a page of the OMT tab, opened by a click and a double click on
    // its box.
    QWidget* openOmtItem(int kind, int page)
    {
        main().show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&main()));
        route(root(1025));
        // The tree shows the SOM section; the tabs may still show the OMT tab from before.
        clickTab(main().shell.caption(MainShell::kSom));
        clickTab(main().shell.caption(MainShell::kOmt));
        EXPECT_EQ(database().networks.shownSection, OmtRep::kType);
        hla().omt.currentTab = page;
        OmtRep* item = hla().omt.newItem(kind, 100, 100, "Shown");
        paint();
        const QPoint at((item->box.left + item->box.right) / 2, (item->box.top + item->box.bottom) / 2);
        QTest::mouseClick(area(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(area(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
        return dynamic_cast<QWidget*>(item->win);
    }
    std::vector<Opened> forms()
    {
        return {{"THlaProp", [this] { return openHlaSettings(); }, "cb_syncOn", "Synchronize", {}},
                {"TFedProp", [this] { return openItem(showItem("Radar")); }, "pb_prop", "Properties",
                 {"FedProp", "gb_Mode", "lb_OnEvent"}},
                {"TFedItemProp", [this] { return memberDialog(); }, nullptr, nullptr, {"FedItemProp"}},
                {"TOmtProp", [this] { return startupForm<TOmtProp>("TOmtProp"); }, "bt_reloadOMT", "...", {}},
                {"TImpOMT", [this] { return startupForm<TImpOMT>("TImpOMT"); }, nullptr, nullptr, {}},
                {"TFedUsedByList", [this] { return startupForm<TFedUsedByList>("TFedUsedByList"); }, nullptr, nullptr,
                 {}},
                {"TFedInstList", [this] { return startupForm<TFedInstList>("TFedInstList"); }, nullptr, nullptr, {}},
                {"TOmtEnumProp", [this] { return startupForm<TOmtEnumProp>("TOmtEnumProp"); }, nullptr, nullptr,
                 {}},
                {"TOmtObjProp", [this] { return openOmtItem(kOmtClass, 0); }, "bt_oAdd", "Add", {"OmtObjProp"}},
                {"TOmtDataProp", [this] { return openOmtItem(kOmtBasic, 6); }, nullptr, nullptr, {}},
                {"TOmtItemProp", [this] { return startupForm<TOmtItemProp>("TOmtItemProp"); }, nullptr, nullptr, {}},
                {"TFedSettingProp", [this] { return startupForm<TFedSettingProp>("TFedSettingProp"); }, nullptr,
                 nullptr, {}},
                {"TSaveFomDlg", [this] { return startupForm<TSaveFomDlg>("TSaveFomDlg"); }, nullptr, nullptr, {},
                 {"cb_anonymous"}}};
    }
    // The member dialog of the RPR FOM's RadioReceiver.ReceivedPower on a new item.
    QWidget* memberDialog()
    {
        TFedProp* owner = radioItem();
        return owner ? showProperties(owner, made_.back(), "ReceivedPower") : nullptr;
    }
    // A start-up form, made again as the main window makes it.
    template <class F>
    QWidget* startupForm(const char* className)
    {
        delete main().findChild<F*>();
        return DialogRegistry::startupFormOf(className);
    }
    // Closes the dialogs shown and removes the items made for them.
    void closeForms()
    {
        main().dialogs.closeDesignDialogs();
        runPostedDeletes();
        for (FedRep* item : made_)
            networks().remove(item);
        made_.clear();
        hla().omt.deleteAll();
        hla().omt.currentTab = 0;
    }
};

TEST_F(HlaFormTextsTest, EveryFormShowsTheTextsOfItsListsWhichTheTableHoldsExactly)
{
    EXPECT_EQ(std::size(kHlaFormTexts), 13u);
    const struct {
        const char* form;
        size_t labels, hints;  // the form's own entry among the labels
    } counts[] = {{"THlaProp", 78, 8},       {"TFedUsedByList", 3, 0}, {"TFedSettingProp", 7, 0},
                  {"TFedProp", 30, 12},      {"TFedInstList", 3, 0},   {"TFedItemProp", 20, 3},
                  {"TImpOMT", 19, 0},        {"TOmtProp", 64, 1},      {"TSaveFomDlg", 13, 2},
                  {"TOmtObjProp", 57, 33},   {"TOmtItemProp", 26, 0},  {"TOmtDataProp", 21, 0},
                  {"TOmtEnumProp", 5, 0}};
    for (const auto& row : counts) {
        SCOPED_TRACE(row.form);
        const NavFormTexts* texts = hlaFormTexts(row.form);
        ASSERT_NE(texts, nullptr);
        EXPECT_EQ(texts->labels.size() + 1, row.labels);
        EXPECT_EQ(texts->hints.size(), row.hints);
    }

    for (const Opened& opened : forms()) {
        SCOPED_TRACE(opened.form);
        const NavFormTexts& texts = *hlaFormTexts(opened.form);
        const ClassObject* section = wording().findClass(std::string(texts.section).c_str());
        ASSERT_NE(section, nullptr);
        std::set<std::string> labels = listed(texts.labels);
        labels.insert(std::string(texts.section));
        EXPECT_EQ(tableKeys(section->labels), labels);
        EXPECT_EQ(tableKeys(section->hints), listed(texts.hints));

        TemporaryGuiLog log;
        QWidget* form = opened.open();
        ASSERT_NE(form, nullptr);
        expectListedTexts(*form, texts, opened);
        EXPECT_EQ(log.text().find("Translator:"), std::string::npos) << log.text();
        closeForms();
    }
}

TEST_F(HlaFormTextsTest, AFormWithoutItsSectionShowsTheKeysOfItsListedComponents)
{
    std::ifstream english(stagedPath("/Data/Resource/english.xml"), std::ios::binary);
    const std::string table{std::istreambuf_iterator<char>(english), {}};
    EnglishAgain restore;
    for (const Opened& opened : forms()) {
        SCOPED_TRACE(opened.form);
        const NavFormTexts& texts = *hlaFormTexts(opened.form);
        const std::string open = "<Class " + std::string(texts.section) + ">";
        const size_t from = table.find(open);
        ASSERT_NE(from, std::string::npos);
        const size_t to = table.find("</Class>", from);
        const std::string copy = dbFolder() + "/without_section.xml";
        std::ofstream(copy, std::ios::binary) << table.substr(0, from) << table.substr(to + 8);
        wording().clear();
        ASSERT_EQ(wording().load(copy.c_str()), 1);

        QWidget* form = opened.open();
        ASSERT_NE(form, nullptr);
        if (!opened.bound.count(std::string(texts.section))) {
            EXPECT_EQ(latin1(form->windowTitle()), std::string(texts.section));
        }
        expectListedTexts(*form, texts, opened);
        if (opened.unlisted) {
            EXPECT_EQ(textOf(form, opened.unlisted), opened.caption) << "an unlisted component keeps its caption";
        }
        closeForms();
    }
}

} // namespace
