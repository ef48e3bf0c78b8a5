#include "hla/FedAmbassador.h"

// Not built yet: publication, time management and the runtime tick.
void writePublishSubscribe(const FedWords&, FedList&, FILE*) {}
void writeTimeManagement(const FedWords&, FedList&, FILE*) {}
void writeRuntime(const FedWords&, FedList&, FILE*) {}
