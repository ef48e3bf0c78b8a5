// The network glue's text compiled with g++ against the engine's headers: a CIGI manager of one
// packet per kind of the host's test data (against the stand-in CIGI Class Library headers) and a
// DIS manager of two PDUs.

#include "FederateCompile.h"
#include "NetGenFixture.h"
#include "tests/interop/CigiPacketKinds.h"

namespace {

using NetCompileTest = NetGenTest;

// The classes of the database the generated accessors name, and the packets' point class, as the
// header declares them.
const char* const kDatabaseClasses =
    "class Entity : public Qx_Entity { public: Entity(); };\n"
    "class Player : public Qx_Entity { public: Player(); };\n"
    "class Scenario : public Qx_Scenario { public: Scenario(); Player* ply(); };\n"
    "class Cgi_PntDef : public Qx_Point { public: Cgi_PntDef(int, int, int, int); int sel_func; int accept(void*); int cond(); };\n";

// The glue's header (passes 0 and 1 after the engine's includes), interface source (pass 2)
// and code source (pass 3) as one translation unit, compiled to an object.
int compileGlue(Networks& net, const TempDir& dir, std::string& log)
{
    const auto pass = [&](int code) { return written([&](FILE* file) { net.generate(file, code); }); };
    std::string source = "#include <qx_scenarios.h>\n#include <qx_networks.h>\n#include <qx_rtc.h>\n#include \"macros.h\"\n";
    source += pass(0) + kDatabaseClasses + pass(1) + "extern Qx_RTC* qx_rtc;\n" + pass(2) + pass(3);
    writeBytes(dir.file("glue.cpp"), source);
    return gxx(dir,
               {"-Wno-write-strings", "-Wno-unused-variable", "-c", "-I", testPath("ENGINE_INCLUDE"), "-I",
                testPath("SOURCE_DIR"), "-I", testPath("CCL_STANDIN"), dir.file("glue.cpp"), "-o", dir.file("glue.o")},
               log);
}

TEST_F(NetCompileTest, TheCigiManagerOfEveryHostPacketKindCompiles)
{
    const std::vector<std::string> kinds = packetKinds();
    ASSERT_EQ(kinds.size(), 34u);
    EXPECT_EQ(kinds.front(), "EntityCtrl");
    EXPECT_EQ(kinds.back(), "SymbolClone");
    net.cigi.disabled = 0;
    int id = 500;
    for (const std::string& kind : kinds)
        addPacket(id++, kind.c_str());
    CigiPkt* received = addPacket(id, "PositionResp", CigiPkt::kReceiving);
    std::strcpy(received->onMessage, "CIGI_POSITION_RESP_PACKET_ID_V3");
    received->once = 1;

    const std::string header = written([&](FILE* file) { net.cigi.genCigiMgr(file, 1); });
    size_t at = 0;
    for (const std::string& kind : kinds) {
        const size_t next = header.find("class CigiPkt_" + kind + " : public Qx_CigiPkt\n", at);
        ASSERT_NE(next, std::string::npos) << kind;
        at = next;
    }
    for (int version : {32, 33}) {
        net.cigi.settings.version = static_cast<int16_t>(version);
        net.cigi.settings.mode = static_cast<int16_t>(version == 32);
        TempDir dir;
        std::string log;
        EXPECT_EQ(compileGlue(net, dir, log), 0) << version << "\n" << log;
    }
}

TEST_F(NetCompileTest, TheDisManagerOfTwoPdusCompiles)
{
    net.dis.disabled = 0;
    addPdu(61, "EntityState")->setCode3("    int sent = 0;\n    int tic() { return net() && ent() && scen() ? DONE : AGAIN; }\n");
    addPdu(62, "Fire")->setCode0("struct FireData { int shots; };\n");
    TempDir dir;
    std::string log;
    EXPECT_EQ(compileGlue(net, dir, log), 0) << log;
}

}  // namespace
