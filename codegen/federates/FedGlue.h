#pragma once

// The federation glue of the generated simulation: the RTI choices with their writers, the text
// pool of the callback-body writers, the shared counting and naming rules of the federate
// writers, and the writers of the interfaces that share one template.

#include <cstdio>
#include <string>

#include "core/Array.h"

class FedList;
class FedRep;
class SomEntry;

// One entry of the RTI choice list of the HLA settings: its text, the define and includes the
// glue writes for it, and its FedItem-class and ambassador writers (null: none).
struct RtiChoice {
    const char* text;
    const char* define;
    const char* includes;
    void (*fedItemWriter)(FedRep* item, FILE* out, int pass);
    void (*ambassadorWriter)(FedList* manager, FILE* out, int pass);
};

// The choice of an RTI code; null for a code outside the list.
const RtiChoice* rtiChoice(int code);

// The code blocks the callback-body writers build, printed and emptied by the FedItem-class
// writers; emptied at the start of every generation.
extern FArray<char> src_pool;

// Reverses the order of the list's items in place.
template <typename T>
void reverseItems(Array<T>& list)
{
    for (int first = 0, last = list.nbElem() - 1; first < last; ++first, --last)
        list.swap(first, last);
}

// The number of consecutive entries from start whose kind is kind.
int countSameKind(int kind, const DArray<SomEntry>& entries, int start);
// The tag type of the open database's RTI: "VariableLengthData" for code 3, else
// "UserSuppliedTag".
const char* tagTypeName();

// Generated identifiers (pool texts): the FedItem class "Fed%c_%s", the handle record
// "%cIHandle%s" / "%cOHandle%s" and the ambassador member "_%cI%s" / "_%cO%s" of a class entry,
// and the handle field "%sId" of a member entry; entry names in their identifier form.
const char* fedClassName(const FedRep* item);
const char* handleRecordName(const SomEntry* classEntry);
const char* recordMemberName(const SomEntry* classEntry);
const char* handleFieldName(const SomEntry* memberEntry);

// The name the RTI knows an entry by: the FOM file's spelling of its record in the manager's
// tree (entries keep the identifier form), else its name; of a class, its dotted full name with
// each level so spelled (pool texts).
const char* rtiName(const FedList& manager, const SomEntry& entry);
const char* rtiFullName(const FedList& manager, const SomEntry& classEntry);

// The FOM file as the federation's create call names it: separators as '/', each once; its file
// name alone when the path is discarded. The setting itself is left as it is.
std::string fomPath(const FedList& manager);

// The writers of the IEEE 1516 and HLA 1.3 interfaces (codes 4, 1, 2 and 7).
void genFedItemMak1516(FedRep* item, FILE* out, int pass);
void genFedItemPitch1516(FedRep* item, FILE* out, int pass);
void genFedItemPitch13(FedRep* item, FILE* out, int pass);
void genAmbassadorMak1516(FedList* manager, FILE* out, int pass);
void genAmbassadorPitch1516(FedList* manager, FILE* out, int pass);
void genAmbassadorPitch13(FedList* manager, FILE* out, int pass);
