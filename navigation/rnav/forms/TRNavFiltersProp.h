#pragma once

#include <QDialog>

#include <array>

#include "navigation/rnav/RNavFiltersDialog.h"

class QCheckBox;
class QGroupBox;
class QPushButton;

// The kinds of navigation items the map shows: one check box per display switch of a
// navigation database, in six groups. One for the whole run, modal, centred on the main window.
class TRNavFiltersProp : public QDialog {
    Q_OBJECT
public:
    explicit TRNavFiltersProp(QWidget* parent = nullptr);

    // Keeps the database and shows the window modally; returns when it closes.
    void open(RNavRep* database);

    RNavFiltersDialog dialog;
    std::array<QGroupBox*, kRNavFilterGroups.size()> groups{};
    std::array<QCheckBox*, kRNavSwitches> boxes{};
    QPushButton* bt_save;
    QPushButton* bt_cancel;
    QPushButton* bt_help;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showFilters();
    void bt_saveClick();
};

void addRNavFiltersDialog(QWidget* owner);
