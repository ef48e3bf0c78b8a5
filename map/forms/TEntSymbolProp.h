#pragma once

#include <QDialog>

#include <string>

#include "core/Array.h"

class Canvas;
class FileEdit;
class FormRows;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
class QToolButton;
class QTreeWidget;
class Thumbnail;
struct TexBitmap;

// "Entity Symbol Settings": the user set and the 2525B set of the database, their files and
// their symbols, edited one record at a time. Shown modally; "Save" writes both sets.
class TEntSymbolProp : public QDialog {
    Q_OBJECT
public:
    explicit TEntSymbolProp(QWidget* parent = nullptr);

    // The preview of the symbol shown in the edit fields.
    void drawThumbnail(Canvas& canvas) const;

    QTabBar* TabCtrl;
    QTreeWidget* lv_symb;
    QLabel* lb_list;
    FileEdit* tf_dbFile;
    QLabel* sLabel1;
    QToolButton* bt_symbAdd;
    QToolButton* bt_symbDel;
    QToolButton* pb_symbUpd;
    QGroupBox* GroupBox1;
    QLineEdit* tf_id;
    QLineEdit* tf_name;
    QLineEdit* tf_scale;
    QCheckBox* cb_rot;
    FileEdit* tf_file;
    Thumbnail* img_thumb;
    QPushButton* btn_OK;
    QPushButton* btn_Cancel;
    QPushButton* btn_Help;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildFields(FormRows& rows);
    void FormActivate();
    void rebuild();
    void TabCtrlChange();
    void lv_symbSelectItem();
    void loadFields();
    void pb_symbUpdClick();
    void bt_symbAddClick();
    void bt_symbDelClick();
    void tf_nameChange();
    void tf_fileBeforeDialog();
    void tf_fileAfterDialog();
    void tf_dbFileAfterDialog();
    void btn_OKClick();
    // The file of the edit field below the resource folder, with '/' separators.
    std::string fieldFile() const;
    void showFound(bool found);
    int set2525b() const;
    void clearFields();

    TexBitmap* current = nullptr;
    DArray<TexBitmap>* currentList = nullptr;
    int dirty = 0;
    int updating = 0;
    std::string preview_;  // the picture the preview shows; empty for none
};
