#pragma once

#include <QDialog>

#include <array>

#include "navigation/rnav/RNavPropDialog.h"

class FileEdit;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QToolButton;

// "RNav Database Properties": the counts of each kind in the section's navigation database and
// the file it came from, with the commands on the database as a whole. One for the whole run,
// modal, on top, centred on the main window.
class TRNavProp : public QDialog {
    Q_OBJECT
public:
    explicit TRNavProp(QWidget* parent = nullptr);

    void setObject(Navigation* navigation) { dialog.setObject(navigation); }
    // Keeps the section and shows the window modally; returns when it closes.
    void open(Navigation* navigation);
    // The window from the database, then the main window repainted.
    void refresh();

    RNavPropDialog dialog;
    QTabWidget* TerrainPages;
    QWidget* RNavTab;
    QLabel* Label17;
    FileEdit* tf_rnavFname;
    QToolButton* bt_saveRNav;
    QPushButton* bt_rnavClear;
    QPushButton* bt_rnavReload;
    QPushButton* bt_rnavFilters;
    QPushButton* bt_rnavSettings;
    QPushButton* bt_rnavBound;
    QPushButton* cb_rnavOptimize;
    QGroupBox* GroupBox26;
    std::array<QLabel*, kRNavContentLabels.size()> captions{};
    std::array<QLabel*, kRNavContentLabels.size()> counts{};
    QPushButton* btn_OK;
    QPushButton* btn_Apply;
    QPushButton* btn_Cancel;
    QPushButton* btn_Help;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildSettingsPage();
    void buildContent();
    void btn_ApplyClick();
    void btn_CancelClick();
    void bt_saveRNavClick();
};

// Makes the window a start-up form of the owner, opened on the object it is given.
void addRNavPropDialog(QWidget* owner);
