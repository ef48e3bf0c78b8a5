#pragma once

// What the FOM readers share: the forms in which they store a value read from a file (as is,
// identifier, number, text, cleaned text) and the handling of the records they build.

#include <cstddef>
#include <cstdio>
#include <string>

#include "core/CodeText.h"
#include "hla/som/HlaDef.h"
#include "model/entities/DModRep.h"

inline constexpr const char* kFomOwner = "HLA Manager";

// Empties the tree and opens fomFile; null with result 0 for an empty or missing path, with
// result 1 when the file cannot be opened.
FILE* fomOpen(HlaDef& def, int& result);
// Whether the line holds the element's opening tag, "<name>" or "<name " in any case.
bool fomHoldsElement(const char* line, const char* name);
// The name as written beside its identifier form.
void fomSetName(FomItem* item, const char* name);
// The leading decimal integer after blanks and a sign, held to the int range; 0 for none.
int fomNumber(const char* text);
// The text with line ends and tabs made blanks and runs of blanks made one.
void fomSetCleanText(HeapText& field, const char* text);
// The class open at the reader's line; "" when none is.
const char* fomTopParent(const HlaDef& def);
// 1 when the tree holds a class, an interaction, a space or a data type; else 0, logged.
int fomAnswerFound(const HlaDef& def);
// A file cut inside an element: logged with the file and its last line, the tree emptied; 0.
int fomRefuseCut(HlaDef& def, const std::string& inside, int line);

template <std::size_t N>
void fomSetAsIs(char (&field)[N], const char* value, const char* what)
{
    setItemField(field, value, kFomOwner, what);
}

template <std::size_t N>
void fomSetIdent(char (&field)[N], const char* value, const char* what)
{
    setItemField(field, identName(value), kFomOwner, what);
}

// The record appended to the list when it has a name, else deleted.
template <class T>
void fomAddNamed(DArray<T>& list, T* record, const char* name)
{
    if (*name)
        list.addElem(record, MULTIPLE);
    else
        delete record;
}
