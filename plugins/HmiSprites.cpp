#include "plugins/HmiSprites.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>

#include "core/Environment.h"
#include "core/FileLimits.h"
#include "core/FormatVersion.h"
#include "core/Files.h"
#include "core/GuiLog.h"
#include "core/Paths.h"
#include "core/SaveFile.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "core/Ui.h"
#include "database/Database.h"
#include "plugins/BaseSprites.h"
#include "plugins/sdk/SpriteMgr.h"
#include "terrain/TerrainFiles.h"

namespace {

// Above both, a first line is no manager header: the file starts with the design record.
constexpr int kNoManagerHeader = 10000;

// A name that becomes a file or folder name under the HMI's folder: one plain component.
bool staysInFolder(const char* name)
{
    return name && *name && !std::strchr(name, '/') && !std::strchr(name, '\\') && !std::strstr(name, "..");
}

template <class List>
void removeOnce(List& list, Sprite* sprite)
{
    auto at = std::find(list.begin(), list.end(), sprite);
    if (at != list.end())
        list.erase(at);
}

bool holdsSprites(const SpriteMgr* manager)
{
    return manager->sprites.nbElem() > 0;
}

} // namespace

// ---------------------------------------------------------------------------------------
// Managers

void HmiSprites::addManagers()
{
    if (!definitions)
        return;
    for (const std::unique_ptr<AddOnDef>& def : definitions->definitions) {
        if (!def->dataFactory || findManagerByName(def->name))
            continue;
        if (!staysInFolder(def->name)) {
            guiLogPrintf("SpriteMgr name refused: <%s> would leave the database folder\n", def->name);
            continue;
        }
        void* made = nullptr;
        try {
            made = def->dataFactory(def->name, this, events);
        } catch (const std::exception& error) {
            guiLogPrintf("SpriteMgr %s not made: %s\n", def->name, error.what());
        }
        if (!made)
            continue;
        auto* manager = static_cast<SpriteMgr*>(made);
        manager->draw = def->draw;
        guiLogPrintf("Adding SpriteMgr %s\n", manager->name);
        managers.push_back(manager);
        cleaners_.push_back(def->dataClean);
    }
}

void HmiSprites::setEvents(void* ring)
{
    events = ring;
    relink();
}

void HmiSprites::clear()
{
    selection.clear();
    currentSprites = nullptr;
    for (size_t i = 0; i < managers.size(); ++i) {
        // The design's lists go with the reset below: the manager's own clean-up leaves them be.
        managers[i]->owner = nullptr;
        if (cleaners_[i])
            cleaners_[i](managers[i]);
    }
    managers.clear();
    cleaners_.clear();
    reset();
}

void HmiSprites::relink()
{
    for (SpriteMgr* manager : managers) {
        manager->owner = this;
        manager->events = events;
        manager->relinkSprites();
    }
    if (currentSprites) {
        sortByOrder();
        for (size_t i = 0; i < currentSprites->size(); ++i)
            (*currentSprites)[i]->drawOrder = static_cast<int>(i);
    }
    HmiRep::relink();
}

// ---------------------------------------------------------------------------------------
// Queries

SpriteMgr* HmiSprites::findManagerByName(const char* name) const
{
    for (SpriteMgr* manager : managers)
        if (name && std::strcmp(manager->name, name) == 0)
            return manager;
    return nullptr;
}

SpriteMgr* HmiSprites::findManager(int kind)
{
    for (SpriteMgr* manager : managers)
        if (manager->kindCode == kind)
            return manager;
    return nullptr;
}

Sprite* HmiSprites::findSprite(int kind, int id)
{
    for (SpriteMgr* manager : managers)
        if (Sprite* sprite = manager->findSprite(kind, id))
            return sprite;
    return nullptr;
}

Sprite* HmiSprites::findSpriteByName(int kind, const char* name)
{
    for (SpriteMgr* manager : managers)
        if (Sprite* sprite = manager->findSpriteByName(kind, name))
            return sprite;
    return nullptr;
}

const char* HmiSprites::kindName(int kind)
{
    return spriteKindName(kind);
}

SptInfo HmiSprites::referenceOf(const Sprite* sprite) const
{
    return sprite ? SptInfo{sprite->kindCode, sprite->id, sprite->name} : SptInfo{};
}

int HmiSprites::countSprites() const
{
    int count = 0;
    for (const SpriteMgr* manager : managers)
        count += manager->sprites.nbElem();
    return count;
}

int HmiSprites::countOfKind(int kind)
{
    const SpriteMgr* manager = findManager(kind);
    return manager ? manager->sprites.nbElem() : 0;
}

