// The reader of msgSet3 XML message sets, line by line: each message with its levels of
// interoperability and its fields, then the set's name table of the edition.

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "core/Environment.h"
#include "core/FileLimits.h"
#include "core/GuiLog.h"
#include "core/LeadingDecimal.h"
#include "core/SaveFile.h"
#include "core/Str.h"
#include "core/TextWindow.h"
#include "core/Ui.h"
#include "core/Xml.h"
#include "interop/stanag4586/StnDef.h"
#include "interop/stanag4586/StnDefList.h"

namespace {

// Has to equal StnDef::kLastFieldType, the code the generator writes as a character array.
constexpr int16_t kArray = 13;

// The type code of a byte length.
struct Length {
    int bytes;
    int16_t type;
};
// The type codes in these tables are those of the generator: here 8 bytes become 4, a double, and
// in the edition 3 row 5 bytes become 9, a 40-bit integer. A length without a row is reported by
// mapFieldType and leaves the field's type as it was.
constexpr Length kTimestampEd2[] = {{8, 4}};
constexpr Length kTimestampEd3[] = {{5, 9}};
constexpr Length kUpTo5[] = {{1, 5}, {2, 6}, {3, 7}, {4, 8}, {5, 9}};
constexpr Length kId[] = {{2, 1}, {4, 2}};
constexpr Length kUpTo2[] = {{1, 0}, {2, 1}};
constexpr Length kBitmap[] = {{1, 0}, {2, 1}, {4, 2}};
constexpr Length kInteger[] = {{1, 5}, {2, 6}, {3, 7}, {4, 8}, {8, 12}};
constexpr Length kFloat[] = {{4, 3}, {8, 4}};
constexpr Length kIpv4[] = {{4, 8}};
constexpr Length kOneByte[] = {{1, 0}};

// How mapFieldType picks the type code: by the length table, an array for a length other than 0,
// an array for any length, the code the field already has, or no import at all.
enum class Rule { kLengths, kAnyNonZero, kAny, kUnchanged, kRefused };

struct MsgSetType {
    const char* name;
    int16_t isUnsigned;
    Rule rule;
    // Views one of the constant tables above; it is empty for the rules that look up no length.
    std::span<const Length> lengths;
};
// ConditionalMessageFields keeps the field's type, as an ifTrue line after it can supply the real
// one through applyField. Two types may differ in code for the same length: 2 bytes are 6 for an
// integer but 1 for an enumeration.
constexpr MsgSetType kMsgSetTypes[] = {
    {"msgSet3:TimestampEd2Field", 1, Rule::kLengths, kTimestampEd2},
    {"msgSet3:TimestampEd3Field", 1, Rule::kLengths, kTimestampEd3},
    {"msgSet3:PresenceVectorEd3Field", 1, Rule::kLengths, kUpTo5},
    {"msgSet3:ID_Ed2Field", 0, Rule::kLengths, kId},
    {"msgSet3:EnumeratedField", 1, Rule::kLengths, kUpTo2},
    {"msgSet3:BitmapField", 1, Rule::kLengths, kBitmap},
    {"msgSet3:BitSequenceField", 1, Rule::kLengths, kUpTo5},
    {"msgSet3:UnsignedIntegerField", 1, Rule::kLengths, kInteger},
    {"msgSet3:StringField", 1, Rule::kAnyNonZero, {}},
    {"msgSet3:VariableStringField", 1, Rule::kAnyNonZero, {}},
    {"msgSet3:FloatField", 0, Rule::kLengths, kFloat},
    {"msgSet3:IntegerField", 0, Rule::kLengths, kInteger},
    {"msgSet3:IPv4Field", 1, Rule::kLengths, kIpv4},
    {"msgSet3:SignedEnumeratedField", 0, Rule::kLengths, kOneByte},
    {"msgSet3:CompositeField", 1, Rule::kLengths, kOneByte},
    {"msgSet3:BinDataField", 0, Rule::kAny, {}},
    {"msgSet3:ConditionalMessageFields", 0, Rule::kUnchanged, {}},
    {"msgSet3:RepeatedFields", 0, Rule::kRefused, {}},
};

const MsgSetType* msgSetType(const char* name)
{
    for (const MsgSetType& row : kMsgSetTypes)
        if (strSame(row.name, name))
            return &row;
    return nullptr;
}

// An attribute's value and what it gives; the first row that applies wins.
struct LoiValue {
    const char* attribute;  // after "LOI" and the level
    const char* value;      // null: any other value
    int level;
};
// The order decides: the plain attribute is tried before the longer ones, so LOI3="optional" gives
// 2 whatever else the line says. The row with null has to come after the "yes" row of the same
// attribute, or it would hide it.
constexpr LoiValue kLoiValues[] = {
    {"", "no", 0},
    {"", "yes", 1},
    {"", "optional", 2},
    {"ControlOnly", "no", 0},
    {"ControlOnly", "yes", 1},
    {"MonitorOnly", "no", 0},
    {"MonitorOnly", "yes", 2},
    {"ControlAndMonitor", "yes", 3},
    {"ControlAndMonitor", nullptr, 0},
};

std::string typeTag(int msgType)
{
    return "#" + std::to_string(msgType) + ": ";
}

// The lines of a message set, one step of the reader each; it keeps the definition and the
// field the lines are about.
class MsgSetReader {
public:
    explicit MsgSetReader(StnDefList& list) : list_(list) {}

