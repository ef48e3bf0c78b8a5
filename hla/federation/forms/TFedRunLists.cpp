/*
 * Shows a caption and a list of lines for the current attachment, refilled at each show. The
 * subclass passes a lister to the constructor; showEvent calls it, and an empty result closes the
 * dialog instead of filling it. The section name keys the control rows and, with a T in front, the
 * interface texts.
 */
#include "hla/federation/forms/TFedRunLists.h"

#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <string>

#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "hla/federation/FedRep.h"
#include "hla/forms/HlaFormTexts.h"
#include "navigation/forms/NavFormTexts.h"

FedRunListWindow::FedRunListWindow(QWidget* parent, const char* section, Lister lister)
    : QDialog(parent), lister_(lister)
{
    FormRows rows(this, section);
    gb_list = rows.group("GroupBox1", this);
    lb_list = rows.named(new QListWidget(gb_list), "lb_list");
    (new QVBoxLayout(gb_list))->addWidget(lb_list);
    bt_close = rows.captioned(new QPushButton(this), "bt_close");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gb_list, 1);
    layout->addWidget(bt_close, 0, Qt::AlignRight);
    setInterfaceTexts(*this, *hlaFormTexts("T" + std::string(section)));
    connect(bt_close, &QPushButton::clicked, this, &QDialog::close);
}

void FedRunListWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    std::optional<FedRunList> list = lister_(currentAttachment);
    if (!list) {
        // Inside the modal loop, which a close before it starts would never end.
        QTimer::singleShot(0, this, &QDialog::close);
        return;
    }
    // The cast relies on the lister giving a list for federation items only. It follows the empty
    // check, so a refused attachment leaves item() at its previous value.
    item_ = static_cast<FedRep*>(currentAttachment);
    setWindowTitle(fromLatin1(list->caption.c_str()));
    lb_list->clear();
    for (const std::string& line : list->lines)
        lb_list->addItem(fromLatin1(line.c_str()));
}
