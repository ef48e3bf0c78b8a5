// The relinking of an object model, which turns the names and IDs its items hold into pointers,
// and the layout of the items without a position in the OMT diagram.

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <strings.h>

#include "core/GuiLog.h"
#include "core/Str.h"
#include "database/Annotation.h"
#include "hla/som/OmtClass.h"
#include "hla/som/OmtDef.h"
#include "hla/som/OmtTypes.h"
#include "launch/WarnBox.h"

namespace {

constexpr int kTypeKinds[] = {kOmtBasic, kOmtSimple, kOmtEnum, kOmtComplex, kOmtVariant, kOmtArray};

// The size in bits of a basic type that only a simple type's representation names.
int sizeOfNamed(const char* name)
{
    struct Rule {
        const char* text;
        int bits;
    };
    static constexpr Rule kRules[] = {{"16", 16}, {"32", 32}, {"64", 64}, {"short", 16}, {"octet", 8}};
    for (const Rule& rule : kRules)
        if (strFind(rule.text, name, false))
            return rule.bits;
    return 32;
}

bool endsWith(const char* text, const char* end)
{
    const size_t length = std::strlen(text);
    const size_t endLength = std::strlen(end);
    return length >= endLength && std::strcmp(text + length - endLength, end) == 0;
}

// The data types by name for one relinking pass, which adds, removes and renames none of them:
// of each name the first item among those of the earliest kind of kTypeKinds. The first few
// look-ups scan the items; the one after makes an index, one block sorted by name, so that a
// pass with few names to link makes none.
class TypeIndex {
public:
    explicit TypeIndex(const GfxObjList& items) : items_(items) {}

    // The type of that name joins usedTypes unless it is there or no item defines it.
    void addUsed(KArray<OmtRep>& usedTypes, const char* typeName)
    {
        OmtRep* type = find(typeName);
        if (type && !usedTypes.hasElem(type))
            usedTypes.addElem(type, 0);
    }

private:
    static constexpr int kNone = static_cast<int>(std::size(kTypeKinds));
    static constexpr int kScans = 8;

    struct Entry {
        std::string_view name;
        int rank;
        OmtRep* item;
    };

    static int rankOf(int kind)
    {
        const auto* at = std::find(std::begin(kTypeKinds), std::end(kTypeKinds), kind);
        return static_cast<int>(at - std::begin(kTypeKinds));
    }

    OmtRep* find(const char* typeName)
    {
        if (scans_ < kScans) {
            ++scans_;
            return scan(typeName);
        }
        if (!made_)
            make();
        const std::string_view name(typeName);
        const auto before = [](const Entry& entry, std::string_view text) { return entry.name < text; };
        const auto found = std::lower_bound(byName_.begin(), byName_.end(), name, before);
        return found != byName_.end() && found->name == name ? found->item : nullptr;
    }

    OmtRep* scan(const char* typeName) const
    {
        OmtRep* found = nullptr;
        int foundRank = kNone;
        for (BaseObj* member : items_) {
            auto* item = static_cast<OmtRep*>(member);
            if (const int rank = rankOf(item->kind); rank < foundRank && std::strcmp(item->omtName, typeName) == 0) {
                found = item;
                foundRank = rank;
            }
        }
        return found;
    }

    // By name, then by kind; the stable sort keeps the model's order within both.
    void make()
    {
        made_ = true;
        byName_.reserve(static_cast<size_t>(items_.nbElem()));
        for (BaseObj* member : items_) {
            auto* item = static_cast<OmtRep*>(member);
            if (const int rank = rankOf(item->kind); rank != kNone)
                byName_.push_back({item->omtName, rank, item});
        }
        std::stable_sort(byName_.begin(), byName_.end(), [](const Entry& a, const Entry& b) {
            return a.name != b.name ? a.name < b.name : a.rank < b.rank;
        });
    }

    const GfxObjList& items_;
    int scans_ = 0;
    bool made_ = false;
    std::vector<Entry> byName_;
};

}  // namespace

template <class Visit>
void OmtDef::forEachOfKind(int kind, Visit visit)
{
    for (BaseObj* member : items)
        if (auto* item = static_cast<OmtRep*>(member); item->kind == kind)
            visit(item);
}

void OmtDef::linkSimpleTypes()
{
    for (const std::unique_ptr<KArray<OmtRep>>& simples = getList(kOmtSimple, 0); OmtRep* item : *simples) {
        auto* simple = static_cast<OmtSimple*>(item);
        simple->representationItem = static_cast<OmtBasic*>(findItem(kOmtBasic, simple->representation, nullptr));
        if (simple->representationItem)
            continue;
        guiLogPrintf("Cannot find Basic Type<%s> for <%s>!\nFix it!\n", simple->omtName, simple->representation);
        WarnBox::show();
        auto* basic = new OmtBasic();
        add(basic);
        const char* name = simple->representation;
        basic->define(name, sizeOfNamed(name), "", endsWith(name, "BE") ? "Big" : "Little",
                      "Automatically generated by Brindlex");
        // The type is named as an identifier: the simple type names it so, to find it again.
        setField(simple->representation, basic->omtName);
        simple->representationItem = basic;
    }
}

