/*
 * Builds one check box for each entry of kRNavFilterBoxes, sorted into a grid of groups, and
 * copies their states from and to an RNavFiltersDialog. Opening hands over the database first and
 * then runs the window modally; showing it reads the states, and Save writes them back and closes.
 * Cancel closes without saving. The position in the table ties box, caption and state together, so
 * all three have to keep the same order.
 */
#include "navigation/rnav/forms/TRNavFiltersProp.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <string>
#include <vector>

#include "app/shell/DialogRegistry.h"
#include "core/forms/ModalRunner.h"
#include "database/MainHooks.h"
#include "navigation/forms/NavControls.h"
#include "navigation/forms/NavFormTexts.h"

TRNavFiltersProp::TRNavFiltersProp(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("RNavFiltersProp"));
    setModal(true);
    auto* grid = new QGridLayout;
    std::array<QVBoxLayout*, kRNavFilterGroups.size()> columns{};
    for (std::size_t g = 0; g < groups.size(); ++g) {
        groups[g] = new QGroupBox(QString::fromLatin1(kRNavFilterGroups[g]));
        groups[g]->setObjectName(QString::fromLatin1(("GroupBox" + std::to_string(g + 1)).c_str()));
        columns[g] = new QVBoxLayout(groups[g]);
        const int place = static_cast<int>(g);
        // Three groups to a row: the fifth group, with place 4, goes to row 1, column 1.
        grid->addWidget(groups[g], place / 3, place % 3);
    }
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const RNavFilterBox& filter = kRNavFilterBoxes[i];
        boxes[i] = new QCheckBox(QString::fromLatin1(filter.caption));
        boxes[i]->setObjectName(QString::fromLatin1(filter.box));
        // A disabled box can't be changed by the user, but its state is still shown and handed
        // over on saving, so the vector keeps one value per box.
        boxes[i]->setEnabled(filter.enabled);
        // The group number is used directly as an index, so it has to lie between 0 and one less
        // than the number of groups.
        columns[static_cast<std::size_t>(filter.group)]->addWidget(boxes[i]);
    }
    // The stretch keeps the boxes at the top when a neighbouring group in the same row is taller.
    for (QVBoxLayout* column : columns)
        column->addStretch();

    bt_save = button("bt_save", "Save");
    bt_cancel = button("bt_cancel", "Cancel");
    bt_help = button("bt_help", "Help");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* pressed : {bt_save, bt_cancel, bt_help})
        buttons->addWidget(pressed);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    connect(bt_save, &QPushButton::clicked, this, &TRNavFiltersProp::bt_saveClick);
    connect(bt_cancel, &QPushButton::clicked, this, &QDialog::close);
    connect(bt_help, &QPushButton::clicked, this, [] {
        if (MainApp)
            MainApp->showHelp(RNavFiltersDialog::kHelpContext);
    });
    setInterfaceTexts(*this, "TRNavFiltersProp");
}

void TRNavFiltersProp::open(RNavRep* database)
{
    // Has to come before runModal, because showEvent asks the dialog for the states.
    dialog.open(database);
    runModal(*this);
}

void TRNavFiltersProp::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (QWidget* owner = parentWidget())
        move(owner->geometry().center() - rect().center());
    showFilters();
}

void TRNavFiltersProp::showFilters()
{
    const std::vector<bool> shown = dialog.shownFilters();
    // With a different number of states the boxes stay as they were, and the loop below never
    // reads past the end of the vector.
    if (shown.size() != boxes.size())
        return;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->setChecked(shown[i]);
}

void TRNavFiltersProp::bt_saveClick()
{
    std::vector<bool> checked;
    for (const QCheckBox* box : boxes)
        checked.push_back(box->isChecked());
    dialog.save(checked);
    close();
}

void addRNavFiltersDialog(QWidget* owner)
{
    DialogRegistry::addStartupForm("TRNavFiltersProp", DialogRegistry::childForm<TRNavFiltersProp>(owner));
}
