/*
 * Applies the simulation's events to the scenario and sends the user's requests to it as events.
 * handleSimEvent compares the event's name and hands the record to the matching step, which reads
 * its data block at fixed byte offsets; names it does not know go to a plug-in. The request
 * methods fill a block of the same size and push it, and do nothing while a log is replayed. A
 * clone or new-entity request makes no entity itself: entities are made in createFromEvent, when
 * an event brings their id.
 */
#include <cstring>
#include <string>

#include "core/GuiLog.h"
#include "core/Ui.h"
#include "database/Database.h"
#include "database/MainHooks.h"
#include "launch/RtEnds.h"
#include "launch/RtEvents.h"
#include "launch/RtcBlock.h"
#include "model/scenario/PlanDef.h"
#include "model/scenario/ScnRep.h"
#include "plugins/RtTree.h"
#include "terrain/LayerFile.h"

namespace {

constexpr int kEntityType = 14;
constexpr int kMadeDuringRun = 2;
constexpr int kCleared = 16;
constexpr int kUnhandledEvent = 26;
constexpr int kNameField = 80;

// A name field of an event as a C text: read in place when it ends within its field, else
// a copy cut at the field's end.
class FieldName {
public:
    // Reads up to 80 bytes from the field, so a name offset must leave that many in the block. The
    // text may point into the event, which has to outlive this object.
    explicit FieldName(const unsigned char* field)
        : text_(reinterpret_cast<const char*>(field))
    {
        if (!std::memchr(text_, 0, kNameField)) {
            cut_.assign(text_, kNameField);
            text_ = cut_.c_str();
        }
    }
    // A copy would still point into the text held by the object it was copied from.
    FieldName(const FieldName&) = delete;
    FieldName& operator=(const FieldName&) = delete;

    const char* c_str() const { return text_; }

private:
    const char* text_;
    std::string cut_;
};

// The data block of an event, read at offsets of its layout.
struct EventData {
    const EvtItem& event;

    int32_t int32(size_t offset) const
    {
        int32_t value;
        // Copied bytewise, because the block is plain bytes and an offset need not suit the type's
        // alignment.
        std::memcpy(&value, event.data + offset, sizeof value);
        return value;
    }
    int16_t int16(size_t offset) const
    {
        int16_t value;
        std::memcpy(&value, event.data + offset, sizeof value);
        return value;
    }
    float real(size_t offset) const
    {
        float value;
        std::memcpy(&value, event.data + offset, sizeof value);
        return value;
    }
    // The text at the offset, cut at the block's end.
    std::string text(size_t offset) const
    {
        // Unlike name, this is not limited to 80 bytes: a text without an end runs to the end of
        // the block.
        const char* start = reinterpret_cast<const char*>(event.data + offset);
        return std::string(start, strnlen(start, evt::kDataSize - offset));
    }
    // FieldName cannot be copied; the returned object is built directly in the caller. It lives to
    // the end of the calling statement, so its c_str() may be passed to a call but not kept.
    FieldName name(size_t offset) const { return FieldName(event.data + offset); }
};

// A request's data block, written at offsets of its layout.
struct RequestData {
    // Starts zeroed, so fields that are not written read as 0 or as empty text.
    unsigned char bytes[evt::kDataSize] = {};

