/*
 * Maps an SQL type name to the pieces of C++ and SQL text the generators write for it. One
 * constant table holds a row per type, and typeOf() finds the row or falls back on a catch-all for
 * unlisted types. The public functions hold no state: each looks up the row and builds its text
 * from the row's fields, so declaration, assignment and placeholder of a column come from the same
 * row.
 */
#include "codegen/SqlValue.h"

#include "core/Str.h"
#include "database/Annotation.h"

namespace {

// How a field reads its fetched text: a conversion call, a bounded copy into its array, or
// nothing yet.
enum class Read { Convert, Copy, Unsupported };
// How the field is declared after its name: nothing, the column's size, or 100 characters.
enum class Extent { None, Size, Hundred };

// One row drives everything written for a type. cType ends in a space because the field name is
// appended directly.
struct SqlType {
    const char* type;
    const char* cType;
    Extent extent;
    Read read;
    // A text placed before "(src)", so it may carry a cast: "(bool) atoi" gives "lhs = (bool)
    // atoi(src)". It stays empty for rows that do not use Convert.
    const char* conversion;  // the call of Convert, with its cast
    const char* placeholder;
};

// The parentheses are part of the key: INT is held as int, INT() as long. A name with its size
// filled in, such as INT(11), matches no row.
constexpr SqlType kTypes[] = {
    {"INT", "int ", Extent::None, Read::Convert, "atoi", "'%d'"},
    {"INT()", "long ", Extent::None, Read::Convert, "atol", "'%d'"},
    {"DECIMAL", "float ", Extent::None, Read::Convert, "atof", "'%f'"},
    {"DECIMAL()", "double ", Extent::None, Read::Convert, "atof", "'%f'"},
    {"FLOAT", "float ", Extent::None, Read::Convert, "atof", "'%f'"},
    {"DOUBLE", "double ", Extent::None, Read::Convert, "atof", "'%f'"},
    {"BINARY", "bool ", Extent::None, Read::Convert, "(bool) atoi", "'%d'"},
    {"VARBINARY()", "bool ", Extent::Size, Read::Unsupported, "", "'%d'"},
    {"CHAR", "char ", Extent::None, Read::Convert, "(char)atoi", "'%c'"},
    {"VARCHAR()", "char ", Extent::Size, Read::Copy, "", "'%c'"},
    {"TEXT", "char* ", Extent::None, Read::Convert, "strAlloc", "'%s'"},
    {"LONGTEXT", "char* ", Extent::None, Read::Convert, "strAlloc", "'%s'"},
    {"BLOB", "char* ", Extent::None, Read::Convert, "strAlloc", "'%d'"},
    {"LONGBLOB", "char* ", Extent::None, Read::Convert, "strAlloc", "'%d'"},
    {"BIT", "bool ", Extent::None, Read::Convert, "(bool) atoi", "'%d'"},
    {"DATE", "char ", Extent::Hundred, Read::Copy, "", "'%s'"},
    {"DATETIME", "long ", Extent::None, Read::Convert, "atol", "'%s'"},
    {"TIME", "long ", Extent::None, Read::Convert, "atol", "'%s'"},
    {"TIMESTAMP", "long ", Extent::None, Read::Convert, "atol", "'%d'"},
    {"YEAR", "int ", Extent::None, Read::Convert, "atoi", "'%d'"},
    {"ENUM", "char* ", Extent::None, Read::Convert, "strAlloc", "'%d'"},
    {"SET", "char* ", Extent::None, Read::Convert, "strAlloc", "'%d'"},
};

constexpr SqlType kOtherType = {"", "char* ", Extent::None, Read::Convert, "strAlloc", "???"};

// Does not fail: an unlisted type gets the catch-all row. The reference points at constant data,
// so it stays valid.
const SqlType& typeOf(const char* type)
{
    for (const SqlType& row : kTypes)
        if (strSame(row.type, type))
            return row;
    return kOtherType;
}

} // namespace

const char* sqlValuePlaceholder(const char* type)
{
    return typeOf(type).placeholder;
}

// VARCHAR() with name and 20 gives "char name[20]". The size is used unchecked;
// TableRep::columnError refuses one that is not plain digits.
const char* sqlFieldDeclaration(const char* type, const char* name, const char* size)
{
    const SqlType& row = typeOf(type);
    switch (row.extent) {
    case Extent::Size: return poolPrintf("%s%s[%s]", row.cType, name, size);
    case Extent::Hundred: return poolPrintf("%s%s[100]", row.cType, name);
    case Extent::None: break;
    }
    return poolPrintf("%s%s", row.cType, name);
}

const char* sqlFieldAssignment(const char* type, const char* lhs, const char* src)
{
    const SqlType& row = typeOf(type);
    switch (row.read) {
    case Read::Copy: return poolPrintf("qx_strcpy(%s,%s)", lhs, src);
    // Callers must expect a comment instead of a statement: TableRep::generateOpen looks for the
    // leading "//" and puts the semicolon before it.
    case Read::Unsupported: return poolPrintf("// unsupported yet!");
    case Read::Convert: break;
    }
    return poolPrintf("%s = %s(%s)", lhs, row.conversion, src);
}

// DATE is an array too but answers false, as its length is fixed and needs no size from the
// column.
bool sqlFieldIsArray(const char* type)
{
    return typeOf(type).extent == Extent::Size;
}
