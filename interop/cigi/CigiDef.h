#pragma once

// The host side's settings of the image-generator link: the IG's address, the ports, the
// service, the CIGI version and the IG's start values, with the five sections of user code that
// go into the simulation's CIGI manager class. An empty section stands for its default text.

#include <cstdint>
#include <cstdio>

#include "database/CodeItem.h"

struct CigiDef {
    static constexpr int kAddressSize = 20;
    static constexpr int kUnicast = 0;
    static constexpr int kMulticast = 1;

    CigiDef() = default;
    CigiDef(const CigiDef&) = delete;
    CigiDef& operator=(const CigiDef&) = delete;

    // The settings record: declarations, initialisation and runtime code, the service, the
    // ports, mode and version, terrain id and smoothing, the address, IG-control and includes.
    void save(FILE* file);
    // The record of a file of that version; 0 (logged) when it is broken. Fields the version
    // lacks keep their values.
    int load(FILE* file, int version);

    // "CIGI: Multicast and IP are incompatible!" or "CIGI: Unicast and IP are incompatible!"
    // when the service does not suit the address; else null.
    const char* checkErrors() const;
    const char* checkWarnings() const { return nullptr; }
    // '2' for version 32, '3' for 33, '0' for any other: the version-specific classes' digit.
    char versionDigit() const;
    // Whether the address falls in the multicast range 224 to 239.
    bool multicastAddress() const;
    // Copies text into the address field; false (logged) when it had to be cut.
    bool setAddress(const char* text);

    static const char* defaultIncludes();
    static const char* defaultDeclarations();
    static const char* defaultInit();
    static const char* defaultRuntime();
    static const char* defaultIgCtrl();

    // The sections' texts, each its default when empty.
    const char* getIncludes() const { return textOr(includes, defaultIncludes); }
    const char* getDeclarations() const { return textOr(declarations, defaultDeclarations); }
    const char* getInit() const { return textOr(init, defaultInit); }
    const char* getRuntime() const { return textOr(runtime, defaultRuntime); }
    const char* getIgCtrl() const { return textOr(igCtrl, defaultIgCtrl); }

    void clearCode();
    // The values other than the code sections.
    void copyValues(const CigiDef& other);
    // The five sections, in the order of the search.
    CodeItem* sections[5] = {&includes, &declarations, &init, &runtime, &igCtrl};

    char address[kAddressSize] = "224.0.0.1";
    int32_t service = kUnicast;
    int32_t hostToIgPort = 8004;
    int32_t igToHostPort = 8005;
    int16_t mode = 0;     // 0 asynchronous, 1 synchronous
    int16_t version = 33;
    int16_t terrainId = 1;
    int16_t smoothing = 1;
    CodeItem includes;
    CodeItem declarations;
    CodeItem init;
    CodeItem runtime;
    CodeItem igCtrl;

private:
    static const char* textOr(const CodeItem& section, const char* (*fallback)())
    {
        return section.text ? section.text : fallback();
    }
};
