#include "database/Repository.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/FormatVersion.h"
#include "core/CodeText.h"
#include "core/Files.h"
#include "core/GuiLog.h"
#include "core/Preferences.h"
#include "core/SaveFile.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "core/Ui.h"
#include "core/UniqueId.h"
#include "core/WholeFile.h"
#include "database/BaseObj.h"
#include "database/Database.h"
#include "database/FolderPath.h"
#include "database/GfxObjList.h"
#include "database/ObjectRecord.h"
#include "database/OwnFile.h"
#include "database/TypeIds.h"
#include "model/behaviour/SyncRep.h"
#include "model/scenario/ScnRep.h"

namespace {

// The kinds of the categories, in the order of the index; the entities, the catalog entries, the
// SQL schemas, the flight plans and the orbits come last, so that an index without them reads as
// before.
constexpr int kCategoryKinds[] = {1, 38, 7, 5, 70, 6, 8, 9, 10, 13, 28, 29, 18, 40, 106,
                                  105, 46, 41, 98, 42, 80, 99, 65, 81, 14, 63, 102, 119, 131};
static_assert(std::size(kCategoryKinds) == Repository::kCategoryCount);

constexpr int kGroup = 7;
constexpr int kTask = 5;
constexpr int kBatch = 81;

int categoryIndex(int type)
{
    for (int i = 0; i < static_cast<int>(std::size(kCategoryKinds)); ++i)
        if (kCategoryKinds[i] == type)
            return i;
    return -1;
}

bool isLogicItem(int type)
{
    switch (type) {
    case 5: case 70: case 6: case 8: case 9: case 10: case 13:
        return true;
    default:
        return false;
    }
}

bool isModelPart(int type)
{
    return type == 18 || type == 40 || type == 106 || type == 105 || type == 46;
}

// "<folder>/<name>" into a folder field; false, logged, for a name that is absolute or holds ".."
// (pathInside) or a folder that does not fit.
bool joinFolder(char* out, const char* folder, const char* name)
{
    std::string dir = pathInside(folder, name);
    if (dir.empty())
        return false;
    if (dir.size() >= Repository::kFolderSize) {
        guiLogPrintf("Repository folder <%s> is longer than %d characters\n", dir.c_str(),
                     Repository::kFolderSize - 1);
        return false;
    }
    std::memcpy(out, dir.c_str(), dir.size() + 1);
    return true;
}

// Notes a file a save wrote or left holding its bytes.
void noteSaved(std::vector<std::string>* files, const std::string& path)
{
    if (files)
        files->push_back(path);
}

// Writes a copy of a file the safe way; 1 when it was written or held those bytes.
int copyListFile(const std::string& from, const std::string& to, std::vector<std::string>* files)
{
    std::string bytes;
    if (const WholeFileRead read = readWholeFile(from.c_str(), bytes); read != WholeFileRead::Read) {
        guiLogPrintf("Cannot copy the list <%s>: %s\n", from.c_str(), wholeFileProblem(read));
        return 0;
    }
    SaveFile out(to, SaveFile::NoBackup, SaveFile::LeaveSame);
    if (!out.open()) {
        guiLogPrintf("%s\n", out.errorText().c_str());
        return 0;
    }
    std::fwrite(bytes.data(), 1, bytes.size(), out.file());
    if (!out.commit()) {
        guiLogPrintf("%s\n", out.errorText().c_str());
        return 0;
    }
    noteSaved(files, to);
    return 1;
}

// The scenarios and the code sections that follow the categories in the index, under the type
// id of their kind.
bool isSection(int kind)
{
    return kind == ScnRep::kType || kind == kScenarioCode || kind == kEntityCode;
}

} // namespace

// What the index holds besides the categories, kept until the whole index has been read.
struct Repository::Sections {
    BaseCode& code(int kind) { return kind == kScenarioCode ? scenarioCode : entityCode; }

    DArray<ScnRep> scenarios{"Repository::Sections::scenarios"};
    BaseCode scenarioCode;
    BaseCode entityCode;
};

