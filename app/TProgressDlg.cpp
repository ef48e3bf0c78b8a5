/*
 * Shows the progress of a long operation that runs on the same thread as the window.
 * ProgressDialogWindow passes the calls of model code on to its dialog; start shows it, step moves
 * the bar and lets events through, and finish hides it. Cancel only raises a flag, which the
 * operation has to poll.
 */
#include "app/TProgressDlg.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"

namespace {

constexpr int kMaximum = 100;

} // namespace

TProgressDlg::TProgressDlg(QWidget* parent) : QDialog(parent)
{
    FormRows rows(this, "ProgressDlg");
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // The selector names the class, so the border falls on the window and not on its label, bar or
    // button.
    setStyleSheet(QStringLiteral("TProgressDlg { border: 2px solid silver; }"));
    Progress = rows.named(new QProgressBar(this), "Progress");
    Progress->setRange(0, kMaximum);
    lb_label = rows.captioned(new QLabel(this), "lb_label");
    bt_cancel = rows.captioned(new QPushButton(this), "bt_cancel");
    connect(bt_cancel, &QPushButton::clicked, this, [this] { cancelled = 1; });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lb_label);
    layout->addWidget(Progress);
    layout->addWidget(bt_cancel, 0, Qt::AlignRight);
    resize(341, 78);
}

void TProgressDlg::start(const char* label, bool cancellable)
{
    lb_label->setText(fromLatin1(label ? label : "Wait..."));
    bt_cancel->setVisible(cancellable);
    show();
    raise();
}

void TProgressDlg::step(int value)
{
    // The bar wraps for counts with no known end: 99 stays 99, 100 gives 0 and 250 gives 50.
    Progress->setValue(value % kMaximum);
    repaint();
    // A click on Cancel is delivered here, so without this call cancelled would stay 0 during the
    // operation. Other pending events run here too, and their handlers may act in the middle of
    // it.
    QCoreApplication::processEvents();
}

void TProgressDlg::setLabel(const char* text)
{
    lb_label->setText(fromLatin1(text ? text : ""));
}

void TProgressDlg::setLabelNumber(int n)
{
    lb_label->setText(QString::number(n));
}

void TProgressDlg::showEvent(QShowEvent* event)
{
    // Cleared on showing rather than on hiding, so the result of a cancelled run can still be read
    // after finish.
    cancelled = 0;
    Progress->setValue(0);
    QDialog::showEvent(event);
}

ProgressDialogWindow::ProgressDialogWindow(QWidget* parent) : QObject(parent), dialog(new TProgressDlg(parent))
{
    if (!progressWindow)
        progressWindow = this;
}

ProgressDialogWindow::~ProgressDialogWindow()
{
    if (progressWindow == this)
        progressWindow = nullptr;
}

void ProgressDialogWindow::start(const char* label, bool cancellable)
{
    dialog->start(label, cancellable);
}

void ProgressDialogWindow::showCount(int count)
{
    dialog->setLabelNumber(count);
}

void ProgressDialogWindow::step(int value)
{
    dialog->step(value);
}

bool ProgressDialogWindow::cancelled()
{
    return dialog->cancelled != 0;
}

void ProgressDialogWindow::finish()
{
    dialog->hide();
}
