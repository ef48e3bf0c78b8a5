/*
 * Lays out the debug events window: a Setup page with two groups side by side, a Report page
 * without content, and a row of buttons below. The two helper functions each build a group whole
 * and return it, and the constructor places them. Every widget gets a parent, so Qt deletes them
 * with the window.
 */
#include "launch/forms/TDebugEvtProp.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Each name serves twice, as the caption of a check box and, behind "cb_", as its object name. The
// order here is the order on screen.
constexpr const char* kOrigins[] = {"Everywhere", "Scenarios", "Entities",   "Logics",   "Knowledge",
                                    "Models",     "Distribution", "Viewers", "Batchs",   "HMI",
                                    "Features",   "Graphs",    "Patterns",   "Navigation", "Classes"};

// Fills the grid downwards, five boxes to a column. "Viewers" has index 7, so it lands in row 7 %
// 5 = 2 of column 7 / 5 = 1. The fifteen names fill three columns exactly; one more would open a
// fourth.
QGroupBox* originGroup(QWidget* page)
{
    auto group = new QGroupBox(QStringLiteral("Originating"), page);
    group->setObjectName(QStringLiteral("gb_origin"));
    auto grid = new QGridLayout(group);
    int at = 0;
    for (const char* origin : kOrigins) {
        auto box = new QCheckBox(QString::fromLatin1(origin), group);
        // No member keeps these boxes, so the object name is what findChild can reach them by.
        box->setObjectName(QStringLiteral("cb_") + QString::fromLatin1(origin));
        grid->addWidget(box, at % 5, at / 5);
        ++at;
    }
    return group;
}

// The list stands between the two tool buttons above it and the check box below. As in
// originGroup, the widgets are known outside only by their object names.
QGroupBox* usersGroup(QWidget* page)
{
    auto group = new QGroupBox(QStringLiteral("Used By"), page);
    group->setObjectName(QStringLiteral("gb_usedBy"));
    auto add = new QToolButton(group);
    add->setObjectName(QStringLiteral("bt_add"));
    add->setIcon(group->style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    auto del = new QToolButton(group);
    del->setObjectName(QStringLiteral("bt_del"));
    del->setIcon(group->style()->standardIcon(QStyle::SP_TrashIcon));
    auto list = new QListWidget(group);
    list->setObjectName(QStringLiteral("lb_usedBy"));
    auto rtEntities = new QCheckBox(QStringLiteral("Allow RT Entities"), group);
    rtEntities->setObjectName(QStringLiteral("cb_rtEntities"));
    // Created without a parent; addLayout below hands it to the group's layout, which then owns
    // it.
    auto buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(del);
    // The stretch takes the spare width and keeps both buttons at the left.
    buttons->addStretch();
    auto layout = new QVBoxLayout(group);
    layout->addLayout(buttons);
    layout->addWidget(list);
    layout->addWidget(rtEntities);
    return group;
}

} // namespace

TDebugEvtProp::TDebugEvtProp(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DebugEvtProp"));
    setWindowTitle(QStringLiteral("Debug Events"));
    PageCtrl = new QTabWidget(this);
    PageCtrl->setObjectName(QStringLiteral("PageCtrl"));
    auto setup = new QWidget(PageCtrl);
    setup->setObjectName(QStringLiteral("Setup"));
    auto setupLayout = new QHBoxLayout(setup);
    setupLayout->addWidget(originGroup(setup));
    setupLayout->addWidget(usersGroup(setup));
    PageCtrl->addTab(setup, QStringLiteral("Setup"));
    // Gets a name and a tab but no layout or children here.
    auto report = new QWidget(PageCtrl);
    report->setObjectName(QStringLiteral("Report"));
    PageCtrl->addTab(report, QStringLiteral("Report"));

    btn_Close = new QPushButton(QStringLiteral("Close"), this);
    btn_Close->setObjectName(QStringLiteral("btn_Close"));
    btn_Help = new QPushButton(QStringLiteral("Help"), this);
    btn_Help->setObjectName(QStringLiteral("btn_Help"));
    auto buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btn_Close);
    buttons->addWidget(btn_Help);
    auto layout = new QVBoxLayout(this);
    layout->addWidget(PageCtrl);
    layout->addLayout(buttons);
    // Close ends the dialog with the Accepted result, whereas Escape gives Rejected, as in any
    // QDialog.
    connect(btn_Close, &QPushButton::clicked, this, &QDialog::accept);
}