    // Works on single lines without a parse tree, so a tag is seen only when it leads its line and
    // its attributes are looked up on that same line. Lines that belong to a message or a field
    // are ignored while none is current.
    void read(const std::string& line)
    {
        const char* text = line.c_str();
        if (leads("<msgSet3:MessageSet", text))
            readEdition(text);
        // The end tags drop the current definition or field, so that stray lines after them change
        // nothing.
        if (leads("</messages>", text))
            def_ = nullptr;
        else if (leads("</fields>", text))
            field_ = -1;
        else if (leads("<messages", text))
            readMessage(text);
        else if (leads("<LOI", text) && def_)
            for (int level = 2; level <= 5; ++level)
                def_->loi[level - 2] = static_cast<int16_t>(StnDefList::readLoi(level, text));
        else if (leads("<fields", text) && def_)
            readField(text);
        else if (leads("<ifTrue", text) && field())
            applyField(*field(), text);
        else if (leads("<conversion", text) && field())
            readReal(text, "fieldToEU", field()->scale);
        else if (leads("<ranges", text) && field()) {
            readReal(text, "minimum", field()->minimum);
            readReal(text, "maximum", field()->maximum);
        }
    }
    int edition() const { return edition_; }

private:
    static bool leads(const char* tag, const char* line) { return strIsLeading(tag, line, true); }
    // The field is kept as an index, since a push_back can move the vector's elements. The pointer
    // returned must not be held across one.
    StnField* field() { return def_ && field_ >= 0 ? &def_->fields[field_] : nullptr; }

    // A set name with neither text leaves the edition at 0, and importXml then writes no name
    // table.
    void readEdition(const char* line)
    {
        const char* name = xmlGetAttr(line, "name");
        if (strFind("Edition 2", name, false))
            edition_ = 2;
        else if (strFind("Edition 3", name, false))
            edition_ = 3;
    }

    // Builds the definition completely before addDef takes it over, so that the name test there
    // sees the imported name and can replace an empty or repeated one.
    void readMessage(const char* line)
    {
        auto def = std::make_unique<StnDef>(column_, row_, "");
        // Four definitions to a row: x runs 50, 200, 350, 500, and the next step, 650, passes 600
        // and starts a new row 80 lower.
        column_ += 150;
        if (column_ > 600) {
            column_ = 50;
            row_ += 80;
        }
        def->msgType = leadingDecimal(xmlGetAttr(line, "type"));
        if (const char* name = xmlGetAttr(line, "name")) {
            reportCut(name, Root::kNameSize, def->msgType, "name");
            def->rename(name, 0);
        }
        def->setDescription(xmlGetAttr(line, "description"));
        if (const char* latency = xmlGetAttr(line, "maxLatency"))
            def->maxLatency = leadingDecimal(latency);
        copyAttribute(def->source, line, "source", def->msgType);
        const char* pushPull = xmlGetAttr(line, "pushPull");
        def->pushPull = strSame(pushPull, "Push") ? 1 : strSame(pushPull, "Pull") ? 2 : 0;
        // The first message of a type number gives the table its name. This happens before addDef,
        // so the table holds the name from the set even when the definition is renamed.
        if (!StnDefList::findName(def->msgType, list_.msgNames)) {
            StnName entry;
            entry.value = def->msgType;
            std::snprintf(entry.name, sizeof entry.name, "%s", def->name);
            list_.msgNames.push_back(entry);
        }
        def_ = list_.addDef(def.release());
        // The new definition has no fields yet; an old index would reach outside its empty vector.
        field_ = -1;
    }

