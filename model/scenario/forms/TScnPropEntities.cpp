// The scenario dialog's Entities page: the scenario's entities and catalog, the entities of the
// other scenarios, and the group actions on the selected entities.

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdio>

#include "core/NamedText.h"
#include "core/Ui.h"
#include "core/forms/ColorButton.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/Database.h"
#include "database/TypeIds.h"
#include "database/forms/TTmplSlctDlg.h"
#include "map/EntSymbols.h"
#include "model/entities/EntRecord.h"
#include "model/entities/forms/TEntProp.h"
#include "model/scenario/ScnRep.h"
#include "model/scenario/forms/TScnProp.h"
#include "workspace/WorkspaceState.h"

namespace {

// Shows a scenario's entities, its catalog and the entities of the other scenarios in three lists,
// and edits them through buttons that act on the row clicked last. A click handler first resets
// the selection through startSelection, then leaves its result in currentEntity, which the add and
// property buttons read. Rows carry ids instead of pointers, so entityOf can notice that an entity
// has gone. Handlers that add, copy or delete finish with fill(), since the rows no longer match
// the scenario. The group actions on the second tab go by the entities' own selected flag, which
// SelectEnt sets, and not by the list rows.
constexpr int kEntityType = 14;
// This and the next value are positions in ga_symbType as well as values of symbType: counting
// from None as 0, Symbol is item 4 and 2525B item 5. Reordering the items in buildFilters would
// make symbolSetOf choose the wrong set.
constexpr int kUserSymbol = 4;
constexpr int k2525bSymbol = 5;
constexpr const char* kNotNow = "Not allowed during Runtime!\nUse Context menu on Scenario Map.";

// What a row of the entity lists carries: its entity's id, the id of the scenario holding it
// and whether it is a catalog entry.
constexpr int kEntityIdRole = Qt::UserRole;
// An entity id is looked up inside one scenario, so the row must also say which one holds it.
constexpr int kScenarioIdRole = Qt::UserRole + 1;
// Catalog entries and entities are searched by different methods of the holder; this flag tells
// entityOf which to call.
constexpr int kCatalogRole = Qt::UserRole + 2;

// Auto-default is switched off because Qt lets Enter in a dialog press an auto-default button, and
// Enter in a text field must not add or delete an entity.
QPushButton* listButton(FormRows& rows, const char* name, const char* text)
{
    auto button = rows.hinted(rows.named(new QPushButton(QString::fromLatin1(text)), name));
    button->setAutoDefault(false);
    return button;
}

// Giving the list to the item's constructor appends the row and makes the list its owner, so
// clear() also deletes it. The entity itself is only read here, never kept.
void addRow(QListWidget* list, const QString& text, const EntRep* entity, const ScnRep* holder, bool catalog)
{
    auto row = new QListWidgetItem(text, list);
    row->setData(kEntityIdRole, entity->id);
    row->setData(kScenarioIdRole, holder->id);
    row->setData(kCatalogRole, catalog);
}

// Null means that no open scenario has this id, for instance because it was closed after the row
// was made.
ScnRep* scenarioOfId(int scenarioId)
{
    for (ScnRep* scenario : database().scenarios)
        if (scenario->id == scenarioId)
            return scenario;
    return nullptr;
}

// Null for any kind but the two with a symbol set. Callers take it to mean that there is no symbol
// value to choose.
const DArray<TexBitmap>* symbolSetOf(int kind)
{
    if (kind == kUserSymbol)
        return &database().symbols;
    return kind == k2525bSymbol ? &database().symbols2525b : nullptr;
}

} // namespace

