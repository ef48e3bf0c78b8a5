#include "hla/FedAmbassador.h"

// Not built yet: the instance descriptors and the RTI callbacks.
void writeDescriptors(const FedWords&, FedList&, FILE*) {}
void writeCallbacks(const FedWords&, FedList&, FILE*) {}
