/*
 * Builds the message windows and routes the program's messages to them. MessageWindows installs
 * itself as message sink and passes each call to one of its four dialogs, which are built once and
 * reused, so each call sets the texts and sizes it needs again. Display goes through present(),
 * modal or not, except for questions, which are modal in every case. The inform window also enters
 * and leaves the main window's dialog record as it is shown and hidden.
 */
#include "app/MessageWindows.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "core/NamedText.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "core/forms/ModalRunner.h"

// What sets the two alert windows apart: the form section and control names, the icon, the sizes,
// and a function from the number of line feeds to the window height.
struct AlertWindow::Kind {
    const char* section;
    const char* textName;
    const char* defaultCaption;  // named text
    QStyle::StandardPixmap icon;
    QSize size;
    QSize minimum;
    int (*height)(int lineFeeds);
};

// Two line feeds ask for a height of 190, which the minimum of 209 raises; three ask for 190 + 45
// = 235, so the window grows from there on.
const AlertWindow::Kind AlertWindow::kError{
    "ErrorDlg", "er_text", "lb_error", QStyle::SP_MessageBoxCritical, {439, 177}, {449, 209},
    [](int n) { return n < 3 ? 190 : 190 + 15 * n; }};

// Three line feeds give 169 + 21 = 190, the same as the fixed height below three, so growth starts
// without a jump: four give 197.
const AlertWindow::Kind AlertWindow::kWarning{
    "WarningDlg", "wn_text", "lb_warning", QStyle::SP_MessageBoxWarning, {393, 158}, {402, 187},
    [](int n) { return n < 3 ? 190 : 169 + 7 * n; }};

namespace {

// The label of a message: plain text, so that a message such as "<Logic>" shows as it is.
QLabel* messageLabel(QDialog* window, FormRows& rows, const char* name)
{
    auto text = rows.captioned(new QLabel(window), name);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return text;
}

// The icon, the message beside it and the buttons under both. The window keeps the size it is
// given, whatever the length of the message.
void layOut(QDialog* window, FormRows& rows, QLabel* text, QStyle::StandardPixmap icon,
            std::initializer_list<QWidget*> buttons, QWidget* extra = nullptr)
{
    auto image = rows.named(new QLabel(window), "Image1");
    image->setPixmap(window->style()->standardIcon(icon).pixmap(32, 32));
    image->setAlignment(Qt::AlignTop);

    auto message = new QHBoxLayout;
    message->addWidget(image);
    message->addWidget(text, 1);
    auto buttonRow = new QHBoxLayout;
    if (extra)
        buttonRow->addWidget(extra);
    buttonRow->addStretch();
    for (QWidget* button : buttons)
        buttonRow->addWidget(button);
    auto layout = new QVBoxLayout(window);
    // Without this the layout would impose its own minimum size on the window and override the
    // sizes set by the callers.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->addLayout(message, 1);
    layout->addLayout(buttonRow);
}

void setTitle(QWidget* window, const char* title)
{
    // A null or empty title leaves the caption of the previous message or of the form.
    if (title && *title)
        window->setWindowTitle(fromLatin1(title));
}

void present(QDialog* window, bool modal)
{
    if (modal) {
        // Qt applies a change of modality only when a window is shown anew, so one that is open
        // without being modal is hidden first.
        if (window->isVisible() && !window->isModal())
            window->hide();
        runModal(*window);
    } else {
        window->show();
        window->raise();
    }
}

int lineFeeds(const char* text)
{
    int n = 0;
    for (; *text; ++text)
        n += *text == '\n';
    return n;
}

} // namespace

// Only a reference to the kind is kept, so the kind must outlive the window; kError and kWarning
// are static.
AlertWindow::AlertWindow(const Kind& kind, QWidget* parent) : QDialog(parent), kind_(kind)
{
    FormRows rows(this, kind.section);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto ok = rows.captioned(new QPushButton(this), "btn_Ok");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    text_ = messageLabel(this, rows, kind.textName);
    layOut(this, rows, text_, kind.icon, {ok});
    setMinimumSize(kind.minimum);
    resize(kind.size);
}

void AlertWindow::showMessage(const char* title, const char* text, bool modal)
{
    // The title is dereferenced without a test, so it must not be null; the same holds for the
    // text, which lineFeeds walks to its end.
    setWindowTitle(fromLatin1(*title ? title : namedText(kind_.defaultCaption)));
    text_->setText(fromLatin1(text));
    QApplication::beep();
    if (!startingUp)
        resize(width(), kind_.height(lineFeeds(text)));
    // During start-up the alert never blocks, whatever the caller asked for, and it keeps its
    // present size.
    present(this, modal && !startingUp);
}

InformWindow::InformWindow(QWidget* parent) : QDialog(parent)
{
    FormRows rows(this, "InformDlg");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    btn_Ok = rows.captioned(new QPushButton(this), "btn_Ok");
    btn_Ok->setDefault(true);
    connect(btn_Ok, &QPushButton::clicked, this, &InformWindow::ok);
    ms_text = messageLabel(this, rows, "ms_text");
    tf_lbl = rows.captioned(new QLabel(this), "tf_lbl");
    tf_lbl->hide();
    layOut(this, rows, ms_text, QStyle::SP_MessageBoxInformation, {btn_Ok}, tf_lbl);
    // As a named child the timer can be found through the window; as a member it is destroyed
    // before QDialog deletes its children, so it is not deleted twice.
    timer.setParent(this);
    timer.setObjectName(QStringLiteral("timer"));
    connect(&timer, &QTimer::timeout, this, &InformWindow::ok);
}

