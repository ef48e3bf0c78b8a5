/*
 * Holds the message definitions in defs, which owns them, and fills the name tables that belong to
 * the edition of the manager's link. A definition enters through addDef, which first settles its
 * id and a free name, or through load, which appends straight from the file and leaves missing ids
 * to afterLoad. Removal goes through removeDef, which asks the manager for users, because messages
 * point at definitions. load also empties the name tables, so afterLoad has to follow it to fill
 * them again.
 */
#include "interop/stanag4586/StnDefList.h"

#include <cctype>
#include <cstring>
#include <memory>
#include <string>

#include "core/FileLimits.h"
#include "core/TokenFile.h"
#include "core/Ui.h"
#include "database/CodeItem.h"
#include "database/DiagramGeometry.h"
#include "hla/som/RecordRead.h"
#include "interop/stanag4586/StnDef.h"
#include "interop/stanag4586/StnMsgList.h"

namespace {

constexpr int kWhite = 0xFFFFFF;
constexpr int kRed = 0x0000FF;
constexpr int kAnyCode = 1112;

// The index is the field type code, so the order has to agree with the generator's table: 3 is
// float and 13 the array.
constexpr const char* kTypeNames[] = {"char/byte", "short", "int",   "float", "double", "int8",  "int16",
                                      "int24",     "int32", "int40", "int48", "int56",  "int64", "array"};

// The tables of an edition: the file and the table it fills.
struct TableFile {
    const char* file;
    // A pointer to member, so that one loop in loadTables can fill whichever table the row names.
    StnNameTable StnDefList::*table;
    bool edition2;  // edition 2 has it too
};
constexpr TableFile kTables[] = {
    {"message_names.def", &StnDefList::msgNames, true},
    {"vehicle_names.def", &StnDefList::vehicleNames, true},
    {"country_names.def", &StnDefList::countryNames, false},
};

// A name that newName counts up from: a bare name counts as the first of its numbers.
std::string countedFrom(const char* name)
{
    // "Status" becomes "Status1" and "Status7" stays as it is. The cast matters because isdigit is
    // undefined for a negative char.
    const size_t length = std::strlen(name);
    return length && std::isdigit(static_cast<unsigned char>(name[length - 1])) ? name : std::string(name) + "1";
}

}  // namespace

StnDefList::StnDefList(StnMsgList& manager) : manager_(manager) {}

StnDefList::~StnDefList()
{
    defs.clean(MDELETE);
}

void StnDefList::clear()
{
    defs.clean(MDELETE);
    msgNames.clear();
    vehicleNames.clear();
    countryNames.clear();
    typeNames.clear();
}

// The old names go first, so a change of edition leaves none behind. The type names do not depend
// on the edition; for one other than 2 or 3 they are the only table filled.
void StnDefList::loadTables()
{
    msgNames.clear();
    vehicleNames.clear();
    countryNames.clear();
    typeNames.assign(std::begin(kTypeNames), std::end(kTypeNames));
    const int edition = manager_.link.edition;
    if (edition != 2 && edition != 3)
        return;
    for (const TableFile& table : kTables)
        if (edition == 3 || table.edition2)
            readNames(nameTablePath(edition, table.file), this->*table.table);
}

BaseObj* StnDefList::find(const char* name, const char* folder)
{
    for (BaseObj* def : defs)
        if (std::strcmp(def->name, name) == 0 && def->inFolder(folder))
            return def;
    return nullptr;
}

// Nothing in addDef keeps type numbers unique, so among definitions of the same number the first
// in the list is found.
StnDef* StnDefList::findByType(int msgType)
{
    for (BaseObj* def : defs)
        if (static_cast<StnDef*>(def)->msgType == msgType)
            return static_cast<StnDef*>(def);
    return nullptr;
}

// The result points into the table and is good only until that table is cleared or grows.
const StnName* StnDefList::findName(int value, const StnNameTable& table)
{
    for (const StnName& entry : table)
        if (entry.value == value)
            return &entry;
    return nullptr;
}

// The definition returned can bear another name than the one asked for, since addDef replaces an
// empty or taken name.
StnDef* StnDefList::newDef(int x, int y, const char* name)
{
    return addDef(new StnDef(x, y, name));
}

