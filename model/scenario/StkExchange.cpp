/*
 * Exchanges scenario entities with the importer plug-in found under "stk", in both directions.
 * Each call gets zeroed blocks from CallBlocks, which the plug-in reaches through handles; the
 * export fills platform blocks from entities, and the import turns the plug-in's platforms back
 * into entities matched by name. StkExport::run and ImportCall both follow the order options,
 * plug-in call, reading of the answer, clean call, release of the blocks. The bindings decide what
 * crosses: a class without a category is not exported, and a platform whose category has no
 * binding is not imported.
 */
#include "model/scenario/StkExchange.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <set>

#include "core/GuiLog.h"
#include "core/Str.h"
#include "core/Ui.h"
#include "core/Wording.h"
#include "database/CIntfcItem.h"
#include "database/CInterface.h"
#include "database/ClassDef.h"
#include "database/ClassList.h"
#include "database/Database.h"
#include "database/MainHooks.h"
#include "database/TypeIds.h"
#include "database/UsrInterface.h"
#include "model/behaviour/BhvRep.h"
#include "model/entities/EntRep.h"
#include "model/entities/ModelList.h"
#include "model/scenario/ScnRep.h"
#include "plugins/ImportList.h"
#include "plugins/PluginHandles.h"
#include "plugins/sdk/StkRecords.h"

// Code 0 is no entry here, which lets stkCategoryCode and StkExport::codeOf return it for "none".
const StkCategory kStkCategories[8] = {
    {18, "Satellite"}, {1, "Aircraft"}, {9, "GroundVehicle"}, {10, "LaunchVehicle"},
    {8, "Facility"},   {13, "Missile"}, {21, "Ship"},         {23, "Target"},
};

namespace {

// Entity records hold the heading in radians and platforms hold it in degrees, so the export
// multiplies by kDegrees and the import by kRadians: 1.5708 becomes 90 and back.
constexpr double kDegrees = 57.29577951308232;
constexpr double kRadians = 0.017453292519943295;
constexpr int kAllKinds = 1112;
constexpr int kEntityType = 14;
constexpr int kComponentType = 18;

// The blocks this program makes for one call, registered in the handle table for the call's
// time and released after it.
class CallBlocks {
public:
    // The call block has kind 0, so it gets no handle and is passed to the plug-in by its address.
    // It is made with make(), which fills blocks_ and may fill handles_, so call_ must stay
    // declared after both.
    CallBlocks() : call_(make(0, BRX_STK_CALL_SIZE)) {}
    ~CallBlocks()
    {
        // The handles go first, in the destructor's body; the memory is freed afterwards with
        // blocks_, so the table never holds a handle to a freed block.
        for (uint32_t handle : handles_)
            pluginHandles().remove(handle);
    }
    CallBlocks(const CallBlocks&) = delete;
    CallBlocks& operator=(const CallBlocks&) = delete;

    // A zeroed block of the kind (0: not registered) and its handle in *handle.
    StkBlock make(int32_t kind, std::size_t size, uint32_t* handle = nullptr)
    {
        // Growing the vector moves the owning pointers but not the memory behind them, so blocks
        // handed out earlier stay valid.
        blocks_.push_back(std::make_unique<unsigned char[]>(size));
        void* data = blocks_.back().get();
        std::memset(data, 0, size);
        if (kind) {
            handles_.push_back(pluginHandles().handleOf(data, kind, static_cast<uint32_t>(size)));
            if (handle)
                *handle = handles_.back();
        }
        return {data, size};
    }
    // The call block with the translator and the options of the kind and size.
    StkBlock options(int32_t kind, std::size_t size)
    {
        uint32_t handle = 0;
        const StkBlock block = make(kind, size, &handle);
        const StkCallBlock call(call_);
        // The translator is the program's shared wording object. Its handle is not put in
        // handles_, so the destructor leaves it registered.
        call.setTranslator(pluginHandles().handleOf(&wording(), BRX_STK_TRANSLATOR));
        call.setOptions(handle);
        return block;
    }
    unsigned char* call() const { return call_.data(); }
    StkCallBlock callBlock() const { return StkCallBlock(call_); }

private:
    std::vector<std::unique_ptr<unsigned char[]>> blocks_;
    std::vector<uint32_t> handles_;
    StkBlock call_;
};

// A plug-in's ownership mode of 1 or 2 would have this program free what it allocated.
void keepOwnership(const StkArray& platforms)
{
    // Only logs the mode; nothing is freed here. The array's header lies in this program's own
    // options block, so it can still be read after the clean call, provided the CallBlocks is
    // still alive.
    if (const int32_t mode = platforms.mode())
        guiLogPrintf("STK: the platforms' ownership mode %d is taken as 0: the importer releases them\n", mode);
}

} // namespace

