#include "database/forms/BoundDialog.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFile>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <utility>

#include "codeedit/forms/TExtendEdit.h"
#include "core/Environment.h"
#include "core/Preferences.h"
#include "core/Ui.h"
#include "core/Wording.h"
#include "core/forms/FileChooser.h"
#include "core/forms/Latin1.h"
#include "database/BWin.h"

namespace {

constexpr int kDescriptionBackground = 0xF0FBFF;

QString sharedFolder()
{
    return fromLatin1(getDataDir()) + QStringLiteral("/shared");
}

} // namespace

BoundDialog::BoundDialog(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint) {}

void BoundDialog::closeForm()
{
    if (isBound())
        apply();
    if (isVisible())
        close();
}

namespace {

// What the user can change in the form's controls, one entry a control.
QStringList controlStates(const QWidget* form)
{
    QStringList states;
    for (const QWidget* control : form->findChildren<QWidget*>()) {
        if (auto edit = qobject_cast<const QLineEdit*>(control))
            states << edit->text();
        else if (auto text = qobject_cast<const QPlainTextEdit*>(control))
            states << text->toPlainText();
        else if (auto combo = qobject_cast<const QComboBox*>(control))
            states << QString::number(combo->currentIndex()) + combo->currentText();
        else if (auto spin = qobject_cast<const QAbstractSpinBox*>(control))
            states << spin->text();
        else if (auto button = qobject_cast<const QAbstractButton*>(control); button && button->isCheckable())
            states << QString::number(button->isChecked());
    }
    return states;
}

} // namespace

void BoundDialog::keepFilledState()
{
    filledState_ = controlStates(this);
}

bool BoundDialog::edited() const
{
    return controlStates(this) != filledState_;
}

bool BoundDialog::bind(BWin& holder)
{
    if (holder.win)
        return false;
    holder_ = &holder;
    holder.setWin(this);
    return true;
}

void BoundDialog::unbind()
{
    BWin* holder = isBound() ? holder_ : nullptr;
    holder_ = nullptr;
    if (holder)
        holder->closeWin();
}

void BoundDialog::dropObject()
{
    // The dialog's own unbinding lets go first.
    if (!holder_)
        return;
    holder_ = nullptr;
    unbound();
    if (isVisible())
        close();
}

void BoundDialog::closeSoon()
{
    QTimer::singleShot(0, this, &QWidget::close);
}

void BoundDialog::showCaption(const char* section, const char* name)
{
    setWindowTitle(QStringLiteral("%1 (%2)").arg(fromLatin1(wording().getText(kLabelWord, section, section)),
                                                  fromLatin1(name)));
}

void BoundDialog::centreOnMainWindow()
{
    auto* main = dynamic_cast<QWidget*>(MainApp);
    if (main && main != this)
        move(main->geometry().center() - rect().center());
}

void BoundDialog::prepareDescription(TExtendEdit* editor)
{
    editor->autoColoring(false);
    editor->setColor(kDescriptionBackground);
    editor->setFontSize(programPreferences().fontSize / 2);
}

void BoundDialog::done(int result)
{
    BWin* holder = isBound() ? holder_ : nullptr;
    holder_ = nullptr;
    QDialog::done(result);
    if (holder)
        holder->closeWin();
    unbound();
}

void BoundDialog::refocusShownEditor(QTabWidget* codePages)
{
    if (QWidget* page = codePages->currentWidget())
        if (auto* editor = page->findChild<TExtendEdit*>())
            editor->refocus();
}

QHBoxLayout* BoundDialog::buttonRow(QPushButton* help, std::initializer_list<QPushButton*> others)
{
    auto row = new QHBoxLayout;
    row->addWidget(help);
    row->addStretch();
    for (QPushButton* button : others)
        row->addWidget(button);
    return row;
}

QByteArray BoundDialog::openExchangeFile(const char* filter)
{
    FileQuery query;
    query.folder = QFile::encodeName(sharedFolder()).toStdString();
    query.filter = filter;
    return QByteArray::fromStdString(chooseFile(query));
}

// The file's own write asks before an existing file is replaced.
QByteArray BoundDialog::saveExchangeFile(const char* filter, const QString& proposed)
{
    FileQuery query;
    query.save = true;
    query.folder = QFile::encodeName(sharedFolder()).toStdString();
    query.filter = filter;
    query.proposed = QFile::encodeName(proposed).toStdString();
    query.askOverwrite = false;
    return QByteArray::fromStdString(chooseFile(query));
}

void BoundDialog::exportObject(const char* filter, const char* name, const std::function<int(const char*)>& write,
                               const char* exported, const char* cannotExport)
{
    if (!isBound())
        return;
    const QByteArray path = saveExchangeFile(filter, fromLatin1(name));
    if (path.isEmpty() || !isBound())
        return;
    tell(write(path.constData()) == 1, exported, cannotExport);
}

void BoundDialog::tell(bool done, const char* success, const char* failure)
{
    if (!done)
        TErrorDlg::ShowError("", failure, 1);
    else if (MainApp)
        MainApp->addOutput(success);
}

void BoundDialog::report(bool done, const char* title, const char* success, const char* failure)
{
    if (done)
        TInformDlg::ShowInform(title, success, 0);
    else
        TErrorDlg::ShowError(title, failure, 1);
}

void BoundDialog::importFile(const Exchange& texts, const FileAction& read)
{
    if (!isBound())
        return;
    const QByteArray path = openExchangeFile(texts.filter);
    if (path.isEmpty() || !isBound())
        return;
    const bool done = read(path.constData()) == 1;
    if (texts.importToOutput)
        tell(done, texts.imported, texts.cannotImport);
    else
        report(done, "Importer", texts.imported, texts.cannotImport);
}

void BoundDialog::exportFile(const Exchange& texts, const char* name, const FileAction& write)
{
    exportObject(texts.filter, name, write, texts.exported, texts.cannotExport);
}
