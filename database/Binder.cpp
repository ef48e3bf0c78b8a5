#include "database/Binder.h"

#include <cstdio>
#include <cstring>
#include <limits>

#include "core/FormatVersion.h"
#include "core/GuiLog.h"
#include "core/SaveFile.h"
#include "core/TokenFile.h"
#include "database/Annotation.h"
#include "database/BaseObj.h"
#include "database/MainHooks.h"
#include "database/UsrInterface.h"
#include "model/behaviour/BhvRep.h"
#include "model/entities/EntRep.h"
#include "model/scenario/ScnRep.h"

namespace {

constexpr int kEntityType = 14;

bool sameEnd(const BindDef& a, const BindDef& b)
{
    return std::strcmp(a.name, b.name) == 0 && std::strcmp(a.path, b.path) == 0;
}

void saveEnd(FILE* file, const BindDef& end)
{
    saveNumbers(file, end.type);
    saveString(file, end.name);
    saveString(file, end.path);
}

bool loadEnd(FILE* file, BindDef& end)
{
    if (loadNumbers(file, end.type) != 1)
        return false;
    setField(end.name, loadString(file));
    setField(end.path, loadString(file));
    return true;
}

// The parameter item at path in each behaviour of the entity made from the named object, in
// attachment order.
template <class Found>
void forEachItem(EntRep* entity, const BindDef& end, Found found)
{
    for (GfxObjList* list : {&entity->logics, &entity->knowledge, &entity->models})
        for (BaseObj* member : *list) {
            auto* behaviour = dynamic_cast<BhvRep*>(member);
            if (!behaviour || !behaviour->definition || std::strcmp(behaviour->definition->name, end.name) != 0)
                continue;
            UsrInterface* sets = behaviour->getInterface();
            if (CIntfcItem* item = sets ? sets->findPath(end.path) : nullptr)
                found(item);
        }
}

} // namespace

void Binder::clear()
{
    bindings.clean(-1);
    entityBinds.clean(-1);
}

int Binder::read(const char* path)
{
    clear();
    FILE* file = std::fopen(path, "r");
    if (!file)
        return 0;
    int version = 0;
    int count = 0;
    bool whole = loadNumbers(file, version) == 1 && loadNumbers(file, count) == 1 && countFits(file, count);
    for (int i = 0; whole && i < count; ++i) {
        auto* binding = new BindData();
        whole = loadEnd(file, binding->source) && loadEnd(file, binding->target);
        if (whole)
            bindings.addElem(binding, MULTIPLE);
        else
            delete binding;
    }
    std::fclose(file);
    if (!whole)
        guiLogPrintf("%s: the bindings break off after %d of them\n", path, bindings.nbElem());
    return whole ? 1 : 0;
}

int Binder::write(const char* path)
{
    SaveFile save(path, SaveFile::NoBackup, SaveFile::LeaveSame);
    if (!save.open()) {
        guiLogPrintf("%s\n", save.errorText().c_str());
        return 0;
    }
    FILE* file = save.file();
    saveNumbers(file, kFormatVersion);
    saveNumbers(file, bindings.nbElem());
    for (BindData* binding : bindings) {
        saveEnd(file, binding->source);
        saveEnd(file, binding->target);
    }
    if (!save.commit()) {
        guiLogPrintf("%s\n", save.errorText().c_str());
        return 0;
    }
    return 1;
}

void Binder::addBinding(const BindDef& source, const BindDef& target)
{
    bindings.addElem(new BindData{source, target}, MULTIPLE);
}

void Binder::removeTarget(const BindDef& end)
{
    for (int i = bindings.nbElem() - 1; i >= 0; --i)
        if (sameEnd(bindings[i]->target, end))
            bindings.delElem(i, -1);
}

void Binder::collectSource(const BindDef& end, Array<BindData>& list)
{
    for (BindData* binding : bindings)
        if (sameEnd(binding->source, end))
            list.addElem(binding, UNIQ);
}

