/*
 * Builds the about dialog in code, shows the program's version and release, and can ask a server
 * for the current version. The constructor creates the widgets and connections; showing the form
 * sets the link text and title, and each window activation sets the release line and label
 * colours. The link is a plain label, so its hover and click arrive through an event filter.
 * checkVersion fetches the start of the version page with a bounded wait, then keeps the result as
 * text for a quiet caller or shows it in a dialog. The page address, the time limit and the link
 * all come from sites.
 */
#include "app/forms/TAboutForm.h"

#include <QEvent>
#include <QEventLoop>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <string>

#include "app/forms/LabelLook.h"
#include "core/GuiLog.h"
#include "core/NamedText.h"
#include "core/Ui.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/MainHooks.h"
#include "platform/Process.h"

namespace {

const QColor kPurple(128, 0, 128);
const QColor kTeal(0, 128, 128);
const QColor kNavy(0, 0, 128);

void setFontStyle(QLabel* label, bool bold, bool underline)
{
    QFont font = label->font();
    font.setBold(bold);
    font.setUnderline(underline);
    label->setFont(font);
}

QString releaseText()
{
    return QStringLiteral("Release %1").arg(kProgramRelease);
}

} // namespace

TAboutForm::TAboutForm(QWidget* parent) : QDialog(parent)
{
    FormRows rows(this, "AboutForm");
    PageCtrl = rows.named(new QTabWidget(this), "PageCtrl");
    btHelp = rows.captioned(new QPushButton(this), "btHelp");
    bt_Ok = rows.captioned(new QPushButton(this), "bt_Ok");
    bt_Ok->setDefault(true);
    lb_build = rows.label("lb_build", this);
    lb_ver = rows.label("lb_ver", this);
    sLabelFX1 = rows.label("sLabelFX1", this);
    ts_Product = rows.page(PageCtrl, "ts_Product");
    Image1 = rows.named(new QLabel(ts_Product), "Image1");
    Image1->setFixedSize(120, 120);
    Image1->setStyleSheet(QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #2f5f8f, stop:1 #9fc0df);"));
    lb_web = rows.named(new QLabel(ts_Product), "lb_web");
    lb_web->setCursor(Qt::PointingHandCursor);
    // QLabel has no hover or click signals of its own, so eventFilter watches its raw events.
    lb_web->installEventFilter(this);

    setLabelLook(sLabelFX1, 24, true, QColor(0x30, 0x30, 0x30));
    auto* shadow = new QGraphicsDropShadowEffect(sLabelFX1);
    shadow->setOffset(2, 2);
    shadow->setBlurRadius(4);
    sLabelFX1->setGraphicsEffect(shadow);
    lb_ver->setText(QStringLiteral("%1.%2").arg(kProgramMajor).arg(kProgramMinor));
    setLabelLook(lb_ver, 20, true, kPurple);

    // This layout has no parent yet. Adding it to the panel below moves its labels, created as
    // children of the dialog, onto the ts_Product page.
    auto* texts = new QVBoxLayout;
    for (QLabel* label : {sLabelFX1, lb_ver, lb_build})
        texts->addWidget(label);
    texts->addStretch();
    texts->addWidget(lb_web);
    auto* panel = new QHBoxLayout(ts_Product);
    panel->addWidget(Image1, 0, Qt::AlignTop);
    panel->addLayout(texts, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btHelp);
    buttons->addStretch();
    buttons->addWidget(bt_Ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageCtrl, 1);
    layout->addLayout(buttons);
    resize(kWidth, 280);

    HttpClient = new QNetworkAccessManager(this);
    HttpClient->setObjectName(QStringLiteral("HttpClient"));
    // Requests go straight to the server, whatever proxy the application or system has set.
    HttpClient->setProxy(QNetworkProxy(QNetworkProxy::NoProxy));

    // Connected after the page was added, so that filling the tab widget doesn't call
    // PageCtrlChange during construction.
    connect(PageCtrl, &QTabWidget::currentChanged, this, &TAboutForm::PageCtrlChange);
    connect(bt_Ok, &QPushButton::clicked, this, &TAboutForm::bt_OkClick);
    connect(btHelp, &QPushButton::clicked, this, &TAboutForm::btHelpClick);
}

// Returns at most kVersionReplyRead bytes, or no value after a network error or timeout. An empty
// body without an error still counts as an answer.
std::optional<QByteArray> TAboutForm::fetchVersionPage()
{
    QNetworkRequest request(QUrl(fromLatin1(sites.versionPage.c_str())));
    request.setHeader(QNetworkRequest::UserAgentHeader,
                      QStringLiteral("Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1)"));
    request.setRawHeader("Accept", "text/html, */*");
    QNetworkReply* reply = HttpClient->get(request);
    // The user waits for the answer, as for any synchronous call, but no longer than the time
    // allowed and only until the part the check reads is in: a reply that trickles or never
    // ends cannot hold the window.
    const auto readable = [reply] {
        // Without a status yet, the attribute converts to 0 and fails the test. Integer division
        // accepts the whole 2xx range: 204 / 100 is 2, 301 / 100 is 3.
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        return reply->error() == QNetworkReply::NoError && status / 100 == 2 &&
               reply->bytesAvailable() >= qint64(kVersionReplyRead);
    };
    // A reply that has already finished won't emit finished again, so waiting for it could block
    // for good.
    if (!reply->isFinished() && !readable()) {
        QEventLoop wait;
        // Aborting emits finished, which ends the wait and leaves an error on the reply, so a
        // timeout takes the failure path. With the reply as context, the timer can't fire after
        // the reply is deleted.
        QTimer::singleShot(sites.timeoutMs, reply, &QNetworkReply::abort);
        connect(reply, &QNetworkReply::finished, &wait, &QEventLoop::quit);
        connect(reply, &QNetworkReply::readyRead, &wait, [&wait, readable] {
            if (readable())
                wait.quit();
        });
        // Timers and network events still run, but mouse and keyboard input is held back, so the
        // user can't close the dialog in the middle of the fetch.
        wait.exec(QEventLoop::ExcludeUserInputEvents);
    }
    std::optional<QByteArray> body;
    if (reply->error() == QNetworkReply::NoError)
        body = reply->read(qint64(kVersionReplyRead));
    else
        guiLogPrintf("Version check: %s\n", toLatin1(reply->errorString()).constData());
    // Comes after the error test and the read, because aborting an unfinished reply sets an error
    // and closes it. It also stops the rest of a long page from loading.
    reply->abort();
    reply->deleteLater();
    return body;
}

// The returned pointer refers to answer_ and holds only until the next call or the end of the
// form. When not quiet, the text is empty and the user sees a dialog instead.
const char* TAboutForm::checkVersion(bool quiet)
{
    answer_.clear();
    const std::optional<QByteArray> body = fetchVersionPage();
    if (!body) {
        if (quiet)
            answer_ = kNoInternet;
        else
            TWarningDlg::ShowWarning(kVersionChecker, kNoInternet, 1);
        return answer_.c_str();
    }
    const ServerVersion server = readVersionReply(body->constData(), size_t(body->size()));
    if (quiet)
        answer_ = quietVersionText(server);
    else if (const std::string message = versionMessage(server, sites); !message.empty())
        TInformDlg::ShowInform(kVersionChecker, message.c_str(), 1);
    return answer_.c_str();
}

void TAboutForm::showEvent(QShowEvent* event)
{
    // Runs before the base class handles the event, so the texts and width are set first.
    FormShow();
    QDialog::showEvent(event);
}

bool TAboutForm::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        activateForm();
    return QDialog::event(event);
}

