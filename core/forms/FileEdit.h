#pragma once

#include <QLineEdit>

class QAction;

// A text field for a file or folder name with a button that opens the file dialog.
class FileEdit : public QLineEdit {
    Q_OBJECT
public:
    enum Kind { File, Folder };

    explicit FileEdit(Kind kind, QWidget* parent = nullptr);

    // The file dialog's filter, as "Definition files (*.def)".
    void setFilter(const QString& filter) { filter_ = filter; }
    // The folder the next dialog starts in (once); otherwise the folder of the text.
    void setDialogFolder(const QString& folder) { dialogFolder_ = folder; }
    QAction* browseAction() const { return browse_; }

    // Opens the dialog; a name chosen there becomes the text.
    void browse();

signals:
    // Just before the dialog opens, so the form can choose its folder.
    void beforeDialog();
    // A name was chosen in the dialog and is the text now.
    void afterDialog();

private:
    Kind kind_;
    QString filter_;
    QString dialogFolder_;
    QAction* browse_;
};