int isRepType(int type)
{
    return categoryIndex(type) >= 0;
}

Repository::Repository(ShelfMaker makeShelf) : scenarios("Repository::scenarios"), categories("Repository::categories")
{
    scenarioCode.ownerKind = kScenarioCode;
    entityCode.ownerKind = kEntityCode;
    for (int kind : kCategoryKinds) {
        categories.addElem(new RepCateg(kind), MULTIPLE);
        shelves_[categoryIndex(kind)] = makeShelf(*this, kind);
    }
}

Repository::~Repository()
{
    clear();
}

RepCateg* Repository::getCateg(int type) const
{
    int i = categoryIndex(type);
    return i < 0 ? nullptr : categories[i];
}

RepShelf* Repository::shelfOf(int type) const
{
    int i = categoryIndex(type);
    return i < 0 ? nullptr : shelves_[i].get();
}

BaseObj* Repository::holderOf(int type) const
{
    return shelfOf(type == kGroup ? kTask : type)->holder();
}

void Repository::adopt(Base* item) const
{
    int type = item->type;
    auto* object = dynamic_cast<BaseObj*>(item);
    if (!object || !isRepType(type) || !holderOf(type))
        return;
    BaseObj* holder = holderOf(type);
    if (auto* group = dynamic_cast<GroupRep*>(object))
        group->setOwner(holder, kAnyType);
    else if (isLogicItem(type) || type == kGroup)
        object->setOwnerLogic(holder);
    else if (type == 29)
        object->setOwnerKnowledge(holder);
    else if (isModelPart(type))
        object->setOwnerModel(holder);
    else if (type == 42 || type == 80)
        object->setOwnerGraph(holder);
    else if (type == 99)
        object->setOwnerPattern(holder);
}

int Repository::open(const char* dir, const char* name)
{
    std::string path = std::string(dir) + "/" + name + ".rep";
    loaded = 1;
    if (!joinFolder(folder, dir, name)) {
        loaded = 0;
        return 0;
    }
    FILE* file = openForReading(path.c_str());
    if (!file) {
        if (std::strcmp(name, "base") == 0) {
            loaded = 0;
            return 0;
        }
        std::strcpy(programPreferences().repositoryName, "base");
        return open(dir, "base");
    }
    char buffer[BUFSIZ];
    lendReadBuffer(file, buffer, sizeof buffer);
    int read = readIndex(file, path.c_str());
    std::fclose(file);
    if (!read) {
        clear();
        loaded = 0;
    }
    return read;
}

int Repository::readIndex(FILE* file, const char* path)
{
    int version = 0;
    int32_t counter = 0;
    if (loadNumbers(file, version, counter) != 2) {
        guiLogPrintf("%s: expected the version and the id counter\n", path);
        return 0;
    }
    std::vector<int> readAtOnce;
    Sections sections;
    for (;;) {
        int kind = 0;
        int count = 0;
        int numbers = loadNumbers(file, kind, count);
        if (numbers == 0 && std::feof(file))
            break;
        if (numbers != 2 || !countFits(file, count)) {
            guiLogPrintf("%s: expected a type id and a number of entries\n", path);
            return 0;
        }
        if (isSection(kind)) {
            if (!readSection(file, path, kind, count, version, sections))
                return 0;
            continue;
        }
        RepCateg* category = getCateg(kind);
        if (!category)
            guiLogPrintf("%s: the repository holds no objects of type %d; its entries are skipped\n", path, kind);
        for (int i = 0; i < count; ++i) {
            auto entry = std::make_unique<RepEntry>();
            entry->kind = kind;
            if (!loadName(file, entry->name)
                || (version >= kVersionRepositoryIds && loadNumbers(file, entry->id) != 1)) {
                guiLogPrintf("%s: expected entry %d of %d of type %d\n", path, i + 1, count, kind);
                return 0;
            }
            if (category)
                category->entries.addElem(entry.release(), MULTIPLE);
        }
        if (category) {
            category->loaded = 0;
            if (version < kVersionRepositoryIds)
                readAtOnce.push_back(kind);
        }
    }
    // A refused index leaves the counter, the scenarios and the code as they were.
    idCounter = counter;
    while (sections.scenarios.nbElem() > 0)
        scenarios.addElem(sections.scenarios.extract(0), MULTIPLE);
    for (BaseCode* code : {&scenarioCode, &entityCode})
        if (sections.code(code->ownerKind).ownerKind == code->ownerKind)
            sections.code(code->ownerKind).copyTo(code);
    for (int kind : readAtOnce)
        loadCategory(kind);
    return 1;
}