int isOfClass(const EntRep& entity, const char* className)
{
    // An entity with a null or empty class name counts as "Entity". An equal name answers at once,
    // and only a different one is looked up in the class database.
    const char* own = entity.className.get();
    const char* name = own && *own ? own : "Entity";
    if (!std::strcmp(name, className))
        return 1;
    return database().classes.isDerivedFrom(kEntityCode, name, className);
}

namespace {

template <std::size_t N>
void copyName(char (&field)[N], const char* text)
{
    // Cuts the text to N - 1 characters and ends it with a zero; a null text gives an empty field.
    // For className[80] that leaves at most 79 characters.
    std::snprintf(field, N, "%s", text ? text : "");
}

} // namespace

const char* stkCategoryName(int32_t code)
{
    for (const StkCategory& category : kStkCategories)
        if (category.code == code)
            return category.name;
    return "";
}

int32_t stkCategoryCode(const char* name)
{
    for (const StkCategory& category : kStkCategories)
        if (name && !std::strcmp(category.name, name))
            return category.code;
    return 0;
}

std::string entityCount(int count)
{
    return std::to_string(count) + (count < 2 ? " entity" : " entities");
}

void StkExport::buildBindings(const ClassList& classes)
{
    // Starts from an empty list, so building again drops the categories chosen before.
    bindings.clear();
    const DArray<ClassDef>& section = classes.sections[ClassList::kEntity];
    for (int i = 1; i < section.nbElem(); ++i)
        if (std::strcmp(section[i]->name, "StkImport")) {
            // The empty braces set the code to 0, which run() takes as "not exported" until a
            // category is chosen for the class.
            ExpBrindlexStk binding{};
            copyName(binding.className, section[i]->name);
            bindings.push_back(binding);
        }
    built = true;
}

int32_t StkExport::codeOf(const char* className) const
{
    // The name must match exactly, without looking at base classes: a class derived from a bound
    // one needs its own code. A class that is not listed and a class with no category both give 0.
    for (const ExpBrindlexStk& binding : bindings)
        if (!std::strcmp(binding.className, className))
            return binding.code;
    return 0;
}

int StkExport::run(ScnRep& scenario, const ImportList& importers, bool entities, bool routes)
{
    result = 0;
    message.clear();
    const Importer* stk = importers.find("stk");
    if (!stk) {
        result = kNoImporter;
        message = "Export aborted!";
        return 0;
    }
    // Must outlive the plug-in call, the reading of its answer and the clean call, as all platform
    // blocks and handles belong to it.
    CallBlocks blocks;
    const StkExportOptions options(blocks.options(BRX_STK_EXPORT_OPTIONS, BRX_STK_EXPORT_SIZE));
    options.setIncludes(entities, routes);
    // The array starts out empty and stays so when no entity qualifies; the export call is made
    // all the same.
    options.platforms().reset();
    std::vector<uint32_t> handles;
    std::vector<StkPtfData> platforms;
    for (EntRep* entity : scenario.entities) {
        // Two conditions apply: the class must be or derive from "StkExport", and that very class
        // must have a category. A derived class whose code is still 0 is passed over.
        if (!isOfClass(*entity, "StkExport"))
            continue;
        const char* own = entity->className.get();
        const int32_t code = codeOf(own && *own ? own : "Entity");
        if (!code)
            continue;
        uint32_t handle = 0;
        const StkPtfData platform(blocks.make(BRX_STK_PLATFORM, BRX_STK_PTF_SIZE, &handle));
        platform.setName(entity->name);
        platform.setSpeed(entity->rec->speed());
        platform.setHeading(entity->rec->heading() * kDegrees);
        platform.setColor(entity->rec->color());
        platform.setPosition(static_cast<float>(entity->rec->x()), static_cast<float>(entity->rec->y()),
                             static_cast<float>(entity->rec->z()));
        platform.setCategory(code);
        // The export supplies no route points or devices, so the four arrays inside the platform
        // are set to empty as well.
        for (const StkArray& array : {platform.route(), platform.sensors(), platform.emitters(), platform.receivers()})
            array.reset();
        // The two lists grow together: the handles are what the plug-in receives, the platforms
        // are kept to read the links after the call.
        handles.push_back(handle);
        platforms.push_back(platform);
    }
    if (!handles.empty()) {
        uint32_t items = 0;
        // The platform array holds handles, not the records themselves, at 4 bytes each: three
        // platforms need a block of 12 bytes, and hold() gets the count 3 with that block's
        // handle.
        const StkBlock block = blocks.make(BRX_STK_ITEMS, 4 * handles.size(), &items);
        std::memcpy(block.data(), handles.data(), 4 * handles.size());
        options.platforms().hold(static_cast<int32_t>(handles.size()), items);
    }
    blocks.callBlock().setMessage("");
    result = stk->callExport(&scenario, blocks.call());
    // The message lies in the call block, so it is copied out before the clean call and before the
    // blocks go.
    if (result)
        message = blocks.callBlock().message();
    else {
        // After a successful call, the link found in each platform is stored on the entity of that
        // name. Platforms whose name no longer finds an entity are passed over.
        for (const StkPtfData& platform : platforms)
            if (EntRep* entity = scenario.findEntity(platform.name().c_str()))
                entity->stkLink.set(platform.link().c_str());
        TInformDlg::ShowInform("Export", (entityCount(static_cast<int>(platforms.size())) + " exported").c_str(), 1);
    }
    // The clean call is made after success and failure alike, while the blocks still exist.
    stk->callClean(2, blocks.call());
    keepOwnership(options.platforms());
    // A failed call reports 0 even when platforms were handed over; result tells that apart from
    // an export that had nothing to send.
    return result ? 0 : static_cast<int>(platforms.size());
}

