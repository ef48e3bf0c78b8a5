#pragma once

// The network writers' tests: DIS and CIGI managers of a networks section of the test's own,
// their items added in list order, and the text of one pass.

#include <gtest/gtest.h>

#include <string>

#include "core/Str.h"
#include "interop/Networks.h"
#include "interop/cigi/CigiPkt.h"
#include "interop/dis/PduRep.h"
#include "tests/database/TestSupport.h"

class NetGenTest : public ::testing::Test {
protected:
    ~NetGenTest() override { freeGlobalStrings(); }

    PduRep* addPdu(int id, const char* name, int disabled = 0)
    {
        auto* pdu = new PduRep(0, 0, name);
        pdu->id = id;
        pdu->disabled = disabled;
        net.dis.items.addElem(pdu, MULTIPLE);
        return pdu;
    }
    CigiPkt* addPacket(int id, const char* name, int mode = CigiPkt::kSending)
    {
        auto* packet = new CigiPkt(0, 0, name);
        packet->id = id;
        packet->mode = static_cast<int16_t>(mode);
        packet->list = &net.cigi;
        net.cigi.items.addElem(packet, MULTIPLE);
        return packet;
    }
    std::string dis(int pass)
    {
        return written([&](FILE* file) { net.dis.genDisMgr(file, pass); });
    }
    std::string cigi(int pass)
    {
        return written([&](FILE* file) { net.cigi.genCigiMgr(file, pass); });
    }
    std::string glue(int pass)
    {
        return written([&](FILE* file) { net.generate(file, pass); });
    }

    Networks net;
};

inline bool has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}
