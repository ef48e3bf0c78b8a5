#include "hla/FedAmbassador.h"

// Not built yet: the entry points and the sending functions.
void writeEntryPoints(const FedWords&, FedList&, FILE*) {}
void writeSending(const FedWords&, FedList&, FILE*) {}
