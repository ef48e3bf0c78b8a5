#pragma once

// The SOM-dependent bodies of the federates: the ambassador's receive, reflect and
// request-updates bodies, and the update and user-value blocks of a publishing FedItem, which go
// to src_pool for the FedItem-class writer. The 1516 writers serve RTI codes 1, 3 and 4, the 13
// writers the HLA 1.3 family (codes 2, 5 and 7); each writes in the words of the manager's RTI.

#include <cstdio>

class FedList;
class FedRep;
class SomEntry;

// The bodies of BrindlexAmbassador::_receiveInteraction, _reflectAttributeValues and
// requestUpdates, for the manager's merged SOM list. An entry that no subscribing FedItem holds
// is left out, with a GUI-log line naming it.
void genReceiveInteraction1516(FedList* manager, FILE* out);
void genReflectAttributes1516(FedList* manager, FILE* out);
void genRequestUpdates1516(FedList* manager, FILE* out);
void genReceiveInteraction13(FedList* manager, FILE* out);
void genReflectAttributes13(FedList* manager, FILE* out);
// The set of a class is created with the number of all its attributes, the requested ones added.
void genRequestUpdates13(FedList* manager, FILE* out);

// The update block of the class entry at index of the item's list, into src_pool; the index of
// the last entry consumed (the class's last member).
int genUpdateBlocks1516(FedRep* item, SomEntry* entry, int index);
// The user-value block of the class entry at index, into src_pool; the data-model line of an
// object class goes to out. The index plus the members written.
int genUserDataBlocks1516(FedRep* item, FILE* out, SomEntry* entry, int index);
// The same in the 1.3 words: value pair sets made by the factories and deleted after sending; a
// GUI-automatic member sends its text as it stands.
int genUpdateBlocks13(FedRep* item, SomEntry* entry, int index);
int genUserDataBlocks13(FedRep* item, FILE* out, SomEntry* entry, int index);

// The C++ type of a member's values ("HLAinteger32BE" gives "int"); the name itself when none.
const char* hlaTypeToCpp1516(const char* typeName);
// The function that makes a typed text a value of the type: "atoi", "atof", "" (the text
// itself) or null (none).
const char* valueConverter(const char* typeName);
