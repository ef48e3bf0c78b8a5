/*
 * Puts a FedSettings object on screen as a two-column table and carries edits back to it. Showing
 * the window activates the settings for the current attachment and fills the entity box and the
 * table from them; a typed, picked or nested change then travels through the value cell or back
 * from a nested window. Send hands all value cells to the settings at once. Table rows count from
 * 0 and settings rows from 1, so each handler adds one. The functions at the end register the
 * start-up forms and choose which one to open.
 */
#include "hla/federation/forms/TFedSettingProp.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/shell/DialogRegistry.h"
#include "core/Wording.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "core/forms/ModalRunner.h"
#include "database/CIntfcItem.h"
#include "database/forms/BoundDialog.h"
#include "hla/federation/FedRep.h"
#include "hla/federation/forms/TFedRunLists.h"
#include "hla/forms/HlaFormTexts.h"
#include "launch/RtEvents.h"
#include "navigation/forms/NavFormTexts.h"

namespace {

constexpr int kValueColumn = 1;

QString lexical(const char* key)
{
    return fromLatin1(wording().getText(kLabelWord, "LexicalList", key));
}

}  // namespace

TFedSettingProp::TFedSettingProp(QWidget* parent) : QDialog(parent)
{
    FormRows rows(this, "FedSettingProp");
    Panel1 = rows.named(new QFrame(this), "Panel1");
    lb_interface = rows.named(new QLabel(Panel1), "lb_interface");
    Label1 = rows.label("Label1", Panel1);
    cb_selEnt = rows.named(new QComboBox(Panel1), "cb_selEnt");
    auto* panel = new QHBoxLayout(Panel1);
    panel->addWidget(lb_interface, 1);
    panel->addWidget(Label1);
    panel->addWidget(cb_selEnt);
    vl_bvalues = rows.named(new QTableWidget(0, 2, this), "vl_bvalues");
    vl_bvalues->setHorizontalHeaderLabels({QStringLiteral("Property"), QStringLiteral("Value")});
    vl_bvalues->horizontalHeader()->setStretchLastSection(true);
    vl_bvalues->verticalHeader()->hide();
    btn_close = rows.captioned(new QPushButton(this), "btn_close");
    btn_send = rows.named(new QPushButton(this), "btn_send");
    btn_help = rows.captioned(new QPushButton(this), "btn_help");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Panel1);
    layout->addWidget(vl_bvalues, 1);
    layout->addLayout(BoundDialog::buttonRow(btn_help, {btn_send, btn_close}));
    setInterfaceTexts(*this, *hlaFormTexts("TFedSettingProp"));

    connect(btn_close, &QPushButton::clicked, this, &QDialog::close);
    connect(btn_send, &QPushButton::clicked, this, &TFedSettingProp::btn_sendClick);
    connect(btn_help, &QPushButton::clicked, this, [] {
        if (MainApp)
            MainApp->showHelp(FedSettings::kHelpId);
    });
    connect(cb_selEnt, &QComboBox::currentIndexChanged, this, [this](int index) { settings.selectPlayer(index); });
    connect(vl_bvalues, &QTableWidget::currentCellChanged, this, [this](int row) { vl_bvaluesSelectCell(row); });
    // Writing a cell from code raises itemChanged just as typing does, which is how a pick from a
    // row's combo box reaches the settings. Code that must not count as an edit has to block the
    // table's signals.
    connect(vl_bvalues, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* cell) {
        if (cell->column() == kValueColumn)
            vl_bvaluesStringsChange(cell->row(), cell->text());
    });
}

void TFedSettingProp::closeForm()
{
    // Forgetting comes before closing, so the selectRow(1) in closeEvent acts on settings that
    // have already been dropped.
    settings.forget();
    close();
}

void TFedSettingProp::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Activation has to precede the reads below, since the caption, class name, button text,
    // players and rows all come from the settings. An empty caption leaves the window title as it
    // was.
    settings.activate(currentAttachment);
    const std::string caption = settings.caption();
    if (!caption.empty())
        setWindowTitle(fromLatin1(caption.c_str()));
    lb_interface->setText(fromLatin1(settings.className().c_str()));
    btn_send->setText(lexical(settings.buttonKey()));
    fillLists();
    // fillLists puts items into the value column, and each of them raises itemChanged and so
    // reaches settings.edited. The settings are marked loaded only once that is over.
    settings.setLoaded();
    if (MainApp)
        MainApp->registerDialog(this);
}

void TFedSettingProp::closeEvent(QCloseEvent* event)
{
    QDialog::closeEvent(event);
    settings.selectRow(1);
    if (MainApp)
        MainApp->unregisterDialog(this);
}

void TFedSettingProp::fillLists()
{
    {
        // Clearing and refilling the box would move its index and call selectPlayer for each move.
        // The block also covers the final setCurrentIndex, so the first entity is shown without
        // selectPlayer being called. With no players the index is -1.
        const QSignalBlocker quiet(cb_selEnt);
        cb_selEnt->clear();
        for (const FedSettings::Player& player : settings.players())
            cb_selEnt->addItem(fromLatin1(player.name.c_str()), player.id);
        cb_selEnt->setCurrentIndex(settings.players().empty() ? -1 : 0);
    }
    // Going through zero rows discards the old items and cell widgets. Otherwise a combo box or
    // button from the last showing could stay on a row that now takes plain text.
    vl_bvalues->setRowCount(0);
    const std::vector<FedSettings::Row>& rows = settings.rows();
    vl_bvalues->setRowCount(static_cast<int>(rows.size()));
    for (int at = 0; at < static_cast<int>(rows.size()); ++at)
        fillRow(at, rows[at]);
    // Making the first cell current runs vl_bvaluesSelectCell, which selects settings row 1 and
    // sets its hint as the tool tip.
    if (!rows.empty())
        vl_bvalues->setCurrentCell(0, kValueColumn);
}

