// The FedItem class's members after tic for RTI codes 1, 2, 3, 4 and 7: the publisher's user data,
// the subscriber's reception, the pairing of instances with entities, and the whole class text
// compiled with the real generated header against each interface's headers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FedCodeFixture.h"
#include "FederateCompile.h"
#include "FederateHeader.h"
#include "codegen/federates/FedWords.h"

namespace {

// Each test writes one of these codes to hla().rtiCode before it generates, and the same FedRep
// objects serve every code in turn. Tests whose expected text is spelled out per interface use a
// Row table instead and may cover fewer codes.
constexpr int kCodes[] = {4, 1, 3, 2, 7};
// The trailing newline matters: kRule followed by a method head matches only where the head opens
// the line right after a separator, so a call or a mention of the same name elsewhere in the text
// is not taken for the definition.
constexpr const char* kRule = "//**********************************\n";

bool has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// The search resumes one character after each hit, so overlapping occurrences would be counted
// separately. The call text counted below cannot overlap itself, so there the result is the plain
// number of calls.
size_t count(const std::string& text, const std::string& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// The text is generated afresh at each call from the current fields of the FedRep and of hla(). A
// test must therefore set rtiCode, trace, names and code first and call pass or method afterwards;
// a change made later does not reach a string already returned.
class FedItemExchangeTest : public FedCodeFixture {
protected:
    FedItemExchangeTest() : FedCodeFixture(2) {}

    std::string pass(FedRep* fed, int number)
    {
        return written([&](FILE* file) { fed->generate(file, number); });
    }
    // The text of one method of pass 3, from its separator to the next one; "" when absent.
    std::string method(FedRep* fed, const std::string& head)
    {
        const std::string code = pass(fed, 3);
        // The head may be a prefix of the real line, as in "Qx_Entity* FedS_Watch::discover(". The
        // first match wins, so overloads need the return type or the parameters in the head to be
        // told apart.
        const size_t at = code.find(kRule + head);
        if (at == std::string::npos)
            return "";
        // Starting at + 1 steps over the separator that opens this method, which would otherwise
        // be found again and give an empty result. The last method has no following separator and
        // runs to the end of the text.
        const size_t next = code.find(kRule, at + 1);
        return code.substr(at, next == std::string::npos ? std::string::npos : next - at);
    }
    // A subscriber of Car { Speed } with a data model and run-time entities.
    FedRep* carWatcher()
    {
        // The third argument selects the direction: 1 gives a class named FedS_, 0 one named
        // FedP_. In each entry come the name, the parent, the kind (0 object class, 1 attribute, 2
        // interaction, 3 parameter) and the id that the generated code compares against.
        FedRep* watch = item(2, "Watch", 1, 0, {{"Car", "HLAobjectRoot", 0, 21}, {"Speed", "Car", 1, 22}});
        setField(watch->dataModelName, "Plane");
        // Without this flag the generated discover has no branch on the object class, so tests of
        // entity creation depend on it.
        watch->allowRuntimeEntities = 1;
        return watch;
    }
};

// The members come after tic in their order, each opened by the separator.
TEST_F(FedItemExchangeTest, TheMembersFollowTicInTheirOrder)
{
    FedRep* pub = item(1, "Pub", 0, 0, {{"Car", "HLAobjectRoot", 0, 11}, {"Speed", "Car", 1, 12}});
    FedRep* watch = carWatcher();
    // Two overloads of remove appear in this list: the void one takes an entity, the int one a
    // handle. The return type in the head keeps them distinct. Apart from the class name, the
    // lists differ in that a publisher has registerObject and unregisterObject before subscribe,
    // while a subscriber has discover after it.
    const std::vector<std::string> pubHeads = {
        "int FedP_Pub::tic()", "void FedP_Pub::setUserData(", "void FedP_Pub::focusOn(", "void FedP_Pub::store(",
        "void FedP_Pub::remove(Qx_Entity* entity)", "void FedP_Pub::registerObject(", "void FedP_Pub::unregisterObject(",
        "void FedP_Pub::subscribe(", "int FedP_Pub::remove(", "int FedP_Pub::removeInstance("};
    const std::vector<std::string> watchHeads = {
        "int FedS_Watch::tic()", "void FedS_Watch::setUserData(", "void FedS_Watch::focusOn(", "void FedS_Watch::store(",
        "void FedS_Watch::remove(Qx_Entity* entity)", "void FedS_Watch::subscribe(", "Qx_Entity* FedS_Watch::discover(",
        "int FedS_Watch::remove(", "int FedS_Watch::removeInstance("};
    for (int code : kCodes) {
        hla().rtiCode = code;
        for (const auto& [fed, heads] : {std::pair{pub, pubHeads}, std::pair{watch, watchHeads}}) {
            const std::string code3 = pass(fed, 3);
            size_t at = 0;
            for (const std::string& head : heads) {
                // Searching from the previous hit is what proves the order: a head that stands too
                // early in the text is no longer found.
                const size_t next = code3.find(kRule + head, at);
                // The assertion must stop the test here, because npos + 1 wraps to 0 and the next
                // head would then be searched from the start of the text, losing the order check.
                ASSERT_NE(next, std::string::npos) << code << ": " << head << "\n" << code3;
                at = next + 1;
            }
        }
        EXPECT_FALSE(has(pass(pub, 3), "discover(")) << code;
        EXPECT_FALSE(has(pass(watch, 3), "registerObject(")) << code;
    }
}

// Top-level A, B derived from A, top-level C: the model lines of A and B, the blocks of B then
// A, the model line of C, the block of C; a class without activated members gets three lines.
TEST_F(FedItemExchangeTest, SetUserDataGroupsTheBlocksByTopLevelClass)
{
    FedRep* pub = item(1, "Pub", 0, 0,
                       {{"A", "HLAobjectRoot", 0, 11}, {"a", "A", 1, 12}, {"B", "A", 0, 13}, {"b", "B", 1, 14},
                        {"C", "HLAobjectRoot", 0, 15}, {"c", "C", 1, 16}, {"D", "HLAobjectRoot", 0, 17}, {"d", "D", 1, 18}});
    setField(pub->dataModelName, "Plane");
    // The entries keep the order of the list above, so index 7 is the attribute d. It is the sole
    // member of D, which leaves D itself active but with nothing to send.
    pub->entries[7]->active = 0;
    FedRep* sub = item(2, "Sub", 1, 0, {{"A", "HLAobjectRoot", 0, 21}, {"a", "A", 1, 22}});
    for (int code : kCodes) {
        hla().rtiCode = code;
        const std::string text = method(pub, "void FedP_Pub::setUserData(UsrInterface* udata)\n");
        const std::string model = "findDataModel(\"Plane\")";
        const size_t modelA = text.find(model);
        // The model line is the same text for each class, so its occurrences are told apart by
        // position alone: the first belongs to A, the second to B and the third to C.
        const size_t modelB = text.find(model, modelA + 1);
        const size_t blockB = text.find("value = intfc->getValue(14); // = B.b\n");
        const size_t blockA = text.find("value = intfc->getValue(12); // = A.a\n");
        const size_t modelC = text.find(model, modelB + 1);
        const size_t blockC = text.find("value = intfc->getValue(16); // = C.c\n");
        ASSERT_NE(blockC, std::string::npos) << code << text;
        // One strict chain is enough to catch an absent piece as well as a wrong order. A failed
        // search gives npos, the largest size_t, which cannot be less than the position of C's
        // block that was just asserted to exist.
        EXPECT_TRUE(modelA < modelB && modelB < blockB && blockB < blockA && blockA < modelC && modelC < blockC)
            << code << "\n" << text;
        // A, B and C each send one update, which makes three; a fourth would mean that D is sent
        // although its attribute is inactive.
        EXPECT_EQ(count(text, "qx_amb->updateObject("), 3u) << code << ": D sends nothing";
        const size_t blockD = text.find("   // D\n");
        ASSERT_NE(blockD, std::string::npos) << code << text;
        const std::string d = text.substr(blockD);
        // The inner find stops at the end of the comment line, the outer one at the end of the map
        // line, and adding 1 gives the start of the third line. Its first five characters must be
        // the closing brace with its indentation and newline.
        const size_t third = d.find('\n', d.find('\n') + 1) + 1;
        EXPECT_EQ(d.substr(third, 5), "   }\n")
            << code << ": the block of D is its comment, its map and its brace";
        // A subscriber sends nothing, so its method ends after the common declarations even though
        // Sub has an active attribute. Exact equality also pins the trailing blanks and the empty
        // lines up to the next separator.
        EXPECT_EQ(method(sub, "void FedS_Sub::setUserData(UsrInterface* udata)\n"),
                  std::string(kRule) + "void FedS_Sub::setUserData(UsrInterface* udata)\n{\n"
                      "  CInterface* intfc = udata->first(); \n  int nb = intfc->nb(); \n  char* value; \n\n\n}\n\n")
            << code;
    }
}

// The value line of each interface, the empty parent, the trace box and a class with code of its
// own whose members have none.
TEST_F(FedItemExchangeTest, SubscribeBranchesOnTheEntryIds)
{
    // Car carries code with a trailing comment and a line that is all comment, while Speed and Alt
    // have none. The text expected below has the line end directly after "x = 1;", so the trailing
    // comment disappears too, despite its wording.
    FedRep* sub = item(2, "Sub", 1, 0,
                       {{"Car", "", 0, 21, "x = 1;  // kept\n// dropped\n"}, {"Speed", "Car", 1, 22}, {"Alt", "Car", 1, 23}});
    struct Row {
        int code;
        const char* valueLine;
    };
    const Row rows[] = {
        {4, "   VariableLengthData& value = *(VariableLengthData*)items;\n\n"},
        {1, "   ParameterValue& value = *(ParameterValue*)items;\n\n"},
        {2, "   ParameterValue& value = *(ParameterValue*)items;\n\n"},
        {7, "   ParameterValue& value = *(ParameterValue*)items;\n\n"},
    };
    for (const Row& row : rows) {
        hla().rtiCode = row.code;
        // The previous row leaves trace at 1, so it has to be cleared before the checks that no
        // puts or fprintf is generated.
        sub->trace = 0;
        const std::string head = "void FedS_Sub::subscribe(int id, void* items)\n";
        const std::string text = method(sub, head);
        // The label is built as parent::name, so an empty parent leaves "::Car". The branch itself
        // depends on the id, 21, and not on the label.
        EXPECT_TRUE(has(text, head + "{\n" + row.valueLine + "   if (id == 21) { // ::Car\n")) << row.code << text;
        // A member without code of its own still gets its branch, with the monitoring call and the
        // return.
        EXPECT_TRUE(has(text, "   if (id == 22) { // Car::Speed\n      if (qx_rtc->doMonitor(EE_HLA)) traceIt(2);\n"
                              "      return;\n   }\n"))
            << row.code << text;
        EXPECT_TRUE(has(text, "x = 1;\n      if (qx_rtc->doMonitor(EE_HLA)) traceIt(2);\n")) << row.code << text;
        EXPECT_FALSE(has(text, "dropped")) << row.code;
        EXPECT_FALSE(has(text, "puts(")) << row.code;
        EXPECT_FALSE(has(text, "fprintf")) << row.code;
        sub->trace = 1;
        EXPECT_TRUE(has(method(sub, head), "      puts(\"Car::Speed\");\n      if (fout) fprintf(fout, \"Car::Speed\\n\");\n"))
            << row.code;
        // The quote must come out as \" or it would end the generated string literal early. The
        // percent sign stays single, because puts does not interpret a format.
        setField(sub->entries[2]->name, "Alt\"%d");
        EXPECT_TRUE(has(method(sub, head), "      puts(\"Car::Alt\\\"%d\");\n")) << row.code << ": a literal, escaped";
        setField(sub->entries[2]->name, "Alt");
    }
    // rtiCode still holds 7 from the last row here. A publisher receives nothing, so its subscribe
    // is generated with an empty body and without the value line.
    EXPECT_EQ(method(item(1, "Pub", 0, 0, {{"Car", "", 0, 11}}), "void FedP_Pub::subscribe(int id, void* items)\n"),
              std::string(kRule) + "void FedP_Pub::subscribe(int id, void* items)\n{\n}\n\n");
}

// A reflected instance: the table's entity, else a late discovery, else a report that prints
// the pointer as such.
TEST_F(FedItemExchangeTest, FocusOnFindsTheEntityAndItsModel)
{
    FedRep* watch = carWatcher();
    for (int code : kCodes) {
        hla().rtiCode = code;
        const std::string text = method(watch, "void FedS_Watch::focusOn(int id, void* theObject)\n");
        // The handle type follows the interface. The generated method receives a plain void
        // pointer and casts it to a pointer to this type, so the caller has to pass the address of
        // a handle and not its value.
        const char* handle = fedWords(code)->hla13 ? "RTI::ObjectHandle" : "ObjectInstanceHandle";
        // The description held by the ambassador is consulted only when the instance table has no
        // entity for the handle. The table is the record of the class Car, reached through the
        // member _sOcar.
        EXPECT_TRUE(has(text, std::string("   entity = NULL; \n   handle = (") + handle + "*) theObject; \n"
                                  "   entity = _sOcar->instances.getEntity(*handle);\n   if (!entity) {\n"
                                  "      ObjInstDesc* desc = qx_amb->getDesc(*handle); \n"))
            << code << text;
        EXPECT_TRUE(has(text, "printf(\"FedS_Watch::focusOn(%d,%p) failed to retreive Entity!\\n\", id, theObject);\n"))
            << code << text;
        // Both the model lookup and the name in the trace line test entity first, since it can
        // still be NULL after the table and the description have been tried.
        EXPECT_TRUE(has(text, "   local = entity? (Plane*)entity->findDataModel(\"Plane\"): NULL;\n")) << code;
        EXPECT_TRUE(has(text, "entity? entity->getName(): \"??\");\n")) << code;
        // A pointer cast to int would lose its upper half on a 64-bit platform, so the text must
        // print pointers with %p and contain no such cast.
        EXPECT_FALSE(has(text, "(int)")) << code;
    }
}

// A publisher keeps no instances by handle; a subscriber pairs them, marks the entity external
// and prints the handle and pointer as such.
TEST_F(FedItemExchangeTest, StoreAndRemoveByHandleBelongToTheSubscriber)
{
    FedRep* pub = item(1, "Pub", 0, 0, {{"Car", "HLAobjectRoot", 0, 11}, {"Speed", "Car", 1, 12}});
    FedRep* watch = carWatcher();
    struct Row {
        int code;
        const char* storeHead;
        // Codes 4 and 1 pass a pointer to the handle, so pairing dereferences it. Code 2 passes
        // the handle itself as a number, so the same line has no asterisk and the guard on handle
        // tests for a value other than zero.
        const char* pairLine;
        // The format must agree with the handle's form: %p for a pointer, and %lu with a cast to
        // unsigned long for the numeric handle of code 2.
        const char* failed;
    };
    const Row rows[] = {
        {4, "void FedS_Watch::store(ObjectInstanceHandle* handle, Qx_Entity* entity, void* ptr)\n",
         "      _sOcar->instances.pair(*handle, entity, ptr);\n",
         "   else printf(\"FedS_Watch::store(%p, %p) failed!\\n\", (void*) handle, (void*) entity);\n"},
        {1, "void FedS_Watch::store(ObjectInstanceHandle* handle, Qx_Entity* entity, void* ptr)\n",
         "      _sOcar->instances.pair(*handle, entity, ptr);\n",
         "   else printf(\"FedS_Watch::store(%p, %p) failed!\\n\", (void*) handle, (void*) entity);\n"},
        {2, "void FedS_Watch::store(RTI::ObjectHandle handle, Qx_Entity* entity, void* ptr)\n",
         "      _sOcar->instances.pair(handle, entity, ptr);\n",
         "   else printf(\"FedS_Watch::store(%lu, %p) failed!\\n\", (unsigned long) handle, (void*) entity);\n"},
    };
    for (const Row& row : rows) {
        hla().rtiCode = row.code;
        EXPECT_EQ(method(watch, row.storeHead), std::string(kRule) + row.storeHead + "{\n   if (handle && entity) {\n" +
                                                    row.pairLine + "      if (entity) entity->setExternal();\n   }\n" +
                                                    row.failed + "}\n\n")
            << row.code;
        const std::string pubCode = pass(pub, 3);
        // The publisher keeps the same parameter list as the subscriber for each interface and
        // differs only in the empty body.
        EXPECT_TRUE(has(pubCode, std::string("::store(") + (fedWords(row.code)->hla13 ? "RTI::ObjectHandle handle" : "ObjectInstanceHandle* handle") +
                                     ", Qx_Entity* entity, void* ptr)\n{\n}\n\n"))
            << row.code;
        EXPECT_TRUE(has(pubCode, "const& theObject) \n{\n\n   return 0;\n}\n\n")) << row.code;
        EXPECT_EQ(method(watch, "void FedS_Watch::remove(Qx_Entity* entity)\n"),
                  std::string(kRule) + "void FedS_Watch::remove(Qx_Entity* entity)\n{\n}\n\n");
    }
}

// With run-time entities the entity leaves the scenario with its instance, unless the Remove
// code already says so, in any case; without them never.
TEST_F(FedItemExchangeTest, RemoveByHandleAddsTheEntitysRemovalOnce)
{
    FedRep* watch = carWatcher();
    struct Row {
        const char* removeCode;  // null: the default
        int allowRt;
        bool extra;
    };
    // The second row shows that the search for an existing removal ignores case:
    // "Entity->Remove();" suppresses the extra line. The last row repeats the code of the first
    // without run-time entities, and the extra line has to go.
    const Row rows[] = {
        {"   del(entity);\n", 1, true},
        {"   del(entity); Entity->Remove();\n", 1, false},
        {nullptr, 1, false},
        {"   del(entity);\n", 0, false},
    };
    const std::string extra = "        if (entity) entity->remove();\n";
    for (int code : kCodes) {
        hla().rtiCode = code;
        for (const Row& row : rows) {
            // A null code puts the entry back on the default, so the expected text is then taken
            // from defaultRemoveCode() below. The code is set on entry 0, the class Car, and not
            // on its attribute.
            watch->entries[0]->code[SomEntry::kRemove].set(row.removeCode, nullptr);
            watch->allowRuntimeEntities = row.allowRt;
            const std::string text = pass(watch, 3);
            const std::string userCode = row.removeCode ? row.removeCode : watch->defaultRemoveCode();
            // The lookup by handle serves as an anchor, so that the user's code is searched inside
            // the removal by handle and not in an earlier method that might hold the same text.
            const size_t at = text.find("->instances.getEntity((");
            ASSERT_NE(at, std::string::npos) << code;
            const size_t after = text.find(userCode, at);
            ASSERT_NE(after, std::string::npos) << code << text;
            // The extra line must follow the user's code directly. Comparing the match with
            // row.extra checks presence and absence in one expression, and compare stops at the
            // end of the text, so a short remainder counts as different.
            EXPECT_EQ(text.compare(after + userCode.size(), extra.size(), extra) == 0, row.extra)
                << code << ": " << (row.removeCode ? row.removeCode : "default");
        }
    }
}

// A publisher releases and deletes its instances, the deletion caught so that a stale handle
// reports the RTI's refusal instead of ending the simulation.
TEST_F(FedItemExchangeTest, EachInterfaceDeletesWithItsOwnTagInsideATry)
{
    FedRep* pub = item(1, "Pub", 0, 0, {{"Car", "HLAobjectRoot", 0, 11}, {"Speed", "Car", 1, 12}});
    struct Row {
        int code;
        std::vector<const char*> lines;
    };
    // The interfaces differ in how the ambassador is reached (pointer or member), in the tag and
    // in the exception type. For code 2 the reason can be a null pointer, and streaming a null
    // char* is undefined, which is why the expected line substitutes an empty string.
    const std::vector<Row> rows = {
        {1,
         {"         Qx_FedItem::remove(_pOcar->instances[i]->hdl.getImplementation()); \n",
          "         try { qx_amb->_rtiAmbassador->deleteObjectInstance(_pOcar->instances[i]->hdl, UserSuppliedTag(0,0)); }\n"
          "         catch (RTI::exception& e) { qx_err << \"deleteObjectInstance: \" << e.what() << std::endl; }\n",
          "   try { qx_amb->_rtiAmbassador->deleteObjectInstance(theObject, UserSuppliedTag(0,0)); }\n",
          "   printf(\"Unregistering object(%lu)\\n\", (unsigned long) theObject.getImplementation());\n",
          "   if (qx_amb->registerObject(char2wstring(cname), char2wstring(name), ent, data)) { \n"}},
        {4,
         {"         Qx_FedItem::remove(int(handleNumber(_pOcar->instances[i]->hdl))); \n",
          "         try { qx_amb->_rtiAmbassador->deleteObjectInstance(_pOcar->instances[i]->hdl, VariableLengthData(0,0)); }\n"
          "         catch (Exception& e) { qx_err << \"deleteObjectInstance: \" << e.what() << std::endl; }\n",
          "   Qx_FedItem::remove(int(handleNumber(theObject))); \n",
          "   try { qx_amb->_rtiAmbassador->deleteObjectInstance(theObject, VariableLengthData(0,0)); }\n"}},
        {2,
         {"         Qx_FedItem::remove(_pOcar->instances[i]->hdl); \n",
          "         try { qx_amb->_rtiAmbassador.deleteObjectInstance(_pOcar->instances[i]->hdl, 0); }\n"
          "         catch (RTI::Exception& e) { std::cerr << \"deleteObjectInstance: \" << (e._reason ? e._reason : \"\") << std::endl; }\n",
          "   try { qx_amb->_rtiAmbassador.deleteObjectInstance(theObject, 0); }\n",
          "   printf(\"Unregistering object(%lu)\\n\", (unsigned long) theObject);\n",
          "   _pOcar->instances.del((RTI::ObjectHandle&)theObject); \n}\n\n",
          "   if (qx_amb->registerObject(cname, name, ent, data)) { \n      if (ent) add(ent); \n   }\n}\n\n"}},
    };
    for (const Row& row : rows) {
        hla().rtiCode = row.code;
        const std::string text = pass(pub, 3);
        for (const char* line : row.lines)
            EXPECT_TRUE(has(text, line)) << row.code << ": " << line << "\n" << text;
        // The conversion int(handleNumber(...)) of code 4 does not contain the text "(int)", so
        // this check rejects C-style casts of handles and pointers without rejecting that line.
        EXPECT_FALSE(has(text, "(int)")) << row.code;
    }
    // An item for interactions has no instances to release. rtiCode is still 2 from the last row
    // during these two checks.
    FedRep* fire = item(3, "Fire", 0, 1, {{"Shot", "HLAinteractionRoot", 2, 31}});
    EXPECT_TRUE(has(pass(fire, 3), "::registerObject(")) << "registerObject without an object class";
    EXPECT_FALSE(has(pass(fire, 3), "::unregisterObject(")) << "but no unregisterObject";
}

// Discover pairs the instance, keeps the exports off while it runs, and creates an entity from
// the profile's catalog or the default one only for run-time entities.
TEST_F(FedItemExchangeTest, DiscoverCreatesEntitiesOnlyForRunTimeEntities)
{
    FedRep* watch = carWatcher();
    // The %s is there to show that the user's code is copied as it stands. If it were used as a
    // printf format, the generator would read an argument that does not exist.
    watch->entries[0]->code[SomEntry::kDiscover].set("   entity = findExternal(objectInstanceName); // %s\n", nullptr);
    for (int code : kCodes) {
        hla().rtiCode = code;
        const bool hla13 = fedWords(code)->hla13;
        watch->allowRuntimeEntities = 1;
        const std::string text = method(watch, "Qx_Entity* FedS_Watch::discover(");
        // Under HLA 1.3 the instance name arrives as char* and is assigned directly; the other
        // interfaces deliver a wide string, which has to be converted with wstring2char first.
        EXPECT_TRUE(has(text, hla13 ? "Qx_Entity* FedS_Watch::discover(RTI::ObjectHandle const& theObject, \n"
                                      "          RTI::ObjectClassHandle const& theObjectClass, \n"
                                      "          char* theObjectInstanceName)\n{\n"
                                      "   handle = (RTI::ObjectHandle*) &theObject;\n"
                                      "   objectInstanceName = theObjectInstanceName;\n"
                                    : "Qx_Entity* FedS_Watch::discover(ObjectInstanceHandle const& theObject, \n"
                                      "          ObjectClassHandle const& theObjectClass, \n"
                                      "          std::wstring const& theObjectInstanceName)\n{\n"
                                      "   handle = (ObjectInstanceHandle*) &theObject;\n"
                                      "   objectInstanceName = wstring2char(theObjectInstanceName); \n"))
            << code << text;
        // The _discovering flag goes up before the user's code runs. That code has the first
        // chance to supply an entity, and the fallback that creates one is entered only if entity
        // is still null afterwards.
        EXPECT_TRUE(has(text, "   local = NULL;\n   qx_amb->_discovering = true;\n   //Car\n"
                              "   if (theObjectClass == qx_amb->_sOcar.Id) {\n"
                              "   entity = findExternal(objectInstanceName); // %s\n\n      if (!entity) {  \n"))
            << code << text;
        // The model is looked up once the entity is known, then the entity is added and stored.
        // The flag is lowered after the class branch and before the return, so it covers the
        // user's code and the creation alike.
        EXPECT_TRUE(has(text, "         local = entity? (Plane*)entity->findDataModel(\"Plane\"): NULL;\n"
                              "         add(entity);  \n         store(entity); \n      }\n   }\n\n"
                              "   qx_amb->_discovering = false;\n   return entity;\n}\n\n"))
            << code << text;
        watch->allowRuntimeEntities = 0;
        EXPECT_FALSE(has(method(watch, "Qx_Entity* FedS_Watch::discover("), "if (theObjectClass")) << code;
    }
}

// The class declares the record of its first activated object class: the members after tic
// serve that one, and the generation says so once.
TEST_F(FedItemExchangeTest, SeveralObjectClassesServeTheFirstAndWarnOnce)
{
    FedRep* watch = item(2, "Watch", 1, 0,
                         {{"Car", "HLAobjectRoot", 0, 21}, {"Speed", "Car", 1, 22}, {"Bus", "HLAobjectRoot", 0, 23}});
    watch->allowRuntimeEntities = 1;
    for (int code : kCodes) {
        hla().rtiCode = code;
        const std::string text = pass(watch, 3);
        EXPECT_TRUE(has(text, "_sOcar->instances.getEntity(")) << code;
        EXPECT_FALSE(has(text, "_sObus->")) << code;
        EXPECT_FALSE(has(method(watch, "Qx_Entity* FedS_Watch::discover("), "_sObus")) << code;
    }
    // Pass 3 runs twice for each of the five codes, once through pass and once through method,
    // which makes ten generations. Comparing the whole list of warnings with one element proves
    // that the message is not repeated.
    EXPECT_EQ(recorder.shown("warning"),
              std::vector<std::string>{"HLA SOM: Watch|FedItem <Watch> has 2 activated object classes: its instances "
                                       "are kept for <Car> only"});
}

// The real header (passes 0, 92 and 1) and the items' pass 3, compiled against each interface's
// headers; the engine's hand-over of a removed instance reaches remove by handle, which no
// longer hides a virtual of the engine.
TEST_F(FedItemExchangeTest, TheClassTextCompilesWithTheGeneratedHeader)
{
    if (rtiPrefix().empty())
        GTEST_SKIP() << "no OpenRTI archive was found when the build was configured";
    // The four items cover publisher and subscriber for both objects and interactions. Their code
    // refers to the globals x and p, which the declarations below provide along with the Plane
    // type.
    std::vector<FedRep*> items = {
        item(1, "Car", 0, 0, {{"Car", "HLAobjectRoot", 0, 11}, {"x", "Car", 1, 12, "\"x\" <- (&x, sizeof(double));"}}),
        item(2, "Watch", 1, 0, {{"Car", "HLAobjectRoot", 0, 21}, {"x", "Car", 1, 22, "x <- (double);"}}),
        item(3, "Fire", 0, 1, {{"Shot", "HLAinteractionRoot", 2, 31}, {"Power", "Shot", 3, 32, "\"Power\" <- (&p, sizeof(float));"}}),
        item(4, "Hear", 1, 1, {{"Shot", "HLAinteractionRoot", 2, 41}, {"Power", "Shot", 3, 42}}),
    };
    // The model, run-time entities and trace are switched on for the subscriber so that the text
    // generated only under these settings is compiled as well.
    setField(items[1]->dataModelName, "Plane");
    items[1]->allowRuntimeEntities = 1;
    items[1]->trace = 1;
    // Entity and Scenario need no constructor bodies, since the -c option below stops before
    // linking.
    const std::string standIns = "class Entity : public Qx_Entity { public: Entity(const char*, const char*); };\n"
                                 "class Scenario : public Qx_Scenario { public: Scenario(); };\n"
                                 "struct Plane { double x; };\ndouble x; float p;\n";
    for (int code : kCodes) {
        hla().rtiCode = code;
        // The header has to come first because it declares the classes whose members pass 3
        // defines. All four items share one source, so clashes between their texts would show up
        // too.
        std::string source = generatedHeader(hla(), standIns);
        for (FedRep* fed : items)
            source += pass(fed, 3);
        TempDir dir;
        std::string log;
        // The extra option reports functions that hide a virtual of a base class. Such a warning
        // need not change the exit status, so the log is searched separately below.
        EXPECT_EQ(compileFederateText(dir, "classes.cpp", source, code, log, "-c", {"-Woverloaded-virtual"}), 0)
            << code << "\n" << log;
        EXPECT_FALSE(has(log, "Qx_FedItem::")) << code << "\n" << log;
        // The Pitch RTI 1516 base keeps a second form of each callback, which the ambassador hides.
        if (code != 1)
            EXPECT_FALSE(has(log, "hidden")) << code << "\n" << log;
    }
}

} // namespace

namespace {

// These strings are initialised at namespace scope, outside any test, so testPath cannot depend on
// the setup of a fixture.
const std::string kHlaTests = testPath("FEDERATE_TESTS");
const std::string kEngine = testPath("SOURCE_DIR") + "/engine";

// A subscriber of Car built in code 2 with its whole generated text and a driver against the
// fake RTI 1.3: what the RTI callbacks will do is played by the driver.
TEST_F(FedItemExchangeTest, A13SubscriberDiscoversFocusesAndRemovesOnTheFakeRti)
{
    if (rtiPrefix().empty())
        GTEST_SKIP() << "no OpenRTI archive was found when the build was configured";
    hla().rtiCode = 2;
    // No data model is named here, so the generated text needs no Plane type, unlike that of
    // carWatcher.
    FedRep* watch = item(2, "Watch", 1, 0, {{"Car", "HLAobjectRoot", 0, 21}, {"Speed", "Car", 1, 22}});
    watch->allowRuntimeEntities = 1;
    std::string text = generatedHeader(hla(), "class Entity : public Qx_Entity {\n"
                                              "public:\n  Entity(const char*, const char*);\n};\n");
    // The passes are appended in this order behind the header, so the declarations precede the
    // code that uses them.
    for (int number : {41, 2, 3})
        text += written([&](FILE* file) { hla().genAmbassador(file, number); });
    TempDir dir;
    writeBytes(dir.file("generated.inc"), text);
    const std::string program = dir.file("federate");
    // The driver is built together with the engine sources it needs. The quotes inside the
    // GENERATED definition belong to the macro's value and make the path a string literal.
    std::vector<std::string> args = {kHlaTests + "/federates/Exchange13.cpp", kHlaTests + "/fake/FakeRti13.cpp",
                                     kEngine + "/src/Federates.cpp", kEngine + "/src/Texts.cpp",
                                     "-DGENERATED=\"" + dir.file("generated.inc") + "\"", "-o", program};
    for (const std::string& arg : federateIncludes(2))
        args.push_back(arg);
    // The libraries go last because a linker takes what it needs from a static library only for
    // symbols already requested by the files before it.
    for (const std::string& arg : fake13Libraries())
        args.push_back(arg);
    std::string log;
    ASSERT_EQ(gxx(dir, args, log), 0) << log;

    struct Row {
        const char* scene;
        const char* output;
    };
    // The scene "unknown" is run twice because its message contains a pointer, whose value can
    // change from run to run. One row checks the text up to 0x, the other the text after the
    // address. The 21 is the id of Car.
    const Row rows[] = {
        {"discover", "discovered Truck, users 1, external 1, paired 1\nfocused 1\n"
                     "entity Truck removed\nhanded over 1, paired 0\nagain 0\n"},
        {"unknown", "FedS_Watch::focusOn(21,0x"},
        {"unknown", "failed to retreive Entity!\nremove 0\n"},
    };
    for (const Row& row : rows) {
        const std::string out = dir.file("federate.out");
        // Standard output and errors go to the same file, so a message is found whichever stream
        // it was written to. The fake RTI's record is directed into the temporary directory as
        // well.
        EXPECT_EQ(runProgram({program, row.scene},
                             {.output = out.c_str(), .errors = out.c_str(),
                              .environment = {"BRX_FAKE_RTI_RECORD=" + dir.file("record.txt")}},
                             60),
                  0)
            << row.scene << "\n" << fileBytes(out);
        EXPECT_TRUE(has(fileBytes(out), row.output)) << row.scene << "\n" << fileBytes(out);
    }
}

} // namespace
