/*
 * Builds a dialog of two tab pages above a row of buttons, where OK and Cancel just end it with
 * their result, and picks up the open database's logger whenever it is shown.
 */
#include "launch/forms/TReviewerProp.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/forms/FormRows.h"
#include "database/Database.h"

TReviewerProp::TReviewerProp(QWidget* parent) : QDialog(parent)
{
    FormRows rows(this, "ReviewerProp");
    PageCtrl = rows.named(new QTabWidget(this), "PageCtrl");
    rows.page(PageCtrl, "Prop");
    rows.page(PageCtrl, "Logics");
    btn_OK = rows.captioned(new QPushButton(this), "btn_OK");
    btn_Cancel = rows.captioned(new QPushButton(this), "btn_Cancel");
    btn_Help = rows.captioned(new QPushButton(this), "btn_Help");
    auto buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {btn_OK, btn_Cancel, btn_Help})
        buttons->addWidget(button);
    auto layout = new QVBoxLayout(this);
    layout->addWidget(PageCtrl);
    layout->addLayout(buttons);
    connect(btn_OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TReviewerProp::showEvent(QShowEvent* event)
{
    // Taken anew at each showing, so that it belongs to the database open at that moment; until
    // the first showing logger() returns null.
    logger_ = &database().logger;
    QDialog::showEvent(event);
}
