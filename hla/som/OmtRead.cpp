// The object model file reader: OMT 1.3 text in its parenthesised form, or an ".xml" FOM.

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <emmintrin.h>
#include <strings.h>

#include "core/CodeText.h"
#include "core/Files.h"
#include "core/GuiLog.h"
#include "core/Str.h"
#include "core/StrBlock.h"
#include "core/Ui.h"
#include "hla/som/FomToOmt.h"
#include "hla/som/FomValues.h"
#include "hla/som/HlaDef.h"
#include "hla/som/MomNames.h"
#include "hla/som/OmtClass.h"
#include "hla/som/OmtDef.h"
#include "hla/som/OmtTypes.h"
#include "hla/som/OmtValues.h"
#include "launch/WarnBox.h"
#include "model/entities/DModRep.h"

namespace {

// Each '(' of a block in file order; for one outside quotes, the ')' that closes it.
struct Open {
    const char* at;
    const char* close;
};

// A block: a view into the file's text, which ends after the last of them, with its '(' found
// when its top block was cut and, for each, the letter after it in lower case (ASCII letters
// only), so that a key's search skips the others at once; a block ends with its ')', so a key
// (a '(' and letters) never runs past it.
struct Block {
    std::string_view text;
    std::span<const Open> opens;
    const char* letters = nullptr;

    bool empty() const { return text.empty(); }
    Block sub(std::string_view part, size_t first, size_t count) const
    {
        return {part, opens.subspan(first, count), letters + first};
    }
    // The first open from index from whose letter is the one given; the count of opens if none.
    size_t nextWith(char letter, size_t from) const
    {
        if (from >= opens.size())
            return opens.size();
        const void* hit = std::memchr(letters + from, letter, opens.size() - from);
        return hit ? static_cast<size_t>(static_cast<const char*>(hit) - letters) : opens.size();
    }
};

// A top block cut in one pass over its text, which finds its sub-blocks and entries too.
class TopBlock {
public:
    // As strBlockAt: the block of the key at the cursor's first occurrence of it, in the text
    // that ends at end (its NUL; null: at the cursor's first NUL).
    Block cut(const char* key, const char*& cursor, const char* end)
    {
        const char* start = *key ? std::strstr(cursor, key) : nullptr;
        const char* close = start ? scan(start, end ? end : start + std::strlen(start)) : nullptr;
        if (!close) {
            if (start)
                std::printf("strGetBlock(%s... is not closed!\n", key);
            return {};
        }
        cursor = close[1] ? close + 2 : close + 1;
        return {{start, static_cast<size_t>(close + 1 - start)}, opens_, letters_.data()};
    }

private:
    // The ')' closing the '(' at start, parentheses between quotes not counted; null when the
    // text ends first.
    const char* scan(const char* start, const char* end)
    {
        opens_.clear();
        letters_.clear();
        open_.clear();
        bool quoted = false;
        for (const char* chunk = start; chunk < end; chunk += kChunk) {
            for (uint32_t marks = marksIn(chunk, end); marks; marks &= marks - 1) {
                const char* at = chunk + std::countr_zero(marks);
                if (*at == '"') {
                    quoted = !quoted;
                } else if (*at == '(') {
                    if (!quoted)
                        open_.push_back(opens_.size());
                    opens_.push_back({at, nullptr});
                    letters_.push_back(static_cast<char>(at[1] | 0x20));
                } else if (!quoted) {
                    opens_[open_.back()].close = at;
                    open_.pop_back();
                    if (open_.empty())
                        return at;
                }
            }
        }
        return nullptr;
    }

    static constexpr int kChunk = 16;

    // A bit for each '"', '(' or ')' of the chunk at at, the first byte the lowest; the bytes
    // from end on are not read.
    static uint32_t marksIn(const char* at, const char* end)
    {
        if (end - at < kChunk) {
            uint32_t marks = 0;
            for (int i = 0; i < end - at; ++i)
                marks |= static_cast<uint32_t>(at[i] == '"' || at[i] == '(' || at[i] == ')') << i;
            return marks;
        }
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        const __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('"')),
                                                       _mm_cmpeq_epi8(bytes, _mm_set1_epi8('('))),
                                          _mm_cmpeq_epi8(bytes, _mm_set1_epi8(')')));
        return static_cast<uint32_t>(_mm_movemask_epi8(hits));
    }

    std::vector<Open> opens_;
    std::vector<char> letters_;
    std::vector<size_t> open_;
};

