#pragma once

// Not built yet: the HLA manager of the networks section. It holds no federation item; its
// list file "feditems.db" holds only the empty record. The HLA subsystem replaces it.

#include <cstdint>
#include <cstdio>

class Base;

// The HLA manager: inactive while it holds no federation object.
class FedList {
public:
    bool isActive() const { return false; }
    // The RTI chosen (1 Pitch RTI 1516, 4 Mak RTI 1516, 7 KD-RTI ...).
    int rti() const { return 0; }
    // The federate glue of the pass: none without federation objects.
    void genAmbassador(FILE*, int) {}
    // Adds (1) or removes (-1) the entity among the users of the federation item of that
    // name: there is none.
    void markUser(const char*, const Base*, int) {}

    // The empty record inline, or the token and "feditems.db"; false when the file was not
    // written.
    bool saveList(FILE* db, const char* folder);
    // Reads only the empty record; 0 for anything more (logged).
    int loadList(FILE* db, int version, const char* folder);

    // Not built yet: the manager's SOM entry ids and the SOM diagram's axis.
    int32_t entryIdCounter = 0;  // the last id given to a SOM entry
    int axisY = 0;               // in view pixels
};