int HmiSprites::countActiveManagers() const
{
    return static_cast<int>(std::count_if(managers.begin(), managers.end(), holdsSprites));
}

void HmiSprites::bounds(int& left, int& right, int& top, int& bottom) const
{
    left = 99999;
    right = -99999;
    top = -99999;
    bottom = 99999;
    for (SpriteMgr* manager : managers) {
        int l = 0, r = 0, t = 0, b = 0;
        manager->bounds(l, r, t, b);
        left = std::min(left, l);
        right = std::max(right, r);
        top = std::max(top, t);
        bottom = std::min(bottom, b);
    }
}

int HmiSprites::managerInUse(const char* kind) const
{
    for (const SpriteMgr* manager : managers)
        if (kind && std::strcmp(spriteKindName(manager->kindCode), kind) == 0 && holdsSprites(manager))
            return 1;
    return 0;
}

// ---------------------------------------------------------------------------------------
// Selection and order

void HmiSprites::selectSprite(Sprite* sprite)
{
    if (!sprite)
        return;
    sprite->selected = 1;
    if (std::find(selection.begin(), selection.end(), sprite) == selection.end())
        selection.push_back(sprite);
}

void HmiSprites::unselectSprite(Sprite* sprite)
{
    if (!sprite)
        return;
    sprite->selected = 0;
    removeOnce(selection, sprite);
}

void HmiSprites::unselectAll()
{
    selection.clear();
    for (SpriteMgr* manager : managers)
        manager->unselectAll();
}

const char* HmiSprites::selectedName() const
{
    return selection.empty() ? "" : selection.front()->name;
}

void HmiSprites::addToCurrent(Sprite* sprite)
{
    if (!currentSprites || !sprite
        || std::find(currentSprites->begin(), currentSprites->end(), sprite) != currentSprites->end())
        return;
    currentSprites->push_back(sprite);
    if (sprite->drawOrder == -1)
        sprite->drawOrder = static_cast<int>(currentSprites->size()) + 1;
    sortByOrder();
}

void HmiSprites::moveForward(Sprite* sprite)
{
    if (!currentSprites)
        return;
    auto at = std::find(currentSprites->begin(), currentSprites->end(), sprite);
    if (at == currentSprites->end() || at + 1 == currentSprites->end())
        return;
    std::swap((*at)->drawOrder, (*(at + 1))->drawOrder);
    std::iter_swap(at, at + 1);
}

void HmiSprites::moveBackward(Sprite* sprite)
{
    if (!currentSprites)
        return;
    auto at = std::find(currentSprites->begin(), currentSprites->end(), sprite);
    if (at == currentSprites->end() || at == currentSprites->begin())
        return;
    std::swap((*at)->drawOrder, (*(at - 1))->drawOrder);
    std::iter_swap(at, at - 1);
}

void HmiSprites::sortByOrder()
{
    if (currentSprites)
        std::stable_sort(currentSprites->begin(), currentSprites->end(),
                         [](const Sprite* a, const Sprite* b) { return a->drawOrder < b->drawOrder; });
}

int HmiSprites::moveSelected(int dx, int dy)
{
    for (Sprite* sprite : selection)
        sprite->moveBy(dx, dy);
    return selectedCount();
}

int HmiSprites::alignSelected(int mode)
{
    if (selection.empty())
        return 0;
    Sprite* reference = selection.front();
    float x = 0.0f, y = 0.0f;
    reference->position(x, y);
    int left = 0, right = 0, top = 0, bottom = 0;
    reference->bounds(left, right, top, bottom);
    for (size_t i = 1; i < selection.size(); ++i) {
        float ox = 0.0f, oy = 0.0f;
        selection[i]->position(ox, oy);
        if (mode == 5)
            selection[i]->moveBy(static_cast<int>(x - ox), 0);
        else if (mode == 6)
            selection[i]->moveBy(0, static_cast<int>(y - oy));
    }
    return selectedCount();
}

// ---------------------------------------------------------------------------------------
// Deletion

std::vector<SpriteList*> HmiSprites::spriteLists()
{
    std::vector<SpriteList*> lists;
    if (currentSprites)
        lists.push_back(currentSprites);
    for (const auto& panel : panels) {
        lists.push_back(&panel->sprites);
        for (const auto& window : panel->windows)
            lists.push_back(&window->sprites);
    }
    return lists;
}

void HmiSprites::forgetSprite(Sprite* sprite)
{
    if (!sprite)
        return;
    unselectSprite(sprite);
    for (SpriteList* list : spriteLists())
        removeOnce(*list, sprite);
}

