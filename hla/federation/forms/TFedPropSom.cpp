// The SOM page of the federation item dialog: the item's entries, the FOM records of its
// category and the commands between them.

#include <algorithm>

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <algorithm>

#include "app/shell/DialogRegistry.h"
#include "core/forms/FormRows.h"
#include "core/forms/Latin1.h"
#include "hla/federation/FedRep.h"
#include "hla/federation/forms/TFedItemProp.h"
#include "hla/federation/forms/TFedProp.h"

namespace {

// The node's index in the list its tree was filled from. It holds only as long as list and tree
// are replaced together.
constexpr int kNodeRole = Qt::UserRole;
constexpr int kImageRole = Qt::UserRole + 1;

QTreeWidget* newTree(FormRows& rows, QWidget* parent, const char* name)
{
    auto* tree = rows.named(new QTreeWidget(parent), name);
    tree->setHeaderHidden(true);
    return tree;
}

}  // namespace

// Shares the width between two equal groups with the add button in the gap. A page 634 wide gives
// groups of 280, the button at 298 and the right group at 336; at 734 each group gets 50 more,
// 330, with the button at 348 and the right group at 386.
TFedProp::SomLayout TFedProp::somLayout(int pageWidth)
{
    const int width = (pageWidth - 634) / 2 + 280;
    return {width, width + 18, width + 56};
}

// Turns somLayout round: a group of 330 needs 2 * 50 + 634 = 734. Groups of 280 or less give 634.
int TFedProp::minimumPageWidth(int groupWidth)
{
    return std::max(634, 2 * (groupWidth - 280) + 634);
}

// Makes the two groups and the button between them without a layout on the page itself;
// resizeEvent places them. Only the insides of the groups have layouts.
QWidget* TFedProp::somPage(FormRows& rows)
{
    QWidget* page = rows.page(PageCtrl, "TabSheet2");
    gb_selected = rows.group("gb_selected", page);
    tv_selected = newTree(rows, gb_selected, "tv_selected");
    auto* selected = new QVBoxLayout(gb_selected);
    selected->addWidget(tv_selected);
    auto* commands = new QHBoxLayout;
    pb_del = rows.hinted(rows.named(new QPushButton(QStringLiteral("Delete"), gb_selected), "pb_del"));
    pb_prop = rows.hinted(rows.named(new QPushButton(QStringLiteral("Properties"), gb_selected), "pb_prop"));
    bt_merge = rows.hinted(rows.named(new QPushButton(QStringLiteral("Merge"), gb_selected), "bt_merge"));
    bt_up = rows.hinted(rows.named(new QPushButton(QStringLiteral("Up"), gb_selected), "bt_up"));
    bt_down = rows.hinted(rows.named(new QPushButton(QStringLiteral("Down"), gb_selected), "bt_down"));
    for (QPushButton* button : {pb_del, pb_prop, bt_merge, bt_up, bt_down})
        commands->addWidget(button);
    selected->addLayout(commands);

    pb_add = rows.hinted(rows.named(new QPushButton(QStringLiteral("<<"), page), "pb_add"));
    gb_available = rows.group("gb_available", page);
    tv_available = newTree(rows, gb_available, "tv_available");
    cb_excludesys = rows.captioned(new QCheckBox(gb_available), "cb_excludesys");
    auto* available = new QVBoxLayout(gb_available);
    available->addWidget(tv_available);
    available->addWidget(cb_excludesys);
    return page;
}

// Pairs each command with a tree and the node list it was filled from. itemChanged also fires for
// changes made in code, so filling tv_selected has to block its signals or change_txt would take
// them for renames.
void TFedProp::connectSomPage()
{
    connect(tv_selected, &QTreeWidget::itemClicked, this, &TFedProp::onSelectSelect);
    connect(tv_selected, &QTreeWidget::itemDoubleClicked, this, &TFedProp::pb_propClick);
    connect(tv_selected, &QTreeWidget::itemChanged, this, &TFedProp::change_txt);
    connect(tv_available, &QTreeWidget::itemClicked, this, &TFedProp::onAvailSelect);
    connect(cb_excludesys, &QCheckBox::clicked, this, &TFedProp::buildAvailable);
    connect(pb_prop, &QPushButton::clicked, this, &TFedProp::pb_propClick);
    connect(pb_add, &QPushButton::clicked, this,
            [this] { somCommand(tv_available, availableNodes_, &FedItemSettings::add); });
    connect(pb_del, &QPushButton::clicked, this,
            [this] { somCommand(tv_selected, selectedNodes_, &FedItemSettings::remove); });
    connect(bt_merge, &QPushButton::clicked, this,
            [this] { somCommand(tv_selected, selectedNodes_, &FedItemSettings::merge); });
    connect(bt_up, &QPushButton::clicked, this,
            [this] { somCommand(tv_selected, selectedNodes_, &FedItemSettings::moveUp); });
    connect(bt_down, &QPushButton::clicked, this,
            [this] { somCommand(tv_selected, selectedNodes_, &FedItemSettings::moveDown); });
}

