/*
 * Checks the C++ text that the message manager writes for the STANAG 4586 interface, pass by pass.
 * A test adds emitters and receivers to the manager, asks for the text of one pass or of the
 * driver's whole sequence, and looks for exact fragments. Pass 0 gives includes, 1 classes, 2
 * member functions with the receive switch, 111 the message table and factory, and 3 the functions
 * of each message. The definition list must hold something before any of this is written, which is
 * why many tests begin by asking for the shared definition.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "StanagFixture.h"

namespace {

namespace fs = std::filesystem;

bool has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// Adds to the fixture the capture of a pass as a string and one definition that the messages of a
// test can share.
class StanagInterfaceTest : public StanagFixture {
protected:
    // Writes the pass afresh from the manager's present state, so a test can change a message and
    // call it again to see the difference.
    std::string pass(int code)
    {
        return written([&](FILE* file) { manager.genStanag4586(file, code); });
    }
    // Every pass of one generation, each text after its pass number.
    std::string allPasses()
    {
        // The number in brackets stays even when a pass writes nothing, so an empty generation
        // still shows which passes ran.
        std::string out;
        for (int code : kDriverPasses)
            out += "[" + std::to_string(code) + "]" + pass(code);
        return out;
    }
    // Made on the first call and returned again afterwards, so several messages can point to the
    // same definition. The call also has a side effect that tests use on its own: it puts the
    // first entry into the definition list.
    StnDef* nav() { return nav_ ? nav_ : (nav_ = addDef("NavData", 1002, {stnField("x", 1, 2)})); }

private:
    // Points into the manager's list, so it holds good only while that list is not cleared; no
    // test body here clears it.
    StnDef* nav_ = nullptr;
};

TEST_F(StanagInterfaceTest, MessagesWithoutADefinitionListWriteNothingAndTouchNoHeader)
{
    // The definition lives outside the manager's list. The messages are complete, yet the list is
    // empty, and the list is what decides whether anything is written.
    StnDef detached(0, 0, "Loose");
    addMsg("Nav", StnMsg::kEmitter, &detached);
    addMsg("Ack", StnMsg::kReceiver, &detached);
    EXPECT_EQ(allPasses(), "[45][0][92][1][39][111][2][40][3]");
    EXPECT_FALSE(fs::exists(folders.gen() + "/4586"));
}

TEST_F(StanagInterfaceTest, DefinitionsWithoutMessagesWriteTheFixedTextWithEmptyTables)
{
    nav();
    // With no messages the table still ends in its zero row and the factory still has its final
    // return, so the generated code remains complete C++.
    EXPECT_EQ(pass(111), "\n\n//==================================\nStnTbl msg_tbl[] = {\n\t{0, 0, NULL }\n};\n\n"
                         "//**********************************\nStnTbl* Stanag4586::get4586Tbl()\n{\n"
                         "   return msg_tbl;\n}\n\n//**********************************\n"
                         "Qx_StnMsg* Stanag4586::createMsg(int id)\n{\n   return NULL;\n}\n\n");
    const std::string members = pass(2);
    EXPECT_TRUE(has(members, "   switch (message->type()) \n   { \n   } // switch\n} \n\n")) << members;
    EXPECT_TRUE(has(members, "   addressGroup.setAddress(\"238.255.60.20\"); \n   portGroup = 45125; \n}\n\n"));
    const std::string classes = pass(1);
    EXPECT_TRUE(has(classes, "    Qx_StnMsg(int i): Qx_Base(TT_StnMsg, i) {} \n"));
    EXPECT_TRUE(has(classes, "class Stanag4586 : public QObject \n{\n  Q_OBJECT \n"));
    EXPECT_TRUE(has(classes, "\t\tvoid send_disconnection_message();\n\n\n  public slots: \n")) << classes;
    EXPECT_EQ(pass(39), "#include \"usergui.h\"\n");
    // These passes have no fixed text: pass 3 writes functions for messages alone, and the other
    // three stay empty here.
    EXPECT_EQ(pass(3) + pass(40) + pass(45) + pass(92), "");
}

// The manager keeps its messages sorted by name.
TEST_F(StanagInterfaceTest, TheTableAndFactoryHoldTheEnabledMessagesTheFactoryOnlyWhileTheLinkIsOn)
{
    // The numbers are set by hand to make the expected text predictable. Nav is added first, but
    // Ack comes first in the table and the factory because of the sorting, and the disabled Off
    // appears nowhere.
    StnMsg* emitter = addMsg("Nav", StnMsg::kEmitter, nav());
    emitter->id = 7;
    addMsg("Off", StnMsg::kReceiver, nav(), true)->id = 8;
    addMsg("Ack", StnMsg::kReceiver, nav())->id = 9;
    const std::string table = pass(111);
    EXPECT_TRUE(has(table, "StnTbl msg_tbl[] = {\n\t{1, 9, \"Ack\" },\n\t{1, 7, \"Nav\" },\n\t{0, 0, NULL }\n};\n"))
        << table;
    EXPECT_TRUE(has(table, "{\n   if (id == 9) return new StnR_Ack(9);\n   if (id == 7) return new StnE_Nav(7);\n"
                           "   return NULL;\n}\n\n"))
        << table;
    EXPECT_FALSE(has(allPasses(), "Off"));

    // Turning the link off empties the factory alone. The table keeps its rows, so the messages
    // can still be listed by number and name.
    manager.disabled = 1;
    const std::string unlinked = pass(111);
    EXPECT_TRUE(has(unlinked, "\t{1, 9, \"Ack\" },\n\t{1, 7, \"Nav\" },\n"));
    EXPECT_TRUE(has(unlinked, "Qx_StnMsg* Stanag4586::createMsg(int id)\n{\n   return NULL;\n}\n\n"));
}

// An emitter sends and never receives, so it gets a class and a function ending in _tic, but no
// case in the switch on incoming types.
TEST_F(StanagInterfaceTest, AnEmitterHasItsClassAndSendFunctionButNoCase)
{
    StnMsg* emitter = addMsg("Nav", StnMsg::kEmitter, nav());
    const std::string classes = pass(1);
    EXPECT_TRUE(has(classes, "\n\n//==================================\nclass StnE_Nav : public Qx_StnMsg\n{\n  public:\n"
                             "    StnE_Nav() : Qx_StnMsg(0) { init(INIT, NULL); } \n"
                             "    StnE_Nav(int id) : Qx_StnMsg(id) {}  \n"
                             "    ~StnE_Nav() { init(CLEAN, NULL); } \n\n"))
        << classes;
    EXPECT_TRUE(has(classes, "    void Nav_tic(QSharedPointer<Message>, QHostAddress, unsigned short); \n"));
    EXPECT_FALSE(has(pass(2), "case"));
    const std::string functions = pass(3);
    EXPECT_TRUE(has(functions, "// ************************************************* \n// Send NavData message \n"
                               "void Stanag4586::Nav_tic(QSharedPointer<Message> msg, QHostAddress address, unsigned short port) \n"
                               "{ \n\tif (!qx_rtc->isRunning()) return; \n// msg is type QSharedPointer<Message>\n"))
        << functions;
    EXPECT_TRUE(has(functions, "//**********************************\nvoid StnE_Nav::init(int _phase, MData* _mdata)\n{\n"
                               "   Qx_SREngine& sre = qx_rtc->srEngine();\n   scenario = qx_rtc->scenario;\n\n"
                               "// Callback part\n"));
    // An event set on an emitter has no effect on its text; raising is the receiver's part.
    std::strcpy(emitter->triggerEvent, "Ev");
    EXPECT_FALSE(has(pass(3), "raiseEvent"));
}

TEST_F(StanagInterfaceTest, AReceiverRaisesItsEventAfterItsCodeOrRunsTheCodeAlone)
{
    StnMsg* ack = addMsg("Ack", StnMsg::kReceiver, nav());
    // Without user code the function holds a comment that tells the message's type, and without an
    // event it has no raise call.
    const std::string defaults = pass(3);
    EXPECT_TRUE(has(defaults, "// Process NavData message \n"
                              "void Stanag4586::Ack_msg(QSharedPointer<NavData> message, QHostAddress address, unsigned short port) \n"
                              "{ \n\tif (!qx_rtc->isRunning()) return; \n// message is type QSharedPointer<Object Type>\n\n} \n\n"))
        << defaults;
    // The two code blocks land in different functions: the first in the class's init after the
    // scenario is set, the second in the receive function after the check that the simulation
    // runs.
    ack->setCode1("   int ready = 1;\n");
    ack->setCode2("   use(message);\n");
    // The quote in the event name must be escaped in the generated call, or the string literal
    // would end early.
    std::strcpy(ack->triggerEvent, "Ev\"1");
    const std::string functions = pass(3);
    EXPECT_TRUE(has(functions, "{ \n\tif (!qx_rtc->isRunning()) return; \n   use(message);\n"
                               "\tqx_rtc->scenario->raiseEvent(\"Ev\\\"1\"); \n} \n\n"))
        << functions;
    EXPECT_TRUE(has(functions, "   scenario = qx_rtc->scenario;\n\n   int ready = 1;\n} \n\n"));
    EXPECT_TRUE(has(pass(1), "    void Ack_msg(QSharedPointer<NavData>, QHostAddress, unsigned short); \n"));
}

// First and Second share definition NavData, with Other between them by name. Their calls must
// still be gathered under one case 1002, after a single cast, because a switch with the same label
// twice doesn't compile.
TEST_F(StanagInterfaceTest, TheReceiversOfOneDefinitionShareItsCase)
{
    StnDef* status = addDef("Status", 3000);
    addMsg("First", StnMsg::kReceiver, nav());
    addMsg("Other", StnMsg::kReceiver, status);
    addMsg("Second", StnMsg::kReceiver, nav());
    const std::string members = pass(2);
    EXPECT_TRUE(has(members, "   switch (message->type()) \n   { \n"
                             "      case 1002 : { // NavData\n"
                             "         QSharedPointer<NavData> msg = qSharedPointerDynamicCast<NavData>(message); \n"
                             "         traceIt(2, \"First\"); \n         First_msg(msg, address, port); \n"
                             "         traceIt(2, \"Second\"); \n         Second_msg(msg, address, port); \n"
                             "      } break; \n"
                             "      case 3000 : { // Status\n"
                             "         QSharedPointer<Status> msg = qSharedPointerDynamicCast<Status>(message); \n"
                             "         traceIt(2, \"Other\"); \n         Other_msg(msg, address, port); \n"
                             "      } break; \n   } // switch\n"))
        << members;
}

TEST_F(StanagInterfaceTest, AMessageWithoutDefinitionIsSaidAndLeftOutOfEveryPass)
{
    // Fills the definition list; with an empty list nothing would be written anyway and the check
    // below would prove nothing.
    nav();
    addMsg("Lost", StnMsg::kReceiver, nullptr);
    const std::string out = allPasses();
    EXPECT_FALSE(has(out, "Lost")) << out;
    // One line is expected although nine passes ran, so the message is reported once per
    // generation. Leaving it out is not a failure.
    EXPECT_EQ(mainWindow.outputs, std::vector<std::string>{"4586 message <Lost> has no definition and is left out"});
    EXPECT_FALSE(generationFailed());
}

TEST_F(StanagInterfaceTest, AMessageNameThatIsNoCppNameFailsTheGeneration)
{
    // The name is written into the field after the message is made, so the space in it reaches the
    // generator as it stands.
    std::snprintf(addMsg("Nav", StnMsg::kEmitter, nav())->name, Root::kNameSize, "%s", "Nav 2");
    EXPECT_EQ(pass(1), "");
    EXPECT_TRUE(generationFailed());
    EXPECT_EQ(mainWindow.outputs, std::vector<std::string>{"4586 message <Nav 2> is not a C++ name"});
}

TEST_F(StanagInterfaceTest, TheIncludesNameTheEditionsHandlerWithForwardSlashes)
{
    nav();
    // Edition 0 means that none is chosen: the handler's include falls away and the interface's
    // include remains.
    for (auto [edition, handler] : {std::pair{2, "#include <4586/ed2/message_handler.h>\n"},
                                    {3, "#include <4586/ed3/message_handler.h>\n"}, {0, ""}}) {
        manager.link.edition = edition;
        EXPECT_EQ(pass(0), std::string(handler) + "#include <4586/interface.h>\n\n") << edition;
    }
    manager.link.edition = 2;
    addMsg("Nav", StnMsg::kEmitter, nav());
    EXPECT_FALSE(has(allPasses(), "\\4586")) << "a backslash in a path";
}

TEST_F(StanagInterfaceTest, PassOneHandsTheDefinitionsTheirHeaders)
{
    addMsg("Nav", StnMsg::kEmitter, nav());
    // The returned text is of no interest here. The same call must also have written the builder
    // header to disk, with a case for the definition that the emitter uses.
    pass(1);
    EXPECT_TRUE(has(header("message_builder.h"), "case 1002 : return QSharedPointer<Message>(new NavData);"));
}

} // namespace
