/*
 * Formats and writes the text that the generators share. genf() comes in through genPieces(), with
 * its format already split into pieces, while genfAny() reads its format at run time in
 * formatPlain() and hands what that does not know to formatAny(). Both paths put most bytes
 * straight into the stdio buffer and fall back to genWrite() or fwrite when room is short. The
 * rest builds on these: escaping for literals and comments, identifiers from group paths, and
 * whole rows, factories and classes.
 */
#include "codegen/GenShapes.h"

#include <cctype>
#include <charconv>
#include <cstdarg>
#include <cstring>
#include <string>

#include "core/Str.h"
#include "launch/SimMakefile.h"

namespace {

// Tries a buffer on the stack first and formats a second time only if the text did not fit. A text
// of 511 characters still fits; one of 512 goes to the string, which has one more byte for the
// terminator. A formatting error writes nothing.
void formatAny(FILE* out, const char* format, va_list args)
{
    char line[512];
    va_list again;
    // The first vsnprintf uses up args, so the second one needs this copy.
    va_copy(again, args);
    int n = std::vsnprintf(line, sizeof line, format, args);
    if (n < 0) {
        va_end(again);
        return;
    }
    if (static_cast<size_t>(n) < sizeof line) {
        std::fwrite(line, 1, static_cast<size_t>(n), out);
    } else {
        std::string whole(static_cast<size_t>(n) + 1, '\0');
        std::vsnprintf(whole.data(), whole.size(), format, again);
        std::fwrite(whole.data(), 1, static_cast<size_t>(n), out);
    }
    va_end(again);
}

template <class Number>
void writeNumber(FILE* out, Number value)
{
    constexpr size_t kDigits = 12;  // an int's or unsigned's sign and digits, with room to spare
    // The order of the pointers is tested before the subtraction, as a negative difference cast to
    // size_t would look like plenty of room. The longest value, "-2147483648", takes 11
    // characters, and to_chars adds no terminator.
    if (out->_IO_write_ptr < out->_IO_write_end && static_cast<size_t>(out->_IO_write_end - out->_IO_write_ptr) >= kDigits) {
        out->_IO_write_ptr = std::to_chars(out->_IO_write_ptr, out->_IO_write_ptr + kDigits, value).ptr;
        return;
    }
    char digits[kDigits];
    genWrite(out, digits, static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, value).ptr - digits));
}

// genWrite for the short pieces of a format and the names between them: up to 16 bytes are
// copied in two overlapping moves of a fixed size, without a call.
inline __attribute__((always_inline)) void writeShort(FILE* out, const char* bytes, size_t length)
{
    char* const at = out->_IO_write_ptr;
    // Asking for 16 free bytes whatever the length lets one test cover all the copies below,
    // though none of them writes past length.
    if (length > 16 || at >= out->_IO_write_end || static_cast<size_t>(out->_IO_write_end - at) < 16) {
        genWrite(out, bytes, length);
        return;
    }
    if (length >= 8) {
        std::memcpy(at, bytes, 8);
        // The second move ends exactly at the last byte. For length 11 the moves cover bytes 0 to
        // 7 and 3 to 10, writing 3 to 7 twice with the same values.
        std::memcpy(at + length - 8, bytes + length - 8, 8);
    } else if (length >= 4) {
        std::memcpy(at, bytes, 4);
        std::memcpy(at + length - 4, bytes + length - 4, 4);
    } else {
        for (size_t i = 0; i < length; ++i)
            at[i] = bytes[i];
    }
    out->_IO_write_ptr = at + length;
}

// Bare %s, %d, %i, %u, %c and %%, the conversions the generators use nearly always, are
// written here as printf writes them; from the first other conversion on (a flag, a width, a
// precision, a length or another kind), the rest of the format and its arguments go to printf.
void formatPlain(FILE* out, const char* format, va_list args)
{
    // The step of 2 passes over the percent sign and its letter, because at has been moved to the
    // percent sign by then.
    for (const char* at = format; *at; at += 2) {
        const char* percent = strchrnul(at, '%');
        genWrite(out, at, static_cast<size_t>(percent - at));
        if (!*percent)
            return;
        at = percent;
        switch (at[1]) {
        case 's': {
            const char* word = va_arg(args, const char*);
            if (!word)
                word = "(null)";  // as glibc's printf writes it
            genWrite(out, word, std::strlen(word));
            break;
        }
        case 'd':
        case 'i': writeNumber(out, va_arg(args, int)); break;
        case 'u': writeNumber(out, va_arg(args, unsigned)); break;
        case 'c': {
            const char c = static_cast<char>(va_arg(args, int));
            genWrite(out, &c, 1);
            break;
        }
        case '%': genWrite(out, "%", 1); break;
        default:
            // args already stands at the first argument not yet written, so printf can go on from
            // this percent sign. A lone "%" at the end of the format also comes here, and the
            // return keeps the loop from stepping past the terminator.
            formatAny(out, at, args);
            return;
        }
    }
}

