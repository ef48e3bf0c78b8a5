#pragma once

// The federate ambassador of RTI code 5 (HLA 1.3): pass 1 the declarations, pass 2 the
// functions in their generated order, written in pieces over one writer.

#include <cstdio>
#include <vector>

#include "database/BaseObj.h"
#include "hla/federation/FedList.h"

class FedRep;
struct FedWords;

// How the life-cycle functions report an RTI failure and carry on: RTI 1.3 exceptions are no
// std::exception.
inline constexpr const char* kRtiCatch = "catch (RTI::Exception& e) { qx_err << e._name << std::endl; }\n";

class Mak13Amb {
public:
    Mak13Amb(FedList& manager, FILE* out);

    // Includes, user definitions, ObjectHandleData, BaseSom, the Som_def comment, the handle
    // records, ObjInstDesc and the class BrindlexAmbassador.
    void declarations() const;
    void functions() const;

    // Pass 2, life cycle.
    void entryPoints() const;
    void constructor() const;
    void connect() const;
    void createRegions() const;
    void publishSubscribe() const;
    void synchronize() const;
    void requestUpdates() const;
    void syncPoints() const;
    void timeManagement() const;
    void runtime() const;
    void disconnect() const;

    // Pass 2, instances and exchange.
    void instanceTable() const;
    void registration() const;
    void exchange() const;

private:
    void handleTypes() const;
    void classHead() const;
    void classApi() const;
    void classMembers() const;
    void initEntry() const;
    void stateEntry() const;
    void exitEntry() const;
    void joinLoop() const;
    void objectInterest(int at) const;
    void interactionInterest(int at) const;
    void memberLookup(const SomEntry& classEntry, const SomEntry& member, const char* lookup) const;
    void grantCallback(const char* head, const char* state, const char* trace, const char* close) const;
    void registerForItem() const;
    void registerByName() const;
    void registerLate() const;
    void tryWith() const;
    void sendInteraction() const;
    void updateObject() const;
    void registerInstance() const;
    void descriptors() const;
    void reflection() const;
    void discovery() const;
    void removal() const;
    // The items in list order, the disabled ones too when asked.
    std::vector<const FedRep*> itemsOf(bool withDisabled) const;

    // The start of a method calling the user hook of the section: true when the automatic body
    // follows (no Full Replace).
    bool hookStart(FedList::Section section, const char* hook) const;
    // Its end: the hook's result after Add After, else the method's own return.
    void hookEnd(FedList::Section section, const char* hookReturn, const char* ownReturn) const;
    FedList::Placement placement(FedList::Section section) const;
    // The federation name as a C literal's text.
    const char* federation() const;
    bool startsAtInit() const { return hla_.fedCall == 0; }
    bool startsAtStart() const { return hla_.fedCall == 1; }

    FedList& hla_;
    FILE* out_;
    const FedWords& words_;
};