    template <typename T>
    void put(size_t offset, T value)
    {
        std::memcpy(bytes + offset, &value, sizeof value);
    }
    void putName(size_t offset, const char* text)
    {
        // Copies at most 79 characters, so the zero already in the block ends the name. A null
        // text leaves the field empty.
        if (text)
            std::memcpy(bytes + offset, text, strnlen(text, kNameField - 1));
    }
};

bool replaying()
{
    return database().logger.isMode(kLoggerReplaying);
}

void pushRequest(const char* eventName, const RequestData& data)
{
    guiEvents().push(eventName, "", data.bytes, 0, 0);
}

const char* classOf(const EntRep* entity)
{
    return entity->className && *entity->className ? entity->className : "Entity";
}

// The terrain layer of a layer kind of the events; 0 for a kind the events do not name.
int terrainLayerOf(int layerKind)
{
    // Kind 50 is the one whose number differs from the terrain's; the other listed kinds pass
    // through unchanged.
    switch (layerKind) {
    case 50:
        return kElevationLayer;
    case kRasterLayer:
    case kCoastLayer:
    case kArcInfoLayer:
    case kOpenFltLayer:
    case kNavChartLayer:
    case kWireFrameLayer:
    case kSvgMapLayer:
        return layerKind;
    default:
        return 0;
    }
}

constexpr int kRNavLayer = 115;

// The name and its end compared as bytes: as a text compare, in a few word compares.
template <size_t N>
bool is(const EvtItem& event, const char (&eventName)[N])
{
    static_assert(N <= evt::kNameSize);
    // N counts the terminating zero, so _NewEnt compares 8 bytes and a longer name with the same
    // beginning does not match. The assertion above keeps the compare within the name field.
    return std::memcmp(event.name, eventName, N) == 0;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// The dispatcher

void ScnRep::handleSimEvent(const EvtItem* record)
{
    const EvtItem& event = *record;
    const EventData data{event};
    // Becomes false only when createFromEvent refuses an id in use; the runtime tree's change
    // count then stays as it is. An event whose entity is not found still counts as handled.
    bool handled = true;
    if (is(event, "_CloneEnt")) {
        // The three creating events differ in their source: a clone looks up the name at 92 among
        // the players, a restore finds the design entity by the new entity's own name at 12, and a
        // new entity takes the catalog entry named at 92 and becomes a player.
        handled = createFromEvent(event, findEntity(data.name(92).c_str()), "_CloneEnt", false);
    } else if (is(event, "_RestoreEnt")) {
        handled = createFromEvent(event, findDesignEntity(data.name(12).c_str()), "_RestoreEnt", false);
    } else if (is(event, "_NewEnt")) {
        handled = createFromEvent(event, findCatalog(data.name(92).c_str()), "_NewEnt", true);
    } else if (is(event, "_RemoveEnt")) {
        removeFromEvent(event);
    } else if (is(event, "_RenameEnt")) {
        EntRep* entity = findEntity(data.name(8).c_str());
        const std::string newName = data.text(88);
        if (entity && newName != entity->name)
            entity->rename(newName.c_str(), 0);
    } else if (is(event, "_SymbolChange")) {
        changeSymbol(event);
    } else if (is(event, "_MakeUnit")) {
        if (EntRep* entity = findEntityById(data.int32(0)))
            entity->makeUnit(static_cast<int16_t>(data.int32(4)));
    } else if (is(event, "_FreeUnit")) {
        if (EntRep* entity = findEntityById(data.int32(0)))
            entity->freeUnit();
    } else if (is(event, "_JoinUnit")) {
        // The member's id comes first and the unit's second; both must exist.
        EntRep* member = findEntityById(data.int32(0));
        EntRep* unit = findEntityById(data.int32(4));
        if (member && unit)
            unit->joinUnit(member);
    } else if (is(event, "_LeaveUnit")) {
        EntRep* entity = findEntityById(data.int32(0));
        if (entity && entity->unit)
            entity->unit->leaveUnit(entity);
    } else if (is(event, "_RoutineDone") || is(event, "_PlanDone")) {
        // These two events name their entity in the text field and not in the data block; the
        // length limit covers a text that fills the field without an end.
        EntRep* entity = findEntity(std::string(event.text, strnlen(event.text, evt::kTextSize)).c_str());
        if (entity && entity->plan) {
            if (is(event, "_PlanDone"))
                entity->plan->planDone();
            else
                entity->plan->routineDone(data.int32(0));
        }
    } else if (is(event, "_Restart")) {
        runStop();
        forwardGraphics(nullptr);
        // The leading colons reach the global function, which the scenario's own database member
        // hides here.
        const Plugin& plugins = ::database().plugins;
        for (int slot : {Plugin::kEditor3D, Plugin::kScenDraw, Plugin::kEntList})
            plugins.call(slot, mapDrawing(), this, kCleared);
    } else if (is(event, "_MouseCursor")) {
        if (MainApp)
            MainApp->setMapCursor(data.int16(12));
    } else if (is(event, "_FedUsedBy")) {
        EntRep* entity = findEntity(data.name(8).c_str());
        const int change = data.int32(4);
        // The change is a step of one up or down; other values are ignored.
        if (entity && (change == 1 || change == -1))
            ::database().networks.hla.markUser(data.text(88).c_str(), entity, change);
    } else if (is(event, "_CleanLayer")) {
        applyLayerEvent(event, false);
    } else if (is(event, "_LoadLayer")) {
        applyLayerEvent(event, true);
    } else if (is(event, "_MeshData")) {
        meshes.takeRuntimeData(event.data, sizeof event.data);
    } else if (is(event, "_PopupChart")) {
        ::database().graphs.popupChart(data.int32(0));
    } else {
        passToPlugin(event);
    }
    if (handled && runtimeTree)
        ++runtimeTree->changed;
}

// Builds a runtime copy of source under the id the simulation chose. A missing source is passed
// over and reported as handled; an id already in use gives a warning and false, with nothing made.
bool ScnRep::createFromEvent(const EvtItem& record, EntRep* source, const char* eventName, bool becomesEntity)
{
    if (!source)
        return true;
    const EventData data{record};
    const int newId = data.int32(0);
    if (findEntityById(newId)) {
        guiLogPrintf("Warning %s(%d)\n", eventName, newId);
        return false;
    }
    EntRep* copy = EntRep::makeRuntimeCopy(source);
    copy->id = newId;
    copy->origin = kMadeDuringRun;
    if (becomesEntity)
        copy->setType(kEntityType);
    copy->attachPool(data.int32(4));
    // Unit id 0 means no unit. If the named unit is not found, the copy's unit id is set to 0 and
    // it stands alone.
    if (const int unitId = data.int32(8)) {
        EntRep* unit = findEntityById(unitId);
        copy->rec->setUnitId(static_cast<int16_t>(unit ? unit->id : 0));
        if (unit)
            unit->joinUnit(copy);
    }
    // Id and name are taken exactly as the event gives them, so later events can find the entity
    // by either.
    insertEntityAs(copy, newId, data.name(12).c_str(), 1);
    const float x = data.real(172);
    const float y = data.real(176);
    // A unit is placed through setPosition, a plain entity by its record's fields directly; the
    // height and the fit to the terrain follow for both.
    if (copy->rec->isUnit()) {
        copy->setPosition(x, y);
    } else {
        copy->rec->setX(x);
        copy->rec->setY(y);
    }
    copy->rec->setZ(data.real(180));
    copy->fitToTerrain();
    if (MainApp)
        MainApp->requestScenarioTreeRefresh();
    return true;
}

void ScnRep::removeFromEvent(const EvtItem& record)
{
    const EventData data{record};
    const int entityId = data.int32(0);
    EntRep* entity = findEntityById(entityId);
    // An entity that is already gone is only logged, with the name from the event, as there is no
    // object to ask.
    if (!entity) {
        guiLogPrintf("Cannot _RemoveEnt(%s, %d)\n", data.name(8).c_str(), entityId);
        return;
    }
    removeRuntimePlayer(entity);
}

void ScnRep::changeSymbol(const EvtItem& record)
{
    const EventData data{record};
    EntRep* entity = findEntity(data.name(8).c_str());
    if (!entity)
        return;
    const std::string symbol = data.text(88);
    // Kinds 3 and 4 use the text, as an icon or a symbol name; any other value becomes the symbol
    // type itself and the text is not used.
    const int kind = data.int32(216);
    if (kind == 3)
        entity->setIcon(symbol.c_str(), 0);
    else if (kind == 4)
        entity->setSymbolByName(4, symbol.c_str(), 0);
    else
        entity->symbType = kind;
    // A scale of -1 or below leaves the present one; 0 is still taken over.
    if (const float scale = data.real(228); scale > -1.0f)
        entity->bmpScale = scale;
}

void ScnRep::applyLayerEvent(const EvtItem& record, bool load)
{
    const EventData data{record};
    const int layerKind = data.int32(0);
    const std::string file = data.text(88);
    // Navigation data does not belong to the terrain, so it is handled before the terrain test and
    // works without one.
    if (layerKind == kRNavLayer) {
        if (load)
            ::database().navigation.loadRNav(file.c_str());
        else
            ::database().navigation.clearRNav();
        return;
    }
    if (!terrain)
        return;
    if (layerKind == kWebMapLayer) {
        // Only closing has an effect here; a load event for the web map changes nothing.
        if (!load)
            terrain->webMap.close();
        return;
    }
    // Kinds without a layer are mapped to 0; the test below ends the work when no layer comes
    // back.
    TerrainLayer* layer = terrain->layer(terrainLayerOf(layerKind));
    if (!layer)
        return;
    if (!load) {
        layer->close();
        return;
    }
    const LayerFolder folder = layerFolderOf(layer->kind);
    // The event's path is turned into a name under the layer's own folder, in either of its
    // spellings; an empty result opens nothing.
    const std::string name = layerFileUnder(file, folder.name, folder.otherSpelling);
    if (!name.empty())
        layer->open(name.c_str());
}

// The owner word carries the scenario's id: the plug-in's handle of it.
void ScnRep::passToPlugin(const EvtItem& record)
{
    unsigned char bytes[evt::kSize] = {};
    const LinkBytes event{bytes, sizeof bytes};
    record.write(event);
    // Set after write has filled the bytes, as it replaces the word that follows the data block.
    // Only this local copy changes; the record stays as it came.
    event.setInt32(evt::kData + evt::kDataSize, id);
    ::database().plugins.call(Plugin::kExtraDraw, mapDrawing(), bytes, kUnhandledEvent);
}

// ---------------------------------------------------------------------------------------
// Requests

void ScnRep::requestRemove(const char* text, int ask)
{
    if (replaying())
        return;
    if (ask == 1 && TQuestionDlg::AskQuestion("", "Remove Entity:", text) != 1)
        return;
    EntRep* entity = findEntity(text);
    if (!entity)
        return;
    if (entity->rec->controllable()) {
        TErrorDlg::ShowError("Error", "Cannot remove an external entity!", 1);
        return;
    }
    entity->unselect();
    ::database().networks.forgetEntity(entity);
    // The request is filled and pushed while the entity still exists, since its id, type and name
    // are read from it. Offsets 0 and 8 are those removeFromEvent reads.
    RequestData data;
    data.put<int32_t>(0, entity->id);
    data.put<int32_t>(4, entity->type);
    data.putName(8, entity->name);
    pushRequest("_RemoveEnt", data);
    removeRuntimePlayer(entity);
    // Cleared because it may still point to the entity just removed.
    currentEntity = nullptr;
}

void ScnRep::requestClone(const char* text)
{
    if (replaying())
        return;
    EntRep* entity = findEntity(text);
    if (!entity)
        return;
    // The id at offset 0 stays zero, as the new entity's id is not known here. Offset 12 holds the
    // source's name and 92 its class, whereas in the event that comes in 12 is the new name and 92
    // the source.
    RequestData data;
    data.putName(12, entity->name);
    data.putName(92, classOf(entity));
    // A shift, not a position: the world distance that ten screen units cover. Where they span 50
    // world units, 50 is sent. The terrain must exist.
    data.put(172, static_cast<float>(terrain->toWorldX(10) - terrain->toWorldX(0)));
    data.put(176, static_cast<float>(terrain->toWorldY(10) - terrain->toWorldY(0)));
    pushRequest("_CloneEnt", data);
}

void ScnRep::requestNewEntity(const char* catalogName, int screenX, int screenY)
{
    if (replaying())
        return;
    EntRep* entry = findCatalog(catalogName);
    if (!entry)
        return;
    RequestData data;
    data.putName(12, entry->name);
    data.putName(92, classOf(entry));
    // Here the values are a position, the world point under the given screen point, in contrast to
    // the shift requestClone sends.
    data.put(172, static_cast<float>(terrain->toWorldX(screenX)));
    data.put(176, static_cast<float>(terrain->toWorldY(screenY)));
    pushRequest("_NewEnt", data);
}
