#pragma once

// The value notation of the HLA code sections rewritten into RTI calls for the interface of an
// RTI code. Sending: "Name" <- (type) expression; or "Name" <- (pointer, size); receiving, with
// the received bytes in value: target <- (type);. What is not recognised is copied unchanged.
// The results are pool texts (core/Str.h).

class SomEntry;

// Whether the RTI code is of the HLA 1.3 family (codes 2, 5 and 7).
bool isHla13Rti(int rti);

// A whole section: comments and indentation removed, empty lines dropped, each line that
// starts with a double quote or holds "<-" converted, every line ended with "\n".
char* convertReceiveCode(const char* text, const SomEntry* entry, int rti);
char* convertParamCode(const char* text, const SomEntry* entry, int rti);
char* convertAttrCode(const char* text, const SomEntry* entry, int rti);

// One line. A received value is copied at most the size of its target; a shorter value is
// skipped with a trace line.
char* convertReceiveLine(const char* line, const SomEntry* entry, int rti);
// The sending statements of a line; the entry is the class the members belong to. An
// attribute statement without '(' is refused with a warning and the line comes back unchanged.
char* convertParamLine(const char* line, const SomEntry* entry, int rti);
char* convertAttrLine(const char* line, const SomEntry* entry, int rti);

// Shows a warning without waiting, each title and text once until the next reset.
void warnOncePerGeneration(const char* title, const char* text);
// Called at the start of every generation.
void resetGenerationWarnings();
