#pragma once

// The pieces of the federate ambassador of codes 1, 2, 3, 4 and 7 and of its FedItem classes, each
// written over the words of the manager's RTI. Pass 2 writes the functions in the order of
// writeAmbassadorFunctions (FedGlue.cpp).

#include <cstdio>

class FedList;
class FedRep;
struct FedWords;

// Pass 1: includes, user definitions, ObjectHandleData, BaseSom, the Som_def comment, the handle
// records, ObjInstDesc and the class BrindlexAmbassador.
void writeAmbassadorDeclarations(const FedWords& words, FedList& manager, FILE* out);

// Pass 2: the functions below in their order.
void writeAmbassadorFunctions(const FedWords& words, FedList& manager, FILE* out);
// BaseSom's release, has, del, pair, getEntity, getHandle and get.
void writeInstanceTable(const FedWords& words, FedList& manager, FILE* out);
// The BrindlexAmbassador* entry points and the constructor.
void writeEntryPoints(const FedWords& words, FedList& manager, FILE* out);
// makeUniq, clean, connect and createRegions.
void writeConnection(const FedWords& words, FedList& manager, FILE* out);
void writePublishSubscribe(const FedWords& words, FedList& manager, FILE* out);
// registerObject (by item and by names), buildEntityName, registerObjects, registerLateObjects,
// the tryWith_ functions and exportEntity.
void writeRegistration(const FedWords& words, FedList& manager, FILE* out);
// inform, synchronize, requestUpdates, the sync points and their callbacks, and the name
// reservation callbacks of the 1516 interfaces.
void writeSynchronisation(const FedWords& words, FedList& manager, FILE* out);
// setTimeConstrained, setTimeRegulation, the two enabled callbacks, timeAdvanceRequest and
// _timeAdvanceGrant.
void writeTimeManagement(const FedWords& words, FedList& manager, FILE* out);
// sendInteraction, constructTag (1516) and updateObject.
void writeSending(const FedWords& words, FedList& manager, FILE* out);
void writeRegisterInstance(const FedWords& words, FedList& manager, FILE* out);
// pair, del, the two getDesc and retreiveData.
void writeDescriptors(const FedWords& words, FedList& manager, FILE* out);
void writeRegisterLateInstances(const FedWords& words, FedList& manager, FILE* out);
// _receiveInteraction, _reflectAttributeValues, discovery, removal and the scope callbacks.
void writeCallbacks(const FedWords& words, FedList& manager, FILE* out);
void writeRuntime(const FedWords& words, FedList& manager, FILE* out);
void writeDisconnect(const FedWords& words, FedList& manager, FILE* out);

// The FedItem class "Fed%c_%s": its include code (pass 0), its declaration (pass 1) and its
// methods (pass 3).
void writeFedItemClass(const FedWords& words, FedRep& item, FILE* out, int pass);