// The group path with every "::" written as "_", then "_" and the name, as itemFunction()
// joins them.
void writeFunctionName(FILE* out, const FunctionName& function)
{
    // Path "A::B" with name "Go" writes "A_B_Go"; a null path leaves "_Go". The result must stay
    // equal to that of itemFunction(), since declarations and definitions may each use a different
    // one of the two.
    if (const char* path = function.groupPath) {
        for (const char* colons; (colons = std::strstr(path, "::")); path = colons + 2) {
            writeShort(out, path, static_cast<size_t>(colons - path));
            writeShort(out, "_", 1);
        }
        writeShort(out, path, std::strlen(path));
    }
    writeShort(out, "_", 1);
    if (function.name)
        writeShort(out, function.name, std::strlen(function.name));
}

} // namespace

// Walks lengths and conversions in step, up to the 0 that follows the last fixed text. For
// "%s\n{\n" the lengths are 0 and 3: nothing is written, two characters are skipped, the argument
// is written, then the last three characters.
void genPieces(FILE* out, const char* format, const unsigned short* lengths, const char* conversions, const GenArg* args)
{
    for (;; ++lengths, ++conversions) {
        writeShort(out, format, *lengths);
        if (!*conversions)
            return;
        format += *lengths + 2;
        switch (*conversions) {
        case 's': {
            const char* word = args++->text;
            if (!word)
                word = "(null)";
            writeShort(out, word, std::strlen(word));
            break;
        }
        case 'f': writeFunctionName(out, args++->function); break;
        case 'd': writeNumber(out, static_cast<int>(args++->number)); break;
        // The argument travels as a long long and is narrowed here, so -1 comes out as 4294967295,
        // as printf would write it.
        case 'u': writeNumber(out, static_cast<unsigned>(args++->number)); break;
        case 'c': {
            const char c = static_cast<char>(args++->number);
            writeShort(out, &c, 1);
            break;
        }
        // Takes no argument, so args must not advance here.
        default: writeShort(out, "%", 1); break;  // "%%"
        }
    }
}

void genfAny(FILE* out, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    formatPlain(out, format, args);
    va_end(args);
}

const char* fixed6(double value)
{
    // The largest double has 309 digits before the point; with a sign, the point and six decimals
    // that is 317 characters, so the conversion always fits. One byte is held back for the
    // terminator, which to_chars does not write.
    char text[400];
    auto result = std::to_chars(text, text + sizeof text - 1, value, std::chars_format::fixed, 6);
    *result.ptr = '\0';
    return strGetCopy(text);
}

namespace {

// Bytes from 0x80 up need no escape, so UTF-8 names pass through unchanged.
bool needsEscape(unsigned char c)
{
    return c == '\\' || c == '"' || c < 0x20 || c == 0x7f;
}

// Where the text's first character that needs an escape stands; its end when none does.
const char* firstToEscape(const char* text)
{
    while (*text && !needsEscape(static_cast<unsigned char>(*text)))
        ++text;
    return text;
}

// Writes the text as the contents of a C string literal; null writes nothing.
void writeLiteral(FILE* out, const char* text)
{
    if (!text)
        return;
    const char* plain = firstToEscape(text);  // nearly always the whole name
    if (*plain)
        genText(out, cLiteral(text));
    else
        genWrite(out, text, static_cast<size_t>(plain - text));
}

} // namespace

const char* commentText(const char* text)
{
    // The line breaks are replaced in this copy, leaving the caller's text as it was. Each one
    // becomes its own blank, so "\r\n" gives two.
    char* result = strGetCopy(text ? text : "");
    for (char* c = result; *c; ++c)
        if (*c == '\n' || *c == '\r')
            *c = ' ';
    return result;
}

