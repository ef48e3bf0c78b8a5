// The CIGI manager's writer: the stub manager, the settings' forms of the full manager, the
// packets' classes, tables, point rows and dispatch branches.

#include "NetGenFixture.h"
#include "core/CodeText.h"
#include "model/behaviour/PointRep.h"
#include "tests/database/DiagramKinds.h"

namespace {

using CigiGenTest = NetGenTest;

const std::string kEmptyTable = "\n\n//==================================\nCigiPktTbl cgi_pkt_tbl[] = {{0, 0, NULL }};\n\n";
const std::string kEmptyPoints = "PointTbl point_tbl_cgi[] = {{0, 0, 0, NULL, NULL, 0, 0}};\n\n";
const std::string kStubFunctions = "//**********************************\n"
                                   "Qx_CigiPkt* Qx_Network::createCigiPkt(int id) { return NULL; }\n\n"
                                   "CigiPktTbl* Qx_Network::getCigiPktTbl() { return cgi_pkt_tbl; }\n\n"
                                   "PointTbl*   CigiMgr::getPointTbl() { return point_tbl_cgi; }\n\n";

// Without packets, or with CIGI disabled, the stub class, the empty tables and the three stub
// functions, and the packets are never asked.
TEST_F(CigiGenTest, WithoutPacketsOrDisabledTheStubManagerIsWritten)
{
    for (int disabled : {0, 1}) {
        SCOPED_TRACE(disabled);
        net.cigi.disabled = disabled;
        if (disabled)
            addPacket(5, "EntityCtrl");
        EXPECT_EQ(cigi(119), kEmptyTable);
        EXPECT_EQ(cigi(125), kEmptyPoints);
        EXPECT_EQ(cigi(2), kStubFunctions);
        const std::string stub = cigi(1);
        EXPECT_TRUE(stub.starts_with("\n\n//**********************************\nclass CigiMgr: public Qx_CigiMgr \n{ \n"));
        EXPECT_TRUE(stub.ends_with("    Qx_Point* createPoint(int type, int id, int ptype, int pid) { return NULL; }\n"
                                   "    PointTbl* getPointTbl();\n\n};\n\n"));
        for (int pass : {45, 0, 92, 3, 126, 127})
            EXPECT_EQ(cigi(pass), "") << pass;
    }
}

// The version gives the digit of the version-specific classes and calls; the mode the frame
// counters and time stamps; the smoothing value the smoothing switch.
TEST_F(CigiGenTest, TheSettingsChooseTheGeneratedForms)
{
    net.cigi.disabled = 0;
    addPacket(5, "EntityCtrl");
    CigiDef& settings = net.cigi.settings;
    for (int version : {32, 33}) {
        settings.version = static_cast<int16_t>(version);
        const std::string digit = version == 32 ? "2" : "3";
        EXPECT_TRUE(has(cigi(0), "#include <CigiEntityCtrlV3_" + digit + ".h> \n#include <CigiIGCtrlV3_" + digit + ".h>\n"));
        EXPECT_TRUE(has(cigi(1), "    CigiIGCtrlV3_" + digit + " igCtrl; \n"));
        EXPECT_TRUE(has(cigi(2), "   HostSn->SetCigiVersion(3," + digit + ");  \n"));
        EXPECT_TRUE(has(cigi(2), "   Imsg.SetReaderCigiVersion(3," + digit + "); \n"));
    }
    struct Mode {
        int mode;
        std::vector<std::string> parts;
    };
    for (const Mode& row : {Mode{1, {"SetSynchronous(true)", "   igCtrl.SetFrameCntr(ig_frame); \n   igCtrl.SetTimeStampValid(false); \n",
                                     "   igCtrl.SetFrameCntr(ig_frame);\n", "   igCtrl.SetTimeStampValid(false);\n"}},
                            Mode{0, {"SetSynchronous(false)", "   igCtrl.SetFrameCntr(0); \n   igCtrl.SetTimeStampValid(true); \n",
                                     "   igCtrl.SetFrameCntr(host_frame);\n", "   igCtrl.SetTimeStampValid(true);\n"}}}) {
        settings.mode = static_cast<int16_t>(row.mode);
        const std::string functions = cigi(2);
        for (const std::string& part : row.parts)
            EXPECT_TRUE(has(functions, part)) << row.mode << ": " << part;
    }
    for (int smoothing : {0, 1}) {
        settings.smoothing = static_cast<int16_t>(smoothing);
        EXPECT_TRUE(has(cigi(2), std::string("   igCtrl.SetSmoothingEn(") + (smoothing ? "false" : "true") + ");\n\n"));
    }
    settings.terrainId = 12;
    EXPECT_TRUE(has(cigi(2), "   igCtrl.SetDatabaseID(12); \n   igCtrl.SetIGMode(CigiBaseIGCtrl::Operate);\n"));
    ASSERT_TRUE(settings.setAddress("10.0.0.\"7"));
    settings.hostToIgPort = 9004;
    EXPECT_TRUE(has(cigi(2), "   Port_H2IG = 9004; \n   Port_IG2H = 8005; \n   IGAddr = \"10.0.0.\\\"7\";\n\n"));
    // The reset waits through the engine's sleep, and the failure is printed through a format.
    EXPECT_TRUE(has(cigi(2), "   qxSleep(2000); \n"));
    EXPECT_TRUE(has(cigi(2), "            printf(\"%s\", str); \n            if (fout) fprintf(fout, \"%s\", str); \n"));
}

// A version that names no control class, or a packet name that is no identifier, stops the
// generation naming it.
TEST_F(CigiGenTest, WhatCannotCompileStopsTheGeneration)
{
    net.cigi.disabled = 0;
    CigiPkt* off = addPacket(5, "EntityCtrl");
    off->disabled = 1;
    std::strcpy(off->name, "Entity Ctrl");
    EXPECT_EQ(net.generationError(), nullptr);
    net.cigi.settings.version = 30;
    EXPECT_STREQ(net.generationError(), "CIGI: version 30 cannot be generated");
    net.cigi.settings.version = 32;
    std::strcpy(addPacket(6, "ViewCtrl")->name, "View-Ctrl");
    EXPECT_STREQ(net.generationError(), "CIGI packet <View-Ctrl>: its name must be a C++ identifier\n(letters, digits and '_')");
}

// Rows and factory lines of the enabled packets in list order; the once flag ends the tic; a
// received packet with a packet id gets its dispatch branch, disabled or not.
TEST_F(CigiGenTest, PacketsGiveRowsClassesTicsAndDispatchBranches)
{
    net.cigi.disabled = 0;
    addPacket(21, "ViewCtrl")->once = 1;
    addPacket(22, "SensorCtrl")->disabled = 1;
    CigiPkt* response = addPacket(23, "PositionResp", CigiPkt::kReceiving);
    std::strcpy(response->onMessage, "CIGI_POSITION_RESP_PACKET_ID_V3");
    CigiPkt* silent = addPacket(24, "HatHotResp", CigiPkt::kReceiving);
    silent->disabled = 1;
    std::strcpy(silent->onMessage, "CIGI_HAT_HOT_RESP_PACKET_ID_V3");
    addPacket(25, "Quiet", CigiPkt::kReceiving);

    EXPECT_EQ(cigi(119), "\n\n//==================================\nCigiPktTbl cgi_pkt_tbl[] = {\n"
                         "\t{1, 21, \"ViewCtrl\" },\n\t{1, 23, \"PositionResp\" },\n\t{1, 25, \"Quiet\" },\n"
                         "\t{0, 0, NULL }\n};\n\n");
    const std::string functions = cigi(2);
    EXPECT_TRUE(has(functions, "Qx_CigiPkt* Qx_Network::createCigiPkt(int id)\n{\n"
                               "  if (id == 21) return new CigiPkt_ViewCtrl(21);\n"
                               "  if (id == 23) return new CigiPkt_PositionResp(23);\n"
                               "  if (id == 25) return new CigiPkt_Quiet(25);\n  return NULL;\n}\n\n"));
    for (const char* constant : {"CIGI_POSITION_RESP_PACKET_ID_V3", "CIGI_HAT_HOT_RESP_PACKET_ID_V3"})
        EXPECT_TRUE(has(functions, std::string("   if (packet->GetPacketID() == ") + constant + ") {  \n")) << constant;
    EXPECT_TRUE(has(functions, "\t  Qx_CigiPkt* pkt = (Qx_CigiPkt*) qx_rtc->networks->cigi->find(24); \n"));
    EXPECT_EQ(functions.find("GetPacketID() == )"), std::string::npos);
    EXPECT_TRUE(functions.ends_with("void CigiPkt_Quiet::react(Event* evt)\n{\n}\n\n"));

    const std::string bodies = cigi(3);
    CigiPkt model(0, 0, "Model");
    EXPECT_TRUE(has(bodies, "int CigiPkt_ViewCtrl::tic()\n{\n" + std::string(expandCodeShortcuts(model.getCode2())) + "  return DONE; \n}\n\n"));
    EXPECT_TRUE(has(bodies, "int CigiPkt_Quiet::tic()\n{\n"));
    EXPECT_EQ(bodies.find("SensorCtrl"), std::string::npos);
    EXPECT_TRUE(has(cigi(1), "inline void CigiPkt_PositionResp::setManager(Qx_CigiMgr* ptr) { mgr = (CigiMgr*) ptr; }\n"));
}

// The entry point's row comes before the exit point's; a packet without points writes none, and
// the exit point's condition is its case of the point class's switch.
TEST_F(CigiGenTest, PointRowsAndCasesFollowThePacketsPoints)
{
    IdCounter ids{300};
    net.cigi.disabled = 0;
    addPacket(40, "Plain");
    CigiPkt* linked = addPacket(41, "Linked");
    ASSERT_TRUE(linked->addPoint(kEntryPoint));
    ASSERT_TRUE(linked->addPoint(kExitPoint));
    PointRep* entry = linked->getPoint(kEntryPoint);
    PointRep* exit = linked->getPoint(kExitPoint);
    exit->conditionKind = TriggerRep::kOnCondition;
    exit->condition.set("  return 1;\n", "");
    const auto row = [](PointRep* point) {
        return "\t{1, " + std::to_string(point->type) + ", " + std::to_string(point->id) + ", \"" + point->name
               + "\", \"\", 127, 41 },\n";
    };
    EXPECT_EQ(cigi(125), "PointTbl point_tbl_cgi[] = {\n" + row(entry) + row(exit) + "\t{0, 0, 0, NULL, NULL, 0, 0}\n};\n\n");
    const std::string functions = cigi(2);
    const size_t cond = functions.find("int Cgi_PntDef::cond()\n{\n  switch (sel_func) {\n");
    const size_t accept = functions.find("int Cgi_PntDef::accept(void* param)\n{\n  switch (sel_func) {\n");
    const size_t exitCase = functions.find("     case " + std::to_string(exit->id) + ": {\n");
    ASSERT_NE(cond, std::string::npos);
    ASSERT_NE(accept, std::string::npos);
    EXPECT_TRUE(cond < exitCase && exitCase < accept) << functions;
}

}  // namespace
