/*
 * Checks the building blocks that generators put their text together from, mostly by writing into
 * a fresh stream and comparing every byte. Names, qualifiers and literals come first, then table
 * rows and class patterns with fixed expected texts. The formatter is measured against printf,
 * both with formats checked at compile time and with formats read at run time, and its output is
 * mixed with stdio's own writes under several kinds of buffering. The last tests use a fixture
 * scenario with two meshes and compare what each pass writes for meshes and roads.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "GenRows.h"
#include "TestFiles.h"
#include "codegen/GenShapes.h"
#include "model/scenario/ScnRep.h"
#include "terrain/MeshMgr.h"
#include "terrain/RoadMgr.h"

namespace {

TEST(GenShapesTest, IdentifiersOfGroupsAndItems)
{
    EXPECT_STREQ(groupIdent("A::B"), "A_B");
    EXPECT_STREQ(groupIdent(nullptr), "");
    // The underscore stays even without a group, so an ungrouped item "a" becomes "_a" and a
    // grouped one "A_B_a".
    EXPECT_STREQ(itemFunction(nullptr, "a"), "_a");
    EXPECT_STREQ(itemFunction("X", "a"), "X_a");
    EXPECT_STREQ(itemFunction("Y", "a"), "Y_a");
    EXPECT_STREQ(itemFunction("A::B", "a"), "A_B_a");
    // genf writes an item's function as itemFunction builds it.
    struct Case {
        const char* groupPath;
        const char* name;
    };
    // 40 + 2 + 40 gives a path of 82 characters, to cover long names as well as short ones.
    const std::string longPath = std::string(40, 'g') + "::" + std::string(40, 'h');
    // Odd runs of colons, empty paths and a missing name have no fixed expected text here; what
    // matters is that the streamed form and itemFunction agree on them.
    for (const Case& test : {Case{nullptr, "a"}, Case{"", "a"}, Case{"A::B", "a"}, Case{"A:::B::", "n"},
                             Case{"::::", "n"}, Case{"G", nullptr}, Case{longPath.c_str(), "fn"}}) {
        SCOPED_TRACE(test.groupPath ? test.groupPath : "(none)");
        EXPECT_EQ(written([&](FILE* out) { genf(out, "<%s>", FunctionName{test.groupPath, test.name}); }),
                  std::string("<") + itemFunction(test.groupPath, test.name) + ">");
    }
}

TEST(GenShapesTest, TableRowsAndTerminators)
{
    // The closing rows begin with 0, while writeItemRow begins its rows with 1. writeListRow takes
    // that first column from the caller, as the 0 and 1 in the rows below show.
    EXPECT_STREQ(kItemTableEnd, "\t{0, 0, NULL, NULL }\n};\n\n");
    EXPECT_STREQ(kListTableEnd, "\t{0, 0, NULL }\n};\n\n");
    EXPECT_STREQ(kPointTableEnd, "\t{0, 0, 0, NULL, NULL, 0, 0}\n};\n\n");
    EXPECT_EQ(written([](FILE* out) { writeItemRow(out, 5, "a", nullptr); }), "\t{1, 5, \"a\", \"\" },\n");
    EXPECT_EQ(written([](FILE* out) { writeItemRow(out, 6, "b", "X::Y"); }), "\t{1, 6, \"b\", \"X::Y\" },\n");
    EXPECT_EQ(written([](FILE* out) { writeListRow(out, 0, 7, "L"); }), "\t{0, 7, \"L\" },\n");
    // Names that need escapes are written escaped, a missing name as "".
    EXPECT_EQ(written([](FILE* out) { writeItemRow(out, -8, "q\"x\n", "G\\H"); }),
              "\t{1, -8, \"q\\\"x\\n\", \"G\\\\H\" },\n");
    EXPECT_EQ(written([](FILE* out) { writeListRow(out, 1, 9, nullptr); }), "\t{1, 9, \"\" },\n");
}

TEST(GenShapesTest, QualifierRewriteNeedsTheLeadingBlank)
{
    struct Case {
        const char* text;
        std::string expected;
    };
    // A form is replaced if a blank stands before it and "::" follows. So "int Lgk::m()" changes,
    // while "Lgk::m()" at the start of the text, "MyLgk::m()" and "Lgk:m()" with a single colon
    // stay as they are.
    const Case cases[] = {
        {"int Lgk::m()", "int L_Lgk::m()"},
        {"void Logic::m()", "void L_Lgk::m()"},
        {"Lgk::m()", "Lgk::m()"},
        {"x MyLgk::m()", "x MyLgk::m()"},
        {"// Implement here\n\n", "// Implement here\n\n"},
        {"int Lgk:m() Logic:", "int Lgk:m() Logic:"},
        {"", ""},
        {"a Lgk::f() b Logic::g() c Lgk::h()", "a L_Lgk::f() b L_Lgk::g() c L_Lgk::h()"},
        {"// write Group|L_Grp_G::method(...\n", "// write Group|L_Grp_G::method(...\n"},
        {"std::string Lgk::m()", "std::string L_Lgk::m()"},
        {"a::b c::d Logic::m()", "a::b c::d L_Lgk::m()"},
        {" Logic::m()", " L_Lgk::m()"},
        {"x Lgk:::m()", "x L_Lgk:::m()"},
    };
    for (const Case& test : cases)
        EXPECT_EQ(qualifyMethods(test.text, "Lgk", "Logic", "L_Lgk"), test.expected) << test.text;
    // A null text gives null back rather than an empty copy.
    EXPECT_EQ(qualifyMethods(nullptr, "Lgk", "Logic", "L_Lgk"), nullptr);
    // A section that holds no form is still a copy of its own.
    const char* section = "int f();";
    const char* copy = qualifyMethods(section, "Lgk", "Logic", "L_Lgk");
    EXPECT_NE(copy, section);
    EXPECT_STREQ(copy, section);
    // The long form is rewritten where the short one is absent, and a qualifier holding a form
    // is written once.
    EXPECT_STREQ(qualifyMethods("x Logic::f()", "Lgk", "Logic", "L_Lgk"), "x L_Lgk::f()");
    // The replacement equals the long form here, so the result must not be searched again from the
    // place just written.
    EXPECT_STREQ(qualifyMethods("x Lgk::f()", "Lgk", "Logic", "Logic"), "x Logic::f()");
    // qualifyAll takes any number of forms and rewrites them all to the one qualifier in a single
    // call.
    EXPECT_STREQ(qualifyAll("x Grp::f() y Group::g()", {"Grp", "Group"}, "L_Grp_G"), "x L_Grp_G::f() y L_Grp_G::g()");
}

TEST(GenShapesTest, GroupCastOnlyForAGroupedItem)
{
    // The class name is built from the logic's class, "_Grp_" and the group path with its "::"
    // turned into "_": "L" and "G::H" give L_Grp_G_H. Passing true as the last argument drops the
    // blank line after the cast, and without a group nothing is written.
    EXPECT_EQ(written([](FILE* out) { writeGroupCast(out, "L", "G::H"); }),
              "  L_Grp_G_H* _group = (L_Grp_G_H*) group;\n\n");
    EXPECT_EQ(written([](FILE* out) { writeGroupCast(out, "L", "G", true); }), "  L_Grp_G* _group = (L_Grp_G*) group;\n");
    EXPECT_EQ(written([](FILE* out) { writeGroupCast(out, "L", nullptr); }), "");
}

TEST(GenShapesTest, ClassPatterns)
{
    EXPECT_EQ(written([](FILE* out) { writeSelFuncConstructor(out, "L_ActDef", "Qx_Action"); }),
              "L_ActDef::L_ActDef(int id) :\n    Qx_Action(id),\n    sel_func(id)\n{\n}\n\n");
    EXPECT_EQ(written([](FILE* out) { writeDispatchLine(out, 4, "_a"); }), "  if (sel_func == 4) { return _a(); }\n");
    EXPECT_EQ(written([](FILE* out) { writeFactoryLine(out, 9, "L_Grp_G"); }), "  if (id == 9) return new L_Grp_G(9);\n");
    // The writer is passed by name, as it needs no argument but the stream. In the generated text
    // the null test has to come first, because the lines after it dereference both pointers; a
    // non-zero copied then replaces the object's own id.
    EXPECT_EQ(written(writeUserCodePreamble),
              "  if (!entity || !bhv) return;\n  int _id = entity->getId(); \n  int _bid = bhv->getId(); \n"
              "  if (entity->copied) _id = entity->copied; \n  if (bhv->copied) _bid = bhv->copied; \n");
}

TEST(GenShapesTest, OneEscaperForEveryQuotedName)
{
    struct Case {
        const char* text;
        std::string literal;
    };
    // A control byte is written with three octal digits. An octal escape takes at most three, so a
    // digit that follows in the name cannot be read as part of it. Bytes above ASCII pass through
    // unchanged, and null gives an empty literal.
    const Case cases[] = {
        {"plain", "plain"},
        {"C:\\data\\db", "C:\\\\data\\\\db"},
        {"say \"hi\"", "say \\\"hi\\\""},
        {"a\nb\tc\rd", "a\\nb\\tc\\rd"},
        {"\x01", "\\001"},
        {"caf\xe9", "caf\xe9"},
        {nullptr, ""},
    };
    for (const Case& test : cases)
        EXPECT_EQ(cLiteral(test.text), test.literal);
}

TEST(GenShapesTest, LongFragmentsAreWrittenWhole)
{
    // 2000 characters are meant to outgrow any small fixed buffer; the closing '>' shows that
    // nothing was cut off.
    const std::string name(2000, 'n');
    EXPECT_EQ(written([&](FILE* out) { genf(out, "<%s>", name.c_str()); }), "<" + name + ">");
}

// What printf writes for the format and arguments.
template <class... Args>
std::string printed(const char* format, Args... args)
{
    // The first call, with no buffer, only measures. The string then gets one byte more for the
    // terminating zero snprintf writes, and pop_back removes it: "%d%%" with 5 measures 2,
    // allocates 3 and returns "5%".
    const int length = std::snprintf(nullptr, 0, format, args...);
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, args...);
    text.pop_back();
    return text;
}

// A compiled format writes what printf writes, and so does the same format read when it runs.
template <class... Args>
void expectPrintfText(GenFormat<std::type_identity_t<Args>...> format, Args... args)
{
    // std::type_identity_t keeps the format out of template deduction. Args then come from the
    // values alone, and a plain string literal can convert to the matching GenFormat.
    SCOPED_TRACE(format.text());
    const std::string expected = printed(format.text(), args...);
    EXPECT_EQ(written([&](FILE* out) { genf(out, format, args...); }), expected);
    EXPECT_EQ(written([&](FILE* out) { genfAny(out, format.text(), args...); }), expected);
}

// A format read when it runs writes what printf writes, even for printf's other conversions.
template <class... Args>
void expectPrintfTextAtRunTime(const char* format, Args... args)
{
    // This takes the format as a plain pointer and so tests genfAny alone; conversions such as
    // "%5d" or "%.2f" are tried here.
    SCOPED_TRACE(format);
    EXPECT_EQ(written([&](FILE* out) { genfAny(out, format, args...); }), printed(format, args...));
}

// An unscoped enum is promoted to int when passed to printf, so "%d" prints 3 for it.
enum Kind { kFirstKind = 3 };

TEST(GenShapesTest, FormattedTextIsWhatPrintfWrites)
{
    const std::string halfKilo(500, 'a');
    // The conversions of the generators, at the ends, side by side and across the buffer.
    expectPrintfText("no conversion\n");
    expectPrintfText("");
    expectPrintfText("%s=%d;%u %c%%", "name", -42, 4000000000u, 'x');
    // INT_MIN is the hard case: its negation does not fit an int, so a conversion that simply
    // flips the sign would overflow.
    expectPrintfText("%d|%i|%d", INT_MIN, INT_MAX, 0);
    expectPrintfText("%s%s", "", "x");
    // The zero byte must be written like any other character; std::string compares by length, so
    // the expected text is three bytes long.
    expectPrintfText("[%c]", '\0');
    // Doubled percent signs must not start a conversion: this prints "%%|%s 5%", with the "s" as
    // plain text.
    expectPrintfText("%%%%|%%s %d%%", 5);
    // Two strings of 500 characters with numbers between them make the pieces fall across the
    // formatter's buffer.
    expectPrintfText("%s-%d-%s-%d", halfKilo.c_str(), 7, halfKilo.c_str(), 8);
    // Other integers as printf reads them after promotion.
    expectPrintfText("%d %d %u %d %c", true, static_cast<short>(-7), -1, kFirstKind, 65);
    // Widths, precisions, lengths and other conversions go through printf itself.
    expectPrintfTextAtRunTime("%5d|%-3s|%ld|%x|%.2f|%s", 3, "ab", 1234567890123L, 255, 1.005, "end");
    expectPrintfTextAtRunTime("%05u%s", 42u, halfKilo.c_str());
    expectPrintfTextAtRunTime("%s|%d%%%5d|%s|%x", halfKilo.c_str(), -1, 42, "tail", 48879);
    // The expected text is spelled out instead of taken from printf, because the C standard leaves
    // "%s" with a null pointer undefined.
    const char* none = nullptr;
    EXPECT_EQ(written([&](FILE* out) { genf(out, "<%s>", none); }), "<(null)>");
    EXPECT_EQ(written([&](FILE* out) { genfAny(out, "<%s>", none); }), "<(null)>");
}

// The generators write into the stream's own buffer where it has room, so their texts keep
// their place among stdio's own writes to the stream, whatever its buffering, over many buffer
// fills, and after the stream was read.
TEST(GenShapesTest, WritesKeepTheirPlaceAmongTheStreamsOwn)
{
    const std::string kilo(1000, 'k');
    // 300 lines of more than 1000 characters come to over 300,000 bytes, which fills even the
    // 4096-byte buffer many times.
    constexpr int kLines = 300;
    // Each line alternates between the generators' writers and stdio's, so a piece that skipped
    // ahead or lagged in a buffer would show. The first line reads "<f0:", the thousand letters,
    // "|0" and a newline.
    auto writeMixed = [&](FILE* out) {
        for (int i = 0; i < kLines; ++i) {
            genText(out, "<");
            std::fputs("f", out);
            genf(out, "%d:%s", i, kilo.c_str());
            std::fprintf(out, "|%d", i);
            std::fputc('\n', out);
        }
    };
    std::string expected;
    for (int i = 0; i < kLines; ++i)
        expected += "<f" + std::to_string(i) + ":" + kilo + "|" + std::to_string(i) + "\n";

    struct Buffering {
        const char* what;
        int mode;
        size_t size;
    };
    for (const Buffering& buffering : {Buffering{"full", _IOFBF, 4096}, Buffering{"small", _IOFBF, 16},
                                       Buffering{"by line", _IOLBF, 4096}, Buffering{"none", _IONBF, 0}}) {
        SCOPED_TRACE(buffering.what);
        // The buffer is declared before the stream and so destroyed after it, as setvbuf needs the
        // memory for as long as the stream is open. The extra byte keeps the vector from being
        // empty in the unbuffered case, where null is passed instead.
        std::vector<char> buffer(buffering.size + 1);
        File out = fileWith("");
        std::setvbuf(out.get(), buffering.size ? buffer.data() : nullptr, buffering.mode, buffering.size);
        writeMixed(out.get());
        EXPECT_EQ(streamBytes(out.get()), expected);
    }
    {
        SCOPED_TRACE("after a read");
        File out = fileWith("abc");
        EXPECT_EQ(std::fgetc(out.get()), 'a');
        // C requires a repositioning call between reading and writing on the same stream. Moving
        // by 0 keeps the position behind the 'a', so the writes overwrite "bc".
        std::fseek(out.get(), 0, SEEK_CUR);
        writeMixed(out.get());
        EXPECT_EQ(streamBytes(out.get()), "a" + expected);
    }
    {
        SCOPED_TRACE("in memory");
        char* bytes = nullptr;
        size_t size = 0;
        FILE* memory = open_memstream(&bytes, &size);
        writeMixed(memory);
        // Closing the stream brings bytes and size up to date, so they are read after it. The
        // memory belongs to the caller and is released with free.
        std::fclose(memory);
        EXPECT_EQ(std::string(bytes, size), expected);
        std::free(bytes);
    }
}

// The world managers of a scenario named "Scn": rows of (pass, expected text).
class WorldGenTest : public ::testing::Test {
protected:
    WorldGenTest()
    {
        // The scenario's name becomes the prefix of every generated cost function, as in
        // Scn_TagCostFunc.
        scenario.rename("Scn", 0);
        auto* tag = new MeshRep("Tag", kMaterialMesh);
        tag->id = 5;
        // Tag has cost code of its own, while Near is left without any, so the tests cover both
        // the user's text and the default body.
        tag->costCode.set("return 1;", nullptr);
        auto* prox = new MeshRep("Near", kProximityMesh);
        prox->id = 6;
        scenario.meshes.add(tag);
        scenario.meshes.add(prox);
    }
    ScnRep scenario;
};

TEST_F(WorldGenTest, MeshAndRoadTextsByPass)
{
    struct Case {
        int pass;
        std::string expected;
    };
    const std::string roadBody = std::string(RoadMgr::defaultCostCode());
    // Pass 0 writes the declarations and pass 3 the bodies, each with the meshes in the order they
    // were added and then the road function. Passes 1 and 2 must stay empty.
    const Case cases[] = {
        {0, "extern int Scn_TagCostFunc(TagNode*, TagNode*, Entity*);\n"
            "extern int Scn_NearCostFunc(TagNode*, TagNode*, Entity*);\n"
            "extern void Scn_RoadCostFunc(RoadData*, RdNavType);\n"},
        {1, ""},
        {3, "\n//==================================\nint Scn_TagCostFunc(TagNode* f, TagNode* t, Entity* ent)\n{\n"
            "return 1;\n}\n\n"
            "\n//==================================\nint Scn_NearCostFunc(TagNode* f, TagNode* t, Entity* ent)\n{\n" +
                std::string(MeshRep::defaultCostCode()) + "\n}\n\n"
            "\n//==================================\nvoid Scn_RoadCostFunc(RoadData* n, RdNavType mode)\n{\n" +
                roadBody + "\n} \n\n"},
        {2, ""},
    };
    for (const Case& test : cases)
        EXPECT_EQ(written([&](FILE* out) { scenario.generate(out, test.pass); }), test.expected) << test.pass;
}

TEST_F(WorldGenTest, CreationBranchesOfTheMeshKinds)
{
    // Each kind of mesh has a pass of its own: 43 writes the branch for the material mesh, id 5,
    // and 44 the one for the proximity mesh, id 6. Near's branch has no setMoveCostFunc line, and
    // pass 116 finds nothing to write for these two kinds.
    EXPECT_EQ(written([&](FILE* out) { scenario.meshes.generate(out, 43); }),
              "   if (mesh_db->getId() == 5) {\n      mesh = new Qx_MshMatl(mesh_db);\n"
              "      mesh->setMoveCostFunc(Scn_TagCostFunc);\n      mesh->db->setRuntimeOwner(mesh);\n   }\n");
    EXPECT_EQ(written([&](FILE* out) { scenario.meshes.generate(out, 44); }),
              "   if (mesh_db->getId() == 6) {\n      mesh = new Qx_MshProx(mesh_db);\n"
              "      mesh->db->setRuntimeOwner(mesh);\n   }\n");
    EXPECT_EQ(written([&](FILE* out) { scenario.meshes.generate(out, 116); }), "");
}

} // namespace
