#include "navigation/orbit/SpaceDbDialog.h"

#include <array>
#include <memory>
#include <string>

#include "core/CodeText.h"
#include "core/Environment.h"
#include "core/GuiLog.h"
#include "core/Ui.h"
#include "database/CIntfcItem.h"
#include "database/Database.h"
#include "database/MainHooks.h"
#include "database/UsrInterface.h"
#include "launch/WarnBox.h"
#include "model/behaviour/BaseBhv.h"
#include "model/entities/DModRep.h"
#include "model/entities/EntRep.h"
#include "model/entities/ModelRep.h"
#include "model/scenario/ScnRep.h"
#include "navigation/orbit/Geo.h"
#include "navigation/orbit/OrbitList.h"
#include "navigation/orbit/OrbitTLE.h"
#include "navigation/orbit/SpaceDb.h"
#include "terrain/TerrainRep.h"

namespace {

constexpr int kEntityType = 14;
constexpr const char* kOrbitParameter = "orbit_name";
constexpr const char* kNoReferenceDate =
    "The scenario has no reference date\nSet it in the scenario's window: Reference Time, Enabled, and its date";

// The icon places of new orbits: down a column from y 200 in steps of 80, the next column 80
// to the right once y passes 500.
class IconColumn {
public:
    explicit IconColumn(OrbitList& orbits)
    {
        if (orbits.orbits.nbElem() > 0) {
            const auto* last = static_cast<OrbitRep*>(orbits.orbits[orbits.orbits.nbElem() - 1]);
            x = last->iconX;
            y = last->iconY;
        }
    }
    void advance()
    {
        y += kStep;
        if (y > kLowest) {
            x += kStep;
            y = kTop;
        }
    }

    int x = kLeft;
    int y = kTop;

private:
    static constexpr int kLeft = 80;
    static constexpr int kTop = 200;
    static constexpr int kStep = 80;
    static constexpr int kLowest = 500;
};

// The entry's name as an identifier that fits a name field, cut with a log line when longer.
std::string orbitNameOf(const SatTLE& entry)
{
    std::string name = strToIdent(entry.name);
    if (name.size() >= static_cast<size_t>(Root::kNameSize)) {
        guiLogPrintf("Space: the orbit name <%s> is cut to %d characters\n", name.c_str(), Root::kNameSize - 1);
        name.resize(Root::kNameSize - 1);
    }
    return name;
}

// A new two-line orbit of the entry at the icon place, set up and tracked at the current
// scenario's date; null, the orbit deleted, when it cannot be.
std::unique_ptr<OrbitTLE> propagated(OrbitList& orbits, const SatTLE& entry, const IconColumn& place,
                                     const std::string& name)
{
    auto orbit = std::make_unique<OrbitTLE>(&orbits, place.x, place.y, name.c_str());
    orbit->setTle((std::string(entry.name) + entry.line1 + entry.line2).c_str());
    if (orbit->refresh() != 1)
        return nullptr;
    return orbit;
}

// Where the middle point of the orbit's track shows on the scenario's map, its ECI position
// turned to Earth-fixed at the point's sidereal time; the origin without points.
WCoord trackMiddle(const OrbitRep& orbit, const ScnRep& scenario)
{
    if (orbit.track.empty() || !scenario.terrain)
        return WCoord(WC_XYZ, 0.0, 0.0, 0.0);
    const OrbData& middle = orbit.track[orbit.track.size() / 2];
    const double theta = cJulian(orbit.trackDate + middle.offset).gmst();
    const cVector fixed = earthFixedOf({middle.eci[0], middle.eci[1], middle.eci[2], 0.0}, theta);
    const float km[3] = {static_cast<float>(fixed.x), static_cast<float>(fixed.y), static_cast<float>(fixed.z)};
    return scenario.terrain->cartesianToMap(km);
}

void placeEntity(EntRep& entity, const WCoord& position)
{
    if (entity.rec->isUnit()) {
        entity.setPosition(position.x, position.y);
    } else {
        entity.rec->setX(position.x);
        entity.rec->setY(position.y);
    }
    entity.rec->setZ(position.z);
    entity.fitToTerrain();
}

// The entity's model of the definition's name, attached when it has none; null when it has
// none afterwards.
BaseObj* attachedModel(EntRep& entity, BaseObj& definition)
{
    if (!entity.find(BaseBhv::kModelKind, definition.name, nullptr, nullptr))
        entity.addModel(&definition, 0, 0);
    return entity.find(BaseBhv::kModelKind, definition.name, nullptr, nullptr);
}

void nameOrbitIn(BaseObj& model, const std::string& name)
{
    UsrInterface* parameters = model.getInterface();
    if (CIntfcItem* item = parameters ? parameters->findPath(kOrbitParameter) : nullptr)
        item->setValue(name.c_str());
}

// The current scenario's catalogue entities.
std::vector<SpaceDbChoice> catalogChoices()
{
    std::vector<SpaceDbChoice> choices;
    if (currentScenario && currentScenario->catalog)
        for (EntRep* entity : *currentScenario->catalog)
            choices.push_back({entity->name, entity});
    return choices;
}

// The models of every model group that are not "Model Only", kind by kind.
std::vector<SpaceDbChoice> modelChoices()
{
    std::vector<SpaceDbChoice> choices;
    for (BaseObj* member : database().models.members) {
        auto* group = static_cast<ModelRep*>(member);
        const std::array<const DModList*, 5> kinds = {&group->components, &group->dataModels, &group->glStudios,
                                                      &group->simulinks, &group->mFiles};
        for (const DModList* kind : kinds)
            for (BaseObj* model : kind->members)
                if (static_cast<DModRep*>(model)->modelOnly == 0)
                    choices.push_back({model->name, model});
    }
    return choices;
}

// The chosen object while it is still one of the choices; null otherwise.
Base* stillChosen(const std::vector<SpaceDbChoice>& shown, int choice, const std::vector<SpaceDbChoice>& now)
{
    if (choice < 0 || choice >= static_cast<int>(shown.size()))
        return nullptr;
    for (const SpaceDbChoice& item : now)
        if (item.object == shown[choice].object)
            return item.object;
    return nullptr;
}

// The database keeps what was made: marked for the auto-save, the main window refreshed.
void keepChanges()
{
    database().modified = 1;
    if (MainApp)
        MainApp->refreshAll();
}

// The entries made one by one into orbits of the navigation section and entities of the
// scenario, copied from the catalogue entity and carrying the model.
class Instantiation {
public:
    enum Outcome { kMade, kSkipped, kStopped };

