#include "hla/FedAmbassador.h"

// Not built yet: registration, export and synchronisation.
void writeRegistration(const FedWords&, FedList&, FILE*) {}
void writeSynchronisation(const FedWords&, FedList&, FILE*) {}
void writeRegisterInstance(const FedWords&, FedList&, FILE*) {}
void writeRegisterLateInstances(const FedWords&, FedList&, FILE*) {}