void OmtDef::linkComplexTypes()
{
    TypeIndex types(items);
    forEachOfKind(kOmtComplex, [&](OmtRep* item) {
        auto* record = static_cast<OmtComplex*>(item);
        record->usedTypes.clean(0);
        for (const TypeItem* field : record->fields)
            types.addUsed(record->usedTypes, field->dataType);
    });
}

void OmtDef::linkVariantTypes()
{
    TypeIndex types(items);
    forEachOfKind(kOmtVariant, [&](OmtRep* item) {
        auto* variant = static_cast<OmtVariant*>(item);
        variant->usedTypes.clean(0);
        for (const TypeItem* alternative : variant->fields)
            types.addUsed(variant->usedTypes, alternative->dataType);
        OmtRep* discriminant = findItem(kOmtEnum, variant->discriminant.dataType, nullptr);
        if (discriminant && !variant->usedTypes.hasElem(discriminant))
            variant->usedTypes.addElem(discriminant, 0);
    });
}

void OmtDef::linkArrays()
{
    TypeIndex types(items);
    forEachOfKind(kOmtArray, [&](OmtRep* item) {
        auto* array = static_cast<OmtArray*>(item);
        array->usedTypes.clean(0);
        types.addUsed(array->usedTypes, array->dataType);
    });
}

// The super item by ID, else the root of the format (renaming a root of the other format).
template <class Item>
void OmtDef::linkSuper(Item* item, int kind, int fomFormat, const char* root13, const char* root1516)
{
    item->superItem = static_cast<Item*>(findById(kind, item->superId));
    if (item->superItem || fomFormat == 0)
        return;
    const char* root = fomFormat == 1 ? root13 : root1516;
    const char* other = fomFormat == 1 ? root1516 : root13;
    // The other format's root, or the root in another case, is the format's root.
    if (strcasecmp(item->omtName, other) == 0
        || (strcasecmp(item->omtName, root) == 0 && std::strcmp(item->omtName, root) != 0))
        item->rename(root, 0);
    if (std::strcmp(item->omtName, root) == 0)
        return;
    if (auto* top = static_cast<Item*>(findItem(kind, root, nullptr))) {
        item->superItem = top;
        item->superId = top->classId;
    }
}

void OmtDef::linkClasses(int fomFormat)
{
    TypeIndex types(items);
    forEachOfKind(kOmtClass, [&](OmtRep* item) {
        auto* objectClass = static_cast<OmtClass*>(item);
        linkSuper(objectClass, kOmtClass, fomFormat, "ObjectRoot", "HLAobjectRoot");
        objectClass->usedTypes.clean(0);
        for (const ClassAttribute* attribute : objectClass->attributes)
            types.addUsed(objectClass->usedTypes, attribute->dataType);
    });
}

void OmtDef::linkInteractions(int fomFormat)
{
    TypeIndex types(items);
    forEachOfKind(kOmtInteraction, [&](OmtRep* item) {
        auto* interaction = static_cast<OmtInteraction*>(item);
        linkSuper(interaction, kOmtInteraction, fomFormat, "InteractionRoot", "HLAinteractionRoot");
        interaction->usedTypes.clean(0);
        for (const InterParameter* parameter : interaction->parameters)
            types.addUsed(interaction->usedTypes, parameter->dataType);
    });
}

void OmtDef::layout(int reset)
{
    struct Column {
        int kind;
        int16_t x;
        int16_t y;
        int16_t step;  // to the next column
    };
    Column columns[] = {
        {kOmtEnum, 100, 100, 250},  {kOmtComplex, 100, 100, 250}, {kOmtBasic, 100, 100, 300},
        {kOmtSimple, 100, 100, 300}, {kOmtVariant, 150, 100, 300}, {kOmtArray, 150, 100, 300},
    };
    auto placed = [this](const OmtRep* item) {
        return item->x != 0 || item->y != 0 || (hideMom && isMomFlag(item->momFlag));
    };
    for (BaseObj* member : items) {
        auto* item = static_cast<OmtRep*>(member);
        if (reset) {
            item->x = 0;
            item->y = 0;
        }
    }
    for (BaseObj* member : items) {
        auto* item = static_cast<OmtRep*>(member);
        if (placed(item))
            continue;
        for (Column& column : columns) {
            if (column.kind != item->kind)
                continue;
            item->x = column.x;
            item->y = column.y;
            column.y = static_cast<int16_t>(column.y + 80);
            if (column.y > 2000) {
                column.y = 80;
                column.x = static_cast<int16_t>(column.x + column.step);
            }
        }
    }
    for (int kind : {kOmtClass, kOmtInteraction}) {
        std::unique_ptr<KArray<OmtRep>> list = getList(kind, 1);
        sortByLevel(kind, list.get());
        int counter = 0;
        int level = 0;
        int y = 100;
        for (OmtRep* item : *list) {
            if (placed(item))
                continue;
            const int depth = kind == kOmtClass ? static_cast<OmtClass*>(item)->inheritDepth()
                                                : static_cast<OmtInteraction*>(item)->inheritDepth();
            if (depth > level) {
                level = depth;
                y += 100;
                counter = 0;
            }
            item->x = static_cast<int16_t>(100 + counter);
            item->y = static_cast<int16_t>(y);
            counter += item->width + 50;
            if (counter > 2000) {
                counter = 0;
                y += 100;
            }
        }
    }
    for (BaseObj* member : items)
        static_cast<OmtRep*>(member)->fitBox(nullptr);
}
