/*
 * Turns an attachment into a caption with text lines, and names the window that suits an item.
 * Both list functions pass the same type check, so a null or foreign attachment gives nullopt,
 * while an item with nothing to list still gives its caption with no lines.
 */
#include "hla/federation/FedRunLists.h"

#include "core/Wording.h"
#include "database/Annotation.h"
#include "hla/federation/FedRep.h"
#include "model/entities/EntScnRep.h"

namespace {

const FedRep* federationItem(const BaseObj* attachment)
{
    // The type tag is compared first because static_cast itself checks nothing.
    return attachment && attachment->type == FedRep::kType ? static_cast<const FedRep*>(attachment) : nullptr;
}

std::string captionOf(const char* key, const FedRep& item)
{
    return poolPrintf("%s: %s", wording().getText(kLabelWord, "LexicalList", key), item.name);
}

}  // namespace

std::optional<FedRunList> instanceList(const BaseObj* attachment)
{
    const FedRep* item = federationItem(attachment);
    if (!item)
        return std::nullopt;
    FedRunList list{captionOf("lb_discoveredFor", *item), {}};
    for (const ObjInst* instance : item->instances)
        list.lines.push_back(poolPrintf("%d - %s", static_cast<int>(instance->handle), instance->name));
    return list;
}

std::optional<FedRunList> usedByList(const BaseObj* attachment)
{
    const FedRep* item = federationItem(attachment);
    if (!item)
        return std::nullopt;
    FedRunList list{captionOf("lb_usedByListOf", *item), {}};
    for (const EntScnRep* player : item->players)
        list.lines.push_back(player->name);
    return list;
}

const char* runtimeWindowOf(const FedRep& item)
{
    // The publisher test comes first, so the category decides only for items that do not publish.
    if (item.isPublisher())
        return "TFedSettingProp";
    return item.category == 0 ? "TFedUsedByList" : nullptr;
}
