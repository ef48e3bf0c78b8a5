#pragma once

#include <QDialog>

#include <string>
#include <vector>

class FPlanList;
class QCheckBox;
class QComboBox;
class QFileSystemModel;
class QPushButton;
class QTreeView;

// Collects the flight-plan files of one type in a folder, and in its sub-folders when asked.
// The caller reads the paths and the result (1 after Import, 0 after Cancel) once it closes.
class TBulkImport : public QDialog {
    Q_OBJECT
public:
    explicit TBulkImport(QWidget* parent = nullptr);

    // The folder chosen in the folder list; "/" before any choice.
    std::string folder() const;
    void chooseFolder(const std::string& path);

    std::vector<std::string> paths;
    int result = 0;

    QComboBox* cb_type;
    QTreeView* dirlist;
    QComboBox* cb_fileType;
    QCheckBox* cb_subfolders;
    QPushButton* bt_import;
    QPushButton* bt_cancel;

private:
    void bt_importClick();
    void bt_cancelClick();

    QFileSystemModel* folders_;
};

// The bulk import command of the flight-plan menus: the window shown modally; on Import each
// chosen file becomes a new plan of the list named after it, read by its extension, in rows of
// five from (50, 150); the count of files is told and the window's list emptied. The count, 0
// after Cancel.
int bulkImportFlightPlans(TBulkImport& window, FPlanList& plans);
