// The about box and its version check against a server of the test's own.

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <sys/stat.h>

#include <string>
#include <utility>
#include <vector>

#include "CannedHttpServer.h"
#include "GuiTest.h"
#include "TestFiles.h"
#include "app/forms/TAboutForm.h"
#include "core/MessageRecorder.h"
#include "core/NamedText.h"
#include "database/MainHooksRecorder.h"

namespace {

// Sets up the box with recorders for messages and main window calls and a local server. Members
// are built in the order declared and destroyed in reverse, so the form comes last: start-up is
// already marked as over and the recorders exist when it is built, and they outlive it.
class TAboutFormTest : public ::testing::Test {
protected:
    // The members are complete when this body runs, so the server already has its address.
    TAboutFormTest() { form.sites.versionPage = server.url(); }
    // The form is hidden while the recorders still exist, and the start-up flag gets back the
    // value it had before the test.
    ~TAboutFormTest() override
    {
        form.hide();
        startingUp = startedUp_;
    }

    std::vector<std::string> shown(const char* kind) const { return messages.shown(kind); }
    // The head line of the request that carries the field, or "".
    std::string requestField(const std::string& field) const
    {
        if (server.requests.empty())
            return "";
        // Looks at the latest request only.
        const std::string& head = server.requests.back();
        // The leading line break ties the match to the start of a header line. With "GET /
        // HTTP/1.1\r\nAccept: x\r\n" the match is at 14, the text starts at 16 and the next break
        // is at 25, so 25 - 14 - 2 = 9 characters are returned: "Accept: x".
        const size_t at = head.find("\r\n" + field + ": ");
        return at == std::string::npos ? "" : head.substr(at + 2, head.find("\r\n", at + 2) - at - 2);
    }

