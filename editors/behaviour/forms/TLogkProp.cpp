/*
 * Adapts the shared definition dialog to logics. The overrides give DefinitionProp the workspace's
 * current logic, its database list, its reaction and the items of the open group level. Clicks in
 * the item list also act on the diagram: choosing an item selects it there and repaints the map,
 * and letting go of the logic resets the selection.
 */
#include "editors/behaviour/forms/TLogkProp.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

#include "core/forms/Latin1.h"
#include "database/Database.h"
#include "database/TypeIds.h"
#include "model/behaviour/LogkRep.h"
#include "model/entities/EntRep.h"
#include "workspace/WorkspaceState.h"

namespace {

const DefinitionKind kLogic{"LogkProp", LogkRep::kType, 6129, "lb_ObjList", "_Lgk", "Qx_Logic", "Logic",
                            "Logic Files (*.lgk)", ".lgk"};
// The filter of LogkRep::getVisible for the items of the open group level.
constexpr int kOpenLevel = 0;

} // namespace

int TLogkProp::rememberedPage = -1;

TLogkProp::TLogkProp(QWidget* parent) : DefinitionProp(kLogic, rememberedPage, parent)
{
    connect(lb_UsedBy, &QListWidget::itemClicked, this, [this] { itemClick(); });
    // A double click goes through the button, so both take the same path, and a disabled button
    // blocks both.
    connect(lb_UsedBy, &QListWidget::itemDoubleClicked, this, [this] { pb_Prop->click(); });
}

LogkRep* TLogkProp::logic() const
{
    return static_cast<LogkRep*>(object_);
}

Base* TLogkProp::shownObject() const
{
    return currentLogic;
}

void TLogkProp::markTree()
{
    logicTreeDirty = 1;
}

void TLogkProp::unbound()
{
    // The selection moves from the items back to the logic itself. This has to happen before the
    // base class lets go of the object, and is skipped when the logic is no longer alive.
    if (alive()) {
        logic()->unselect();
        logic()->select(1);
    }
    DefinitionProp::unbound();
}

bool TLogkProp::listed() const
{
    return database().logics.members.hasElem(object_);
}

void TLogkProp::rename(const char* oldName, const char* newName)
{
    database().logics.rename(oldName, newName);
}

int32_t& TLogkProp::disabledFlag()
{
    return logic()->disabled;
}

ReactRep& TLogkProp::reaction()
{
    return logic()->reaction;
}

// Fixed texts, not translated.
void TLogkProp::showReaction()
{
    const ReactRep& thrown = logic()->reaction;
    // Type 0 means no reaction and shows Throw with Nothing. Of the other types, kEventReaction
    // reads Raise Event and the rest read Raise Fact, with eventName on the button in both cases.
    if (thrown.type == 0) {
        lb_react->setText(QStringLiteral("Throw"));
        bt_react->setText(QStringLiteral("Nothing"));
        return;
    }
    lb_react->setText(thrown.type == ReactRep::kEventReaction ? QStringLiteral("Raise Event")
                                                              : QStringLiteral("Raise Fact"));
    bt_react->setText(fromLatin1(thrown.eventName));
}

GfxObjList* TLogkProp::listedItems()
{
    return logic()->getVisible(kOpenLevel);
}

QString TLogkProp::itemText(const BaseObj& item) const
{
    const QString kindAndName = DefinitionProp::itemText(item);
    // An item in a folder named Setup is listed as Setup:: followed by the usual text; a null or
    // empty folder adds no prefix.
    const bool grouped = item.folder && *item.folder;
    return grouped ? QStringLiteral("%1::%2").arg(fromLatin1(item.folder), kindAndName) : kindAndName;
}

void TLogkProp::itemClick()
{
    selectedItem_ = selectedLiveItem();
    if (!selectedItem_)
        return;
    // An item already selected is not selected again, but the map is repainted either way.
    if (!selectedItem_->selected)
        selectedItem_->select(1);
    if (MainApp)
        MainApp->paintMap();
}

void TLogkProp::openItem(BaseObj* item)
{
    openFromDiagram(*logic(), *item);
}

void TLogkProp::unselectItems()
{
    logic()->unselect();
}

void TLogkProp::deleteItem(BaseObj* item)
{
    logic()->delItem(item);
}

void TLogkProp::dropBehaviours(EntRep& user)
{
    user.updateLogic(object_, 1);
}

int TLogkProp::exportFile(const char* path)
{
    return logic()->exportFile(path);
}

int TLogkProp::importFile(const char* path)
{
    // The import also receives the database's list of logics, which the export does not need.
    return logic()->importFile(path, &database().logics);
}