void TFedProp::keepSomButtonsWhole()
{
    // The group's layout makes its minimum size, which a geometry narrower than it gives way to.
    const int group = std::max(gb_selected->minimumSize().width(), gb_selected->minimumSizeHint().width());
    // If the buttons need a group of 330, the page control may not get narrower than 734.
    PageCtrl->setMinimumWidth(minimumPageWidth(group));
    // Recomputes the layout first, so that the size hint read next includes the new minimum.
    layout()->activate();
    setMinimumWidth(minimumSizeHint().width());
}

void TFedProp::resizeEvent(QResizeEvent* event)
{
    BoundDialog::resizeEvent(event);
    // Before the window is visible the captions may lack their final style; showEvent makes the
    // first call.
    if (isVisible())
        keepSomButtonsWhole();
    // Read after the base class call, from the page control and not from the window, since the
    // groups lie inside it.
    const SomLayout layout = somLayout(PageCtrl->width());
    // Never below 100, however low the window. A page control 500 high gives 440, which puts the
    // button at 8 + 220 = 228.
    const int height = qMax(PageCtrl->height() - 60, 100);
    gb_selected->setGeometry(8, 8, layout.groupWidth, height);
    pb_add->setGeometry(layout.addLeft, 8 + height / 2, 32, 28);
    gb_available->setGeometry(layout.availableLeft, 8, layout.groupWidth, height);
}

void TFedProp::keyPressEvent(QKeyEvent* event)
{
    // Delete is used up here on every page but removes an entry only on the SOM page; the base
    // class does not see it.
    if (event->key() == Qt::Key_Delete) {
        if (PageCtrl->currentIndex() == kSomPage)
            somCommand(tv_selected, selectedNodes_, &FedItemSettings::remove);
        return;
    }
    BoundDialog::keyPressEvent(event);
}

// Builds the tree from a flat list in one pass. A node's parent is an index into the same list and
// must come before the node, because made holds only the items created so far. Parents -1, 0, 0
// give one root with two children.
void TFedProp::fillTree(QTreeWidget* tree, const std::vector<SomNode>& nodes, bool editable)
{
    // Setting texts, data and flags would each fire itemChanged.
    const QSignalBlocker blocker(tree);
    tree->clear();
    std::vector<QTreeWidgetItem*> made;
    made.reserve(nodes.size());
    for (size_t i = 0; i < nodes.size(); ++i) {
        const SomNode& node = nodes[i];
        QTreeWidgetItem* item = node.parent >= 0 ? new QTreeWidgetItem(made[static_cast<size_t>(node.parent)])
                                                 : new QTreeWidgetItem(tree);
        item->setText(0, fromLatin1(node.text.c_str()));
        // The way back from an item to its node, used by chosen, change_txt and buildSelected.
        item->setData(0, kNodeRole, static_cast<int>(i));
        item->setData(0, kImageRole, node.image);
        if (editable)
            item->setFlags(item->flags() | Qt::ItemIsEditable);
        made.push_back(item);
    }
}

void TFedProp::buildAvailable()
{
    if (!isBound())
        return;
    availableNodes_ = settings_->availableTree(cb_excludesys->isChecked());
    fillTree(tv_available, availableNodes_, false);
}

// Rebuilds the item's entries and marks the one that was current before. Callers check isBound()
// first, since settings_ is used without a test.
void TFedProp::buildSelected()
{
    selectedNodes_ = settings_->selectedTree();
    fillTree(tv_selected, selectedNodes_, true);
    const QSignalBlocker blocker(tv_selected);
    // Finds the entry by its id, because the old tree items are gone and indexes may have moved.
    // An id of 0 means none; if several nodes carry the id, the last one ends up current.
    for (QTreeWidgetItemIterator it(tv_selected); *it; ++it)
        if (currentEntryId_ && selectedNodes_[static_cast<size_t>((*it)->data(0, kNodeRole).toInt())].entryId
                                   == currentEntryId_)
            tv_selected->setCurrentItem(*it);
    // New items start collapsed, so the first root is opened again.
    if (tv_selected->topLevelItemCount() > 0)
        tv_selected->topLevelItem(0)->setExpanded(true);
}

// Returns the node behind the tree's current item, or null. The pointer goes into nodes and is
// good only until that list is rebuilt.
const SomNode* TFedProp::chosen(QTreeWidget* tree, const std::vector<SomNode>& nodes) const
{
    const QTreeWidgetItem* item = tree->currentItem();
    // clearSelection leaves the current item in place, so being current is not enough: a click in
    // one tree clears the other, whose node then no longer counts as chosen.
    if (!item || !item->isSelected())
        return nullptr;
    const int index = item->data(0, kNodeRole).toInt();
    return index >= 0 && index < static_cast<int>(nodes.size()) ? &nodes[static_cast<size_t>(index)] : nullptr;
}