    // The field is appended even when its type is refused, carrying its error mark, so it keeps
    // its place in the order. The ifTrue, conversion and ranges lines that follow then work on the
    // stored copy.
    void readField(const char* line)
    {
        StnField field = def_->newField();
        if (const char* name = xmlGetAttr(line, "name")) {
            reportCut(name, sizeof field.name, def_->msgType, "field name");
            std::snprintf(field.name, sizeof field.name, "%s", name);
        }
        applyField(field, line);
        def_->fields.push_back(field);
        field_ = static_cast<int>(def_->fields.size()) - 1;
    }

    // The length, default value, type and description of a field line.
    void applyField(StnField& field, const char* line)
    {
        // Without the attribute, or with a length over 32767, the size stays as it was, and the
        // type below is chosen by that older size.
        if (const char* length = xmlGetAttr(line, "lengthInBytes")) {
            const int bytes = leadingDecimal(length);
            if (bytes >= 0 && bytes <= INT16_MAX)
                field.size = static_cast<int16_t>(bytes);
            else
                list_.addImportError(typeTag(def_->msgType) + "Size " + length + " not defined for: " + field.name);
        }
        if (const char* value = xmlGetAttr(line, "defaultValue")) {
            for (const char* part : {"&lt;", "&gt;", "auto-generated", "<", ">"})
                value = strRemove(value, part);
            copyAttributeText(field.defaultValue, value, def_->msgType, "defaultValue");
        }
        const char* type = xmlGetAttr(line, "xsi:type");
        if (!list_.mapFieldType(def_->msgType, field, type ? type : "", field.size)) {
            // back() is valid here because mapFieldType adds an error on both paths that answer 0.
            def_->description += std::string("\n") + field.name + ": " + list_.importErrors.back();
            def_->importError = 1;
            field.errorMark = 1;
            return;
        }
        const char* description = xmlGetAttr(line, "description");
        // A line without a description empties the field's earlier one, so an ifTrue line replaces
        // it in either case.
        field.description = description ? description : "";
    }

    // An absent attribute leaves the value alone, and so does one out of range, which is reported.
    void readReal(const char* line, const char* attribute, float& value)
    {
        const char* text = xmlGetAttr(line, attribute);
        if (!text)
            return;
        const double real = leadingReal(text);
        // Tested before the cast, because converting a double beyond the float range is undefined;
        // 1e39 is refused here.
        if (std::isfinite(real) && std::fabs(real) <= FLT_MAX)
            value = static_cast<float>(real);
        else
            list_.addImportError(typeTag(def_->msgType) + attribute + " out of range: " + text);
    }

    // The span carries the array's own size, so the cut follows the declaration of the field
    // passed in.
    void copyAttribute(std::span<char> field, const char* line, const char* attribute, int msgType)
    {
        if (const char* text = xmlGetAttr(line, attribute))
            copyAttributeText(field, text, msgType, attribute);
    }
    void copyAttributeText(std::span<char> field, const char* text, int msgType, const char* what)
    {
        reportCut(text, field.size(), msgType, what);
        std::snprintf(field.data(), field.size(), "%s", text);
    }
    // A text too long for its field of size bytes is reported as cut.
    void reportCut(const char* text, size_t size, int msgType, const char* what)
    {
        // The size includes the terminating zero: for the 8 bytes of source, a text of 8
        // characters is reported as cut to 7.
        if (std::strlen(text) >= size)
            list_.addImportError(typeTag(msgType) + what + " cut to " + std::to_string(size - 1)
                                 + " characters: " + text);
    }