void Binder::bindEntity(EntRep* entity)
{
    unbindEntity(entity);
    if (bindings.nbElem() == 0)
        return;
    auto* binds = new EntityBinds();
    binds->entity = entity;
    for (BindData* binding : bindings) {
        if (binding->target.type == kEntityType)
            continue;
        forEachItem(entity, binding->source, [&](CIntfcItem* source) {
            forEachItem(entity, binding->target, [&](CIntfcItem* target) {
                binds->links.addElem(new BindLink{0, source, target}, MULTIPLE);
            });
        });
    }
    if (binds->links.nbElem() > 0)
        entityBinds.addElem(binds, MULTIPLE);
    else
        delete binds;
}

void Binder::unbindEntity(EntRep* entity)
{
    for (int i = entityBinds.nbElem() - 1; i >= 0; --i)
        if (entityBinds[i]->entity == entity)
            entityBinds.delElem(i, -1);
}

void Binder::bindAll()
{
    if (bindings.nbElem() == 0 || !currentScenario)
        return;
    for (EntRep* entity : currentScenario->entities)
        bindEntity(entity);
    if (currentScenario->catalog)
        for (EntRep* entity : *currentScenario->catalog)
            bindEntity(entity);
}

namespace {

uint32_t le32(const unsigned char* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

uint16_t le16(const unsigned char* p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

// What the header of a BMP picture tells; width 0 when it is not one.
struct BmpHeader {
    long long width = 0;
    long long height = 0;   // negative for a top-down picture
    long long needed = 0;   // bytes the file must hold for its pixels
};

constexpr int kFileHeader = 14;
constexpr int kCoreHeader = 12;
constexpr int kInfoHeader = 40;

BmpHeader bmpHeader(const unsigned char* bytes, size_t got)
{
    BmpHeader bmp;
    if (got < kFileHeader + kCoreHeader || bytes[0] != 'B' || bytes[1] != 'M')
        return {};
    const unsigned char* dib = bytes + kFileHeader;
    const uint32_t dibSize = le32(dib);
    uint16_t planes = 0;
    uint16_t bits = 0;
    uint32_t compression = 0;
    uint32_t imageSize = 0;
    if (dibSize == kCoreHeader) {
        bmp.width = le16(dib + 4);
        bmp.height = le16(dib + 6);
        planes = le16(dib + 8);
        bits = le16(dib + 10);
    } else if (dibSize >= kInfoHeader && dibSize <= 124 && got >= kFileHeader + kInfoHeader) {
        bmp.width = static_cast<int32_t>(le32(dib + 4));
        bmp.height = static_cast<int32_t>(le32(dib + 8));
        planes = le16(dib + 12);
        bits = le16(dib + 14);
        compression = le32(dib + 16);
        imageSize = le32(dib + 20);
    } else {
        return {};
    }
    const bool knownDepth = bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    if (bmp.width <= 0 || bmp.height == 0 || planes != 1 || !knownDepth)
        return {};
    const long long rows = bmp.height < 0 ? -bmp.height : bmp.height;
    const long long offset = le32(bytes + 10);
    if (compression == 0 || compression == 3) {
        const long long stride = (bmp.width * bits + 31) / 32 * 4;
        if (stride > (std::numeric_limits<long long>::max() - offset) / rows)
            return {};
        bmp.needed = offset + stride * rows;
    } else if ((compression == 1 || compression == 2) && bmp.height > 0) {
        bmp.needed = offset + imageSize;
    } else {
        return {};
    }
    return bmp;
}

} // namespace

int bitmapSize(const char* path, int* size, int* flag)
{
    FILE* file = path ? std::fopen(path, "rb") : nullptr;
    if (!file)
        return -1;
    unsigned char bytes[kFileHeader + kInfoHeader];
    const size_t got = std::fread(bytes, 1, sizeof bytes, file);
    std::fseek(file, 0, SEEK_END);
    const long length = std::ftell(file);
    std::fclose(file);
    const BmpHeader bmp = bmpHeader(bytes, got);
    if (bmp.width == 0 || length < bmp.needed)
        return -1;
    size[0] = static_cast<int>(bmp.width);
    size[1] = static_cast<int>(bmp.height < 0 ? -bmp.height : bmp.height);
    *flag = 0;
    return 0;
}
