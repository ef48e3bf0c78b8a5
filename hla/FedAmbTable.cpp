#include "hla/FedAmbassador.h"

// Not built yet: the instance table's methods.
void writeInstanceTable(const FedWords&, FedList&, FILE*) {}