    StnDefList& list_;
    // Borrowed: the list owns the definition once addDef has returned it.
    StnDef* def_ = nullptr;
    int field_ = -1;
    int column_ = 50;
    int row_ = 50;
    int edition_ = 0;
};

// "<data>/data/4586/ed<edition>/message_names.def", one "<value> <name>" line per entry,
// written after the user agrees to replace a table there. A failed write is an import error.
void writeNameTable(StnDefList& list, int edition)
{
    const std::filesystem::path folder = std::string(getDataDir()) + "/data/4586/ed" + std::to_string(edition);
    const std::string path = (folder / "message_names.def").string();
    std::error_code error;
    // A refusal keeps the existing file and is no import error. The error_code forms are used so
    // that a file system failure does not throw.
    if (std::filesystem::exists(path, error)
        && TQuestionDlg::AskQuestion("Importer", "Overwrite existing file: ", path.c_str()) != 1)
        return;
    // Its result is not looked at; a folder that could not be made shows when the table fails to
    // open or commit.
    std::filesystem::create_directories(folder, error);
    SaveFile table(path);
    if (table.open()) {
        for (const StnName& entry : list.msgNames)
            std::fprintf(table.file(), "%d %s\n", entry.value, entry.name);
        if (table.commit())
            return;
    }
    list.addImportError("Cannot write the name table " + table.errorText());
}

}  // namespace

void StnDefList::addImportError(const std::string& text)
{
    importErrors.push_back(text);
    guiLogPrintf("%s\n", text.c_str());
}

// Takes the level of the first row whose attribute is on the line with a matching value.
// LOI4ControlAndMonitor="no" reaches the row with null and gives 0, as does a line with no such
// attribute.
int StnDefList::readLoi(int level, const char* line)
{
    for (const LoiValue& row : kLoiValues) {
        const std::string attribute = "LOI" + std::to_string(level) + row.attribute;
        const char* value = xmlGetAttr(line, attribute.c_str());
        if (value && (!row.value || strSame(value, row.value)))
            return row.level;
    }
    return 0;
}

// Answers 0 only for an unknown or refused type. A length that does not fit the type is reported
// but still answers 1, so the field keeps its former type code and gets no error mark.
int StnDefList::mapFieldType(int msgType, StnField& field, const char* typeName, int length)
{
    bool known = false;
    // Collects the distinct type names met during the import, the unknown ones included.
    for (const std::string& met : importedTypes)
        known = known || strSame(met.c_str(), typeName);
    if (!known)
        importedTypes.push_back(typeName);
    field.isUnsigned = 0;
    const MsgSetType* row = msgSetType(typeName);
    if (!row) {
        addImportError(typeTag(msgType) + "Unknown type: " + typeName);
        return 0;
    }
    if (row->rule == Rule::kRefused) {
        addImportError(std::string("Unsupported type: ") + typeName);
        return 0;
    }
    field.isUnsigned = row->isUnsigned;
    bool defined = true;
    switch (row->rule) {
    case Rule::kAny: field.type = kArray; break;
    case Rule::kAnyNonZero:
        defined = length != 0;
        if (defined)
            field.type = kArray;
        break;
    case Rule::kLengths:
        defined = false;
        // An UnsignedIntegerField of 3 bytes becomes code 7, while one of 5 bytes finds no row and
        // is reported.
        for (const Length& entry : row->lengths)
            if (entry.bytes == length) {
                field.type = entry.type;
                defined = true;
            }
        break;
    default: break;
    }
    if (!defined)
        addImportError(typeTag(msgType) + "Size " + std::to_string(length) + " not defined for: " + typeName);
    return 1;
}

// The 0 it returns also makes importFile leave before arrange, so the definitions stay where the
// reader placed them.
int StnDefList::importXml(const char* path)
{
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path, "r"), std::fclose);
    importedTypes.clear();
    importErrors.clear();
    if (!file)
        return 0;
    // Cleared only once the file is open, so a path that cannot be opened leaves the present
    // names. The reader then collects the names of this set alone.
    msgNames.clear();
    MsgSetReader reader(*this);
    for (std::string line; readWholeLine(file.get(), line);)
        if (!line.empty())
            reader.read(line);
    // Closes the set before the dialogs below wait for the user.
    file.reset();
    if (reader.edition())
        writeNameTable(*this, reader.edition());
    // Tested after the name table is written, so that a failure there is among the errors shown.
    if (!importErrors.empty()) {
        if (TQuestionDlg::AskQuestion("Importer", "Definitions imported with errors\nDo you want to see them", nullptr)
            == 1) {
            std::string text;
            for (const std::string& error : importErrors)
                text += error + "\n";
            showTextWindow(text.c_str());
        }
    } else {
        TInformDlg::ShowInform("Importer", "All definitions imported successully", 0);
    }
    importErrors.clear();
    return 0;
}
