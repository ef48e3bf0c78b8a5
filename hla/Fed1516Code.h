#pragma once

// The SOM-dependent bodies of the IEEE 1516 federates (RTI codes 1, 3 and 4): the ambassador's
// receive, reflect and request-updates bodies, and the update and user-value blocks of a
// publishing FedItem, which go to src_pool for the FedItem-class writer.

#include <cstdio>

class FedList;
class FedRep;
class SomEntry;

// What the three interfaces write differently.
struct Ieee1516Words {
    const char* access;           // of the value maps: "->" (by pointer) or "."
    const char* reflectIterator;  // the loop variable of the reflect body
    const char* handler;          // the catch that closes the reflect body
    const char* tag;              // the tag of the request-updates body
    const char* handleFormat;     // the printf conversion and value of the object handle in a
    const char* handleValue;      // trace line
};
// The words of code 1, 3 or 4 (those of code 4 for any other).
const Ieee1516Words& ieee1516Words(int rti);

// The bodies of BrindlexAmbassador::_receiveInteraction, _reflectAttributeValues and
// requestUpdates, for the manager's merged SOM list. An entry that no subscribing FedItem holds
// is left out, with a GUI-log line naming it.
void genReceiveInteraction1516(FedList* manager, FILE* out);
void genReflectAttributes1516(FedList* manager, FILE* out);
void genRequestUpdates1516(FedList* manager, FILE* out);

// The update block of the class entry at index of the item's list, into src_pool; the index of
// the last entry consumed (the class's last member).
int genUpdateBlocks1516(FedRep* item, SomEntry* entry, int index);
// The user-value block of the class entry at index, into src_pool; the data-model line of an
// object class goes to out. The index plus the members written.
int genUserDataBlocks1516(FedRep* item, FILE* out, SomEntry* entry, int index);

// The C++ type of a member's values ("HLAinteger32BE" gives "int"); the name itself when none.
const char* hlaTypeToCpp1516(const char* typeName);
// The function that makes a typed text a value of the type: "atoi", "atof", "" (the text
// itself) or null (none).
const char* valueConverter(const char* typeName);