int Repository::readSection(FILE* file, const char* path, int kind, int count, int version, Sections& read)
{
    if (kind == ScnRep::kType) {
        for (int i = 0; i < count; ++i) {
            auto scenario = std::make_unique<ScnRep>();
            if (!scenario->load(file, version)) {
                guiLogPrintf("%s: expected scenario %d of %d\n", path, i + 1, count);
                return 0;
            }
            scenario->resetModified();
            read.scenarios.addElem(scenario.release(), MULTIPLE);
        }
        return 1;
    }
    BaseCode& code = read.code(kind);
    if (count != 1 || !code.load(file, version) || code.ownerKind != kind) {
        guiLogPrintf("%s: expected the %s code of the repository\n", path, kind == kScenarioCode ? "scenario" : "entity");
        code.ownerKind = -1;
        return 0;
    }
    return 1;
}

void Repository::writeIndex(FILE* file)
{
    saveNumbers(file, kFormatVersion, idCounter);
    for (RepCateg* category : categories) {
        saveNumbers(file, category->kind, category->entries.nbElem());
        for (RepEntry* entry : category->entries) {
            std::fprintf(file, "%s\t", entry->name);
            saveNumbers(file, entry->id);
        }
    }
    saveNumbers(file, ScnRep::kType, scenarios.nbElem());
    for (ScnRep* scenario : scenarios)
        scenario->save(file);
    for (BaseCode* code : {&scenarioCode, &entityCode}) {
        saveNumbers(file, code->ownerKind, 1);
        code->save(file);
    }
}

std::string Repository::listPath(const char* dir, int type)
{
    return std::string(dir) + "/" + getTypeName(type) + ".db";
}

int Repository::save(const char* dir, const char* name, std::vector<std::string>* files)
{
    std::string indexPath = std::string(dir) + "/" + name + ".rep";
    char target[kFolderSize];
    if (!joinFolder(target, dir, name))
        return 0;
    SaveFile index(indexPath, SaveFile::NoBackup, SaveFile::LeaveSame);
    if (!index.open()) {
        guiLogPrintf("%s\n", index.errorText().c_str());
        return 0;
    }
    writeIndex(index.file());
    if (!dirExists(target) && makeDir(target) != 0) {
        guiLogPrintf("Cannot create the repository folder <%s>\n", target);
        return 0;
    }
    bool moving = std::strcmp(target, folder) != 0;
    int written = 1;
    for (RepCateg* category : categories) {
        if (category->loaded && (moving || category->changed))
            written &= writeList(category->kind, target, files);
        else if (!category->loaded && moving && fileExists(listPath(folder, category->kind).c_str()))
            written &= copyListFile(listPath(folder, category->kind), listPath(target, category->kind), files);
    }
    if (!written || !index.commit()) {
        if (!index.errorText().empty())
            guiLogPrintf("%s\n", index.errorText().c_str());
        return 0;
    }
    noteSaved(files, indexPath);
    std::memcpy(folder, target, sizeof folder);
    loaded = 1;
    modified = 0;
    return 1;
}

void Repository::clear()
{
    for (RepCateg* category : categories) {
        category->entries.clean(-1);
        category->loaded = 1;
        category->changed = 0;
    }
    for (auto& shelf : shelves_)
        shelf->clear();
    scenarios.clean(-1);
    scenarioCode.clear();
    entityCode.clear();
    current = nullptr;
    currentCode = nullptr;
    selection = 0;
}