void TScnProp::buildEntities(FormRows& rows)
{
    auto tabs = new QTabWidget(tab_entities);
    (new QVBoxLayout(tab_entities))->addWidget(tabs);
    QWidget* organise = rows.page(tabs, "tab_organise");
    auto page = new QHBoxLayout(organise);

    gb_entlist = rows.group("gb_entlist", organise);
    auto current = new QGridLayout(gb_entlist);
    lb_EntityList = rows.named(new QListWidget, "lb_EntityList");
    // Only this list allows several rows. The other two keep Qt's single selection, which is why
    // their handlers look at the first selected row alone.
    lb_EntityList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    pb_EntAdd = listButton(rows, "pb_EntAdd", "+");
    pb_EntDel = listButton(rows, "pb_EntDel", "-");
    pb_EntProp = listButton(rows, "pb_EntProp", "?");
    pb_MkTmpl = listButton(rows, "pb_MkTmpl", "T");
    current->addWidget(lb_EntityList, 0, 0, 1, 4);
    int column = 0;
    for (QPushButton* button : {pb_EntAdd, pb_EntDel, pb_EntProp, pb_MkTmpl})
        current->addWidget(button, 1, column++);
    page->addWidget(gb_entlist);

    auto others = new QVBoxLayout;
    gb_dbEntList = rows.group("gb_dbEntList", organise);
    auto available = new QGridLayout(gb_dbEntList);
    lb_dbEntList = rows.named(new QListWidget, "lb_dbEntList");
    pb_dbEntProp = listButton(rows, "pb_dbEntProp", "?");
    pb_addEnt = listButton(rows, "pb_addEnt", "<");
    available->addWidget(lb_dbEntList, 0, 0, 1, 2);
    available->addWidget(pb_addEnt, 1, 0);
    available->addWidget(pb_dbEntProp, 1, 1);
    others->addWidget(gb_dbEntList);
    gb_CatalogList = rows.group("gb_CatalogList", organise);
    auto catalog = new QGridLayout(gb_CatalogList);
    lb_CatalogList = rows.named(new QListWidget, "lb_CatalogList");
    pb_addCat = listButton(rows, "pb_addCat", "<");
    pb_CatDel = listButton(rows, "pb_CatDel", "-");
    pb_CatProp = listButton(rows, "pb_CatProp", "?");
    catalog->addWidget(lb_CatalogList, 0, 0, 1, 3);
    catalog->addWidget(pb_addCat, 1, 0);
    catalog->addWidget(pb_CatDel, 1, 1);
    catalog->addWidget(pb_CatProp, 1, 2);
    others->addWidget(gb_CatalogList);
    page->addLayout(others);
    buildFilters(rows, rows.page(tabs, "tab_filters"));

    // itemClicked comes from the mouse only, so the setSelected in fillEntities and the
    // clearSelection in startSelection do not call these handlers again. The first click of a
    // double click also arrives here, so currentEntity is set before a double-click handler needs
    // it.
    connect(lb_EntityList, &QListWidget::itemClicked, this, &TScnProp::SelectEnt);
    connect(lb_dbEntList, &QListWidget::itemClicked, this, &TScnProp::SelectDbEnt);
    connect(lb_CatalogList, &QListWidget::itemClicked, this, &TScnProp::SelectTmpl);
    connect(pb_EntAdd, &QPushButton::clicked, this, &TScnProp::pb_EntAddClick);
    connect(pb_addEnt, &QPushButton::clicked, this, &TScnProp::pb_AddEntClick);
    connect(lb_dbEntList, &QListWidget::itemDoubleClicked, this, &TScnProp::pb_AddEntClick);
    connect(pb_addCat, &QPushButton::clicked, this, &TScnProp::pb_addCatClick);
    connect(lb_CatalogList, &QListWidget::itemDoubleClicked, this, &TScnProp::pb_addCatClick);
    // One handler serves the three property buttons, because it opens currentEntity whichever list
    // supplied it.
    for (QPushButton* button : {pb_EntProp, pb_dbEntProp, pb_CatProp})
        connect(button, &QPushButton::clicked, this, &TScnProp::pb_EntPropClick);
    connect(lb_EntityList, &QListWidget::itemDoubleClicked, this, &TScnProp::pb_EntPropClick);
    connect(pb_EntDel, &QPushButton::clicked, this, &TScnProp::pb_EntDelClick);
    connect(pb_CatDel, &QPushButton::clicked, this, &TScnProp::pb_CatDelClick);
    connect(pb_MkTmpl, &QPushButton::clicked, this, &TScnProp::pb_MkTmplClick);
}