// The top block cutter of the thread, whose lists keep their room from one block to the next;
// a block cut holds its opens until the next cut.
TopBlock& topBlock()
{
    static thread_local TopBlock top;
    return top;
}

// The value of the block's entry key (its first occurrence, exact case first) as it stands in
// the text: a quoted value up to its closing quote (one without '\' before it), parentheses
// inside kept; an unquoted one up to the first ')' or its second '"', its quotes still in (quotes
// set). No data without the key or a closing quote. The text goes on after the value with a '"'
// or ')'.
struct Value {
    std::string_view text;
    bool quotes = false;
};

Value valueOf(std::string_view key, const Block& block)
{
    // The first exact occurrence, else the first in any case; keys are '(' and ASCII letters.
    const size_t length = key.size();
    const char* const blockEnd = block.text.data() + block.text.size();
    const char* at = nullptr;
    const char letter = static_cast<char>(key[1] | 0x20);
    for (size_t i = block.nextWith(letter, 0); i < block.opens.size(); i = block.nextWith(letter, i + 1)) {
        // The block ends with a ')', which no key holds: a key never matches past it.
        const char* open = block.opens[i].at;
        if (static_cast<size_t>(blockEnd - open) < length)
            break;
        if (std::memcmp(open, key.data(), length) == 0) {
            at = open;
            break;
        }
        if (!at && strncasecmp(open, key.data(), length) == 0)
            at = open;
    }
    if (!at)
        return {};
    const char* value = at + length;
    while (*value == ' ' || *value == '\t')
        ++value;
    if (*value != '"') {
        const char* end = value;
        int quotes = 0;
        while (*end != ')' && !(*end == '"' && ++quotes == 2))
            ++end;
        return {{value, static_cast<size_t>(end - value)}, quotes > 0};
    }
    const char* end = value;
    do {
        end = static_cast<const char*>(std::memchr(end + 1, '"', static_cast<size_t>(blockEnd - end - 1)));
        if (!end)
            return {};
    } while (end[-1] == '\\');
    return {{value + 1, static_cast<size_t>(end - value - 1)}};
}

// Pool: the value of the block's entry key without its quotes; "" without the key or a closing
// quote.
const char* entry(std::string_view key, const Block& block)
{
    const Value value = valueOf(key, block);
    if (!value.text.data())
        return "";
    if (!value.quotes)
        return strGetNCopy(value.text.data(), static_cast<int>(value.text.size()));
    char* text = strGetNew(static_cast<int>(value.text.size()));
    *std::remove_copy(value.text.begin(), value.text.end(), text, '"') = '\0';
    return text;
}

// The value of the block's entry key without its quotes: a view into the text unless it held
// quotes to drop, then its pool copy.
std::string_view valueText(std::string_view key, const Block& block)
{
    const Value value = valueOf(key, block);
    return value.quotes ? entry(key, block) : value.text;
}

// The number the value of the block's entry key starts with (fomNumber): a '"' or ')' after the
// value ends it as the end of a copy would.
int numberEntry(std::string_view key, const Block& block)
{
    const std::string_view text = valueText(key, block);
    return fomNumber(text.data() ? text.data() : "");
}

// An ID or super ID the block gives, brought within the model's range of IDs.
int idEntry(std::string_view key, const Block& block)
{
    return std::clamp(numberEntry(key, block), -OmtDef::kIdLimit, OmtDef::kIdLimit);
}

// A name of the file as an identifier.
const char* identOf(const char* name)
{
    return strToIdent(name, ".");
}

// A name entry's text (entry) and its identifier (identOf), without pool copies of a text that
// is an identifier already; both valid until the next name is read on the thread.
struct Name {
    const char* text;
    std::string_view ident;
};

Name nameEntry(std::string_view key, const Block& block)
{
    static thread_local std::string held;
    const std::string_view value = valueText(key, block);
    held.assign(value.data() ? value : std::string_view());
    const char* text = held.c_str();
    return {text, isCppIdentifier(value) ? std::string_view(held) : std::string_view(identOf(text))};
}

