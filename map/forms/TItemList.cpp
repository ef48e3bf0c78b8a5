/*
 * Shows the features, meshes or winds of a scenario as rows and passes clicks, edits and deletions
 * on to that scenario. openList() fixes the scenario and the kind, and FormShow() fills the rows
 * along with a parallel vector of item pointers. Because the form is not modal, the scenario or
 * its items can change while it is open. Handlers therefore go through owner(), and those that act
 * on one item also check it with holds() before using its pointer.
 */
#include "map/forms/TItemList.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <string>

#include "app/shell/DialogRegistry.h"
#include "core/Ui.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "database/CurrentObjects.h"
#include "database/MainHooks.h"
#include "model/scenario/ScnRep.h"
#include "model/scenario/WindRep.h"
#include "terrain/MeshRep.h"

namespace {

template <class List>
bool listHolds(const List& list, const void* item)
{
    // Compares addresses only and never reads through item, so it can be asked about a pointer
    // whose object may already be deleted.
    return std::any_of(list.begin(), list.end(), [item](const auto* held) { return held == item; });
}

void refreshMain()
{
    if (MainApp)
        MainApp->refreshAll();
}

} // namespace

TItemList::TItemList(QWidget* parent) : QDialog(parent)
{
    setWindowFlag(Qt::WindowStaysOnTopHint);
    FormRows rows(this, "ItemList");
    gb = rows.group("gb", this);
    lb_list = rows.named(new QListWidget(gb), "lb_list");
    (new QVBoxLayout(gb))->addWidget(lb_list);
    bt_close = rows.captioned(new QPushButton(this), "bt_close");
    bt_edit = rows.hinted(rows.named(new QPushButton(QStringLiteral("Edit"), this), "bt_edit"));
    bt_delete = rows.hinted(rows.named(new QPushButton(QStringLiteral("Delete"), this), "bt_delete"));
    bt_delAll = rows.captioned(new QPushButton(this), "bt_delAll");
    auto buttons = new QHBoxLayout;
    for (QPushButton* button : {bt_edit, bt_delete, bt_delAll})
        buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(bt_close);
    auto layout = new QVBoxLayout(this);
    layout->addWidget(gb);
    layout->addLayout(buttons);

    connect(lb_list, &QListWidget::itemClicked, this, &TItemList::lb_listClick);
    // A double click delivers a single click first, so lb_listClick has already set selected_ when
    // bt_editClick runs.
    connect(lb_list, &QListWidget::itemDoubleClicked, this, &TItemList::bt_editClick);
    connect(bt_edit, &QPushButton::clicked, this, &TItemList::bt_editClick);
    connect(bt_delete, &QPushButton::clicked, this, &TItemList::bt_deleteClick);
    connect(bt_delAll, &QPushButton::clicked, this, &TItemList::bt_delAllClick);
    connect(bt_close, &QPushButton::clicked, this, &TItemList::bt_closeClick);
}

void TItemList::openList(int kind)
{
    scenario_ = currentScenario;
    listKind_ = kind;
    selected_ = nullptr;
    // show() sends no show event to a window that is already visible, so the refill is done here;
    // a hidden window is filled by showEvent() instead.
    if (isVisible())
        FormShow();
    show();
    raise();
}

ScnRep* TItemList::owner()
{
    // The stored pointer is only compared, not read, as the scenario may be gone by now. Once it
    // differs from the current one it is forgotten, and the list stays without an owner until
    // openList() is called again.
    if (scenario_ && scenario_ == currentScenario)
        return scenario_;
    scenario_ = nullptr;
    selected_ = nullptr;
    return nullptr;
}

bool TItemList::holds(ScnRep& scenario, void* item) const
{
    switch (listKind_) {
    case kFeatures:
        return scenario.features.holds(item);
    case kMeshes:
        return listHolds(scenario.meshes.materials, item) || listHolds(scenario.meshes.proximities, item) ||
               listHolds(scenario.meshes.users, item);
    case kWinds:
        return listHolds(scenario.winds.areas, item) || listHolds(scenario.winds.tubes, item);
    // An unknown kind holds nothing, which lets the edit and delete handlers treat their last
    // branch as winds.
    default:
        return false;
    }
}

void TItemList::addHeader(const char* text)
{
    addItem(text, nullptr);
}

// Adds the row and its pointer together, so that row n of lb_list is always entry n of rowItems_.
// With two managers holding two features and one feature, rows 0 and 3 are headers with null
// entries, and rows 1, 2 and 4 carry the features.
void TItemList::addItem(const char* name, void* item)
{
    lb_list->addItem(fromLatin1(name));
    rowItems_.push_back(item);
}

void TItemList::fillFeatures(ScnRep& scenario)
{
    setWindowTitle(QStringLiteral("Features"));
    for (FeatureMgr* manager : scenario.features.managers) {
        addHeader((std::string("----- ") + manager->name + " -----").c_str());
        for (Feature* feature : manager->features)
            addItem(feature->name, feature);
    }
}