void TScnProp::buildFilters(FormRows& rows, QWidget* filters)
{
    auto page = new QVBoxLayout(filters);
    QGroupBox* group = rows.group("GroupBox13", filters);
    auto grid = new QGridLayout(group);
    ga_dname = rows.check(grid, "ga_dname");
    // Apply writes this box and the heading box to the selected entities without a separate change
    // box. Left ticked, they turn names and headings on; unticked, they turn them off.
    ga_dname->setChecked(true);
    ga_dheading = rows.check(grid, "ga_dheading");
    ga_dheading->setChecked(true);
    // The row number is taken once, before widgets are added, because rowCount() grows with each
    // new row and would put the later widgets of the group on the wrong line.
    const int symbolRow = grid->rowCount();
    ga_symChange = rows.captioned(new QCheckBox, "ga_symChange");
    ga_symbType = rows.named(new QComboBox, "ga_symbType");
    // The position of an item is the number stored in symbType, so new kinds belong at the end.
    for (const char* item : {"None", "Normal", "Dot", "Bitmap", "Symbol", "2525B"})
        ga_symbType->addItem(QString::fromLatin1(item));
    ga_symbType->setCurrentIndex(1);
    lb_symbValue = rows.label("lb_symbValue", group);
    cb_symbValue = rows.hinted(rows.named(new QComboBox, "cb_symbValue"));
    // Setting the index in code does not emit activated, so ga_symbTypeChange has not run; the
    // value controls are switched off by hand to suit Normal, which has no symbol set.
    lb_symbValue->setEnabled(false);
    cb_symbValue->setEnabled(false);
    grid->addWidget(ga_symChange, symbolRow, 0);
    grid->addWidget(ga_symbType, symbolRow, 1);
    grid->addWidget(lb_symbValue, symbolRow + 1, 0);
    grid->addWidget(cb_symbValue, symbolRow + 1, 1);
    const int bitmapRow = grid->rowCount();
    lb_ebitmap = rows.label("lb_ebitmap", group);
    tf_ebitmap = rows.named(new QLineEdit, "tf_ebitmap");
    tf_ebitmap->setReadOnly(true);
    bt_changeBitmap = rows.hinted(rows.captioned(new QToolButton, "bt_changeBitmap"));
    grid->addWidget(lb_ebitmap, bitmapRow, 0);
    grid->addWidget(tf_ebitmap, bitmapRow, 1);
    grid->addWidget(bt_changeBitmap, bitmapRow, 2);
    const int colourRow = grid->rowCount();
    ga_colChange = rows.captioned(new QCheckBox, "ga_colChange");
    ga_colButton = rows.captioned(new ColorButton, "ga_colButton");
    ga_colButton->setAutoDefault(false);
    grid->addWidget(ga_colChange, colourRow, 0);
    grid->addWidget(ga_colButton, colourRow, 1);
    cb_sample = rows.hinted(rows.check(grid, "cb_sample"));
    ga_apply = rows.captioned(new QPushButton, "ga_apply");
    ga_apply->setAutoDefault(false);
    grid->addWidget(ga_apply, grid->rowCount(), 1);
    page->addWidget(group);

    QGroupBox* copy = rows.group("GroupBox20", filters);
    auto copyRows = new QGridLayout(copy);
    tf_cent = rows.row(copyRows, "sLabel1", new QLineEdit, "tf_cent");
    cb_clogk = rows.check(copyRows, "cb_clogk");
    cb_cknow = rows.check(copyRows, "cb_cknow");
    cb_cmodl = rows.check(copyRows, "cb_cmodl");
    page->addWidget(copy);
    page->addStretch();

    connect(ga_symbType, &QComboBox::activated, this, &TScnProp::ga_symbTypeChange);
    connect(ga_apply, &QPushButton::clicked, this, &TScnProp::ga_applyClick);
}