// A description with tabs made blanks and runs of blanks made one; none when empty.
void setDescription(HeapText& field, const Block& block)
{
    const std::string_view text = valueText("(Description", block);
    if (!text.empty())
        setOneSpaceCopy(field, text);
}

// The text of the block's entry key into the field; one too long for it is cut and logged as
// what.
template <std::size_t N>
void putEntry(char (&field)[N], std::string_view text, std::string_view key, const Block& block, const char* owner,
              const char* what)
{
    if (text.size() >= N) {
        setItemField(field, entry(key, block), owner, what);
        return;
    }
    *std::copy(text.begin(), text.end(), field) = '\0';
}

// The key (a literal) names what it reads after its '('.
template <std::size_t N>
void setEntry(char (&field)[N], std::string_view key, const Block& block, const char* owner)
{
    putEntry(field, valueText(key, block), key, block, owner, key.data() + 1);
}

// A member's data type as read; an absent or empty one keeps the default.
template <std::size_t N>
void setDataType(char (&field)[N], const Block& block, const char* owner)
{
    constexpr const char* kKey = "(DataType";
    if (const std::string_view text = valueText(kKey, block); !text.empty())
        putEntry(field, text, kKey, block, owner, "data type");
}

// A MOM flag as read; an absent one keeps the default, which is what an empty one reads back as.
template <std::size_t N>
void setFlagEntry(char (&field)[N], std::string_view key, const Block& block, const char* owner)
{
    if (const char* flag = entry(key, block); *flag)
        setItemField(field, flag, owner, "MOM flag");
}

// A member named as its data type flips the case of its first letter; one named as its owner
// gets a leading '_'.
template <std::size_t N>
void nameMember(char (&name)[N], const char* dataType, const char* owner, bool isMember)
{
    nameApartFromType(name, dataType);
    if (isMember && std::strcmp(name, owner) == 0)
        setItemField(name, strAdd("_", name), owner, "member name");
}

// Each sub-block of the key in the top block, in file order, cut where the top block's pass
// closed it.
template <class Each>
void forEachBlock(const char* key, const Block& block, Each each)
{
    const size_t length = std::strlen(key);
    const char* const begin = block.text.data();
    const char* const end = begin + block.text.size();
    const std::span<const Open> opens = block.opens;
    const char* from = begin;
    const char letter = static_cast<char>(key[1] | 0x20);
    for (size_t i = block.nextWith(letter, 0); i < opens.size(); i = block.nextWith(letter, i + 1)) {
        const Open& open = opens[i];
        if (open.at < from || static_cast<size_t>(end - open.at) < length || std::strncmp(open.at, key, length) != 0)
            continue;
        const char* close = open.close;
        if (!close) {
            // Between quotes in the top block: cut on its own.
            size_t at = static_cast<size_t>(open.at - begin);
            const std::string_view sub = strBlockIn(key, block.text, at);
            if (sub.empty())
                return;
            close = sub.data() + sub.size() - 1;
        }
        size_t last = i + 1;
        while (last < opens.size() && opens[last].at < close)
            ++last;
        each(block.sub({open.at, static_cast<size_t>(close + 1 - open.at)}, i, last - i));
        from = close + 1 == end ? end : close + 2;
        i = last - 1;
    }
}

int countOf(char c, const char* text)
{
    int count = 0;
    for (; *text; ++text)
        count += std::toupper(static_cast<unsigned char>(*text)) == c;
    return count;
}

// The MOM flag as read, else from the name.
void setMomFlag(OmtRep* item, std::string_view key, const Block& block)
{
    const char* flag = entry(key, block);
    if (!*flag)
        flag = isMomName(item->omtName) ? "true" : "False";
    setItemField(item->momFlag, flag, item->omtName, "MOM flag");
}

