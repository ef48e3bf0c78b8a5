#include "core/forms/FileChooser.h"

#include <QFile>
#include <QFileDialog>

#include "core/forms/Latin1.h"

namespace {

FileChooser& installedChooser()
{
    static FileChooser chooser;
    return chooser;
}

std::string fileDialog(const FileQuery& query)
{
    const QString filter = fromLatin1(query.filter.c_str());
    const QString folder = QFile::decodeName(query.folder.c_str());
    const QFileDialog::Options options = query.askOverwrite ? QFileDialog::Options() : QFileDialog::DontConfirmOverwrite;
    if (query.folderOnly)
        return QFile::encodeName(QFileDialog::getExistingDirectory(nullptr, QString(), folder)).toStdString();
    const QString chosen = query.save ? QFileDialog::getSaveFileName(nullptr, QString(),
                                                                     folder + u'/' + QFile::decodeName(query.proposed.c_str()),
                                                                     filter, nullptr, options)
                                      : QFileDialog::getOpenFileName(nullptr, QString(), folder, filter);
    return QFile::encodeName(chosen).toStdString();
}

} // namespace

std::string chooseFile(const FileQuery& query)
{
    if (const FileChooser& chooser = installedChooser())
        return chooser(query);
    return fileDialog(query);
}

ScriptedFiles::ScriptedFiles(FileChooser chooser) : previous_(std::move(installedChooser()))
{
    installedChooser() = std::move(chooser);
}

ScriptedFiles::~ScriptedFiles()
{
    installedChooser() = std::move(previous_);
}