// Rebuilds the lists from the scenario, which makes pointers to earlier rows invalid. Titles show
// the counts, as in "Entities (12)" if the caption reads Entities.
void TScnProp::fillEntities()
{
    gb_entlist->setTitle(QString::asprintf("%s (%d)", namedText("lb_localEntities"), scenario_->entities.nbElem()));
    lb_EntityList->clear();
    for (EntRep* entity : scenario_->entities) {
        addRow(lb_EntityList, fromLatin1(entity->name), entity, scenario_, false);
        // The selection is taken from the entity's own flag, so it survives a refill. The item can
        // be marked only once it is in the list; the row just added is the last, at count() - 1.
        lb_EntityList->item(lb_EntityList->count() - 1)->setSelected(entity->selected >= 1);
    }
    // A scenario may have no catalog at all; it is then shown as empty with a count of 0.
    const int entries = scenario_->catalog ? scenario_->catalog->nbElem() : 0;
    gb_CatalogList->setTitle(QString::asprintf("%s (%d)", namedText("lb_localCatalog"), entries));
    lb_CatalogList->clear();
    if (scenario_->catalog)
        for (EntRep* entry : *scenario_->catalog)
            addRow(lb_CatalogList, fromLatin1(entry->name), entry, scenario_, true);
    lb_dbEntList->clear();
    // The list of other scenarios was cleared before this return, so in repository mode it stays
    // empty instead of keeping old rows.
    if (repositoryMode)
        return;
    for (ScnRep* other : database().scenarios)
        if (other != scenario_)
            for (EntRep* entity : other->entities)
                addRow(lb_dbEntList, QString::asprintf("%s (%s)", entity->name, other->name), entity, other, false);
}

// Resolves the scenario first and the entity second, at the time of use. A null row, a closed
// scenario and a removed entity all give null, so callers need one test only.
EntRep* TScnProp::entityOf(const QListWidgetItem* row) const
{
    ScnRep* holder = row ? scenarioOfId(row->data(kScenarioIdRole).toInt()) : nullptr;
    if (!holder)
        return nullptr;
    const int entityId = row->data(kEntityIdRole).toInt();
    return row->data(kCatalogRole).toBool() ? holder->findCatalogById(entityId) : holder->findEntityById(entityId);
}

// Dereferences scenario_, so handlers call it only after isBound(). It also drops the selected
// flags of the scenario's entities, so SelectEnt must call it before setting new ones.
void TScnProp::startSelection(std::initializer_list<QPushButton*> enabled, std::initializer_list<QPushButton*> disabled,
                              std::initializer_list<QListWidget*> cleared)
{
    scenario_->unselectAll(kAnyType);
    for (QPushButton* button : enabled)
        button->setEnabled(true);
    for (QPushButton* button : disabled)
        button->setEnabled(false);
    for (QListWidget* list : cleared)
        list->clearSelection();
}

void TScnProp::SelectEnt()
{
    if (!isBound())
        return;
    startSelection({pb_EntProp, pb_EntAdd, pb_EntDel, pb_MkTmpl}, {pb_dbEntProp, pb_CatProp, pb_CatDel, pb_addEnt, pb_addCat},
                   {lb_dbEntList, lb_CatalogList});
    // The count and the current entity are worked out afresh from the whole selection, since a
    // click with Ctrl or Shift can add or remove rows other than the one clicked.
    selectedCount = 0;
    currentEntity = nullptr;
    for (const QListWidgetItem* row : lb_EntityList->selectedItems()) {
        EntRep* entity = entityOf(row);
        // A row whose entity has gone does not count: with two rows selected and one of them
        // stale, selectedCount is 1 and the property button stays enabled.
        if (!entity)
            continue;
        entity->select(1);
        currentEntity = entity;
        // Each pass overwrites the name, so the last selected entity remains in the field.
        // ga_applyClick uses it as the source to copy from, also when several rows are selected.
        tf_cent->setText(fromLatin1(entity->name));
        ++selectedCount;
    }
    // Properties apply to one entity. With three rows selected the count is 3, currentEntity goes
    // back to null and the button is disabled, while the three stay selected for the group actions
    // and for deletion.
    if (selectedCount >= 2) {
        currentEntity = nullptr;
        pb_EntProp->setEnabled(false);
    }
    repaintViews();
}

void TScnProp::SelectDbEnt()
{
    if (!isBound())
        return;
    startSelection({pb_dbEntProp, pb_addEnt}, {pb_EntProp, pb_EntAdd, pb_EntDel, pb_MkTmpl, pb_addCat},
                   {lb_EntityList, lb_CatalogList});
    const QList<QListWidgetItem*> rows = lb_dbEntList->selectedItems();
    currentEntity = rows.isEmpty() ? nullptr : entityOf(rows.first());
}

