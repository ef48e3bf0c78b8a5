#include "hla/FedAmbassador.h"

// Not built yet: makeUniq, clean, connect, createRegions and disconnect.
void writeConnection(const FedWords&, FedList&, FILE*) {}
void writeDisconnect(const FedWords&, FedList&, FILE*) {}