// The platforms of an import's options, each with its sensors, emitters and receivers, read only
// when every count and block checks out.
struct StkPlatformRead {
    StkBlock block;
    // The index is the kind: 0 sensors, 1 emitters, 2 receivers. readPlatforms, check() and
    // attachDevices all rely on this order.
    std::vector<StkBlock> devices[3];
    int32_t routePoints = 0;
};

namespace {

bool readPlatforms(const StkImportOptions& options, std::vector<StkPlatformRead>& out)
{
    // Stops at the first array that cannot be read or the first negative route count. Platforms
    // read before that stay in out, so a caller must not use them after false.
    std::vector<StkBlock> blocks;
    if (!options.platforms().read(BRX_STK_PLATFORM, BRX_STK_PTF_SIZE, blocks))
        return false;
    // Must keep the same order as the arrays below, since each array is checked against the kind
    // at its own index.
    const int32_t kinds[3] = {BRX_STK_SENSOR, BRX_STK_EMITTER, BRX_STK_RECEIVER};
    for (const StkBlock& block : blocks) {
        const StkPtfData platform(block);
        StkPlatformRead read{block, {}, platform.route().count()};
        const StkArray arrays[3] = {platform.sensors(), platform.emitters(), platform.receivers()};
        for (int k = 0; k < 3; ++k)
            if (!arrays[k].read(kinds[k], BRX_STK_DEVICE_SIZE, read.devices[k]))
                return false;
        if (read.routePoints < 0)
            return false;
        out.push_back(std::move(read));
    }
    return true;
}

// The importer's import call on fresh options; the platforms read, or false with the message.
class ImportCall {
public:
    // blocks_ is declared before options_ because options_ is built from a block that blocks_
    // makes.
    ImportCall(const Importer& stk, ScnRep& scenario)
        : stk_(stk), options_(blocks_.options(BRX_STK_IMPORT_OPTIONS, BRX_STK_IMPORT_SIZE))
    {
        options_.platforms().reset();
        blocks_.callBlock().setWord(0);
        result = stk.callImport(&scenario, blocks_.call());
        // A code from the importer is kept as it is, with the message from the options. Only when
        // the importer reports success are the platforms read, and failing there gives
        // kUnreadable.
        if (result)
            message = options_.message();
        else if (!readPlatforms(options_, platforms)) {
            result = kUnreadable;
            message = "Cannot read the platforms of Importer: STK!";
        }
    }
    // The body runs before the members are destroyed, so the call block and its handles are still
    // there for the clean call. The platforms are the importer's to release, so they may only be
    // used while this object lives.
    ~ImportCall()
    {
        stk_.callClean(1, blocks_.call());
        keepOwnership(options_.platforms());
    }
    ImportCall(const ImportCall&) = delete;
    ImportCall& operator=(const ImportCall&) = delete;

