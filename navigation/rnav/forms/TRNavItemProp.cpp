/*
 * Edits the properties of one navigation item as a two-column table, with an RNavItemDialog doing
 * the work on the item itself. The dialog supplies lines of key and value, the table shows them,
 * and Save hands the values back in row order. The window can be opened beside the others or
 * modally, and both ways reach FormShow through showEvent. A position can also be picked on the
 * map: the pick is started by one button and its result comes back later through positionPicked.
 */
#include "navigation/rnav/forms/TRNavItemProp.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/Str.h"
#include "core/Ui.h"
#include "core/forms/Latin1.h"
#include "core/forms/ModalRunner.h"
#include "editors/terrain/forms/PointPick.h"
#include "model/scenario/ScnRep.h"
#include "navigation/rnav/RNavItemRows.h"
#include "navigation/forms/NavControls.h"
#include "navigation/forms/NavFormTexts.h"
#include "workspace/InteractionState.h"

namespace {

void repaintAll()
{
    if (MainApp)
        MainApp->repaintAll();
}

} // namespace

TRNavItemProp::TRNavItemProp(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("RNavItemProp"));
    setModal(false);
    setWindowTitle(QStringLiteral("RNav Item"));
    resize(kWidth, kHeight);

    Panel1 = named(new QWidget(this), "Panel1");
    vl_data = named(new QTableWidget(0, 2, Panel1), "vl_data");
    vl_data->setHorizontalHeaderLabels({QStringLiteral("Property"), QStringLiteral("Value")});
    vl_data->setColumnWidth(0, kKeyColumnWidth);
    vl_data->setColumnWidth(1, kValueColumnWidth);
    vl_data->verticalHeader()->setVisible(false);
    vl_data->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    vl_data->verticalHeader()->setDefaultSectionSize(kRowHeight);
    vl_data->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* panel = new QVBoxLayout(Panel1);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->addWidget(vl_data);

    bt_save = button("bt_save", "Save");
    bt_cancel = button("bt_cancel", "Close");
    bt_help = button("bt_help", "Help");
    sb_updatepos = glyph("sb_updatepos", "find-location", QStyle::SP_ArrowRight, "Position Mouse Selector");
    bt_delete = glyph("bt_delete", "edit-delete", QStyle::SP_TrashIcon, "Delete");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(sb_updatepos);
    buttons->addWidget(bt_delete);
    buttons->addStretch();
    for (QPushButton* pressed : {bt_save, bt_cancel, bt_help})
        buttons->addWidget(pressed);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Panel1, 1);
    layout->addLayout(buttons);

    // The table also sends this signal when code sets a cell, so filling_ tells edits by the user
    // from a refill. Without an item there is nothing to save.
    connect(vl_data, &QTableWidget::itemChanged, this, [this] {
        if (!filling_ && dialog.item)
            bt_save->setEnabled(true);
    });
    connect(bt_save, &QPushButton::clicked, this, &TRNavItemProp::bt_saveClick);
    connect(bt_cancel, &QPushButton::clicked, this, &QDialog::close);
    connect(bt_help, &QPushButton::clicked, this, [] {
        if (MainApp)
            MainApp->showHelp(RNavItemDialog::kHelpContext);
    });
    connect(bt_delete, &QToolButton::clicked, this, &TRNavItemProp::bt_deleteClick);
    connect(sb_updatepos, &QToolButton::clicked, this, &TRNavItemProp::sb_updateposClick);
    dialog.itemGone = [this] { close(); };
    setInterfaceTexts(*this, "TRNavItemProp");
}

TRNavItemProp::~TRNavItemProp()
{
    // Repeated here because a window can be destroyed without a close event, for example along
    // with its owner.
    withdrawPointPick(this);
}

TRNavItemProp* TRNavItemProp::openItem(QWidget* owner, RNavRep* database, int kind, void* item)
{
    auto* window = new TRNavItemProp(owner);
    if (MainApp)
        MainApp->registerOwnedDialog(window);
    window->open(database, kind, item);
    window->raise();
    window->activateWindow();
    return window;
}

void TRNavItemProp::open(RNavRep* database, int kind, void* item)
{
    dialog.open(database, kind, item);
    // No show event comes for a window already visible, so the new item is shown directly.
    if (isVisible())
        FormShow();
    else
        show();
}