// Each row gets a read-only name item and a value item, and the value item holds the text even
// when a widget covers it. That is why cellTexts reads items and never asks the combo boxes.
void TFedSettingProp::fillRow(int at, const FedSettings::Row& row)
{
    auto* name = new QTableWidgetItem(fromLatin1(row.name.c_str()));
    name->setFlags(name->flags() & ~Qt::ItemIsEditable);
    vl_bvalues->setItem(at, 0, name);
    auto* value = new QTableWidgetItem(fromLatin1(row.value.c_str()));
    vl_bvalues->setItem(at, kValueColumn, value);
    if (row.editor == FedSettings::Editor::kPickList) {
        auto* picks = new QComboBox;
        for (const std::string& pick : row.picks)
            picks->addItem(fromLatin1(pick.c_str()));
        picks->setCurrentText(value->text());
        // textActivated comes only from a user's choice, so the setCurrentText above does not
        // write back into the cell.
        connect(picks, &QComboBox::textActivated, this, [this, value](const QString& text) { value->setText(text); });
        vl_bvalues->setCellWidget(at, kValueColumn, picks);
    } else if (row.editor == FedSettings::Editor::kEllipsis) {
        // A structured value is changed in its nested window, so its summary cannot be typed over.
        // The holder paints no background, which leaves that summary visible beside the button.
        value->setFlags(value->flags() & ~Qt::ItemIsEditable);
        auto* holder = new QWidget;
        auto* line = new QHBoxLayout(holder);
        line->setContentsMargins(0, 0, 0, 0);
        line->addStretch(1);
        auto* ellipsis = new QToolButton(holder);
        ellipsis->setObjectName(QStringLiteral("ellipsis"));
        ellipsis->setText(QStringLiteral("..."));
        line->addWidget(ellipsis);
        connect(ellipsis, &QToolButton::clicked, this, [this, at] { vl_bvaluesEditButtonClick(at); });
        vl_bvalues->setCellWidget(at, kValueColumn, holder);
    }
}

std::vector<std::string> TFedSettingProp::cellTexts() const
{
    std::vector<std::string> texts;
    for (int at = 0; at < vl_bvalues->rowCount(); ++at)
        texts.push_back(toLatin1(vl_bvalues->item(at, kValueColumn)->text()).toStdString());
    return texts;
}

void TFedSettingProp::vl_bvaluesSelectCell(int row)
{
    settings.selectRow(row + 1);
    vl_bvalues->setToolTip(fromLatin1(settings.hint(row + 1).c_str()));
}

void TFedSettingProp::vl_bvaluesStringsChange(int row, const QString& text)
{
    // The changed row need not be the current one: a pick in table row 3 while row 0 is current
    // must select settings row 4 before edited is called.
    settings.selectRow(row + 1);
    settings.edited(toLatin1(text).constData());
}

void TFedSettingProp::vl_bvaluesEditButtonClick(int row)
{
    settings.selectRow(row + 1);
    CIntfcItem* item = settings.itemOf(row + 1);
    if (!item || !item->nested)
        return;
    auto* window = new TFedSettingProp;
    // With a main application the new window is handed to it as an owned dialog; without one it is
    // deleted below, after its last use.
    if (MainApp)
        MainApp->registerOwnedDialog(window);
    window->setObject(item, item->nested);
    // The offset adds up with depth: a window at (100, 100) opens its nested one at (120, 120),
    // and that one opens its own at (140, 140).
    window->move(pos() + QPoint(kNestedOffset, kNestedOffset));
    runModal(*window);
    window->close();
    if (!MainApp)
        delete window;
    if (std::optional<std::string> summary = settings.nestedSummary(row + 1)) {
        // The refreshed summary is display text, not an edit. Without the block, setText would
        // pass it to settings.edited as a typed value.
        const QSignalBlocker quiet(vl_bvalues);
        vl_bvalues->item(row, kValueColumn)->setText(fromLatin1(summary->c_str()));
    }
}

void TFedSettingProp::btn_sendClick()
{
    settings.apply(cellTexts(), guiInterface());
}

void addFedRuntimeForms(QWidget* owner)
{
    DialogRegistry::addStartupForm("TFedSettingProp", DialogRegistry::childForm<TFedSettingProp>(owner));
    DialogRegistry::addStartupForm("TFedInstList", DialogRegistry::childForm<TFedInstList>(owner));
    DialogRegistry::addStartupForm("TFedUsedByList", DialogRegistry::childForm<TFedUsedByList>(owner));
}

void openFedRuntimeWindow(BaseObj& attachment)
{
    if (attachment.type != FedRep::kType)
        return;
    if (const char* window = runtimeWindowOf(static_cast<FedRep&>(attachment)))
        openFedRunWindow(window);
}

void openFedRunWindow(const char* window)
{
    // The start-up form is kept between openings, so a tree set earlier is cleared before the show
    // event activates the settings. The cast yields null for the two list windows, which need no
    // such reset.
    if (auto* form = dynamic_cast<TFedSettingProp*>(DialogRegistry::startupFormOf(window)))
        form->setObject(nullptr, nullptr);
    DialogRegistry::openModal(window);
}
