#pragma once

// The recurring pieces of the generated C++ text that every generator shares: banners, table
// rows and terminators, identifiers, the group cast, the qualifier rewrite of methods sections,
// the sel_func and one-class-per-object patterns and the setUserCode() preamble. Texts returned
// are pool texts (core/Str.h).

#include <cstdio>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <type_traits>

// Separators before a class declaration and before a function body.
inline constexpr const char* kClassBanner = "//==================================\n";
inline constexpr const char* kBodyBanner = "//**********************************\n";
// Method bodies of components, data models, GL Studio and Simulink components.
inline constexpr const char* kItemBodyBanner = "// ************************************************* \n";
// Simulink and MATLAB classes (one '=' less), and every HMI function.
inline constexpr const char* kShortClassBanner = "//=================================\n";
inline constexpr const char* kHmiBanner = "// ==================================== \n";

// Terminators of the item tables of a logic or knowledge, of the database-level tables and of
// the point tables.
inline constexpr const char* kItemTableEnd = "\t{0, 0, NULL, NULL }\n};\n\n";
inline constexpr const char* kListTableEnd = "\t{0, 0, NULL }\n};\n\n";
inline constexpr const char* kPointTableEnd = "\t{0, 0, 0, NULL, NULL, 0, 0}\n};\n\n";
// The last line of a one-class-per-object factory.
inline constexpr const char* kFactoryEnd = "  return NULL;\n";

// Writes the bytes into the file's stdio buffer in place while it has room for them (the
// buffer's fields that putc_unlocked uses; a line-buffered, unbuffered or not yet buffered file
// shows no room there, and its write end may even lie before its write place), else through
// fwrite.
inline void genWrite(FILE* out, const char* bytes, size_t length)
{
    char* const end = out->_IO_write_end;
    if (out->_IO_write_ptr < end && static_cast<size_t>(end - out->_IO_write_ptr) >= length) {
        std::memcpy(out->_IO_write_ptr, bytes, length);
        out->_IO_write_ptr += length;
    } else {
        fwrite_unlocked(bytes, 1, length, out);
    }
}
// Writes a text in one piece; null writes nothing. Inline, so that a fixed text's length is
// known when it is compiled.
inline void genText(FILE* out, const char* text)
{
    if (text)
        genWrite(out, text, std::strlen(text));
}

// The function of an item in its list's class, as itemFunction() builds it; genf writes it for
// a %s in place, without building the text.
struct FunctionName {
    const char* groupPath;
    const char* name;
};

// An argument as genf passes it on: a text, an item's function or any integer.
union GenArg {
    const char* text;
    FunctionName function;
    long long number;
};

template <class Arg>
consteval char genArgKind()
{
    using Plain = std::remove_cvref_t<Arg>;
    if constexpr (std::is_same_v<Plain, FunctionName>)
        return 'f';
    else if constexpr (std::is_convertible_v<const Plain&, const char*>)
        return 's';
    else if constexpr ((std::is_integral_v<Plain> || std::is_enum_v<Plain>) && sizeof(Plain) <= sizeof(int))
        return 'd';
    else
        return 0;
}

template <class Arg>
GenArg genArg(const Arg& arg)
{
    GenArg value;
    if constexpr (genArgKind<Arg>() == 'f')
        value.function = arg;
    else if constexpr (genArgKind<Arg>() == 's')
        value.text = arg;
    else
        value.number = static_cast<long long>(arg);
    return value;
}

// A format of the generators' own conversions, read when it is compiled: bare %s (a text; null
// writes "(null)", as glibc's printf does), %d and %i (an int), %u (an unsigned), %c (a
// character) and %%. A format that does not match its arguments does not compile.
template <class... Args>
class GenFormat {
public:
    // An error thrown here makes the call a compile error.
    consteval GenFormat(const char* format) : text_(format)
    {
        constexpr char kinds[] = {genArgKind<Args>()..., 0};
        size_t arg = 0;
        size_t count = 0;
        size_t start = 0;
        size_t at = 0;
        for (; format[at]; ++at) {
            if (format[at] != '%')
                continue;
            char conversion = format[at + 1];
            if (conversion == 'i')
                conversion = 'd';
            if (conversion != '%') {
                if (arg == sizeof...(Args))
                    throw "genf: more conversions than arguments";
                const char kind = kinds[arg++];
                const bool fits = conversion == 's' ? kind == 's' || kind == 'f'
                                                    : kind == 'd' && (conversion == 'd' || conversion == 'u' || conversion == 'c');
                if (!fits)
                    throw "genf: a conversion that is not %s, %d, %i, %u, %c or %%, or an argument of another kind";
                if (kind == 'f')
                    conversion = 'f';
            }
            addPiece(count, at - start, conversion);
            start = ++at + 1;
        }
        if (arg != sizeof...(Args))
            throw "genf: more arguments than conversions";
        addPiece(count, at - start, 0);
    }

