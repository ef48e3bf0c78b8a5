/*
 * Implements the controls and the two dialog bases that network managers and their items share. An
 * item dialog binds to the current attachment when shown, fills its controls with loadItem, and
 * writes them back with storeItem on OK or Apply. Derived dialogs add their own controls through
 * loadOwn and storeOwn, and must call finishForm once their General page is built. Filling runs
 * under QuietControls so that it does not look like user input. The page index is shared by
 * reference, which lets the next dialog of a kind open on the same page.
 */
#include "interop/forms/NetDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "codeedit/forms/TExtendEdit.h"
#include "core/forms/FormRows.h"
#include "core/GuiLog.h"
#include "core/forms/Latin1.h"
#include "database/BWin.h"
#include "database/BaseObj.h"
#include "database/CodeItem.h"
#include "database/CycleRate.h"
#include "interop/NetManager.h"
#include "model/entities/EntRep.h"
#include "model/scenario/ScnRep.h"
#include "workspace/WorkspaceState.h"

namespace {

constexpr int kUnsetPeriod = 99999999;

// Null without a current scenario or when no entity has the id, so callers must test the result.
EntRep* ownerOfId(int id)
{
    if (ScnRep* scenario = currentScenario)
        for (EntRep* entity : scenario->entities)
            if (entity->id == id)
                return entity;
    return nullptr;
}

} // namespace

// For example, -1 and 99999999 are unset, while 0 and 99999998 count as real periods.
bool rateUnset(const CycleRate& rate)
{
    return rate.period == -1 || rate.period >= kUnsetPeriod;
}

RateControls* addRateBox(FormRows& rows, QWidget* parent, const RateControls::Names& names, bool manual)
{
    auto* rate = new RateControls(rows, parent, names);
    rate->manualRow = manual;
    rate->cb_Freq->setEditText(QStringLiteral("Choose..."));
    return rate;
}

void fillOwners(QComboBox* list, const char* owner)
{
    // Clearing and refilling would otherwise fire the list's change handlers, as if the user had
    // picked an owner.
    const QSignalBlocker quiet(list);
    list->clear();
    list->setCurrentIndex(-1);
    ScnRep* scenario = currentScenario;
    if (!scenario)
        return;
    for (const EntRep* entity : scenario->entities) {
        // An entity without a record is listed; only a record that reports controllable() leaves
        // it out.
        if (entity->rec && entity->rec->controllable())
            continue;
        // The id travels with the entry as its data, and chosenOwner looks the entity up by it
        // rather than by the text shown.
        list->addItem(fromLatin1(entity->name), entity->id);
        if (owner && std::strcmp(entity->name, owner) == 0)
            list->setCurrentIndex(list->count() - 1);
    }
}

// The id is resolved anew at each call, so an entity deleted since the list was filled gives an
// empty name instead of a stale one.
std::string chosenOwner(const QComboBox* list)
{
    const EntRep* entity = list->currentIndex() >= 0 ? ownerOfId(list->currentData().toInt()) : nullptr;
    return entity ? entity->name : "";
}

QComboBox* choiceList(FormRows& rows, QWidget* parent, const char* name, std::initializer_list<Choice> items)
{
    auto* list = rows.named(new QComboBox(parent), name);
    for (const Choice& item : items)
        list->addItem(QString::fromLatin1(item.text), item.value);
    return list;
}

void showChoice(QComboBox* list, int value)
{
    // findData gives -1 for an unknown value, and index -1 clears the selection.
    list->setCurrentIndex(list->findData(value));
}

int chosenValue(const QComboBox* list, int fallback)
{
    return list->currentIndex() >= 0 ? list->currentData().toInt() : fallback;
}

std::string withoutBlanks(const QString& text)
{
    std::string kept = toLatin1(text).toStdString();
    // Only the space character goes: "1 2 3" becomes "123", but a tab stays.
    kept.erase(std::remove(kept.begin(), kept.end(), ' '), kept.end());
    return kept;
}

// With the range 0 to 100, "12ab" gives 12, "abc" gives 0 and "250" is refused. On refusal value
// keeps what it held, so a caller can preset it.
bool leadingNumber(const QLineEdit* box, long long lowest, long long highest, long long& value)
{
    const QByteArray text = toLatin1(box->text());
    // strtoll sets errno on overflow but does not reset it on success, so an old ERANGE would
    // refuse a good number.
    errno = 0;
    const long long read = std::strtoll(text.constData(), nullptr, 10);
    if (errno == ERANGE || read < lowest || read > highest)
        return false;
    value = read;
    return true;
}

void setBaseColour(QWidget* control, const QColor& colour)
{
    QPalette colours = control->palette();
    colours.setColor(QPalette::Base, colour);
    control->setPalette(colours);
}