void readAttribute(OmtClass* owner, const Block& block)
{
    const Name name = nameEntry("(Name", block);
    if (!*name.text)
        return;
    ClassAttribute* attribute = OmtClass::newAttribute();
    const char* who = owner->omtName;
    setItemField(attribute->name, name.ident.data(), who, "attribute");
    setDataType(attribute->dataType, block, who);
    setEntry(attribute->cardinality, "(Cardinality", block, who);
    setEntry(attribute->units, "(Units", block, who);
    setEntry(attribute->resolution, "(Resolution", block, who);
    setEntry(attribute->accuracy, "(Accuracy", block, who);
    setEntry(attribute->accuracyCondition, "(AccuracyCondition", block, who);
    setEntry(attribute->updateType, "(UpdateType", block, who);
    setEntry(attribute->updateCondition, "(UpdateCondition", block, who);
    setDescription(attribute->semantics, block);
    const char* ownership = entry("(TransferAccept", block);
    if (!flagsOf(ownership, kOwnershipRows, {"", "n", "notransfer", "no-transfer"}, attribute->divest,
                 attribute->acquire)) {
        guiLogPrintf("Warning: Class<%s>Attribute<%s> ownership<%s> unknown!\n", who, attribute->name, ownership);
        WarnBox::show();
    }
    const char* sharing = entry("(UpdateReflect", block);
    if (!flagsOf(sharing, kSharingRows, {""}, attribute->publish, attribute->subscribe)) {
        guiLogPrintf("Warning: Class<%s>Attribute<%s> sharing<%s> unknown!\n", who, attribute->name, sharing);
        WarnBox::show();
    }
    nameMember(attribute->name, attribute->dataType, who, true);
    owner->attributes.addElem(attribute, MULTIPLE);
}

}  // namespace

const char* OmtDef::readEnumeratedType(const char*& position, const char* end)
{
    TopBlock& top = topBlock();
    const Block block = top.cut("(EnumeratedDataType", position, end);
    if (block.empty())
        return position;
    auto* type = new OmtEnum();
    type->setName(nameEntry("(Name", block).ident.data());
    setFlagEntry(type->momFlag, "(MOMEnumeratedDataType", block, type->omtName);
    setDescription(type->semantics, block);
    // Sized for the enumerations, three opens each.
    EnumeratorNames taken(block.opens.size() / 3);
    forEachBlock("(Enumeration", block, [&](const Block& sub) {
        if (const Name name = nameEntry("(Enumerator", sub); *name.text)
            type->addEnumerator(taken.take(name.text, name.ident, type->omtName),
                                numberEntry("(Representation", sub));
    });
    type->id = nextId(kOmtEnum);
    items.addElem(type, MULTIPLE);
    return position;
}

const char* OmtDef::readComplexType(const char*& position, const char* end)
{
    TopBlock& top = topBlock();
    const Block block = top.cut("(ComplexDataType", position, end);
    if (block.empty())
        return position;
    auto* type = new OmtComplex(0, 0, "???");
    type->setName(nameEntry("(Name", block).ident.data());
    setFlagEntry(type->momFlag, "(MOMComplexDataType", block, type->omtName);
    setDescription(type->semantics, block);
    forEachBlock("(ComplexComponent", block, [&](const Block& sub) {
        const Name name = nameEntry("(FieldName", sub);
        if (!*name.text)
            return;
        TypeItem* field = OmtComplex::newField();
        const char* who = type->omtName;
        setItemField(field->name, name.ident.data(), who, "field");
        setDataType(field->dataType, sub, who);
        setEntry(field->cardinality, "(Cardinality", sub, who);
        setEntry(field->units, "(Units", sub, who);
        setEntry(field->resolution, "(Resolution", sub, who);
        setEntry(field->accuracy, "(Accuracy", sub, who);
        setEntry(field->accuracyCondition, "(AccuracyCondition", sub, who);
        setDescription(field->semantics, sub);
        nameMember(field->name, field->dataType, who, false);
        type->fields.addElem(field, MULTIPLE);
    });
    items.addElem(type, MULTIPLE);
    return position;
}

const char* OmtDef::readClass(const char*& position, const char* end)
{
    TopBlock& top = topBlock();
    const Block block = top.cut("(Class", position, end);
    if (block.empty())
        return position;
    auto* item = new OmtClass(0, 0, "???");
    item->setName(nameEntry("(Name", block).ident.data());
    item->classId = idEntry("(ID", block);
    const char* capabilities = entry("(PSCapabilities", block);
    item->publish = countOf('P', capabilities);
    item->subscribe = countOf('S', capabilities);
    item->superId = idEntry("(SuperClass", block);
    setDescription(item->semantics, block);
    setMomFlag(item, "(MOMClass", block);
    forEachBlock("(Attribute", block, [&](const Block& sub) { readAttribute(item, sub); });
    items.addElem(item, MULTIPLE);
    return position;
}

