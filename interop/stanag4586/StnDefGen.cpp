// The message class of a definition in the edition's message_types.h.

#include <ostream>

#include "codegen/GenShapes.h"
#include "core/CodeText.h"
#include "core/Str.h"
#include "interop/stanag4586/StnDef.h"
#include "interop/stanag4586/StnMsg.h"
#include "interop/stanag4586/StnMsgList.h"

namespace {

// A field type code's Buffer operation ("push_" and "read_" before it) and its member type;
// the 40- to 64-bit integers have a type of their own when unsigned.
struct FieldType {
    const char* wire;
    const char* member;
    const char* unsignedMember = nullptr;
};
// The index is the field type code stored in StnField::type, so the rows have to keep their order.
// Code 7 gives push_int24 with an int member, and the last row, 13, is the character array that
// kText names.
constexpr FieldType kFieldTypes[StnDef::kLastFieldType + 1] = {
    {"byte", "char"},    {"int16", "short"}, {"int32", "int"},   {"float", "float"},
    {"double", "double"}, {"int8", "byte"},  {"int16", "short"}, {"int24", "int"},
    {"int32", "int"},    {"int40", "int64_t", "uint64_t"},       {"int48", "int64_t", "uint64_t"},
    {"int56", "int64_t", "uint64_t"},        {"int64", "int64_t", "uint64_t"},
    {"string", "char"},
};
constexpr int kText = StnDef::kLastFieldType;

// Null for a code outside the table. The writers below skip such a field, so it would be missing
// from the class altogether, not from one part of it.
const FieldType* fieldType(const StnField& field)
{
    return field.type >= 0 && field.type <= StnDef::kLastFieldType ? &kFieldTypes[field.type] : nullptr;
}

void writeConstructor(FILE* out, const StnDef& def)
{
    genf(out, "\t %s() { \n", def.name);
    genText(out, "\t\t// set msg version \n\t\tmemset(msg_version.data, 0, 7); \n"
                 "\t\tmsg_version.data[0] = '3'; \n\t\tmsg_version.data[1] = '0'; \n\t\t// set msg_type \n");
    genf(out, "\t\tmsg_type = %d; \n", def.msgType);
    for (const StnField& field : def.fields)
        if (field.type == kText)
            genf(out, "\t\tmemcpy(%s, \"\", %d);\n", field.name, field.size);
    genText(out, "\t } \n\n");
}

// Both methods are written from the same walk over the fields, so the generated decode reads in
// exactly the order encode pushes.
void writeCoders(FILE* out, const StnDef& def)
{
    genText(out, "\t void encode(Buffer & b) { \n");
    for (const StnField& field : def.fields)
        if (const FieldType* type = fieldType(field))
            genf(out, "\t\tb.push_%s(%s);\n", type->wire, field.name);
    genText(out, "\t } \n\n\t bool decode(Buffer & b) { \n\t\t// range check is omitted here \n");
    // The generated decode stops at the first read that fails, with the members before it already
    // overwritten.
    for (const StnField& field : def.fields)
        if (const FieldType* type = fieldType(field))
            genf(out, "\t\tif (!b.read_%s(%s)) return false;\n", type->wire, field.name);
    genText(out, "\t\treturn true; \n\t } \n\n");
}

// The member, then its description as a comment: "// " before one that has none of its own.
void writeMember(FILE* out, const StnField& field, const FieldType& type)
{
    // Only codes 9 to 12 have an unsigned type of their own: an unsigned code 9 becomes
    // "uint64_t", while an unsigned code 2 becomes "unsigned int".
    const bool wide = field.isUnsigned && type.unsignedMember;
    const char* qualifier = field.isUnsigned && !wide ? "unsigned" : "";
    const char* member = wide ? type.unsignedMember : type.member;
    if (field.type == kText)
        genf(out, "\t %s char %s[%d]; ", qualifier, field.name, field.size);
    else
        genf(out, "\t %s %s %s; ", qualifier, member, field.name);
    if (!field.description.empty()) {
        const char* text = field.description.c_str();
        genText(out, strIsLeading("//", text, true) ? text : strAdd("// ", text));
    }
    // The line break also ends the description comment; without it the next member would become
    // part of that comment.
    genText(out, "\n");
}

} // namespace

// The names go unchanged into the generated source as class and member names, hence the identifier
// test. The first problem found is the one returned.
std::string StnDef::generationError() const
{
    if (!isCppIdentifier(name))
        return std::string("4586 definition <") + name + "> is not a C++ name";
    for (const StnField& field : fields) {
        if (!isCppIdentifier(field.name))
            return std::string("4586 definition <") + name + ">: field <" + field.name + "> is not a C++ name";
        if (!fieldType(field))
            return std::string("4586 definition <") + name + ">: field <" + field.name + "> has the unknown type code "
                   + std::to_string(field.type);
    }
    return {};
}

void StnDef::generate(FILE* out, int pass)
{
    if (pass != 1)
        return;
    genf(out, "// ============================================================== \nclass %s : public Message \n"
              "{ \n  public: \n", name);
    writeConstructor(out, *this);
    writeCoders(out, *this);
    // The members may follow the methods that use them, since C++ compiles the bodies inside a
    // class as if they stood after it.
    for (const StnField& field : fields)
        if (const FieldType* type = fieldType(field))
            writeMember(out, field, *type);
    genf(out, "}; // %s\n\n", name);
}

void StnDef::describe(std::ostream& out)
{
    out << "4586 <" << name << ">: " << std::flush;
}

// All marks are cleared before any is set, so a definition whose last message has gone ends at 0
// and one shared by several messages ends at 1. A message without a definition is passed over.
void StnMsgList::markUsedDefs()
{
    for (BaseObj* def : defs.defs)
        def->mark = 0;
    for (BaseObj* item : items)
        if (StnDef* def = static_cast<StnMsg*>(item)->def)
            def->mark = 1;
}
