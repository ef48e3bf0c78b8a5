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

// The 1-based entry of the chosen filter among the entries of the filter text.
int entryOf(const QString& filter, const QString& chosen)
{
    const int index = static_cast<int>(filter.split(QStringLiteral(";;")).indexOf(chosen));
    return index < 0 ? 1 : index + 1;
}

FileAnswer fileDialog(const FileQuery& query)
{
    const QString filter = fromLatin1(query.filter.c_str());
    const QString folder = QFile::decodeName(query.folder.c_str());
    const QFileDialog::Options options = query.askOverwrite ? QFileDialog::Options() : QFileDialog::DontConfirmOverwrite;
    if (query.folderOnly)
        return QFile::encodeName(QFileDialog::getExistingDirectory(nullptr, QString(), folder)).toStdString();
    QString chosenFilter;
    const QString chosen = query.save ? QFileDialog::getSaveFileName(nullptr, QString(),
                                                                     folder + u'/' + QFile::decodeName(query.proposed.c_str()),
                                                                     filter, &chosenFilter, options)
                                      : QFileDialog::getOpenFileName(nullptr, QString(), folder, filter, &chosenFilter);
    return {QFile::encodeName(chosen).toStdString(), entryOf(filter, chosenFilter)};
}

} // namespace

FileAnswer chooseFileAndFilter(const FileQuery& query)
{
    if (const FileChooser& chooser = installedChooser())
        return chooser(query);
    return fileDialog(query);
}

std::string chooseFile(const FileQuery& query)
{
    return chooseFileAndFilter(query).path;
}

ScriptedFiles::ScriptedFiles(FileChooser chooser) : previous_(std::move(installedChooser()))
{
    installedChooser() = std::move(chooser);
}

ScriptedFiles::~ScriptedFiles()
{
    installedChooser() = std::move(previous_);
}