void TRNavItemProp::openModal(RNavRep* database, int kind, void* item)
{
    // The item has to be set first, since showing the window inside runModal already reads it.
    dialog.open(database, kind, item);
    runModal(*this);
}

void TRNavItemProp::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!placed_) {
        if (QWidget* owner = parentWidget())
            move(owner->geometry().center() - rect().center());
        placed_ = true;
    }
    FormShow();
}

void TRNavItemProp::closeEvent(QCloseEvent* event)
{
    QDialog::closeEvent(event);
    withdrawPointPick(this);
    if (MainApp)
        MainApp->unregisterDialog(this);
}

void TRNavItemProp::FormShow()
{
    showItem();
    // Close is made available again on each showing, as positionPicked may have switched it off.
    dialog.closeEnabled = true;
    bt_cancel->setEnabled(true);
    if (dialog.item)
        bt_save->setEnabled(true);
    repaintAll();
    sb_updatepos->setVisible(true);
    bt_delete->setVisible(true);
}

void TRNavItemProp::showItem()
{
    // Fills the caption and the lines read below, so it has to run first.
    dialog.showItem();
    // Setting cells would otherwise count as edits and switch Save on.
    filling_ = true;
    vl_data->setRowCount(0);
    setWindowTitle(fromLatin1(dialog.caption.c_str()));
    vl_data->setRowCount(static_cast<int>(dialog.lines.size()));
    for (int row = 0; row < vl_data->rowCount(); ++row) {
        const std::string& line = dialog.lines[static_cast<std::size_t>(row)];
        // Each line is split at its first equals sign: "Name=ABC" gives the key "Name". Without a
        // sign, find returns npos and the whole line becomes the key.
        auto* key = new QTableWidgetItem(fromLatin1(line.substr(0, line.find('=')).c_str()));
        // Keys are read-only; only the value column can be edited.
        key->setFlags(key->flags() & ~Qt::ItemIsEditable);
        vl_data->setItem(row, 0, key);
        vl_data->setItem(row, 1, new QTableWidgetItem(fromLatin1(rnavLineValue(line).c_str())));
    }
    filling_ = false;
}

bool TRNavItemProp::takeValues(std::vector<std::string>& values)
{
    // Values are collected by row, so their positions match the dialog's lines. After a false
    // result the vector is only partly filled and must not be used.
    values.clear();
    for (int row = 0; row < vl_data->rowCount(); ++row) {
        // A missing cell counts as an empty value, so the positions of the later ones don't shift.
        const QString text = vl_data->item(row, 1) ? vl_data->item(row, 1)->text() : QString();
        // Checked before converting, because a character outside Latin-1 would be lost. The
        // message names the property, and the cursor moves to its value so the user can correct
        // it.
        if (!isLatin1(text)) {
            const QByteArray key = toLatin1(vl_data->item(row, 0)->text());
            TErrorDlg::ShowError("", strAdd3("The value of ", key.constData(),
                                             " holds characters outside Latin-1!\nThe database cannot store them."),
                                 1);
            vl_data->setCurrentCell(row, 1);
            return false;
        }
        values.push_back(toLatin1(text).toStdString());
    }
    return true;
}

void TRNavItemProp::bt_saveClick()
{
    std::vector<std::string> values;
    // The dialog saves only when every value could be taken. If either step fails the window stays
    // open with the typed text still in the table.
    if (takeValues(values) && dialog.save(values))
        close();
}

void TRNavItemProp::bt_deleteClick()
{
    if (dialog.remove())
        close();
}

void TRNavItemProp::sb_updateposClick()
{
    // Only starts the pick; the position arrives later in positionPicked.
    startFormPick(*this, kPickRequester);
}

void TRNavItemProp::positionPicked()
{
    // Copied before the pick is ended, so the coordinates don't depend on what endFormPick leaves
    // in the workspace.
    const MapPick pick = workspace.mapPick;
    endFormPick(*this);
    dialog.updatePosition(pick.x0, pick.y0);
    // The dialog decides whether the window may be closed by this button after a position change.
    bt_cancel->setEnabled(dialog.closeEnabled);
    // Rebuilds the rows from the dialog's lines, so the table shows the new position.
    showItem();
    // Without a scenario or its terrain there is nothing to reproject. It is done before the
    // repaint so the views draw the item at its new place.
    if (currentScenario && currentScenario->terrain)
        currentScenario->reproject(RNavItemDialog::kReprojectItem);
    repaintAll();
}
