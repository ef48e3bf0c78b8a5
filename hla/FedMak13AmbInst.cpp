// The ambassador of RTI code 5: the instance functions of pass 2.
//
// Not built yet: the instance table, registration and export, sending and the object
// callbacks; they write nothing, so the federate declares them without defining them.

#include "hla/FedMak13Amb.h"

void Mak13Amb::instanceTable() const {}
void Mak13Amb::registration() const {}
void Mak13Amb::exchange() const {}
