#pragma once

// The settings of the STANAG 4586 link: its rate, edition, multicast group and port, the
// definition tables read and the sources written.

#include <array>
#include <cstdint>
#include <cstdio>
#include <span>

#include "database/CycleRate.h"

struct Stn4586 {
    static constexpr int kDefaultPort = 45125;
    static constexpr const char* kDefaultAddress = "238.255.60.20";

    Stn4586();

    // The rate, "%d\t%d\t%d\n" with the edition, disabled and the port, then the ten texts.
    void save(FILE* file, int32_t disabled);
    // Files before the address keep the address and port as they are. 0 when broken (logged).
    int load(FILE* file, int version, int32_t& disabled);
    // The ten texts in the order of the record, the address first.
    std::array<std::span<char>, 10> texts();

    CycleRate rate;
    int32_t edition = 0;
    char address[20] = {};
    int32_t port = kDefaultPort;
    char inpDir[256] = {};
    char inpMsg[80] = {};
    char inpVeh[80] = {};
    char inpCty[80] = {};
    char outDir[256] = {};
    char outMsg[80] = {};
    char outVeh[80] = {};
    char outCty[80] = {};
    char outBld[80] = {};
};