void TScnProp::SelectTmpl()
{
    if (!isBound())
        return;
    startSelection({pb_CatProp, pb_CatDel}, {pb_addEnt, pb_EntProp, pb_EntAdd, pb_EntDel, pb_MkTmpl},
                   {lb_EntityList, lb_dbEntList});
    const QList<QListWidgetItem*> rows = lb_CatalogList->selectedItems();
    currentEntity = rows.isEmpty() ? nullptr : entityOf(rows.first());
    if (currentEntity)
        tf_cent->setText(fromLatin1(currentEntity->name));
}

// Shows the warning itself, so callers just return. They test isBound() first, which keeps an
// unbound dialog from warning.
bool TScnProp::allowedNow()
{
    if (!ScnRep::running())
        return true;
    TWarningDlg::ShowWarning("", kNotNow, 1);
    return false;
}

void TScnProp::markChanged()
{
    database().modified = 1;
    if (MainApp) {
        MainApp->requestScenarioNodeRefresh();
        MainApp->refreshAll();
    }
}

// A locked scenario is left alone without a message. The new entity joins the scenario before the
// template dialog opens, so it stays there even if no template is chosen.
void TScnProp::pb_EntAddClick()
{
    if (!isBound() || !allowedNow() || scenario_->Base::locked)
        return;
    auto* entity = new EntRep(scenario_, kEntityType);
    currentEntity = entity;
    scenario_->addEntity(entity, 1);
    // An empty template name means there is nothing to choose from, and the entity keeps its
    // initial state.
    if (database().templateName[0]) {
        TTmplSlctDlg templates(this);
        templates.reset();
        templates.setObject(entity);
        templates.execute(namedText("lb_entity"));
        // Binding is tested again because the scenario may go while the template dialog is open,
        // and the entity with it.
        if (isBound() && templates.nameChanged())
            entity->rename(templates.typedName, 1);
    }
    markChanged();
    fill();
    currentEntity = nullptr;
}

void TScnProp::pb_AddEntClick()
{
    if (!isBound() || !allowedNow())
        return;
    EntRep* source = currentEntity;
    // Only an entity of another scenario is copied, and the original stays where it is. With no
    // source, or one from this scenario, the lists are merely refilled.
    if (source && source->scenario != scenario_ && !scenario_->Base::locked) {
        scenario_->addEntity(new EntRep(source), 1);
        markChanged();
    }
    fill();
    currentEntity = nullptr;
}

void TScnProp::pb_addCatClick()
{
    if (!isBound() || !allowedNow())
        return;
    if (EntRep* entry = currentEntity; entry && !scenario_->Base::locked) {
        auto* entity = new EntRep(entry);
        // The copy starts with the type of the catalog entry and must become an ordinary entity
        // before addEntity takes it in.
        entity->setType(kEntityType);
        scenario_->addEntity(entity, 1);
        markChanged();
    }
    fill();
    currentEntity = nullptr;
}

// Needs no bound scenario, only a current entity. That is cleared afterwards, so a second press
// does nothing until a row is clicked again.
void TScnProp::pb_EntPropClick()
{
    if (EntRep* entity = currentEntity)
        TEntProp::open(entity);
    currentEntity = nullptr;
}

void TScnProp::pb_EntDelClick()
{
    // Only the answer 1 goes ahead. isBound() is asked on both sides of the question because the
    // scenario can disappear while it is on screen.
    if (!isBound() || TQuestionDlg::AskQuestion("Deletion", "Delete selected Entities", "") != 1 || !isBound())
        return;
    for (const QListWidgetItem* row : lb_EntityList->selectedItems()) {
        EntRep* entity = entityOf(row);
        if (!entity)
            continue;
        // During a run an ordinary entity is not taken out directly: its removal is requested by
        // name and left to the scenario. Other types, and everything when the simulation is
        // stopped, are removed at once.
        if (ScnRep::running() && entity->type == kEntityType)
            scenario_->requestRemove(entity->name, 0);
        else
            scenario_->removeEntity(entity);
    }
    // currentEntity may point to an entity just removed, so it is cleared before the refreshes
    // that follow.
    currentEntity = nullptr;
    markChanged();
    fill();
}