void HmiSprites::deleteSprite(Sprite* sprite)
{
    if (!sprite)
        return;
    unselectSprite(sprite);
    if (sprite->container) {
        sprite->container->forget(sprite);
        return;
    }
    if (!currentSprites
        || std::find(currentSprites->begin(), currentSprites->end(), sprite) == currentSprites->end())
        return;
    forgetSprite(sprite);
    if (sprite->manager)
        sprite->manager->removeSprite(sprite);
}

void HmiSprites::deleteAllSprites()
{
    for (SpriteMgr* manager : managers)
        manager->clearSprites();
}

void HmiSprites::removeManagerSprites(SpriteMgr* manager)
{
    unselectAll();
    for (SpriteList* list : spriteLists())
        list->erase(std::remove_if(list->begin(), list->end(),
                                   [manager](const Sprite* sprite) { return manager->sprites.hasElem(sprite); }),
                    list->end());
}

// ---------------------------------------------------------------------------------------
// Dispatch to the current list

void HmiSprites::drawSprites(Draw* drawing)
{
    if (!currentSprites)
        return;
    for (Sprite* sprite : *currentSprites) {
        if (sprite->manager && sprite->manager->draw)
            sprite->manager->draw(sprite, drawing, 0);
        else
            sprite->draw(drawing);
    }
}

Sprite* HmiSprites::pickSprite(void* mouseEvent)
{
    if (!currentSprites)
        return nullptr;
    for (auto at = currentSprites->rbegin(); at != currentSprites->rend(); ++at)
        if ((*at)->pick(mouseEvent))
            return *at;
    return nullptr;
}

Sprite* HmiSprites::selectPicked(void* mouseEvent, int shift)
{
    Sprite* picked = pickSprite(mouseEvent);
    if (!picked)
        return nullptr;
    if (!shift)
        unselectAll();
    selectSprite(picked);
    return picked;
}

int HmiSprites::mouseMove(std::intptr_t a, std::intptr_t b)
{
    if (currentSprites)
        for (Sprite* sprite : *currentSprites)
            if (sprite->mouseMove(a, b))
                return 1;
    return 0;
}

int HmiSprites::mouseUp(int x, int y)
{
    if (currentSprites)
        for (Sprite* sprite : *currentSprites)
            if (sprite->mouseUp(x, y))
                return 1;
    return 0;
}

int HmiSprites::showSpriteProperties()
{
    if (currentSprites)
        for (Sprite* sprite : *currentSprites)
            if (sprite->showProperties())
                return 1;
    return 0;
}

void HmiSprites::updateSprites()
{
    for (SpriteMgr* manager : managers)
        manager->updateAll();
}

// ---------------------------------------------------------------------------------------
// Runs, generation and finding

void HmiSprites::runStart()
{
    for (SpriteMgr* manager : managers)
        manager->start();
}

void HmiSprites::runStop()
{
    for (SpriteMgr* manager : managers)
        manager->stop();
}

const char* HmiSprites::genCode(int pass)
{
    std::string text;
    for (SpriteMgr* manager : managers)
        if (const char* part = manager->generateText(pass))
            text += part;
    return strGetCopy(text.c_str());
}

void HmiSprites::countUses()
{
    if (!definitions)
        return;
    for (const SpriteMgr* manager : managers)
        if (holdsSprites(manager))
            countSpriteDefUse(*definitions, manager->name);
}

int HmiSprites::findText(const char* text, const char* replacement, int replace, int byName, KArray<Root>* found)
{
    int total = 0;
    for (SpriteMgr* manager : managers) {
        KArray<Sprite>* hits = manager->finder(text, replacement, replace, byName);
        total += hits->nbElem();
        if (found)
            for (Sprite* sprite : *hits)
                found->addElem(sprite, 1);
    }
    return total;
}

// ---------------------------------------------------------------------------------------
// The database's sprite files

int HmiSprites::save(const char* folder, const char* name)
{
    int failures = 0;
    for (const SpriteCfg& entry : getSpriteConfig()) {
        SpriteMgr* manager = entry.enabled ? findManagerByName(entry.Name) : nullptr;
        if (!manager || manager->save(folder, name))
            continue;
        ++failures;
        const char* text = strAdd(strAdd3("Cannot save Sprite<", manager->name, "> in:\n"), strAdd3(folder, "/", name));
        guiLogPrintf("%s\n", text);
        database().addInfo(strAdd("\n", text));
    }
    return failures;
}