void TItemList::fillMeshes(ScnRep& scenario)
{
    setWindowTitle(QStringLiteral("Meshes"));
    const struct {
        const char* header;
        // References to the scenario's own lists, so building the table copies no list.
        const DArray<MeshRep>& meshes;
    } groups[] = {
        {"----- Material --------", scenario.meshes.materials},
        {"----- Proximity -------", scenario.meshes.proximities},
        {"----- User ------------", scenario.meshes.users},
    };
    for (const auto& group : groups) {
        addHeader(group.header);
        for (MeshRep* mesh : group.meshes)
            addItem(mesh->name, mesh);
    }
}

void TItemList::fillWinds(ScnRep& scenario)
{
    setWindowTitle(QStringLiteral("Winds"));
    addHeader("----- Volumes ----------");
    // Areas and tubes are both stored as WindRep pointers, because the handlers cast the untyped
    // pointer straight back to WindRep. Storing the derived pointer directly would make that cast
    // depend on the class layout.
    for (WindArea* area : scenario.winds.areas)
        addItem(area->name, static_cast<WindRep*>(area));
    addHeader("----- Tubes ------------");
    for (WindTube* tube : scenario.winds.tubes)
        addItem(tube->name, static_cast<WindRep*>(tube));
}

void TItemList::FormShow()
{
    // Without an owner the rows are not rebuilt, but the selection and the two buttons are still
    // reset below.
    if (ScnRep* scenario = owner()) {
        if (listKind_ == kFeatures || listKind_ == kMeshes || listKind_ == kWinds) {
            gb->setTitle(QStringLiteral("List"));
            lb_list->clear();
            // Cleared together with the widget; leftover entries would shift each row onto the
            // wrong item.
            rowItems_.clear();
        }
        if (listKind_ == kFeatures)
            fillFeatures(*scenario);
        else if (listKind_ == kMeshes)
            fillMeshes(*scenario);
        else if (listKind_ == kWinds)
            fillWinds(*scenario);
    }
    selected_ = nullptr;
    bt_edit->setEnabled(false);
    bt_delete->setEnabled(false);
}

void TItemList::lb_listClick()
{
    const int row = lb_list->currentRow();
    ScnRep* scenario = owner();
    if (row < 0 || size_t(row) >= rowItems_.size() || !scenario)
        return;
    selected_ = rowItems_[size_t(row)];
    // A header has a null entry, and an item deleted elsewhere is no longer held. Both end with no
    // selection, and the item is not touched.
    if (!selected_ || !holds(*scenario, selected_)) {
        selected_ = nullptr;
        refreshMain();
        return;
    }
    if (listKind_ == kFeatures)
        scenario->features.selectOnly(static_cast<Feature*>(selected_));
    else if (listKind_ == kMeshes)
        static_cast<MeshRep*>(selected_)->select(1);
    else
        static_cast<WindRep*>(selected_)->select(1);
    bt_edit->setEnabled(true);
    bt_delete->setEnabled(true);
    refreshMain();
}

void TItemList::bt_editClick()
{
    ScnRep* scenario = owner();
    if (!scenario || !selected_ || !holds(*scenario, selected_))
        return;
    if (listKind_ == kFeatures) {
        scenario->features.editFeature(static_cast<Feature*>(selected_));
    } else if (listKind_ == kMeshes) {
        if (MainApp)
            MainApp->showMeshDialog(static_cast<MeshRep*>(selected_));
    } else {
        // editWindCell() takes no argument, so the chosen wind is made the current one before the
        // call.
        currentWind = static_cast<WindRep*>(selected_);
        scenario->winds.editWindCell();
    }
}

void TItemList::bt_deleteClick()
{
    ScnRep* scenario = owner();
    if (!scenario || !selected_ || !holds(*scenario, selected_))
        return;
    if (listKind_ == kFeatures)
        scenario->features.deleteFeature(static_cast<Feature*>(selected_));
    else if (listKind_ == kMeshes)
        scenario->meshes.remove(static_cast<MeshRep*>(selected_));
    else {
        // Let go of before the removal, so that currentWind does not keep pointing at the removed
        // wind.
        if (currentWind == selected_)
            currentWind = nullptr;
        scenario->winds.remove(static_cast<WindRep*>(selected_));
    }
    // Rebuilds the rows, which drops the deleted item's pointer from both rowItems_ and selected_.
    FormShow();
}

void TItemList::bt_delAllClick()
{
    if (TQuestionDlg::AskQuestion("Warning", "Delete All Items", nullptr) != 1)
        return;
    // The owner is looked up after the question is answered, so the check holds for the moment of
    // clearing.
    if (ScnRep* scenario = owner()) {
        if (listKind_ == kFeatures)
            scenario->features.clearFeatures();
        else if (listKind_ == kMeshes)
            scenario->meshes.clear();
        else if (listKind_ == kWinds)
            scenario->winds.clear();
    }
    FormShow();
}

void TItemList::bt_closeClick()
{
    close();
}

void TItemList::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}
