/*
 * Gives a plot dialog its four buttons and sends OK and Apply through one store step, which
 * applies the edits to the bound object and then refreshes the main window. OK closes the dialog
 * only when that step reports success, while Apply leaves it open and calls the applied hook. A
 * deriving dialog passes its pages to layOut.
 */
#include "model/entities/forms/PlotDialog.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "core/Ui.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"

PlotDialog::PlotDialog(const char* section, int helpId, int treeType, QWidget* parent)
    : BoundDialog(parent), helpId_(helpId), treeType_(treeType)
{
    FormRows rows(this, section);
    btn_OK = rows.captioned(new QPushButton(this), "btn_OK");
    btn_Apply = rows.captioned(new QPushButton(this), "btn_Apply");
    btn_Cancel = rows.captioned(new QPushButton(this), "btn_Cancel");
    btn_Help = rows.captioned(new QPushButton(this), "btn_Help");
    connect(btn_OK, &QPushButton::clicked, this, [this] {
        if (store())
            accept();
    });
    connect(btn_Apply, &QPushButton::clicked, this, [this] {
        if (store())
            applied();
    });
    connect(btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btn_Help, &QPushButton::clicked, this, [this] {
        if (MainApp)
            MainApp->showHelp(helpId_);
    });
}

void PlotDialog::layOut(QWidget* pages)
{
    auto layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    layout->addLayout(buttonRow(btn_Help, {btn_OK, btn_Apply, btn_Cancel}));
}

bool PlotDialog::store()
{
    if (!isBound() || !acceptLatin1Texts(this))
        return false;
    apply();
    if (MainApp) {
        MainApp->requestBranchRefresh(treeType_);
        MainApp->refreshAll();
    }
    // Asked again after the edits and refreshes: if the binding ended meanwhile, OK does not
    // accept and Apply does not call applied.
    return isBound();
}

void PlotDialog::FormDeactivate(QObject* sender)
{
    if (sender || !isBound())
        return;
    apply();
    close();
}

