#pragma once

// The words of one RTI interface in the federate text: what the generated code of the IEEE 1516
// interfaces (codes 4, 1 and 3) and of the HLA 1.3 interface (codes 2 and 7) names differently.

class FedList;

struct FedWords {
    int code;                        // the RTI code the row serves (2 also serves 7)
    bool hla13;                      // the RTI 1.3 interface: RTI:: types, no name reservation
    const char* ambassadorPointer;   // pass 39
    const char* userDeclarations;    // pass 40
    const char* includes;            // the interface's own includes of pass 1
    const char* usingDirectives;     // of pass 1, with their blank line; "" for none
    const char* objectHandle;        // object instance handle
    const char* objectClassHandle;
    const char* attributeHandle;
    const char* interactionHandle;
    const char* parameterHandle;
    const char* handleArgument;      // an instance handle passed to the ambassador's functions
    const char* tableHandleArgument; // an instance handle passed to the instance table
    const char* attributeValuesSent;      // argument of updateObject
    const char* parameterValuesSent;      // argument of sendInteraction
    const char* attributeValuesReceived;  // argument of _reflectAttributeValues
    const char* parameterValuesReceived;  // argument of _receiveInteraction
    const char* scopeSet;            // attribute set of the scope callbacks
    const char* nameType;            // instance and object names
    const char* tagType;             // user-supplied tag
    const char* timeType;            // logical time in signatures
    const char* timeFlagType;        // argument of setTimeRegulation and setTimeConstrained
    const char* access;              // member access on _rtiAmbassador: "->" or "."
    const char* callbackPump;        // "evokeMultipleCallbacks" or "tick"
    // A handle as an integer: a format of one %s, the handle's expression.
    const char* handleToInt;
    const char* brxHeaderFolder;     // of the shared brx_header.h
};

// The words of RTI code 1, 2, 3, 4 or 7; null for any other code.
const FedWords* fedWords(int rtiCode);
// The words of the manager's RTI (see fedWords).
const FedWords* fedWords(const FedList& manager);