const char* cLiteral(const char* text)
{
    if (!text)
        return strGetCopy("");
    const char* plain = firstToEscape(text);  // nearly always the whole name
    if (!*plain)
        return strGetCopy(text);
    std::string escaped(text, plain);
    for (const char* at = plain; *at; ++at) {
        const unsigned char c = static_cast<unsigned char>(*at);
        switch (c) {
        case '\\': escaped += "\\\\"; break;
        case '"': escaped += "\\\""; break;
        case '\n': escaped += "\\n"; break;
        case '\t': escaped += "\\t"; break;
        case '\r': escaped += "\\r"; break;
        default:
            if (needsEscape(c)) {
                // Room for the backslash, three digits and the terminator. The escape always has
                // three digits, the most C reads, so a digit that follows in the text is not drawn
                // into it: byte 1 followed by '2' gives "\0012".
                char octal[5];
                std::snprintf(octal, sizeof octal, "\\%03o", c);
                escaped += octal;
            } else {
                escaped += static_cast<char>(c);
            }
        }
    }
    return strGetCopy(escaped.c_str());
}

const char* skipCodeComments(const char* text)
{
    if (!text)
        return nullptr;
    enum { kCode, kLine, kBlock } state = kCode;
    const char* at = text;
    for (; *at; ++at) {
        if (at[0] == '/' && at[1] == '/') {
            state = kLine;
            ++at;
        } else if (at[0] == '/' && at[1] == '*') {
            state = kBlock;
            ++at;
        } else if (state == kLine && *at == '\n') {
            state = kCode;
        } else if (state == kBlock && at[0] == '*' && at[1] == '/') {
            state = kCode;
            ++at;
        } else if (state == kCode && (std::isalpha(static_cast<unsigned char>(*at)) || *at == '#')) {
            return at;
        }
    }
    return at;
}

const char* stripSourceExtension(const char* fileName)
{
    return fileName ? strGetCopy(objName(fileName).c_str()) : nullptr;
}

const char* groupIdent(const char* groupPath)
{
    return groupPath ? strReplace("::", "_", groupPath) : strGetCopy("");
}

const char* itemFunction(const char* groupPath, const char* name)
{
    return groupPath ? strAdd3(groupIdent(groupPath), "_", name) : strAdd("_", name);
}

// Name and path go through writeLiteral(), which escapes them and writes nothing for null, where a
// %s would write "(null)". Id 3, name "Go" and group "A::B" give {1, 3, "Go", "A::B" }; the path
// keeps its "::" here.
void writeItemRow(FILE* out, int id, const char* name, const char* groupPath)
{
    genf(out, "\t{1, %d, \"", id);
    writeLiteral(out, name);
    genText(out, "\", \"");
    writeLiteral(out, groupPath);
    genText(out, "\" },\n");
}

void writeListRow(FILE* out, int used, int id, const char* name)
{
    genf(out, "\t{%d, %d, \"", used, id);
    writeLiteral(out, name);
    genText(out, "\" },\n");
}

// Logic "Pump" and group "A::B" give "Pump_Grp_A_B* _group = (Pump_Grp_A_B*) group;", followed by
// an empty line unless singleBreak is set. The generated line needs a variable named group in
// scope.
void writeGroupCast(FILE* out, const char* logicName, const char* groupPath, bool singleBreak)
{
    if (!groupPath || !*groupPath)
        return;
    const char* group = groupIdent(groupPath);
    genf(out, "  %s_Grp_%s* _group = (%s_Grp_%s*) group;\n%s", logicName, group, logicName, group,
         singleBreak ? "" : "\n");
}

namespace {

// The text with every " <form>::" turned into " <qualifier>::"; the text itself when it holds
// none, as most sections hold no form at all.
const char* withQualifier(const char* text, const char* form, const char* qualifier)
{
    if (!form)
        return text;
    const std::string written = std::string(" ") + form + "::";
    return std::strstr(text, written.c_str()) ? strReplace(written.c_str(), strAdd3(" ", qualifier, "::"), text) : text;
}

// Whether " <form>::" stands in the text for one of the forms: each "::" of the text is looked
// at, as a text holds few of them, rather than the text searched once per form.
bool holdsAnyForm(const char* text, std::initializer_list<const char*> forms)
{
    for (const char* colons = std::strstr(text, "::"); colons; colons = std::strstr(colons + 1, "::")) {
        const auto before = static_cast<std::size_t>(colons - text);
        for (const char* form : forms) {
            const std::size_t length = form ? std::strlen(form) : 0;
            // before must exceed length so that there is a character in front of the form to
            // compare with the blank; this test has to come first, as it keeps the reads inside
            // the text. In "A::x" before and length are both 1, so there is no match. The pattern
            // must stay the one withQualifier() replaces, because qualifyAll() skips the
            // replacement when this finds nothing.
            if (form && before > length && colons[-1 - static_cast<std::ptrdiff_t>(length)] == ' ' &&
                std::memcmp(colons - length, form, length) == 0)
                return true;
        }
    }
    return false;
}

} // namespace