void Repository::add(Base* object)
{
    RepCateg* category = getCateg(object->type);
    if (!category) {
        TErrorDlg::ShowError("", "Type not supported in repository!", 1);
        return;
    }
    if (exists(object->type, object->name)) {
        TErrorDlg::ShowError("", "Name already exists in repository\nfor this object type!", 1);
        return;
    }
    if (!readyToChange(category))
        return;
    IdCounterScope ids(&idCounter);
    Base* copy = object->clone();
    if (copy->id == -1)
        copy->newId();
    copy->unlinkOwners();
    if (auto* logic = dynamic_cast<LogkRep*>(copy))
        logic->adoptItems(kAnyType);
    // The clones of a group's members must not point at the logic of their originals.
    if (copy->type == kGroup)
        adopt(copy);
    auto* entry = new RepEntry;
    entry->kind = category->kind;
    entry->id = copy->id;
    cutName(entry->name, copy->name);
    entry->object = copy;
    category->entries.addElem(entry, MULTIPLE);
    category->changed = 1;
    if (copy->type == kBatch) {
        auto* batch = static_cast<BaseObj*>(copy);
        batch->setOwnerBatch(batch);
    }
    shelfOf(copy->type)->add(copy);
    modified = 1;
}

void Repository::remove(int type, const char* name)
{
    RepCateg* category = getCateg(type);
    if (category) {
        // The list file is written whole at the next save: its other objects must be in.
        if (!readyToChange(category))
            return;
        if (Base* object = find(type, name))
            shelfOf(type)->remove(object);
        for (int i = category->entries.nbElem() - 1; i >= 0; --i)
            if (std::strcmp(category->entries[i]->name, name) == 0)
                category->entries.delElem(i, -1);
        category->changed = 1;
    }
    modified = 1;
    current = nullptr;
}

void Repository::removeById(int type, int id)
{
    RepCateg* category = getCateg(type);
    if (!category)
        return;
    for (RepEntry* entry : category->entries)
        if (entry->id == id) {
            std::string name = entry->name;
            remove(type, name.c_str());
            return;
        }
}

int Repository::rename(RepCateg* category, const char* oldName, const char* newName)
{
    const char* converted = toObjectName(newName);
    if (!converted || !*converted || exists(category->kind, converted))
        return 0;
    RepEntry* renamed = nullptr;
    for (RepEntry* entry : category->entries)
        if (std::strcmp(entry->name, oldName) == 0)
            renamed = entry;
    // The object's list file must hold the new name, or the entry would not find it again.
    if (!renamed || !readyToChange(category))
        return 0;
    cutName(renamed->name, converted);
    ++category->renames;
    if (renamed->object) {
        renamed->object->setName(renamed->name);
        category->changed = 1;
        modified = 1;
    }
    return 1;
}

Base* Repository::find(int type, const char* name)
{
    RepShelf* shelf = shelfOf(type);
    return shelf ? shelf->find(type, name) : nullptr;
}

Base* Repository::findById(int type, int id)
{
    RepCateg* category = getCateg(type);
    if (!category)
        return nullptr;
    for (RepEntry* entry : category->entries)
        if (entry->id == id)
            return find(type, entry->name);
    return nullptr;
}

int Repository::exists(int type, const char* name) const
{
    RepCateg* category = getCateg(type);
    if (!category)
        return 0;
    for (RepEntry* entry : category->entries)
        if (std::strcmp(entry->name, name) == 0)
            return 1;
    return 0;
}