StnDef* StnDefList::addDef(StnDef* def)
{
    if (!def)
        return nullptr;
    if (def->id == -1)
        def->newId();
    // This test has to precede the name test: a definition already in the list would find its own
    // name taken and be renamed.
    for (BaseObj* member : defs)
        if (member == def)
            return def;
    if (!def->name[0] || find(def->name, nullptr)) {
        std::string proposal = newName(countedFrom(def->name[0] ? def->name : def->defaultPrefix()).c_str(), nullptr);
        // When the counted name is taken too, the name is built from the id, which is why the id
        // was settled above. It uses the default prefix, or the definition's present name if
        // rename answers 0.
        if (find(proposal.c_str(), nullptr)) {
            char numbered[Root::kNameSize];
            idName(numbered, def->defaultPrefix(), def->id);
            if (!def->rename(numbered, 1))
                idName(numbered, def->name, def->id);
            proposal = numbered;
        }
        def->rename(proposal.c_str(), 0);
    }
    defs.add(def);
    return def;
}

void StnDefList::removeDef(StnDef* def)
{
    // Messages hold plain pointers to their definition, which deleting it would leave dangling.
    if (manager_.countUsers(def)) {
        TWarningDlg::ShowWarning("Deletion", strAdd(def->name, " is used.\nCannot delete!"), 1);
        def->select(0);
        return;
    }
    defs.remove(def, MDELETE);
}

void StnDefList::removeAt(int index)
{
    if (index >= 0 && index < defs.nbElem())
        removeDef(static_cast<StnDef*>(defs[index]));
}

void StnDefList::removeAll(int code)
{
    if (code != kAnyCode)
        return;
    // A definition in use stays: walk a copy of the list.
    std::vector<BaseObj*> members(defs.begin(), defs.end());
    for (BaseObj* def : members)
        removeDef(static_cast<StnDef*>(def));
}

// Resets the mark of the definitions only; the errorMark of their fields stays.
const char* StnDefList::clearImportMarks()
{
    for (BaseObj* def : defs)
        static_cast<StnDef*>(def)->importError = 0;
    return nullptr;
}

void StnDefList::save(FILE* file)
{
    // The runtime copy leaves the definitions out.
    saveNumbers(file, runtimeCopy ? 0 : defs.nbElem());
    if (!runtimeCopy)
        for (BaseObj* def : defs)
            def->save(file);
    // Written in both cases, because load reads this word after the count even when the count is
    // 0.
    saveNumbers(file, reserved);
}

int StnDefList::load(FILE* file, int version)
{
    clear();
    int32_t count = 0;
    if (!loadCount(file, "definitions", count))
        return 0;
    for (int32_t i = 0; i < count; ++i) {
        // A definition that fails to load is freed here, while those read before it stay in the
        // list.
        auto def = std::make_unique<StnDef>(0, 0, "");
        if (!def->load(file, version))
            return 0;
        defs.add(def.release());
    }
    return loadLine(file, "the reserved word of the definitions", reserved);
}

void StnDefList::afterLoad()
{
    loadTables();
    defs.resetModified();
    for (BaseObj* def : defs)
        if (def->id < 0)
            def->newId();
}

// A definition at exactly (0, 0) counts as not yet placed, and only such ones advance the grid.
// The first column runs from y 100 to 1940; the next step gives 2020, which passes 2000 and moves
// on to x 350.
void StnDefList::arrange(int reset)
{
    int column = 100;
    int row = 100;
    for (BaseObj* member : defs) {
        auto* def = static_cast<StnDef*>(member);
        if (reset)
            def->x = def->y = 0;
        if (def->x == 0 && def->y == 0) {
            def->x = column;
            def->y = row;
            row += 80;
            if (row > 2000) {
                row = 80;
                column += 250;
            }
        }
        def->updateShape(nullptr);
    }
}

void StnDefList::drawPanel(Canvas* canvas, float zoom)
{
    if (manager_.disabled)
        drawBanner(canvas, 10, 46, " Disabled! ", kWhite, kRed);
    // Runs from the last to the first, because what is drawn later covers what is already there.
    for (int i = defs.nbElem(); i-- > 0;)
        static_cast<StnDef*>(defs[i])->drawAt(canvas, zoom);
}