    static constexpr int32_t kUnreadable = -98;
    std::string scenarioName() const { return options_.scenario(); }

    int32_t result = 0;
    std::string message;
    std::vector<StkPlatformRead> platforms;

private:
    const Importer& stk_;
    CallBlocks blocks_;
    StkImportOptions options_;
};

std::string countLine(int count, const char* what)
{
    // For example, 3 and "removed" give "3 entities removed".
    return entityCount(count) + " " + what;
}

std::string trimmed(const std::string& text)
{
    // Text of blanks and tabs alone gives "". For two blanks, "StkSensor" and one blank, first is
    // 2 and the last character kept is at 10, so 9 characters are taken.
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

} // namespace

void StkImport::buildBindings()
{
    // An empty catalog still counts as a binding: platforms of that category update entities that
    // exist, but none can be created until an entry is named.
    bindings.clear();
    for (const StkCategory& category : kStkCategories)
        bindings.push_back({category.code, ""});
    built = true;
}

const char* StkImport::catalogOf(int32_t code) const
{
    // Null means the category has no binding, "" that it has one without a catalog entry; entityOf
    // treats the two differently.
    for (const ImpStkBrindlex& binding : bindings)
        if (binding.code == code)
            return binding.catalog;
    return nullptr;
}

bool StkImport::check(ScnRep& scenario, const ImportList& importers, Counts& counts)
{
    counts = {};
    const Importer* stk = importers.find("stk");
    if (!stk) {
        TErrorDlg::ShowError("Error", "Cannot find Importer: STK!", 1);
        message = "Import aborted!";
        return false;
    }
    // A full import call whose data is only counted; the clean call follows when this object goes
    // out of scope at the return.
    const ImportCall call(*stk, scenario);
    result = call.result;
    if (result) {
        message = call.message;
        TErrorDlg::ShowError("Error", message.c_str(), 1);
        return false;
    }
    counts.scenario = call.scenarioName();
    counts.platforms = static_cast<int>(call.platforms.size());
    for (const StkPlatformRead& platform : call.platforms) {
        // Counts platforms that have a route, not route points: platforms with 5, 0 and 2 points
        // add 2.
        counts.routes += platform.routePoints > 0;
        counts.sensors += static_cast<int>(platform.devices[0].size());
        counts.emitters += static_cast<int>(platform.devices[1].size());
        counts.receivers += static_cast<int>(platform.devices[2].size());
    }
    return true;
}

EntRep* StkImport::entityOf(ScnRep& scenario, const StkPtfData& platform, int& imported, int& updated) const
{
    const char* catalog = catalogOf(platform.category());
    // An unbound category is refused before the name is looked up, so such a platform does not
    // even update an existing entity.
    if (!catalog)
        return nullptr;
    const std::string name = platform.name();
    if (EntRep* entity = scenario.findEntity(name.c_str())) {
        ++updated;
        return entity;
    }
    // Creating needs a catalog entry that is named and found. Without one the platform is passed
    // over and neither counter changes.
    EntRep* entry = *catalog ? scenario.findCatalog(catalog) : nullptr;
    if (!entry)
        return nullptr;
    auto* entity = static_cast<EntRep*>(entry->clone());
    entity->setType(kEntityType);
    scenario.addEntity(entity, 1);
    // The platform's name is what the next import looks for, so that this entity is then updated
    // instead of created again.
    entity->rename(name.c_str(), 0);
    ++imported;
    return entity;
}

namespace {

// Where and how the platform places the entity: a new one, or one the STK scenario does not
// know, takes the platform's position; heading and speed always.
void placeEntity(EntRep& entity, const StkPtfData& platform, bool placed)
{
    EntRecord& record = *entity.rec;
    if (placed) {
        // A unit is moved through the entity's own setPosition, while other entities get the
        // coordinates written straight into the record. The height follows for both, and the
        // terrain fit comes last, on the new position.
        if (record.isUnit())
            entity.setPosition(platform.x(), platform.y());
        else {
            record.setX(platform.x());
            record.setY(platform.y());
        }
        record.setZ(platform.z());
        entity.fitToTerrain();
    }
    record.setHeading(static_cast<float>(platform.heading() * kRadians));
    record.setSpeed(static_cast<float>(platform.speed()));
}

} // namespace

void StkImport::attachDevices(EntRep& entity, const StkPlatformRead& platform, const Includes& includes) const
{
    const struct {
        bool included;
        const std::string& model;
        const char* missing;
    } kinds[3] = {
        {includes.sensors, sensorModel, "Cannot find Sensor Model:\n"},
        {includes.emitters, emitterModel, "Cannot find Emitter Model:\n"},
        {includes.receivers, receiverModel, "Cannot find Receiver Model:\n"},
    };
    for (int k = 0; k < 3; ++k) {
        // A kind that is switched off or has no devices is left out before its model is looked up,
        // so a missing model is only reported when it is needed.
        if (!kinds[k].included || platform.devices[k].empty())
            continue;
        const std::string modelName = trimmed(kinds[k].model);
        BaseObj* model = currentModels ? currentModels->find(kComponentType, modelName.c_str()) : nullptr;
        for (std::size_t i = 0; i < platform.devices[k].size(); ++i) {
            const StkDevice device(platform.devices[k][i]);
            if (!model) {
                TInformDlg::ShowInform("Import", (kinds[k].missing + device.name()).c_str(), 1);
                // Ends this kind only: the dialog appears once, naming the first device, and the
                // next kind is still tried.
                break;
            }
            // A model already on the entity under the device's name is used again, so importing
            // twice updates it instead of adding a second one.
            auto* attached = static_cast<BhvRep*>(entity.find(BaseBhv::kModelKind, device.name().c_str(), nullptr, nullptr));
            if (!attached) {
                attached = entity.addModel(model, 0, 0);
                if (!attached)
                    continue;
                attached->rename(device.name().c_str(), 0);
            }
            attached->x = 100;
            // Places the models 50 apart by their index within the kind: 150, 200, 250.
            attached->y = 150 + 50 * static_cast<int>(i);
            // The interface is looked up under the trimmed model name; without it the device is
            // still attached, but name and profile are not stored.
            CInterface* set = attached->userInterface ? attached->userInterface->find(modelName.c_str()) : nullptr;
            if (set) {
                set->findOrAddItem("name", "")->setValue(device.name().c_str());
                set->findOrAddItem("profile", "")->setValue(device.profile().c_str());
            }
        }
    }
}

std::string StkImport::run(ScnRep& scenario, const ImportList& importers, const Includes& includes)
{
    result = 0;
    message.clear();
    const Importer* stk = importers.find("stk");
    if (!stk) {
        result = kNoImporter;
        message = "Cannot find Importer: STK!";
        return "";
    }
    const ImportCall call(*stk, scenario);
    result = call.result;
    if (result) {
        message = call.message;
        return "";
    }
    int imported = 0;
    int updated = 0;
    int removed = 0;
    std::set<std::string> names;
    for (const StkPlatformRead& read : call.platforms) {
        const StkPtfData platform(read.block);
        // Recorded before any platform is passed over, so switching entities off or lacking a
        // catalog entry does not make an entity look gone below.
        names.insert(platform.name());
        if (!includes.entities)
            continue;
        // entityOf raises imported only for a new entity, so comparing with this value tells new
        // from updated: 2 before and 3 after means new.
        const int before = imported;
        EntRep* entity = entityOf(scenario, platform, imported, updated);
        if (!entity)
            continue;
        entity->stkLink.set(platform.link().c_str());
        placeEntity(*entity, platform, imported > before || !platform.known());
        // The class decides the later fate: an entity marked "StkImport" is removed by a later
        // import that no longer lists its name.
        entity->className.set(platform.known() ? "StkExport" : "StkImport");
        attachDevices(*entity, read, includes);
        // The route points' layout is the plug-in's: nothing is made of them, nothing removed.
        if (includes.routes && read.routePoints > 0)
            guiLogPrintf("STK: the route of %s is not imported\n", entity->name);
    }
    // Collected first and removed in a second loop, so the scenario's list is not changed while it
    // is being walked. This pass runs even when includes.entities is off.
    std::vector<EntRep*> gone;
    for (EntRep* entity : scenario.entities)
        if (isOfClass(*entity, "StkImport") && !names.count(entity->name))
            gone.push_back(entity);
    for (EntRep* entity : gone) {
        scenario.removeEntity(entity);
        ++removed;
    }
    scenario.unselectAll(kAllKinds);
    const std::string text = countLine(imported, "imported") + "\n" + countLine(updated, "updated") + "\n"
                             + countLine(removed, "removed");
    TInformDlg::ShowInform("Import", text.c_str(), 1);
    return text;
}
