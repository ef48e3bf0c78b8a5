// The DIS manager's writer: the stub manager, the full manager with its table and factory, and
// the PDUs' classes.

#include "NetGenFixture.h"
#include "core/CodeText.h"

namespace {

using DisGenTest = NetGenTest;

const std::string kStub = "\n\n//**********************************\nclass DisMgr: public Qx_DisMgr \n{ \n  public: \n"
                          "    ~DisMgr() {} \n    virtual int  tic() { return AGAIN; } \n"
                          "    virtual void init(int phase, MData*) {}\n};\n\n";
const std::string kClass = "\n\n//**********************************\nclass DisMgr: public Qx_DisMgr \n{ \n  public: \n"
                           "    virtual int  tic(); \n    virtual void init(int phase, MData*); \n\n};\n\n";
const std::string kTableHead = "\n\n//==================================\nPduTbl pdu_tbl[] = {\n";
const std::string kTableEnd = "\t{0, 0, NULL }\n};\n\n";
const std::string kFactoryHead = "//**********************************\nQx_Pdu* Qx_Network::createPdu(int id)\n{\n";

// An empty list or a disabled manager writes the stub class in pass 1 and nothing else, whatever
// its PDUs hold; all PDUs disabled is still the full manager, without rows or PDU text.
TEST_F(DisGenTest, TheModeDecidesBetweenTheStubAndTheFullManager)
{
    struct Row {
        const char* what;
        int pdus;
        int managerDisabled;
        int pduDisabled;
        bool full;
    };
    for (const Row& row : {Row{"empty", 0, 0, 0, false}, Row{"DIS disabled", 2, 1, 0, false},
                           Row{"all PDUs disabled", 2, 0, 1, true}}) {
        SCOPED_TRACE(row.what);
        net.dis.clear();
        net.dis.disabled = row.managerDisabled;
        for (int i = 0; i < row.pdus; ++i)
            addPdu(10 + i, i ? "Beta" : "Alpha", row.pduDisabled);
        EXPECT_EQ(dis(1), row.full ? kClass : kStub);
        for (int pass : {45, 0, 92, 3, 124})
            EXPECT_EQ(dis(pass), "") << pass;
        EXPECT_EQ(dis(89), row.full ? kTableHead + kTableEnd : "");
        const std::string functions = dis(2);
        EXPECT_EQ(functions.empty(), !row.full);
        if (row.full)
            EXPECT_TRUE(functions.ends_with(kFactoryHead + "  return NULL;\n}\n\n")) << functions;
    }
}

// A disabled PDU between two enabled ones takes no part; the others keep their list order.
TEST_F(DisGenTest, EnabledPdusGiveRowsFactoryLinesAndClassesInListOrder)
{
    net.dis.disabled = 0;
    addPdu(31, "Gamma")->setCode3("    int shots;\n");
    addPdu(12, "Beta", 1);
    addPdu(20, "Alpha")->setCode1("  if (_phase == INIT) shots = 0;\n");
    EXPECT_EQ(dis(89), kTableHead + "\t{1, 31, \"Gamma\" },\n\t{1, 20, \"Alpha\" },\n" + kTableEnd);
    EXPECT_TRUE(dis(2).ends_with(kFactoryHead + "  if (id == 31) return new Pdu_Gamma(31);\n"
                                                "  if (id == 20) return new Pdu_Alpha(20);\n  return NULL;\n}\n\n"));
    const std::string classes = dis(1);
    EXPECT_TRUE(classes.starts_with(kClass));
    EXPECT_LT(classes.find("class Pdu_Gamma : public Qx_Pdu\n"), classes.find("class Pdu_Alpha : public Qx_Pdu\n"));
    EXPECT_FALSE(has(classes, "Beta"));
    EXPECT_TRUE(has(classes, "  private: \n    int shots;\n}; \n\n"
                             "inline Net* Pdu_Gamma::net() { return (Net*)Qx_Base::network; } \n"
                             "inline Entity* Pdu_Gamma::ent() { return (Entity*)entity; } \n"
                             "inline Scenario* Pdu_Gamma::scen() { return (Scenario*)qx_rtc->scenario; } \n"));
    EXPECT_TRUE(has(dis(3), "\n//**********************************\nvoid Pdu_Alpha::init(int _phase, MData* _mdata)\n{\n"
                            "  Qx_SREngine& sre = qx_rtc->srEngine();\n\n  if (_phase == INIT) shots = 0;\n}\n"));
}

// The whole class of a PDU whose sections were never edited: their default texts stand in them.
TEST_F(DisGenTest, ANeverEditedPduWritesItsSectionsDefaults)
{
    PduRep* pdu = addPdu(7, "Fire");
    net.dis.disabled = 0;
    EXPECT_EQ(dis(0), std::string(pdu->defaultIncludes()) + "\n\n");
    EXPECT_EQ(dis(1), kClass + "\n\n//**********************************\nclass Pdu_Fire : public Qx_Pdu\n{\n  public:\n\n"
                      "    Pdu_Fire() : Qx_Pdu(0) { init(INIT, NULL); } \n    Pdu_Fire(int id) : Qx_Pdu(id) {}  \n"
                      "    ~Pdu_Fire() { init(CLEAN, NULL); }  \n\n    void init(int _phase, MData*);\n"
                      "    void remove(Qx_Entity*) {}\n\n  public: \n\t Net* net(); \n\t Entity* ent(); \n"
                      "\t Scenario* scen(); \n\n  private: \n" + pdu->defaultLocalData() + "}; \n\n"
                      "inline Net* Pdu_Fire::net() { return (Net*)Qx_Base::network; } \n"
                      "inline Entity* Pdu_Fire::ent() { return (Entity*)entity; } \n"
                      "inline Scenario* Pdu_Fire::scen() { return (Scenario*)qx_rtc->scenario; } \n");
    EXPECT_EQ(dis(3), std::string("\n//**********************************\nvoid Pdu_Fire::init(int _phase, MData* _mdata)\n{\n"
                                  "  Qx_SREngine& sre = qx_rtc->srEngine();\n\n")
                          + expandCodeShortcuts(pdu->defaultCallback()) + "}\n");
}

// A name written as a class name must be an identifier: a bad enabled one stops the generation
// naming it; a disabled one, or any in stub mode, is never written and passes.
TEST_F(DisGenTest, AnEnabledPduWhoseNameIsNoIdentifierStopsTheGeneration)
{
    net.dis.disabled = 0;
    addPdu(1, "Good");
    std::strcpy(addPdu(2, "Spare", 1)->name, "bad name");
    EXPECT_EQ(net.generationError(), nullptr);
    std::strcpy(addPdu(3, "Second")->name, "2nd");
    ASSERT_NE(net.generationError(), nullptr);
    EXPECT_STREQ(net.generationError(), "PDU <2nd>: its name must be a C++ identifier\n(letters, digits and '_')");
    net.dis.disabled = 1;
    EXPECT_EQ(net.generationError(), nullptr);
}

}  // namespace