void InformWindow::showText(const char* title, const char* text, bool withOk, int width, int height)
{
    setTitle(this, title);
    ms_text->setText(fromLatin1(text));
    tf_lbl->hide();
    btn_Ok->setVisible(withOk);
    resize(width, height);
}

void InformWindow::showInform(const char* title, const char* text, bool modal)
{
    showText(title, text, true, 420, 200);
    present(this, modal);
}

void InformWindow::showNote(const char* title, const char* text)
{
    showText(title, text, false, 350, 150);
    present(this, false);
}

void InformWindow::autoClose(int seconds)
{
    if (seconds == 0) {
        ok();
        return;
    }
    // The timer repeats by default; the stop in ok() makes it fire once.
    timer.start(seconds * 1000);
}

void InformWindow::ok()
{
    // Stopped first, so that a countdown left from this message cannot close the next one.
    timer.stop();
    accept();
}

void InformWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Pairs with hideEvent: the window is in the dialog record just while it is shown, and
    // closeForm leads through accept() and hideEvent back out of it.
    if (MainApp)
        MainApp->registerDialog(this);
}

void InformWindow::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    if (MainApp)
        MainApp->unregisterDialog(this);
}

void InformWindow::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // Losing the activation counts as OK. The isVisible test keeps a window that is already hidden
    // from being accepted again.
    if (event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow())
        ok();
}

QuestionWindow::QuestionWindow(QWidget* parent) : QDialog(parent)
{
    FormRows rows(this, "QuestionDlg");
    btn_cancel = rows.captioned(new QPushButton(this), "btn_cancel");
    btn_no = rows.captioned(new QPushButton(this), "btn_no");
    btn_yes = rows.captioned(new QPushButton(this), "btn_yes");
    btn_yes->setDefault(true);
    cbox = rows.captioned(new QCheckBox(this), "cbox");
    cbox->hide();
    connect(btn_yes, &QPushButton::clicked, this, [this] { answerWith(1); });
    connect(btn_no, &QPushButton::clicked, this, [this] { answerWith(0); });
    connect(btn_cancel, &QPushButton::clicked, this, [this] { answerWith(-1); });
    qt_text = messageLabel(this, rows, "qt_text");
    layOut(this, rows, qt_text, QStyle::SP_MessageBoxQuestion, {btn_yes, btn_no, btn_cancel}, cbox);
    setMinimumSize(403, 107);
    resize(396, 148);
    // Kept now, because ask() overwrites the window title and needs this caption for a question
    // without one.
    defaultCaption_ = windowTitle();
}

void QuestionWindow::answerWith(int answer)
{
    // All three buttons close through accept(), so the answer is carried by answer_ and not by the
    // dialog's result code.
    answer_ = answer;
    accept();
}

int QuestionWindow::ask(Question& question)
{
    setWindowTitle(question.title && *question.title ? fromLatin1(question.title) : defaultCaption_);
    qt_text->setText(fromLatin1(question.text));
    btn_yes->setText(fromLatin1(question.yes));
    btn_no->setText(fromLatin1(question.no));
    btn_cancel->setText(fromLatin1(question.cancel));
    // Preset to Cancel: Escape or the close button ends the dialog without reaching answerWith,
    // even while the Cancel button is disabled.
    answer_ = -1;
    btn_cancel->setEnabled(question.withCancel);
    bool withCheck = question.checkVisible;
    if (withCheck) {
        cbox->setText(fromLatin1(question.checkText));
        cbox->setChecked(question.checked);
        cbox->setFixedWidth(240);
        cbox->show();
        // Room for the check box, taken back after the answer: a height of 148 becomes 163 and
        // returns to 148, so repeated questions do not make the window grow.
        resize(width(), height() + 15);
    }
    runModal(*this);
    question.checked = cbox->isChecked();
    if (withCheck)
        resize(width(), height() - 15);
    cbox->hide();
    return answer_;
}

// Members are initialised in the order of their declaration, so the four windows exist before the
// sink that uses them is installed.
MessageWindows::MessageWindows(QWidget* mainWindow)
    : errorWindow(AlertWindow::kError, mainWindow), warningWindow(AlertWindow::kWarning, mainWindow),
      informWindow(mainWindow), questionWindow(mainWindow), previous_(installMessageSink(this)),
      previousClipboard_(installClipboardWriter(
          [](const char* text) { QGuiApplication::clipboard()->setText(QString::fromLatin1(text)); }))
{
}

MessageWindows::~MessageWindows()
{
    // The former writer and sink return before the windows are destroyed. Each object restores
    // what it found, so nested ones must end in reverse order.
    installClipboardWriter(previousClipboard_);
    installMessageSink(previous_);
}

void MessageWindows::showError(const char* title, const char* text, bool modal)
{
    errorWindow.showMessage(title, text, modal);
}

void MessageWindows::showWarning(const char* title, const char* text, bool modal)
{
    warningWindow.showMessage(title, text, modal);
}

void MessageWindows::showInform(const char* title, const char* text, bool modal)
{
    informWindow.showInform(title, text, modal);
}

void MessageWindows::showNote(const char* title, const char* text)
{
    informWindow.showNote(title, text);
}

void MessageWindows::autoClose(int seconds)
{
    informWindow.autoClose(seconds);
}

int MessageWindows::ask(Question& question)
{
    return questionWindow.ask(question);
}