const char* qualifyMethods(const char* text, const char* shortForm, const char* longForm, const char* qualifier)
{
    return qualifyAll(text, {shortForm, longForm}, qualifier);
}

// Null, or an empty list of forms, returns the argument itself; a text without any form returns a
// pool copy. Otherwise each form is replaced in the result of the one before, and null forms are
// passed over.
const char* qualifyAll(const char* text, std::initializer_list<const char*> forms, const char* qualifier)
{
    if (!text || forms.size() == 0)
        return text;
    if (!holdsAnyForm(text, forms))
        return strGetCopy(text);
    const char* qualified = text;
    for (const char* form : forms)
        qualified = withQualifier(qualified, form, qualifier);
    return qualified == text ? strGetCopy(text) : qualified;
}

// All items of a list share one class, so the id stored in sel_func is what tells the objects
// apart; the lines of writeDispatchLine() compare against it.
void writeSelFuncConstructor(FILE* out, const char* cls, const char* base)
{
    genf(out, "%s::%s(int id) :\n", cls, cls);
    genf(out, "    %s(id),\n", base);
    genText(out, "    sel_func(id)\n{\n}\n\n");
}

void writeDispatchLine(FILE* out, int id, const char* function)
{
    genf(out, "  if (sel_func == %d) { return %s(); }\n", id, function);
}

// For id 7 and class "Pump_Lgk" this gives "if (id == 7) return new Pump_Lgk(7);". The head passed
// to writeFactory() must therefore name its parameter id.
void writeFactoryLine(FILE* out, int id, const char* cls)
{
    genf(out, "  if (id == %d) return new %s(%d);\n", id, cls, id);
}

void writeFactory(FILE* out, const char* head, const std::function<void()>& cases)
{
    genText(out, kBodyBanner);
    genf(out, "%s\n{\n", head);
    cases();
    genText(out, kFactoryEnd);
    genText(out, "}\n\n");
}

// The generated body leaves at once without an entity or a behaviour, so the lines after that may
// use both pointers. A nonzero copied replaces the object's own id in _id or _bid.
void writeUserCodePreamble(FILE* out)
{
    genText(out, "  if (!entity || !bhv) return;\n"
                 "  int _id = entity->getId(); \n"
                 "  int _bid = bhv->getId(); \n"
                 "  if (entity->copied) _id = entity->copied; \n"
                 "  if (bhv->copied) _bid = bhv->copied; \n");
}

// declarations and privates are inserted as they stand, so they must bring their own indentation
// and line ends; null for either adds nothing.
void writeToolComponentClass(FILE* out, const char* cls, const char* model, const char* declarations,
                             const char* privates)
{
    genText(out, kShortClassBanner);
    genf(out, "class %s : public Qx_Component\n{ \n  public: \n", cls);
    genf(out, "    %s() : Qx_Component(0) { init(INIT, NULL); }\n", cls);
    genf(out, "    %s(int id) : Qx_Component(id) {}\n", cls);
    genf(out, "    ~%s() { init(CLEAN, NULL);}\n\n", cls);
    genText(out, "    void setUserCode();\n    void init(int, MData*);\n    int  react(int, MData*);\n    int  tic();\n\n");
    genText(out, declarations);
    genf(out, "  public: \n\t %s_Mdl*    model();\n", model);
    genText(out, "\t Scenario*  scen();\n\t Entity*    ent();\n\t Player*    ply();\n\n");
    genText(out, "  private: \n");
    genText(out, privates);
    genText(out, "}; \n\n");
    // The class's own model() hides the member model inherited from Qx_Base, so the accessor has
    // to name it with its qualifier.
    genf(out, "inline %s_Mdl*   %s::model() { return (%s_Mdl*)Qx_Base::model; }\n", model, cls, model);
    genf(out, "inline Scenario* %s::scen() { return (Scenario*)Qx_Base::scenario; }\n", cls);
    genf(out, "inline Entity*   %s::ent() { return (Entity*)Qx_Base::entity; }\n", cls);
}