void TScnProp::pb_CatDelClick()
{
    if (!isBound() || TQuestionDlg::AskQuestion("Deletion", "Delete selected Catalog", "") != 1 || !isBound())
        return;
    // Entries are removed directly even during a run; there is no request step as there is for
    // entities.
    for (const QListWidgetItem* row : lb_CatalogList->selectedItems())
        if (EntRep* entry = entityOf(row))
            scenario_->removeEntity(entry);
    currentEntity = nullptr;
    markChanged();
    fill();
}

void TScnProp::pb_MkTmplClick()
{
    if (!isBound() || TQuestionDlg::AskQuestion("Template", "Copy selected entities to Catalog", "") != 1 || !isBound())
        return;
    for (const QListWidgetItem* row : lb_EntityList->selectedItems())
        if (EntRep* entity = entityOf(row))
            scenario_->copyToCatalog(entity, entity->name);
    // markChanged is not used here because the copies change the catalog tree and not the
    // scenario's node.
    database().modified = 1;
    if (MainApp) {
        MainApp->requestCatalogTreeRefresh();
        MainApp->refreshAll();
    }
    fill();
}

void TScnProp::ga_symbTypeChange()
{
    const DArray<TexBitmap>* set = symbolSetOf(ga_symbType->currentIndex());
    lb_symbValue->setEnabled(set != nullptr);
    cb_symbValue->setEnabled(set != nullptr);
    // Clearing comes before the test, so going from Symbol to Bitmap leaves an empty, disabled box
    // and no entries of the old set.
    cb_symbValue->clear();
    if (set)
        for (const TexBitmap* symbol : *set)
            cb_symbValue->addItem(fromLatin1(symbol->name), symbol->id);
}

// Applies the chosen settings to the selected entities and counts the changes. With three selected
// entities that show their names, unticking the name box and ticking the colour gives 3 + 3 = 6,
// provided they have a record and their headings already match.
void TScnProp::ga_applyClick()
{
    if (!isBound())
        return;
    int modifications = 0;
    // Zero leaves symbols as they are; an unticked change box gives the same value.
    const int kind = ga_symChange->isChecked() ? ga_symbType->currentIndex() : 0;
    // Null, for an empty or unknown name, skips the copy step below.
    EntRep* source = tf_cent->text().isEmpty() ? nullptr : scenario_->findEntity(toLatin1(tf_cent->text()).constData());
    for (EntRep* entity : scenario_->entities) {
        if (entity->selected < 1)
            continue;
        if (entity->showName != ga_dname->isChecked()) {
            entity->showName = ga_dname->isChecked() ? 1 : 0;
            ++modifications;
        }
        if (entity->showHeading != ga_dheading->isChecked()) {
            entity->showHeading = ga_dheading->isChecked() ? 1 : 0;
            ++modifications;
        }
        if (kind > 0) {
            entity->symbType = kind;
            // The index is -1 when the set has no symbols; then only the kind is stored. The
            // item's data is the symbol's id, which differs from its position in the box.
            if (symbolSetOf(kind) && cb_symbValue->currentIndex() >= 0)
                entity->setSymbol(kind, cb_symbValue->currentData().toInt(), 1);
            ++modifications;
        }
        if (ga_colChange->isChecked() && entity->rec) {
            entity->rec->setColor(ga_colButton->color());
            ++modifications;
        }
        // The source may itself be selected and is not copied onto itself. A target counts once,
        // however many of the three copies are made.
        if (source && entity != source) {
            if (cb_clogk->isChecked())
                source->copyLogkTo(kAnyType, entity);
            if (cb_cknow->isChecked())
                source->copyKnowTo(kAnyType, entity);
            if (cb_cmodl->isChecked())
                source->copyModlTo(kAnyType, entity);
            ++modifications;
        }
    }
    // A used name is cleared so that the next Apply does not copy again. A name that was not found
    // stays in the field.
    if (source)
        tf_cent->clear();
    database().modified = 1;
    if (MainApp)
        MainApp->requestScenarioNodeRefresh();
    // Two integers of at most 11 characters and the fixed text need 66 bytes with the terminator,
    // so 96 leaves room for small changes to the wording.
    char report[96];
    std::snprintf(report, sizeof report, "%d selected entities\n%d modification%s performed",
                  scenario_->countSelected(kEntityType), modifications, modifications > 1 ? "s" : "");
    TInformDlg::ShowInform("Done", report, 1);
}
