#pragma once

// The header every code-5 FedItem class shares, written once per generation into the
// generation folder.

#include <cstdio>

class FedList;

// Whether the generation needs it: HLA in use with RTI code 5 and an enabled FedItem.
bool needsBrxHeader(const FedList& manager);
// Its text: the include of the generated database header "<gen>/<db>.h" (both C-literal
// texts) and the runtime's two globals.
void writeBrxHeader(FILE* out, const char* gen, const char* db);