int HmiSprites::load(const char* folder, const char* name, int merge, const std::vector<SpriteCfg>& lists)
{
    if (!merge)
        deleteAllSprites();
    for (const SpriteCfg& entry : lists) {
        if (!entry.enabled)
            continue;
        if (SpriteMgr* manager = findManagerByName(entry.Name)) {
            guiLogPrintf("SpriteMgr %s loading: %s\n", manager->name, name);
            manager->load(folder, name, merge);
        } else {
            guiLogPrintf("Warning: SpriteMgr %s, maybe Dll problem with %s!\n", entry.Name, entry.DLL);
        }
    }
    return 1;
}

void HmiSprites::loadScenario(const char* scenarioName, const char* folder, const char* name,
                              const std::vector<SpriteCfg>& lists)
{
    for (const SpriteCfg& entry : lists)
        if (SpriteMgr* manager = entry.enabled ? findManagerByName(entry.Name) : nullptr)
            manager->loadScenario(scenarioName, folder, name);
}

void HmiSprites::saveRuntime(const char* folder, const char* name)
{
    const bool ready = database().hmiReady();
    const int active = ready ? countActiveManagers() : 0;
    if (!appendRuntimeCopy(folder, name, [active](FILE* out) { return saveNumbers(out, active) > 0; }) || !ready)
        return;
    for (SpriteMgr* manager : managers)
        if (holdsSprites(manager))
            manager->saveRuntime(folder, name);
}

// ---------------------------------------------------------------------------------------
// ".hmi" files

HmiSprites::HmiPath HmiSprites::splitHmiPath(const char* path)
{
    HmiPath where;
    where.file = fileOfPath(path);
    where.base = baseName(where.file.c_str());
    if (!hasExtension(where.file.c_str()))
        where.file += ".hmi";
    if (hasDir(path)) {
        where.folder = dirOfPath(path);
        where.folder.pop_back();
    } else {
        where.folder = std::string(getDataDir()) + "/shared";
    }
    return where;
}

int HmiSprites::writeHmi(FILE* file, const HmiPath& where)
{
    saveNumbers(file, kFormatVersion, static_cast<int>(managers.size()));
    for (SpriteMgr* manager : managers) {
        saveLine(file, holdsSprites(manager) ? manager->name : "NULL");
        if (holdsSprites(manager) && !manager->save(where.folder.c_str(), where.base.c_str()))
            return 0;
    }
    HmiRep::save(file);
    return 1;
}

int HmiSprites::exportHmi(const char* path)
{
    const HmiPath where = splitHmiPath(path);
    if (!staysInFolder(where.base.c_str()))
        return 0;
    const std::string target = where.folder + "/" + where.file;
    if (fileExists(target.c_str()) && TQuestionDlg::AskQuestion("", "Overwrite HMI file:", where.file.c_str()) != 1)
        return 0;
    std::error_code error;
    std::filesystem::create_directories(where.folder + "/" + where.base, error);
    SaveFile out(target);
    if (!out.open() || !writeHmi(out.file(), where) || !out.commit()) {
        if (!out.errorText().empty())
            guiLogPrintf("%s\n", out.errorText().c_str());
        return 0;
    }
    return 1;
}

int HmiSprites::readManagers(FILE* file, const HmiPath& where, int count, int merge)
{
    char name[kManagerNameLength + 1] = "";
    for (int i = 0; i < count; ++i) {
        bool cut = false;
        const long at = std::ftell(file);
        if (!readBoundedLine(file, name, sizeof name, &cut))
            break;
        if (cut)
            return readFailure(file, "a sprite manager name of at most 79 characters", at);
        if (!*name || std::strcmp(name, "NULL") == 0)
            continue;
        if (SpriteMgr* manager = findManagerByName(name))
            manager->load(where.folder.c_str(), where.base.c_str(), merge);
        else
            TWarningDlg::ShowWarning("", strAdd3("Sprite Manager: ", name, " not found"), 1);
    }
    return 1;
}

int HmiSprites::importHmi(const char* path, int merge)
{
    if (merge)
        currentSprites = nullptr;
    unselectAll();
    const HmiPath where = splitHmiPath(path);
    if (!staysInFolder(where.base.c_str()))
        return 0;
    FILE* file = std::fopen(path, "rb");
    if (!file)
        return 0;
    int version = 0;
    int count = 0;
    int read = loadNumbers(file, version, count) == 2 && count >= 0;
    if (read && version > kNoManagerHeader && count > kNoManagerHeader) {
        std::rewind(file);
        version = kFormatVersion;
        count = 0;
    }
    if (!read)
        readFailure(file, "the version and manager count of an HMI file");
    read = read && readManagers(file, where, count, merge) && HmiRep::load(file, version, merge);
    std::fclose(file);
    if (read)
        relink();
    return read;
}
