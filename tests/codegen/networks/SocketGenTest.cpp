// The LAN glue: the message declarations of the header, the socket table and factory, the
// sockets' classes, and the text helpers of the generators.

#include "NetGenFixture.h"
#include "codegen/GenShapes.h"
#include "core/CodeText.h"
#include "interop/lan/SocketRep.h"

namespace {

// Checks the text that the LAN part of a networks section generates: a test fills net.lan, asks
// for the text of one pass and compares it with the C++ source it expects, so nothing generated
// here is compiled or run. addSocket fills the list and lan() runs the LAN manager alone, while
// the inherited glue() runs the whole section. The settings stay in net between calls, so a test
// that walks through rows has to set or clear them before it generates again. The last two tests
// need no fixture and call the text helpers directly.
class SocketGenTest : public NetGenTest {
protected:
    // The socket is in the list before it is returned, so a change made through the pointer shows
    // in the next pass.
    SocketRep* addSocket(int id, const char* name, int mode = SocketRep::kSend)
    {
        auto* socket = new SocketRep(0, 0, name);
        socket->id = id;
        socket->mode = static_cast<int16_t>(mode);
        net.lan.items.addElem(socket, MULTIPLE);
        return socket;
    }
    std::string lan(int pass)
    {
        return written([&](FILE* file) { net.lan.generate(file, pass); });
    }
};

const std::string kInclude = "#include \"qx_sockets.h\"\n";

// The include and the user's message classes come only with sockets, an enabled LAN and a
// declarations text; the pack lines only with the pack flag.
TEST_F(SocketGenTest, TheMessageDeclarationsOpenTheHeadersNetworkPart)
{
    const std::string text = "class Msg : public MsgData { int a; };\n";
    struct Row {
        const char* what;
        bool socket;
        int disabled;
        const char* declarations;
        int pack;
        std::string expected;
    };
    const Row rows[] = {
        {"no socket", false, 0, text.c_str(), 0, "\n"},
        {"no declarations", true, 0, nullptr, 1, "\n"},
        {"LAN disabled", true, 1, text.c_str(), 1, "\n"},
        {"unpacked", true, 0, text.c_str(), 0, kInclude + text + "\n"},
        {"packed", true, 0, text.c_str(), 1, kInclude + "\n#pragma pack(push, 1)\n" + text + "#pragma pack(pop)\n\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // All rows share one net; without this the socket of one row would still be listed in the
        // next.
        net.lan.clear();
        // The socket is disabled on purpose: the include depends on a socket being listed, not on
        // its being enabled.
        if (row.socket)
            addSocket(1, "Sck1")->disabled = 1;
        net.lan.disabled = row.disabled;
        net.lan.pragmaPack = row.pack;
        net.lan.declarations.clear();
        if (row.declarations)
            net.lan.declarations.text = strAlloc(row.declarations);
        const std::string header = glue(0);
        EXPECT_TRUE(header.starts_with(row.expected)) << header;
        EXPECT_TRUE(header.ends_with("\n\n"));
        // The prefix "\n" only tells how the header starts; this also rules out the include
        // further down.
        EXPECT_EQ(has(header, "qx_sockets.h"), row.expected != "\n");
    }
}

// An empty networks section: the class, the factory of both managers, no socket include.
TEST_F(SocketGenTest, AnEmptyNetworksSectionWritesTheNetClassAndItsFactory)
{
    EXPECT_TRUE(glue(1).starts_with("//==================================\nclass Net : public Qx_Network \n{ \n"));
    // The factory can name DisMgr and CigiMgr even here, because both managers write a stub class
    // of that name when they have no items.
    EXPECT_TRUE(glue(2).starts_with("\n\n//**********************************\nQx_Network* Qx_RTC::createNetwork()\n{\n"
                                    "  Qx_Network* network = new Net(0); \n\n"
                                    "  network->dis  = new DisMgr; \n  network->cigi = new CigiMgr; \n\n"
                                    "  return network; \n}\n\n"));
    EXPECT_TRUE(has(glue(2), "SocketTbl socket_tbl[] = {\n\t{0, 0, NULL }\n};\n\n"));
    for (int pass : {45, 0, 92, 124, 1, 2, 3})
        EXPECT_FALSE(has(glue(pass), "qx_sockets.h")) << pass;
    EXPECT_EQ(glue(124), "");
}

TEST_F(SocketGenTest, ASendingSocketGivesItsRowFactoryLineAndClass)
{
    net.lan.disabled = 0;
    addSocket(11, "Sck1");
    EXPECT_EQ(lan(38), "\n\n//==================================\nSocketTbl socket_tbl[] = {\n\t{1, 11, \"Sck1\" },\n\t{0, 0, NULL }\n};\n\n");
    EXPECT_TRUE(has(lan(2), "Qx_Socket* Qx_Network::createSocket(int id)\n{\n  if (id == 11) return new Sck1_Sck(11);\n  return NULL;\n}\n\n"));
    const std::string cls = lan(1);
    EXPECT_TRUE(cls.starts_with("\n\n//==================================\nclass Sck1_Sck : public Qx_Socket\n{\n  public:\n\n"));
    // A sending socket still needs a get, or its class would stay abstract and the factory could
    // not create it.
    EXPECT_TRUE(has(cls, "    int  get(MsgData*) { return DONE; } // because pure virtual\n"));
    EXPECT_TRUE(cls.ends_with("inline int Sck1_Sck::send(void* msg, int size) { return Qx_Socket::send(msg, size); } \n"));
    const std::string bodies = lan(3);
    // The source id is tested by the generated code when it runs, so these lines are expected
    // although sourceId is not set here.
    EXPECT_TRUE(has(bodies, "int Sck1_Sck::send(MsgData* msg)\n{\n"
                            "  if (qx_rtc->networks->db->lan.source_id) msg->source = qx_rtc->networks->db->lan.source_id;\n"
                            "  return Qx_Socket::send(msg); \n}\n\n"));
}

// Where a receiving socket's runtime code goes, and the source test of the manager's source id.
TEST_F(SocketGenTest, AReceivingSocketsCodeFollowsItsMsgDataFlagAndTheSourceId)
{
    net.lan.disabled = 0;
    SocketRep* socket = addSocket(12, "Ear", SocketRep::kReceive);
    socket->setCode2("  puts(\"heard\");\n");
    const std::string head = "int Ear_Sck::get(MsgData* msg)\n{\n";
    struct Row {
        int useMsgData;
        int sourceId;
        int filterOut;
        std::string get;
        std::string getMessage;
    };
    // With filterOut set, messages from the given source are dropped; without it, only those are
    // kept. Both lines compare with the runtime's source_id, not with the number 7 set below.
    const std::string drop = "  if (msg->source == qx_rtc->networks->db->lan.source_id) return AGAIN; \n";
    const std::string keep = "  if (msg->source != qx_rtc->networks->db->lan.source_id) return AGAIN; \n";
    // With useMsgData 1 the user's code goes into get(MsgData*) and get() just returns 0; with 0
    // it goes into get(). The source test stays in get(MsgData*) either way, ahead of any user
    // code, and is written only for a source id other than 0. So row {0, 7, 0} has puts in get()
    // and only the keep line before return DONE in the other.
    for (const Row& row : {Row{1, 0, 0, "   return 0;\n", "  puts(\"heard\");\n"}, Row{0, 0, 0, "  puts(\"heard\");\n", ""},
                           Row{1, 7, 1, "   return 0;\n", drop + "  puts(\"heard\");\n"}, Row{0, 7, 0, "  puts(\"heard\");\n", keep}}) {
        socket->useMsgData = static_cast<int16_t>(row.useMsgData);
        net.lan.sourceId = row.sourceId;
        net.lan.filterOut = row.filterOut;
        const std::string bodies = lan(3);
        EXPECT_TRUE(has(bodies, "int Ear_Sck::get()\n{\n" + row.get + "}\n\n")) << row.useMsgData << row.sourceId;
        EXPECT_TRUE(has(bodies, head + row.getMessage + "  return DONE;\n}\n\n")) << row.useMsgData << row.sourceId;
    }
    EXPECT_TRUE(has(lan(1), "    int  tic() { return DONE; } // because pure virtual\n    int  get();\n    int  get(MsgData*);\n"));
}

// A disabled LAN keeps its rows but makes no socket and writes no class; a disabled socket has
// neither row, line nor class.
TEST_F(SocketGenTest, DisabledManagersAndSocketsTakeTheirPartsOut)
{
    addSocket(21, "On");
    addSocket(22, "Off")->disabled = 1;
    for (int disabled : {0, 1}) {
        net.lan.disabled = disabled;
        // The table is the same in both rounds, while the factory line and the class follow the
        // LAN's flag.
        EXPECT_EQ(lan(38), "\n\n//==================================\nSocketTbl socket_tbl[] = {\n\t{1, 21, \"On\" },\n\t{0, 0, NULL }\n};\n\n");
        EXPECT_EQ(has(lan(2), "  if (id == 21) return new On_Sck(21);\n"), !disabled);
        EXPECT_EQ(has(lan(1), "class On_Sck"), !disabled);
        EXPECT_FALSE(has(lan(1) + lan(2) + lan(3), "Off_Sck"));
    }
    std::strcpy(addSocket(23, "Bad")->name, "a-b");
    // The loop left the LAN disabled; it is enabled again so that the name is checked for a
    // manager that writes classes.
    net.lan.disabled = 0;
    EXPECT_STREQ(net.generationError(), "Socket <a-b>: its name must be a C++ identifier\n(letters, digits and '_')");
}

TEST(GenTextHelpers, SkipCodeCommentsFindsTheFirstCodeCharacter)
{
    struct Row {
        const char* text;
        int at;
    };
    // The number is the offset where skipping stops: in the first row 4 characters of comment, the
    // line break and 2 spaces put '#' at 7. Text of blanks alone gives its length, the position of
    // the terminator.
    for (const Row& row : {Row{"// x\n  #include", 7}, Row{"/* a */ b", 8}, Row{"   \t", 4}, Row{"/* // */ x", 10},
                           Row{"// a /* b\n */ c", 14}, Row{"x", 0}})
        EXPECT_EQ(skipCodeComments(row.text) - row.text, row.at) << row.text;
    EXPECT_EQ(skipCodeComments(nullptr), nullptr);
}

TEST(GenTextHelpers, StripSourceExtensionDropsTheFinalSourceExtensionOnly)
{
    struct Row {
        const char* name;
        const char* base;
    };
    // Of these endings .cpp, .cxx and .c are removed, while .cc and .h stay. Only the end of the
    // name counts, so the inner .cpp of d.cpp.h is kept.
    for (const Row& row : {Row{"my.config.cpp", "my.config"}, Row{"a.cxx", "a"}, Row{"b.c", "b"}, Row{"c.cc", "c.cc"},
                           Row{"d.cpp.h", "d.cpp.h"}})
        EXPECT_STREQ(stripSourceExtension(row.name), row.base) << row.name;
    EXPECT_EQ(stripSourceExtension(nullptr), nullptr);
    // This test has no fixture whose destructor would make this call.
    freeGlobalStrings();
}

}  // namespace