    // After start-up: the message dialogs show at once.
    int startedUp_ = std::exchange(startingUp, 0);
    EnglishTexts texts;
    MessageRecorder messages;
    MainHooksRecorder mainWindow;
    CannedHttpServer server;
    TAboutForm form;
};

// A quiet check returns its text and shows no dialog; a loud one returns an empty text and shows
// the dialog.
TEST_F(TAboutFormTest, TheCheckComparesTheServersVersionQuietlyOrWithMessages)
{
    // The running product is version 6.2, release 17. The version counts before the release, so
    // 6.3 with release 2 is a new version although 2 is below 17, while 6.2 with 18 is only an
    // update. The last row has the numbers of the first without the trailing blanks and is not
    // recognised as up to date, so the padding is part of the format.
    const struct {
        std::string body;
        const char* quiet;
        std::string inform;  // "" for no dialog
    } rows[] = {
        {"6.2\t17    ", "The product is up to date.", "The product is up to date."},
        {"6.3\t2\r\n    ", "A new version is available!",
         "A new version is available!\nContact Quarrymoor to download it\nat sales@quarrymoor.example"},
        {"6.2\t18    ", "A new update is available!", "A new update is available!\nVisit http://www.brindlex.example to upgrade."},
        {"6.2\t16    ", "", ""},
        {"6.1\t17    ", "", "This version is not released yet"},
        {"6.2\t17", "", "This version is not released yet"},
    };
    for (const auto& row : rows) {
        server.answer("200 OK", row.body);
        // Cleared for each row, so that the dialogs compared below belong to this row alone.
        messages.messages.clear();
        EXPECT_STREQ(form.checkVersion(true), row.quiet) << row.body;
        EXPECT_TRUE(messages.messages.empty()) << "quiet shows nothing";
        EXPECT_STREQ(form.checkVersion(false), "") << row.body;
        const std::vector<std::string> expected = row.inform.empty()
            ? std::vector<std::string>{} : std::vector<std::string>{"Version Checker|" + row.inform};
        EXPECT_EQ(shown("inform"), expected) << row.body;
        EXPECT_TRUE(messages.of("warning").empty());
        for (const auto& message : messages.of("inform"))
            EXPECT_TRUE(message.modal);
    }
    // Six rows with two checks each make 12 requests, so no answer is reused from an earlier
    // check.
    EXPECT_EQ(server.requests.size(), 12u);
    EXPECT_EQ(server.requests.back().rfind("GET /version.txt HTTP/1.1\r\n", 0), 0u) << server.requests.back();
    EXPECT_EQ(requestField("User-Agent"), "User-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1)");
    EXPECT_EQ(requestField("Accept"), "Accept: text/html, */*");
}

TEST_F(TAboutFormTest, WithoutAnAnswerTheInternetCannotBeAccessed)
{
    // The body offers release 18, which would count as an update if the check read it despite the
    // 404 status.
    server.answer("404 Not Found", "6.2\t18    ");
    const std::string addresses[] = {server.url(), CannedHttpServer::refusedUrl(), "", "notascheme://x"};
    for (const std::string& address : addresses) {
        form.sites.versionPage = address;
        messages.messages.clear();
        EXPECT_STREQ(form.checkVersion(true), "Cannot access Internet") << address;
        EXPECT_TRUE(messages.messages.empty());
        EXPECT_STREQ(form.checkVersion(false), "");
        EXPECT_EQ(shown("warning"), std::vector<std::string>{"Version Checker|Cannot access Internet"}) << address;
        ASSERT_FALSE(messages.messages.empty());
        EXPECT_TRUE(messages.messages.back().modal);
        EXPECT_TRUE(messages.of("inform").empty());
    }
}

TEST_F(TAboutFormTest, AServerThatDoesNotAnswerInTimeCountsAsNoInternet)
{
    // The socket listens but nothing ever answers on it, so the connection opens and only the
    // timeout can end the wait. Port 0 lets the system pick a free one.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    form.sites.versionPage = "http://127.0.0.1:" + std::to_string(silent.serverPort()) + "/version.txt";
    form.sites.timeoutMs = 200;
    EXPECT_STREQ(form.checkVersion(true), "Cannot access Internet");
}

TEST_F(TAboutFormTest, AReplyThatNeverEndsIsReadAsSoonAsItsVersionIsIn)
{
    CannedHttpServer endless;
    endless.keepOpen();
    // The version is followed by 64 blanks and the connection then stays open. With the timeout at
    // a minute, a check that waited for the end of the reply would hold the test up for that long.
    endless.answer("200 OK", "6.2\t17" + std::string(64, ' '));
    form.sites.versionPage = endless.url();
    form.sites.timeoutMs = 60000;
    EXPECT_STREQ(form.checkVersion(true), "The product is up to date.");
}

TEST_F(TAboutFormTest, TheBoxShowsItsTextsOnTheProductPage)
{
    ASSERT_TRUE(texts.loaded);
    EXPECT_EQ(latin1(form.windowTitle()), "About...");
    EXPECT_EQ(latin1(form.btHelp->text()), "Help");
    EXPECT_EQ(latin1(form.bt_Ok->text()), "OK");
    EXPECT_EQ(latin1(form.sLabelFX1->text()), "Brindlex");
    EXPECT_EQ(latin1(form.lb_ver->text()), "6.2");
    EXPECT_EQ(latin1(form.lb_build->text()), "lb_buildxxxxxx") << "until the box is activated";
    EXPECT_EQ(latin1(form.PageCtrl->tabText(form.PageCtrl->indexOf(form.ts_Product))), "Product");
    EXPECT_EQ(control<QPushButton>(&form, "bt_Ok"), form.bt_Ok);
    EXPECT_EQ(control<QWidget>(&form, "ts_Product"), form.ts_Product);

    // A wrong title and size are set first, so that the values found afterwards must come from
    // showing the box.
    form.setWindowTitle(QStringLiteral("stale"));
    form.resize(300, 200);
    form.show();
    EXPECT_EQ(latin1(form.windowTitle()), namedText("lb_about"));
    EXPECT_EQ(form.width(), TAboutForm::kWidth);
    EXPECT_EQ(form.PageCtrl->currentWidget(), form.ts_Product);
    EXPECT_EQ(latin1(form.lb_web->text()), "http://www.quarrymoor.example");

    // Showing the box is not enough for the release text, which is written on activation, so the
    // event loop runs for up to 10 seconds until it appears.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.lb_build->text() == QStringLiteral("Release 17"); }, 10000))
        << "the activation writes the release";
    EXPECT_TRUE(form.lb_build->font().bold());
    EXPECT_EQ(form.lb_build->palette().color(QPalette::WindowText), QColor(0, 128, 128));
    EXPECT_TRUE(form.lb_web->font().bold());
    EXPECT_EQ(form.lb_web->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    EXPECT_EQ(form.lb_ver->palette().color(QPalette::WindowText), QColor(128, 0, 128));
}

TEST_F(TAboutFormTest, TheLinkUnderlinesUnderThePointerAndLosesItsBold)
{
    // Called directly, without showing the box; activation is what makes the link bold, and the
    // pointer's entry then has a bold to remove.
    form.activateForm();
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(form.lb_web, &enter);
    EXPECT_TRUE(form.lb_web->font().underline());
    EXPECT_FALSE(form.lb_web->font().bold());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(form.lb_web, &leave);
    EXPECT_FALSE(form.lb_web->font().underline());
    EXPECT_FALSE(form.lb_web->font().bold()) << "the bold is not restored";
}

TEST_F(TAboutFormTest, AClickOnTheLinkOpensTheMakersSiteWithTheDesktop)
{
    // Puts a script named xdg-open in a folder at the head of PATH, where it takes the place of
    // the desktop's opener and writes its argument to a file. It writes to a side file and renames
    // it, so the wait below cannot see half an address.
    TempDir bin;
    const std::string opened = bin.file("opened");
    writeBytes(bin.file("xdg-open"), "#!/bin/sh\nprintf '%s' \"$1\" > " + opened + ".part && mv " + opened + ".part " + opened + "\n");
    chmod(bin.file("xdg-open").c_str(), 0755);
    // The system folders stay in PATH because the script itself needs mv.
    EnvironmentValue path("PATH", (bin.path() + ":/usr/bin:/bin").c_str());
    form.sites.makerSite = "http://maker.example/home";
    form.show();
    QTest::mouseClick(form.lb_web, Qt::LeftButton);
    // The opener runs as a process of its own, so its result has to be waited for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fileBytes(opened).empty(); }, 120000));
    EXPECT_EQ(fileBytes(opened), "http://maker.example/home");
}

TEST_F(TAboutFormTest, WithoutTheDesktopOpenerTheClickIsLogged)
{
    // PATH holds just an empty folder, so no opener can be found and the failure goes to the log.
    TempDir empty;
    EnvironmentValue path("PATH", empty.path().c_str());
    TemporaryGuiLog log;
    form.lb_webClick();
    EXPECT_EQ(log.text(), "Cannot open http://www.quarrymoor.example\n");
}

// Help must leave the box open, so it is clicked first; OK then refreshes the main window once and
// closes the box as accepted.
TEST_F(TAboutFormTest, OkRefreshesTheMainWindowAndHelpOpensItsContext)
{
    form.show();
    QTest::mouseClick(form.btHelp, Qt::LeftButton);
    EXPECT_EQ(mainWindow.helpContexts, std::vector<int>{163});
    EXPECT_TRUE(form.isVisible());
    QTest::mouseClick(form.bt_Ok, Qt::LeftButton);
    EXPECT_EQ(mainWindow.refreshes, 1);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

} // namespace
