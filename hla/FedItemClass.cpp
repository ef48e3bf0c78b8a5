#include "hla/FedAmbassador.h"

// Not built yet: the FedItem class of codes 1, 2, 4 and 7.
void writeFedItemClass(const FedWords&, FedRep&, FILE*, int) {}