void showDisabledColour(QCheckBox* box)
{
    const QPalette shared = QApplication::palette();
    QPalette colours = box->palette();
    colours.setColor(QPalette::Window, shared.color(box->isChecked() ? QPalette::ToolTipBase : QPalette::Button));
    // Without the fill the box leaves its background to the parent and the Window colour would not
    // show.
    box->setAutoFillBackground(true);
    box->setPalette(colours);
}

void showCode(const CodeText& code)
{
    code.editor->set(code.text->text ? code.text->text : code.defaultText);
}

void storeCode(const CodeText& code)
{
    // The old text goes first, so a default or nearly empty editor leaves the item without text
    // instead of with its previous one.
    code.text->clear();
    code.text->set(code.editor->code().constData(), code.defaultText);
}

// kind and lastPage are kept as references, so both must outlive the dialog.
NetItemDialog::NetItemDialog(const Kind& kind, int& lastPage, QWidget* parent)
    : BoundDialog(parent), kind_(kind), lastPage_(lastPage)
{
    FormRows rows(this, kind.section);
    PageCtrl = rows.named(new QTabWidget(this), "PageCtrl");
    TabSheet1 = rows.page(PageCtrl, "TabSheet1");
    tf_name = rows.named(new QLineEdit(TabSheet1), "tf_name");
    // One character less than the field, which leaves room for the terminator.
    tf_name->setMaxLength(Root::kNameSize - 1);
    cb_entlist = kind.names->ownerList ? rows.named(new QComboBox(TabSheet1), "cb_entlist") : nullptr;
    bt_SktImport = rows.captioned(new QPushButton(TabSheet1), kind.names->importButton);
    bt_SktExport = rows.captioned(new QPushButton(TabSheet1), kind.names->exportButton);
}

QuietControls::QuietControls(QWidget* form)
{
    for (QWidget* control : form->findChildren<QWidget*>()) {
        // The line edit inside an editable combo box is left out because the combo box itself
        // listens to it. The tab widget is blocked but not its tab bar, so pages still switch
        // without currentChanged reaching the dialog.
        const bool input = qobject_cast<QComboBox*>(control) || qobject_cast<QAbstractButton*>(control) ||
                           qobject_cast<QTabWidget*>(control) ||
                           (qobject_cast<QLineEdit*>(control) && !qobject_cast<QComboBox*>(control->parentWidget()));
        if (input)
            blocked_.emplace_back(control);
    }
}

NetManagerDialog::NetManagerDialog(BWin& manager, QWidget* parent) : BoundDialog(parent), manager_(manager) {}

void NetManagerDialog::closeForm()
{
    if (isVisible())
        close();
}

// False both when the dialog was bound already and when binding failed; isBound tells the two
// apart.
bool NetManagerDialog::bindOnShow()
{
    return !isBound() && bind(manager_);
}

bool NetManagerDialog::alive() const
{
    return manager_.win == static_cast<const Form*>(this);
}

void NetItemDialog::finishForm(FormRows& rows)
{
    code.build(rows, PageCtrl, kind_.names->pages);
    btn_ok = rows.captioned(new QPushButton(this), "btn_ok");
    btn_apply = rows.captioned(new QPushButton(this), kind_.names->applyButton);
    btn_cancel = rows.captioned(new QPushButton(this), "btn_cancel");
    btn_help = rows.captioned(new QPushButton(this), "btn_help");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageCtrl);
    layout->addLayout(buttonRow(btn_help, {btn_ok, btn_apply, btn_cancel}));

    // The signals are connected last, so building the pages cannot run pageChange and overwrite
    // the shared page index.
    connect(btn_ok, &QPushButton::clicked, this, &NetItemDialog::btn_okClick);
    connect(btn_apply, &QPushButton::clicked, this, &NetItemDialog::btn_applyClick);
    connect(btn_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btn_help, &QPushButton::clicked, this, [this] {
        if (MainApp && kind_.helpContext)
            MainApp->showHelp(kind_.helpContext);
    });
    connect(bt_SktImport, &QPushButton::clicked, this, &NetItemDialog::bt_SktImportClick);
    connect(bt_SktExport, &QPushButton::clicked, this, &NetItemDialog::exportClicked);
    connect(PageCtrl, &QTabWidget::currentChanged, this, &NetItemDialog::pageChange);
}

void NetItemDialog::closeForm()
{
    if (isVisible())
        close();
}

