#include "core/forms/FileChooser.h"

#include <QFileDialog>

namespace {

FileChooser& installedChooser()
{
    static FileChooser chooser;
    return chooser;
}

} // namespace

QString chooseFile(QWidget* parent, const FileQuestion& question)
{
    if (const FileChooser& chooser = installedChooser())
        return chooser(question);
    if (question.save)
        return QFileDialog::getSaveFileName(parent, QString(), question.start, question.filter, nullptr,
                                            QFileDialog::DontConfirmOverwrite);
    return QFileDialog::getOpenFileName(parent, QString(), question.start, question.filter);
}

ScriptedFileChooser::ScriptedFileChooser(FileChooser chooser) : previous_(std::move(installedChooser()))
{
    installedChooser() = std::move(chooser);
}

ScriptedFileChooser::~ScriptedFileChooser()
{
    installedChooser() = std::move(previous_);
}
