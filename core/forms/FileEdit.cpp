#include "core/forms/FileEdit.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QStyle>

#include <string>
#include <utility>

#include "core/forms/FileChooser.h"
#include "core/forms/Latin1.h"

FileEdit::FileEdit(Kind kind, QWidget* parent) : QLineEdit(parent), kind_(kind)
{
    QStyle::StandardPixmap icon = kind == File ? QStyle::SP_FileIcon : QStyle::SP_DirIcon;
    browse_ = addAction(style()->standardIcon(icon), QLineEdit::TrailingPosition);
    connect(browse_, &QAction::triggered, this, &FileEdit::browse);
}

void FileEdit::browse()
{
    emit beforeDialog();
    QString folder = std::exchange(dialogFolder_, QString());
    if (folder.isEmpty() && !text().isEmpty())
        folder = kind_ == Folder ? text() : QFileInfo(text()).path();
    FileQuery query;
    query.folderOnly = kind_ == Folder;
    query.folder = QFile::encodeName(folder).toStdString();
    query.filter = toLatin1(filter_).toStdString();
    const std::string chosen = chooseFile(query);
    if (chosen.empty())
        return;
    setText(QFile::decodeName(chosen.c_str()));
    emit afterDialog();
}
