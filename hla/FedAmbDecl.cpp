#include "hla/FedAmbassador.h"

// Not built yet: the ambassador's declarations.
void writeAmbassadorDeclarations(const FedWords&, FedList&, FILE*) {}
