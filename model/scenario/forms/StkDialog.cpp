/*
 * Builds the frame shared by two exchange dialogs and fills and reads back their grid of pick
 * lists. Derived classes supply the reset and close actions and put their own content into the
 * page's grid. fillGrid and gridValues work as a pair, with the key in column 0 and the combo box
 * in column 1.
 */
#include "model/scenario/forms/StkDialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/Ui.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/ClassList.h"
#include "database/Database.h"
#include "database/MainHooks.h"
#include "database/TypeIds.h"

StkDialog::StkDialog(QWidget* parent, const char* section, const char* pageName, int helpId)
    : QDialog(parent), rows_(this, section), helpId_(helpId)
{
    PageCtrl = rows_.named(new QTabWidget(this), "PageCtrl");
    page = rows_.page(PageCtrl, pageName);
    grid_ = new QGridLayout(page);
    auto* buttons = new QHBoxLayout;
    bt_close = button(rows_, "bt_close", &StkDialog::bt_closeClick);
    bt_reset = button(rows_, "bt_reset", &StkDialog::bt_resetClick);
    bt_help = button(rows_, "bt_help", &StkDialog::bt_helpClick);
    for (QPushButton* each : {bt_reset, bt_help, bt_close})
        buttons->addWidget(each);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageCtrl);
    layout->addLayout(buttons);
}

// The handler is called through a member pointer, so a virtual one reaches the derived class. That
// works although the constructor connects it, because the call happens at the click, when the
// object is complete.
QPushButton* StkDialog::button(FormRows& rows, const char* name, void (StkDialog::*handler)())
{
    auto* made = rows.captioned(new QPushButton(this), name);
    // Keeps Enter in a field from pressing one of these buttons.
    made->setAutoDefault(false);
    connect(made, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
    return made;
}

void StkDialog::bt_helpClick()
{
    if (MainApp)
        MainApp->showHelp(helpId_);
}

void StkDialog::fillGrid(QTableWidget& grid, const std::vector<std::pair<std::string, std::string>>& rows,
                         const std::vector<std::string>& choices)
{
    // Going through zero rows discards the old items and combo boxes before new ones are set.
    grid.setRowCount(0);
    grid.setRowCount(static_cast<int>(rows.size()));
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        auto* key = new QTableWidgetItem(fromLatin1(rows[row].first.c_str()));
        key->setFlags(Qt::ItemIsEnabled);
        grid.setItem(row, 0, key);
        auto* pick = new QComboBox(&grid);
        for (const std::string& choice : choices)
            pick->addItem(fromLatin1(choice.c_str()));
        // An unknown value gives -1 from findText, which max turns into 0, the first choice.
        pick->setCurrentIndex(std::max(0, pick->findText(fromLatin1(rows[row].second.c_str()))));
        grid.setCellWidget(row, 1, pick);
    }
}

std::vector<std::string> StkDialog::gridValues(const QTableWidget& grid)
{
    std::vector<std::string> values;
    for (int row = 0; row < grid.rowCount(); ++row) {
        auto* pick = qobject_cast<QComboBox*>(grid.cellWidget(row, 1));
        // A row without a combo box still adds an empty string, so value n always belongs to row
        // n.
        values.push_back(pick ? toLatin1(pick->currentText()).toStdString() : "");
    }
    return values;
}

bool StkDialog::classDefined(const char* className)
{
    const bool defined = database().classes.find(kEntityCode, className) != nullptr;
    // Index 0 is the dialog's page; it is shown again once the class exists.
    PageCtrl->setTabVisible(0, defined);
    if (!defined)
        TWarningDlg::ShowWarning("Missing", (std::string(className) + " Class must be defined!").c_str(), 1);
    return defined;
}