const char* OmtDef::readInteraction(const char*& position, const char* end)
{
    TopBlock& top = topBlock();
    const Block block = top.cut("(Interaction", position, end);
    if (block.empty())
        return position;
    auto* item = new OmtInteraction(0, 0, "???");
    item->setName(nameEntry("(Name", block).ident.data());
    item->classId = idEntry("(ID", block);
    const char* type = entry("(ISRType", block);
    item->publish = countOf('I', type);
    item->subscribe = countOf('R', type);
    item->superId = idEntry("(SuperInteraction", block);
    setDescription(item->semantics, block);
    setMomFlag(item, "(MOMInteraction", block);
    forEachBlock("(Parameter", block, [&](const Block& sub) {
        const Name name = nameEntry("(Name", sub);
        if (!*name.text)
            return;
        InterParameter* parameter = OmtInteraction::newParameter();
        const char* who = item->omtName;
        setItemField(parameter->name, name.ident.data(), who, "parameter");
        setDataType(parameter->dataType, sub, who);
        setDescription(parameter->semantics, sub);
        nameMember(parameter->name, parameter->dataType, who, true);
        item->parameters.addElem(parameter, MULTIPLE);
    });
    items.addElem(item, MULTIPLE);
    return position;
}

void OmtDef::readOmtText(const char* path)
{
    const char* base = strAfterLast(path, '/');
    if (strcasecmp(base, "MOM.OMT") == 0)
        TInformDlg::ShowInform("MOM Version", "Use MOM.xml for 1516 FDD!", 0);
    char* text = readFile(path);
    // One pass finds the end or the first CR left, from which the CRs go.
    char* end = strchrnul(text, '\r');
    if (*end) {
        end = std::remove(end, end + std::strlen(end), '\r');
        *end = '\0';
    }
    const char* position = text;
    for (;;) {
        const std::string keyword = strGetTagName(position);
        if (keyword.empty())
            break;
        const char* before = position;
        if (keyword == "(ComplexDataType")
            readComplexType(position, end);
        else if (keyword == "(EnumeratedDataType")
            readEnumeratedType(position, end);
        else if (keyword == "(Class")
            readClass(position, end);
        else if (keyword == "(Interaction")
            readInteraction(position, end);
        else if (keyword == "(ObjectModel")
            position = std::strstr(position, "(ObjectModel") + keyword.size();
        else
            strGetBlock(keyword.c_str(), &position);
        if (position == before)
            break;  // an unbalanced block: what was read stays
    }
    std::free(text);
}

namespace {

// The model that a FOM reader's identification goes to while a file is read for it.
class IdentificationFor {
public:
    explicit IdentificationFor(OmtDef* model) : previous_(currentOmtDef) { currentOmtDef = model; }
    ~IdentificationFor() { currentOmtDef = previous_; }
    IdentificationFor(const IdentificationFor&) = delete;
    IdentificationFor& operator=(const IdentificationFor&) = delete;

private:
    OmtDef* previous_;
};

}  // namespace

int OmtDef::importFom(const char* path)
{
    // The tree is read before the items go, so that a file that gives nothing loses nothing.
    HlaDef tree;
    tree.setFomFile(path);
    OmtDef read;
    {
        IdentificationFor identification(&read);
        if (!tree.readFom()) {
            guiLogPrintf("%s: no object model was read from the file; the model is kept\n", path);
            return 0;
        }
    }
    reset(kOmtAnyKind);
    copyIdentification(read);
    setItemField(fomFile, path, "object model", "file");
    fomToOmt(this, &tree);
    return 1;
}

int OmtDef::importFile(const char* path)
{
    if (!path)
        path = "";
    if (strcasecmp(strAfterLast(path, '.'), "xml") == 0)
        return importFom(path);
    reset(kOmtAnyKind);
    setItemField(fomFile, path, "object model", "file");
    readOmtText(fomFile);
    if (currentHlaDef)
        currentHlaDef->fomFormat = 1;
    complete(1, false);
    layout(0);
    return 1;
}