    const char* text() const { return text_; }
    const unsigned short* lengths() const { return lengths_; }
    const char* conversions() const { return conversions_; }

private:
    static constexpr size_t kPercentSigns = 4;
    static constexpr size_t kPieces = sizeof...(Args) + 1 + kPercentSigns;

    consteval void addPiece(size_t& count, size_t length, char conversion)
    {
        if (count == kPieces || length > 0xffff)
            throw "genf: too many %% or too long a fixed text";
        lengths_[count] = static_cast<unsigned short>(length);
        conversions_[count++] = conversion;
    }

    // Each fixed text's length and the conversion after it, which takes the next two
    // characters: 's', 'f' (a FunctionName), 'd', 'u', 'c' or '%'; 0 after the last text.
    const char* text_;
    unsigned short lengths_[kPieces] = {};
    char conversions_[kPieces] = {};
};

// Writes the pieces of a compiled format with their arguments.
void genPieces(FILE* out, const char* format, const unsigned short* lengths, const char* conversions, const GenArg* args);

// Writes the formatted text (in full, whatever its length).
template <class... Args>
void genf(FILE* out, GenFormat<std::type_identity_t<Args>...> format, const Args&... args)
{
    const GenArg values[] = {genArg(args)..., GenArg{}};
    genPieces(out, format.text(), format.lengths(), format.conversions(), values);
}
// The same for a format chosen when it runs, read on every call; other conversions than genf's
// go to printf.
void genfAny(FILE* out, const char* format, ...) __attribute__((format(printf, 2, 3)));

// A number as "%f" writes it in the "C" locale, whatever the user's locale.
const char* fixed6(double value);

// The text as it may stand in a // comment: each line break a blank; null gives "" (a pool text).
const char* commentText(const char* text);

// The text escaped for a C string literal: '\\' and '"' get a backslash, control characters
// their escape ("\n", "\t", "\r" or octal). Null gives "".
const char* cLiteral(const char* text);

// The first letter or '#' of the text outside // and /* */ comments (both openers count inside
// either comment); the text's end when there is none; null for null.
const char* skipCodeComments(const char* text);
// A pooled copy of the file name without its final ".cpp", ".cxx" or ".c"; null for null.
const char* stripSourceExtension(const char* fileName);

// The group path with every "::" turned into "_"; "" without a group.
const char* groupIdent(const char* groupPath);
// The function of an item in its list's class: group identifier, "_", name.
const char* itemFunction(const char* groupPath, const char* name);

// A row of a logic's or knowledge's item table: id, name and group path ("" without one).
void writeItemRow(FILE* out, int id, const char* name, const char* groupPath);
// A row of a database-level table: used flag, id and name.
void writeListRow(FILE* out, int used, int id, const char* name);

// The first line of a grouped item's function body; nothing without a group. The single line
// end is the form of transitions and watchers.
void writeGroupCast(FILE* out, const char* logicName, const char* groupPath, bool singleBreak = false);

// A methods section with every " <shortForm>" and then every " <longForm>" turned into
// " <qualifier>::"; a form at the very start of the text stays as typed. Null gives null.
const char* qualifyMethods(const char* text, const char* shortForm, const char* longForm, const char* qualifier);
// The same for any number of forms, in the order given.
const char* qualifyAll(const char* text, std::initializer_list<const char*> forms, const char* qualifier);

// One class per list: the constructor head "<cls>::<cls>(int id) :\n" with the base
// initialiser and sel_func set to the id, and a dispatcher line calling an item's function.
void writeSelFuncConstructor(FILE* out, const char* cls, const char* base);
void writeDispatchLine(FILE* out, int id, const char* function);

// One class per object: the factory line that makes the object's class for its id.
void writeFactoryLine(FILE* out, int id, const char* cls);
// A function of cases that each return what they make or find: the banner, the head, the
// cases, then NULL when none matched.
void writeFactory(FILE* out, const char* head, const std::function<void()>& cases);

// The five lines that open a setUserCode() body used by behaviours.
void writeUserCodePreamble(FILE* out);

// The class of a Simulink or GL Studio component: "class <cls> : public Qx_Component", its
// constructors and operations, the declarations (or none), the accessors of the model "<model>_Mdl",
// the private members (or none), then the inline accessors but ply().
void writeToolComponentClass(FILE* out, const char* cls, const char* model, const char* declarations,
                             const char* privates);
