#pragma once

// The parts of the federate's declarations and user code that every ambassador writer takes
// alike from the HLA manager: the Som_def comment of the merged SOM list, the handle records
// and the ambassador's record members, the registration hooks of the items and the six user
// hooks of pass 3.

#include <cstdio>
#include <vector>

class FedList;
class FedRep;
class SomEntry;

// "/* Som_def\n", one line per listed entry of the merged list, "*/\n\n".
void writeSomDef(const FedList& manager, FILE* out);

// "// Interaction Class Handle \n" with one record per interaction class, then
// "// Object Class Handle \n" with one per activated object class; the handle types are
// prefixed by typePrefix ("RTI::" for HLA 1.3). A record name that several entries give (one
// class in two items) is written once, at its first entry, with the activated or spied members
// of every such entry, each once.
void writeHandleRecords(const FedList& manager, FILE* out, const char* typePrefix);

// "       // Interactions  \n" and "       %cIHandle%s _%cI%s;" per interaction record, then
// "       // Objects  \n" and "       %cOHandle%s _%cO%s;" per object record, each member line
// ended by lineEnd; one member per record name.
void writeRecordMembers(const FedList& manager, FILE* out, const char* lineEnd);

// The registrable classes of an item: its activated, published object classes followed in its
// list by an attribute.
std::vector<const SomEntry*> registrableClasses(const FedRep& item);
// The classes an item discovers: its activated, subscribed object classes followed in its list
// by an attribute.
std::vector<const SomEntry*> discoverableClasses(const FedRep& item);
// The registration hook of an item's registrable class: "tryWith_<item>", suffixed by "_" and
// the class identifier when the item has several.
const char* tryWithName(const FedRep& item, const SomEntry& classEntry);
// At the run's stop: the instance tables of the activated, subscribed object classes are cleared;
// the instances of the published ones belong to the run's entities, which the stop deletes: they
// leave the federation, or the next run would register its entities beside them.
void writeStopClearing(const FedList& manager, FILE* out);
// The late registration of the scenario's entity of that id under the class and instance name
// (arguments as the interface writes them), handing the entity to the item once registered so
// that the item updates it; each line ended by lineEnd.
void writeLateRegistration(FILE* out, const FedRep& item, int entityId, const char* classArgument,
                           const char* nameArgument, const char* lineEnd);
// "      Qx_Entity* tryWith_%s(Qx_Entity*);\n" per registrable class of every item allowing
// run-time entities, disabled items too unless enabledOnly.
void writeTryWithDeclarations(const FedList& manager, FILE* out, bool enabledOnly);

// The six user hooks usrConnect .. usrDisconnect: each section's code, or its default, after
// the shortcut expansion, ended by a line feed, then "   return 1;".
void writeUserHooks(const FedList& manager, FILE* out);
