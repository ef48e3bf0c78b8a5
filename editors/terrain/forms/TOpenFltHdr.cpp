/*
 * Shows the header texts of one record in read-only edits laid out in two columns. setObject holds
 * a pointer to the record while the modal window runs, and the show event fills the edits through
 * that pointer.
 */
#include "editors/terrain/forms/TOpenFltHdr.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "core/forms/ModalRunner.h"
#include "database/MainHooks.h"
#include "database/forms/BoundDialog.h"
#include "terrain/OpenFltDb.h"

namespace {

constexpr const char* kSection = "OpenFltHdr";
constexpr int kColumns = 2;

} // namespace

TOpenFltHdr::TOpenFltHdr(QWidget* parent) : QDialog(parent)
{
    FormRows rows(this, kSection);
    PageControl1 = rows.named(new QTabWidget(this), "PageControl1");
    QWidget* page = rows.page(PageControl1, "TabSheet1");
    auto columns = new QHBoxLayout(page);
    std::array<QGridLayout*, kColumns> grids;
    for (QGridLayout*& grid : grids) {
        grid = new QGridLayout;
        columns->addLayout(grid);
    }
    for (int at = 0; at < kOpenFltHeaderEdits; ++at) {
        const OpenFltHeaderEdit& names = kOpenFltHeaderEditNames[at];
        // Integer division picks the column. With 11 edits, indexes 0 to 5 give 0 (5 * 2 / 11) and
        // 6 to 10 give 1, so an odd one out goes left.
        auto edit = rows.row(grids[at * kColumns / kOpenFltHeaderEdits], names.label, new QLineEdit, names.edit);
        edit->setReadOnly(true);
        edits[at] = edit;
    }
    bt_close = rows.captioned(new QPushButton(this), "bt_close");
    btn_Help = rows.captioned(new QPushButton(this), "btn_Help");
    auto layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    layout->addLayout(BoundDialog::buttonRow(btn_Help, {bt_close}));

    connect(bt_close, &QPushButton::clicked, this, &QDialog::accept);
    connect(btn_Help, &QPushButton::clicked, this, [] {
        if (MainApp)
            MainApp->showHelp(kHelpContext);
    });
}

void TOpenFltHdr::setObject(const OpenFltLayer& record)
{
    // Must be set before runModal, because the window reads it as it is shown.
    record_ = &record;
    setWindowTitle(fromLatin1(record.name.c_str()));
    runModal(*this);
    // The record belongs to the caller and may be gone by the next showing, so no pointer to it is
    // kept.
    record_ = nullptr;
}

void TOpenFltHdr::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TOpenFltHdr::FormActivate()
{
    // Shown without setObject there is no record, and the edits keep their texts.
    if (!record_)
        return;
    const auto texts = openFltHeaderTexts(record_->header);
    for (int at = 0; at < kOpenFltHeaderEdits; ++at)
        edits[at]->setText(fromLatin1(texts[at].c_str()));
}