int Repository::loadCategory(int type)
{
    RepCateg* category = getCateg(type);
    if (!loaded || (category && category->loaded))
        return 1;
    if (!category)
        return 0;
    RepShelf* shelf = shelfOf(type);
    std::string path = listPath(folder, type);
    int read = 0;
    {
        SyncRep listSynchro(0, 0, "");
        if (FILE* file = openForReading(path.c_str())) {
            char buffer[BUFSIZ];
            lendReadBuffer(file, buffer, sizeof buffer);
            int version = 0;
            if (loadNumbers(file, version) != 1)
                guiLogPrintf("%s: expected the version\n", path.c_str());
            else if (version > kFormatVersion)
                guiLogPrintf("%s: version %d is newer than %d\n", path.c_str(), version, kFormatVersion);
            else {
                shelf->clear();
                read = shelf->load(file, version);
                if (!read)
                    guiLogPrintf("%s: cannot read the list of the kind %s\n", path.c_str(), getTypeName(type));
            }
            std::fclose(file);
        }
    }
    if (!read) {
        shelf->clear();
        return 0;
    }
    if (GfxObjList* members = shelf->members()) {
        for (BaseObj* member : *members) {
            adopt(member);
            member->resetModified();
        }
        members->sortByName();
    }
    for (RepEntry* entry : category->entries) {
        if (entry->object)
            continue;
        entry->object = shelf->find(type, entry->name);
        if (entry->object && entry->id == -1)
            entry->id = entry->object->id;
    }
    category->loaded = 1;
    return 1;
}

bool Repository::readyToChange(RepCateg* category)
{
    if (category->loaded || loadCategory(category->kind))
        return true;
    std::string path = listPath(folder, category->kind);
    if (category->entries.nbElem() == 0 && !fileExists(path.c_str())) {
        category->loaded = 1;
        return true;
    }
    TErrorDlg::ShowError("Repository", strAdd3("Cannot read <", path.c_str(),
                                                ">.\nIts objects are left as they are, so that none is lost."), 1);
    return false;
}

int Repository::saveCategory(int type)
{
    // A repository neither read nor written has no folder yet.
    return *folder ? writeList(type, folder) : 0;
}

int Repository::writeList(int type, const char* dir, std::vector<std::string>* files)
{
    RepCateg* category = getCateg(type);
    if (!category || !category->loaded)
        return 0;
    std::string path = listPath(dir, type);
    SyncRep listSynchro(0, 0, "");
    SaveFile file(path, SaveFile::NoBackup, SaveFile::LeaveSame);
    int written = file.open();
    if (written) {
        saveNumbers(file.file(), kFormatVersion);
        written = shelfOf(type)->save(file.file()) && file.commit();
    }
    if (!written) {
        if (!file.errorText().empty())
            guiLogPrintf("%s\n", file.errorText().c_str());
        return 0;
    }
    category->changed = 0;
    noteSaved(files, path);
    return 1;
}

void Repository::select(Base* object)
{
    current = object;
    currentCode = nullptr;
    selection = 0;
    if (object)
        adopt(object);
}

void Repository::setSelection(int value)
{
    select(nullptr);
    selection = value;
}

void Repository::drawCurrent(Canvas* canvas)
{
    if (!current)
        return;
    BaseObj* holder = isRepType(current->type) ? holderOf(current->type) : nullptr;
    bool throughHolder = holder && (current->type == kGroup || !isLogicItem(current->type));
    (throughHolder ? holder : current)->draw(canvas, 1);
}

void Repository::unselectAll()
{
    for (int kind : kCategoryKinds)
        if (kind == 1 || kind == 28 || kind == kGroup || shelfOf(kind)->holder())
            shelfOf(kind)->members()->unselectAll();
}

void Repository::renumber()
{
    idCounter = 0;
    IdCounterScope ids(&idCounter);
    for (int kind : {1, 28, kGroup}) {
        shelfOf(kind)->members()->newIds();
        for (RepEntry* entry : getCateg(kind)->entries)
            if (entry->object)
                entry->id = entry->object->id;
    }
    for (RepCateg* category : categories)
        if (category->entries.nbElem() > 0)
            category->changed = 1;
}

void Repository::selectCode(BaseCode* section)
{
    select(nullptr);
    currentCode = section;
}

int Repository::scenarioUsesLogic(const char* name) const
{
    return scenariosUseLogic(scenarios, name);
}

int Repository::scenarioUsesKnowledge(const char* name) const
{
    return scenariosUseKnow(scenarios, name);
}

int Repository::scenarioUsesModel(const char* name) const
{
    return scenariosUseModel(scenarios, name);
}

Repository& repository()
{
    static Repository instance;
    return instance;
}
