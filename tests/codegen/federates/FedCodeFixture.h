#pragma once

// The fixture of the federate-body tests: items with their SOM entries on a fresh manager.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "core/MessageRecorder.h"
#include "database/Annotation.h"
#include "codegen/federates/FedGlue.h"
#include "hla/federation/FedList.h"
#include "hla/federation/FedRep.h"
#include "codegen/federates/HlaConvert.h"
#include "interop/Networks.h"
#include "tests/database/TestSupport.h"

// One SOM entry of an item: name, parent, kind, id, runtime code.
struct EntryRow {
    const char* name;
    const char* parent;
    int kind;
    int id;
    const char* code = nullptr;
};

// Items of a federation of the given RTI code and their bodies written to text; the federation
// is the fixture's own, or the one given (a database's, for a whole generation).
class FedCodeFixture : public ::testing::Test {
protected:
    explicit FedCodeFixture(int rti = 3, FedList* manager = nullptr) : hla_(currentHlaDef), startedUp_(startingUp)
    {
        if (manager)
            manager_ = manager;
        currentHlaDef = &hla();
        startingUp = 0;
        hla().rtiCode = rti;
        resetGenerationWarnings();
        src_pool.clean(MFREE);
    }
    ~FedCodeFixture() override
    {
        src_pool.clean(MFREE);
        currentHlaDef = hla_;
        startingUp = startedUp_;
    }

    FedList& hla() { return *manager_; }
    // A new federation of the fixture's own in place of the one before.
    void freshFederation()
    {
        net = std::make_unique<Networks>();
        manager_ = &net->hla;
        currentHlaDef = &hla();
    }

    FedRep* item(int id, const char* name, int mode, int category, const std::vector<EntryRow>& rows)
    {
        auto* fed = new FedRep(0, 0, name);
        fed->manager = &hla();
        fed->id = id;
        fed->category = category;
        for (const EntryRow& row : rows) {
            auto* entry = new SomEntry(fed);
            entry->copyName(row.name, 0);
            setField(entry->parent, row.parent);
            entry->ownerName = fed->name;
            entry->kind = row.kind;
            entry->id = row.id;
            entry->active = 1;
            if (row.code)
                entry->code[SomEntry::kCode].set(row.code, nullptr);
            fed->entries.addElem(entry, 0);
        }
        fed->setMode(mode);
        return hla().addItem(fed);
    }
    // An item of the manager's FOM class of that kind and name, every entry activated; null when
    // the FOM has no such class.
    FedRep* fomItem(const char* name, int kind, const char* className, int mode)
    {
        FomItem* found = hla().findClass(kind, className);
        if (!found)
            return nullptr;
        auto* fed = new FedRep(0, 0, name);
        fed->manager = &hla();
        fed->category = kind == SomEntry::kObjectClass ? 0 : 1;
        fed->addEntryTree(found);
        for (SomEntry* entry : fed->entries)
            entry->active = 1;
        fed->setMode(mode);
        return hla().addItem(fed);
    }
    // The subscribers of Aircraft { Speed, Alt } with Tower { Range }, and of the interactions
    // Fire { Power } and Radio { Freq }; Alt and Power are not subscribed, Range not active.
    void federation()
    {
        item(1, "Pub", 0, 0, {{"Aircraft", "HLAobjectRoot", 0, 11}, {"Speed", "Aircraft", 1, 12}});
        FedRep* watch = item(2, "Watch", 1, 0,
                             {{"Aircraft", "HLAobjectRoot", 0, 21}, {"Speed", "Aircraft", 1, 22}, {"Alt", "Aircraft", 1, 23},
                              {"Tower", "HLAobjectRoot", 0, 24}, {"Range", "Tower", 1, 25}});
        watch->entries[2]->subscribed = 0;
        watch->entries[4]->active = 0;
        FedRep* hear = item(3, "Hear", 1, 1,
                            {{"Fire", "HLAinteractionRoot", 2, 31}, {"Power", "Fire", 3, 32},
                             {"Radio", "HLAinteractionRoot", 2, 33}, {"Freq", "Radio", 3, 34}});
        hear->entries[1]->subscribed = 0;
        hla().buildSom();
    }
    std::string body(void (*writer)(FedList*, FILE*))
    {
        return written([&](FILE* file) { writer(&hla(), file); });
    }
    std::vector<std::string> pool() const { return {src_pool.begin(), src_pool.end()}; }

    std::unique_ptr<Networks> net = std::make_unique<Networks>();
    MessageRecorder recorder;

private:
    FedList* manager_ = &net->hla;
    HlaDef* hla_;
    int startedUp_;
};


// The handle types of an interface.
struct HandleTypes {
    const char* objectClass;
    const char* attribute;
    const char* interactionClass;
    const char* parameter;
};

// The ambassador's handle record of each class of the merged SOM, as members of its class.
inline std::string handleRecords(const FedList& manager, const HandleTypes& types)
{
    std::string text;
    for (const SomEntry* entry : manager.merged) {
        if (!entry->isClassKind())
            continue;
        const bool object = entry->kind == SomEntry::kObjectClass;
        text += std::string("  struct {\n    ") + (object ? types.objectClass : types.interactionClass) + " Id;\n";
        for (const SomEntry* member : manager.merged)
            if (member->isMemberKind() && member->owner == entry->owner &&
                (std::strcmp(member->parent, entry->name) == 0 || std::strcmp(member->parent, entry->classPath) == 0))
                text += std::string("    ") + (object ? types.attribute : types.parameter) + " " + handleFieldName(member) + ";\n";
        text += std::string("  } ") + recordMemberName(entry) + ";\n";
    }
    return text;
}