bool TAboutForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lb_web) {
        if (event->type() == QEvent::Enter)
            lb_webMouseEnter();
        else if (event->type() == QEvent::Leave)
            lb_webMouseLeave();
        else if (event->type() == QEvent::MouseButtonRelease)
            lb_webClick();
    }
    // The event is passed on, so the label still gets what was handled here.
    return QDialog::eventFilter(watched, event);
}

void TAboutForm::FormShow()
{
    lb_web->setText(fromLatin1(sites.makerSite.c_str()));
    PageCtrl->setCurrentWidget(ts_Product);
    resize(kWidth, height());
    // Called directly because currentChanged isn't emitted when ts_Product is already the current
    // page.
    PageCtrlChange();
}

void TAboutForm::PageCtrlChange()
{
    setWindowTitle(fromLatin1(namedText("lb_about")));
}

void TAboutForm::activateForm()
{
    // 0 points keeps the label's size, so repeated activations don't alter it.
    setLabelLook(lb_web, 0, true, kNavy);
    lb_build->setText(releaseText());
    setLabelLook(lb_build, 0, true, kTeal);
}

void TAboutForm::lb_webMouseEnter()
{
    setFontStyle(lb_web, false, true);
}

void TAboutForm::lb_webMouseLeave()
{
    setFontStyle(lb_web, false, false);
}

void TAboutForm::lb_webClick()
{
    // A failure is only logged; the dialog stays open.
    if (!openWithDesktop(sites.makerSite))
        guiLogPrintf("Cannot open %s\n", sites.makerSite.c_str());
}

void TAboutForm::bt_OkClick()
{
    if (MainApp)
        MainApp->refreshAll();
    accept();
}

void TAboutForm::btHelpClick()
{
    if (MainApp)
        MainApp->showHelp(kHelpContext);
}