    Instantiation(ScnRep& scenario, EntRep& source, BaseObj& model)
        : scenario_(scenario), source_(source), model_(model), orbits_(database().navigation.orbits),
          place_(orbits_)
    {
    }

    Outcome make(const SatTLE& entry)
    {
        const std::string name = orbitNameOf(entry);
        if (orbits_.find(name.c_str(), nullptr))
            return kSkipped;
        std::unique_ptr<OrbitTLE> orbit = propagated(orbits_, entry, place_, name);
        place_.advance();
        if (!orbit)
            return kSkipped;
        OrbitRep* added = orbits_.add(orbit.release());
        auto entity = std::make_unique<EntRep>(&source_);
        entity->rename(name.c_str(), 1);
        entity->setType(kEntityType);
        BaseObj* attached = attachedModel(*entity, model_);
        if (!attached) {
            const std::string text =
                std::string("Cannot find Component: ") + model_.name + "\ninto Catalog Entity: " + source_.name;
            TWarningDlg::ShowWarning("Error", text.c_str(), 1);
            return kStopped;
        }
        nameOrbitIn(*attached, name);
        entity->refresh();
        EntRep* made = entity.release();
        scenario_.addEntity(made, 1);
        // The scenario puts an entity not placed on the map at its terrain's centre.
        placeEntity(*made, trackMiddle(*added, scenario_));
        made->select(1);
        return kMade;
    }

private:
    ScnRep& scenario_;
    EntRep& source_;
    BaseObj& model_;
    OrbitList& orbits_;
    IconColumn place_;
};

} // namespace

bool SpaceDbDialog::show()
{
    if (!spaceDb)
        return false;
    fill();
    return true;
}

void SpaceDbDialog::fill()
{
    entries.clear();
    if (spaceDb)
        for (SatTLE* entry : spaceDb->sats)
            entries.emplace_back(entry->name);
    deselectAll();
    catalog = catalogChoices();
    catalogChoice = -1;
    models = modelChoices();
    modelChoice = -1;
}

std::string SpaceDbDialog::importFolder()
{
    return std::string(getDataDir()) + "/Satellite";
}

void SpaceDbDialog::import(const char* path)
{
    if (!spaceDb)
        return;
    if (spaceDb->importText(path) > 0)
        WarnBox::add("Satellite Database imported successfully");
    else
        TErrorDlg::ShowError("Importer", "Cannot Import Satellite Database!", 1);
    fill();
}

void SpaceDbDialog::clearAll()
{
    if (spaceDb)
        spaceDb->reset();
    fill();
}

int SpaceDbDialog::instantiate()
{
    // A choice whose object went since the lists were filled counts as none.
    auto* source = static_cast<EntRep*>(stillChosen(catalog, catalogChoice, catalogChoices()));
    if (!source) {
        TWarningDlg::ShowWarning("Error", "Select a Catalog", 1);
        return -1;
    }
    auto* model = static_cast<BaseObj*>(stillChosen(models, modelChoice, modelChoices()));
    if (!model) {
        TWarningDlg::ShowWarning("Error", "Select a Propagator", 1);
        return -1;
    }
    if (!spaceDb)
        return 0;
    if (currentScenario->startDate() == 0.0) {
        TWarningDlg::ShowWarning("Instantiation", kNoReferenceDate, 1);
        return -1;
    }
    // The catalogue entity is the current scenario's.
    Instantiation instantiation(*currentScenario, *source, *model);
    int count = 0;
    for (int i = 0; i < spaceDb->sats.nbElem() && i < static_cast<int>(selected.size()); ++i) {
        if (!selected[i])
            continue;
        const Instantiation::Outcome outcome = instantiation.make(*spaceDb->sats[i]);
        if (outcome == Instantiation::kStopped) {
            keepChanges();
            return -1;
        }
        count += outcome == Instantiation::kMade;
    }
    keepChanges();
    const std::string summary = std::to_string(count) + " Orbits/Entities added";
    TInformDlg::ShowInform("Instantiation", summary.c_str(), 0);
    return count;
}