void TFedProp::somCommand(QTreeWidget* tree, const std::vector<SomNode>& nodes,
                          bool (FedItemSettings::*command)(const SomNode&))
{
    const SomNode* node = isBound() ? chosen(tree, nodes) : nullptr;
    if (!node)
        return;
    // A copy, because the node lies in a list that a rebuild replaces.
    const SomNode taken = *node;
    // Moving keeps the entry, so its id stays and buildSelected marks it again, ready for the next
    // Up or Down. After the other commands no entry is marked.
    if (command != &FedItemSettings::moveUp && command != &FedItemSettings::moveDown)
        currentEntryId_ = 0;
    if ((settings_.get()->*command)(taken))
        loadControls();
    // Runs even when the command reports no change.
    entriesChanged();
}

// Makes the selected tree the one with the choice and sets the buttons to match. A node without an
// entry gives id 0 and disables Merge, Up and Down, while Delete stays available.
void TFedProp::onSelectSelect()
{
    tv_available->clearSelection();
    const SomNode* node = chosen(tv_selected, selectedNodes_);
    SomEntry* entry = node && isBound() ? settings_->entryOf(*node) : nullptr;
    currentEntryId_ = entry ? entry->id : 0;
    bt_merge->setEnabled(entry && FedItemSettings::canMerge(*entry));
    bt_up->setEnabled(entry && FedItemSettings::canMove(*entry));
    bt_down->setEnabled(entry && FedItemSettings::canMove(*entry));
    pb_del->setEnabled(true);
    pb_add->setEnabled(false);
}

// The counterpart of onSelectSelect: only adding is possible, and no entry is marked at the next
// rebuild.
void TFedProp::onAvailSelect()
{
    if (!tv_available->currentItem())
        return;
    tv_selected->clearSelection();
    pb_del->setEnabled(false);
    pb_add->setEnabled(true);
    currentEntryId_ = 0;
}

// Handles an edit made in the tree itself. The signal comes for any change to an item, so the text
// is compared with the node's before anything is renamed.
void TFedProp::change_txt(QTreeWidgetItem* node)
{
    if (!node || !isBound())
        return;
    const int index = node->data(0, kNodeRole).toInt();
    if (index < 0 || index >= static_cast<int>(selectedNodes_.size()))
        return;
    // Copied because loadControls replaces selectedNodes_. It also deletes the tree's items, so
    // node must not be used after that call.
    const SomNode taken = selectedNodes_[static_cast<size_t>(index)];
    const std::string text = toLatin1(node->text(0)).toStdString();
    if (text == taken.text)
        return;
    settings_->rename(taken, text);
    loadControls();
    entriesChanged();
}

void TFedProp::entriesChanged()
{
    // A copy: a dialog that closes leaves the list.
    const std::vector<QPointer<TFedItemProp>> dialogs = memberDialogs_;
    // Each pointer is read as its turn comes, so a dialog deleted while an earlier one was handled
    // reads null and is skipped.
    for (TFedItemProp* dialog : dialogs)
        if (dialog)
            dialog->entriesChanged();
}

void TFedProp::rebuildSelected()
{
    // A member dialog can ask for this after the item is released, when there are no settings to
    // build from.
    if (isBound())
        buildSelected();
}

void TFedProp::forgetMemberDialog(const TFedItemProp* dialog)
{
    // Entries whose dialog is already deleted are dropped in the same pass.
    std::erase_if(memberDialogs_, [dialog](const QPointer<TFedItemProp>& held) { return !held || held == dialog; });
}

// The member code dialog of the entry, given this dialog as its owner.
void TFedProp::pb_propClick()
{
    QTreeWidgetItem* item = tv_selected->currentItem();
    const SomNode* node = chosen(tv_selected, selectedNodes_);
    SomEntry* entry = node && isBound() ? settings_->entryOf(*node) : nullptr;
    if (!entry)
        return;
    DialogRegistry::openProperties("TFedItemProp", entry, [this, entry](QWidget& window) {
        auto* dialog = qobject_cast<TFedItemProp*>(&window);
        if (!dialog)
            return;
        // Given its entry before it is shown, so that it has something to display.
        dialog->setObject(this, item_, entry);
        dialog->show();
        // Listed once however often it is opened, so entriesChanged reaches it once.
        if (std::find(memberDialogs_.begin(), memberDialogs_.end(), dialog) == memberDialogs_.end())
            memberDialogs_.emplace_back(dialog);
    });
    item->setExpanded(true);
    // Sets currentEntryId_ as a click does, so a rebuildSelected from the member dialog marks this
    // entry again.
    onSelectSelect();
}
