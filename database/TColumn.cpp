#include "database/TColumn.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "core/FormatVersion.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "database/ObjectRecord.h"

namespace {

// Copies text into a field of size bytes, cut to size - 1 characters; null gives "".
void copyField(char* field, size_t size, const char* text)
{
    std::snprintf(field, size, "%s", text ? text : "");
}

// A heap copy of text, or null for null and "".
char* heapText(const char* text)
{
    return text && *text ? strAlloc(text) : nullptr;
}

void replaceText(char*& field, const char* text)
{
    char* copy = heapText(text);
    std::free(field);
    field = copy;
}

bool isWordChar(unsigned char c)
{
    return std::isalnum(c) || c == '_' || c == ' ';
}

} // namespace

bool isSqlTypeWord(const char* type)
{
    if (!type || !*type)
        return false;
    size_t length = std::strlen(type);
    if (length > 2 && std::strcmp(type + length - 2, "()") == 0)
        length -= 2;
    for (size_t i = 0; i < length; ++i)
        if (!isWordChar(static_cast<unsigned char>(type[i])))
            return false;
    return length > 0;
}

bool isSqlTypeArgument(const char* argument)
{
    for (const char* p = argument ? argument : ""; *p; ++p)
        if (!std::isdigit(static_cast<unsigned char>(*p)) && *p != ',' && *p != ' ')
            return false;
    return true;
}

TColumn::TColumn(TableRep* owner) : table(owner) {}

TColumn::TColumn(const TColumn& source, TableRep* owner)
    : typeArg(heapText(source.typeArg)), description(heapText(source.description)),
      isSelected(source.isSelected), unresolved(source.unresolved), rowY(source.rowY),
      primaryKey(source.primaryKey), notNull(source.notNull), uniqIndex(source.uniqIndex),
      autoInc(source.autoInc), isUnsigned(source.isUnsigned), zeroFill(source.zeroFill),
      isBinary(source.isBinary), cardinality(source.cardinality), relCardinality(source.relCardinality),
      relTable(heapText(source.relTable)), relColumn(heapText(source.relColumn)), table(owner)
{
    std::memcpy(name, source.name, sizeof name);
    std::memcpy(type, source.type, sizeof type);
    std::memcpy(defValue, source.defValue, sizeof defValue);
}

TColumn::~TColumn()
{
    std::free(typeArg);
    std::free(description);
    std::free(relTable);
    std::free(relColumn);
}

void TColumn::setName(const char* text)
{
    cutName(name, text ? text : "");
}

void TColumn::setType(const char* text)
{
    copyField(type, sizeof type, text);
}

void TColumn::setDefValue(const char* text)
{
    copyField(defValue, sizeof defValue, text);
}

void TColumn::setTypeArg(const char* text)
{
    replaceText(typeArg, text);
}

void TColumn::setDescription(const char* text)
{
    replaceText(description, text);
}

void TColumn::setRelation(const char* tableName, const char* columnName)
{
    replaceText(relTable, tableName);
    replaceText(relColumn, columnName);
}

bool TColumn::hasSqlSafeType() const
{
    return isSqlTypeWord(type) && isSqlTypeArgument(typeArg);
}

void TColumn::save(FILE* file) const
{
    saveString(file, name);
    saveString(file, type);
    saveString(file, defValue);
    saveNumbers(file, primaryKey, notNull, uniqIndex, autoInc, isUnsigned, zeroFill, isBinary);
    saveString(file, relTable);
    saveString(file, relColumn);
    saveNumbers(file, cardinality, relCardinality);
    saveText(file, typeArg);
    saveText(file, description);
}

int TColumn::load(FILE* file, int version)
{
    // Every line is read, also after a broken one; then the first failure is reported.
    setName(loadString(file));
    setType(loadString(file));
    setDefValue(loadString(file));
    const bool flags =
        loadNumbers(file, primaryKey, notNull, uniqIndex, autoInc, isUnsigned, zeroFill, isBinary) == 7;
    replaceText(relTable, loadString(file));
    replaceText(relColumn, loadString(file));
    const bool cardinalities = loadNumbers(file, cardinality, relCardinality) == 2;
    std::free(typeArg);
    typeArg = nullptr;
    const bool typeText = version < kVersionColumnTypeArg || loadText(file, typeArg);
    std::free(description);
    const bool descriptionText = loadText(file, description);
    if (!flags)
        return recordBroken(name, "the seven flags of a column");
    if (!cardinalities)
        return recordBroken(name, "the cardinalities of a column");
    if (!typeText || !descriptionText)
        return recordBroken(name, "the texts of a column");
    return 1;
}
