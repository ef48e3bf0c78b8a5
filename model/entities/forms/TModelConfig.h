#pragma once

#include <QDialog>

#include "core/Array.h"

class FileEdit;
class FormRows;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;
class QToolButton;

// "Model Configuration Window": the list files of the database options that fill the catalogs
// of available components and data models. Additions and deletions reach the options at once;
// the catalogs are read again by the reload buttons and by Save.
class TModelConfig : public QDialog {
    Q_OBJECT
public:
    explicit TModelConfig(QWidget* parent = nullptr);

    QTabWidget* PageCtrl;
    QWidget* ts_components;
    QWidget* ts_datamodels;
    QTabWidget* pg_comp;
    QWidget* TabSheet3;
    QTabWidget* pg_modl;
    QWidget* TabSheet5;
    QGroupBox* GroupBox1;
    QGroupBox* GroupBox2;
    QListWidget* lb_comp;
    QListWidget* lb_dml;
    QLabel* Label1;
    QLabel* Label2;
    FileEdit* tf_compFile;
    FileEdit* tf_dmlFile;
    QToolButton* bt_addComp;
    QToolButton* bt_delComp;
    QToolButton* bt_reloadComp;
    QToolButton* bt_addDml;
    QToolButton* bt_delDml;
    QToolButton* bt_reloadDml;
    QPushButton* btn_OK;
    QPushButton* btn_Cancel;
    QPushButton* btn_Help;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // One catalog's page: its list box and file edit over its list of the options.
    struct Catalog {
        int kind;
        const char* suffix;  // taken off the names shown: "_cp.lst", "_dm.lst"
        QListWidget* names;
        FileEdit* file;
        bool changed;
    };
    // The names of one page's controls.
    struct PageNames {
        const char* tab;
        const char* inner;
        const char* sheet;
        const char* group;
        const char* list;
        const char* label;
        const char* file;
        const char* add;
        const char* del;
        const char* reload;
    };

    QWidget* buildPage(FormRows& rows, Catalog& catalog, const PageNames& names);
    FArray<char>& namesOf(const Catalog& catalog) const;
    void refill();
    void add(Catalog& catalog);
    void remove(Catalog& catalog);
    void reload(Catalog& catalog);
    void btn_OKClick();

    Catalog components_{};
    Catalog dataModels_{};
};