void NetItemDialog::showEvent(QShowEvent* event)
{
    BoundDialog::showEvent(event);
    // Being shown again with an item still held keeps that item and the edits, even if the current
    // attachment has changed.
    if (item_)
        return;
    BaseObj* shown = currentAttachment && currentAttachment->type == kind_.type ? currentAttachment : nullptr;
    if (!shown) {
        closeSoon();
        return;
    }
    if (!bind(*shown))
        return;
    item_ = shown;
    // Copied early because any run of pageChange overwrites lastPage_.
    const int remembered = lastPage_;
    loadItem();
    code.setContexts(contextClass().c_str(), kind_.runtimeClass);
    showTitle();
    prepareDescription(code.HelpDef);
    centreOnMainWindow();
    if (remembered != -1)
        PageCtrl->setCurrentIndex(remembered);
    // Qt emits currentChanged only when the index really changes. If the remembered page is
    // already the current one, this call is what sets the focus and records the page.
    pageChange();
}

void NetItemDialog::done(int result)
{
    // An item going away closes its dialog while it is half destroyed: nothing is refreshed then.
    const bool onItem = item_ != nullptr;
    BoundDialog::done(result);
    if (onItem && MainApp)
        MainApp->refreshAll();
}

void NetItemDialog::showTitle()
{
    showCaption(kind_.captionKey, item_->name);
}

std::string NetItemDialog::contextClass() const
{
    return std::string(item_->name) + kind_.classSuffix;
}

bool NetItemDialog::alive() const
{
    return item_ && item_->win == static_cast<const Form*>(this);
}

void NetItemDialog::loadItem()
{
    if (!isBound())
        return;
    // Lives to the end of the method, so loadOwn also fills its controls silently.
    const QuietControls quiet(this);
    tf_name->setText(fromLatin1(item_->name));
    if (item_->isNew) {
        PageCtrl->setCurrentWidget(TabSheet1);
        tf_name->setFocus();
        tf_name->selectAll();
    } else {
        tf_name->deselect();
    }
    code.fill(*item_);
    loadOwn();
}

// The tests run from left to right and storeOwn comes last, so a text refused by the Latin-1 check
// leaves the item untouched. A false from checked() is different: by then everything is stored and
// isNew is cleared.
bool NetItemDialog::storeItem()
{
    if (!isBound() || !acceptLatin1Texts(this) || !storeOwn())
        return false;
    renameItem();
    code.store(*item_);
    item_->isNew = 0;
    return checked();
}

// The lookup uses the name in its stored form, since two different typed texts may end up as the
// same name. Finding the item itself is no clash. On a clash the old name stays and the rest of
// the store goes on.
void NetItemDialog::renameItem()
{
    const QByteArray typed = toLatin1(tf_name->text());
    const BaseObj* holder = manager().find(storedObjectName(typed.constData()).c_str(), nullptr);
    if (!holder || holder == item_)
        item_->rename(typed.constData(), 1);
}

void NetItemDialog::btn_okClick()
{
    if (storeItem())
        accept();
}

void NetItemDialog::btn_applyClick()
{
    if (!storeItem())
        return;
    // Shows what was really stored, such as the old name after a clash. storeItem has cleared
    // isNew, so this does not jump back to the General page.
    loadItem();
    if (MainApp)
        MainApp->repaintAll();
    if (TExtendEdit* editor = code.pageEditor(PageCtrl->currentIndex()))
        editor->refocus();
}

void NetItemDialog::pageChange()
{
    const int page = PageCtrl->currentIndex();
    if (TExtendEdit* editor = code.pageEditor(page))
        editor->refocus();
    else if (page == PageCtrl->indexOf(code.HelpDef->parentWidget()))
        code.HelpDef->repaint();
    lastPage_ = page;
}

void NetItemDialog::bt_SktImportClick()
{
    importFile(exchangeTexts(), [this](const char* path) {
        const bool read = importItem(path);
        imported();
        // Reloads after a failed read too, because the item may have been partly changed by then.
        loadItem();
        return read ? 1 : 0;
    });
}

BoundDialog::Exchange NetItemDialog::exchangeTexts() const
{
    Exchange texts = kind_.exchange;
    texts.filter = exchangeFilter();
    return texts;
}

void NetItemDialog::exportClicked()
{
    // The item's name is the proposed file name, so this needs a bound item.
    if (isBound())
        exportFile(exchangeTexts(), item_->name, [this](const char* path) { return exportItem(path) ? 1 : 0; });
}

void storeBoxText(char* field, std::size_t size, const QLineEdit* box, const char* form)
{
    storeBoxText(field, size, toLatin1(box->text()), box, form);
}

void storeBoxText(char* field, std::size_t size, const QByteArray& text, const QLineEdit* box, const char* form)
{
    // The terminator takes one byte: with a size of 8, seven characters fit, and ten are logged
    // and cut to seven.
    if (static_cast<std::size_t>(text.size()) >= size)
        guiLogPrintf("%s: %s cut to %zu characters\n", form, qPrintable(box->objectName()), size - 1);
    std::snprintf(field, size, "%s", text.constData());
}
