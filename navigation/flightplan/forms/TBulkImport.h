#pragma once

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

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

// Makes a plan of a file at a diagram point: the reader's result (1 read, -1 read with errors, 0
// not read).
using PlanFileImport = std::function<int(int x, int y, const std::string& path)>;
// The bulk import command of the flight-plan menus: the window shown modally; on Import each
// chosen file goes through import in turn at its place, in rows of five from (50, 150); the
// number of files a reader took is told and the window's list emptied. That number, 0
// after Cancel.
int bulkImportFlightPlans(TBulkImport& window, const PlanFileImport& import);

// The window is made with its owner, for the flight-plan page's menu; null once it is gone.
void addBulkImportWindow(QWidget* owner);
TBulkImport* bulkImportWindow();
