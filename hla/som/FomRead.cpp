// The FOM file readers: the FED 1.3 text reader and the IEEE 1516 XML reader of the form whose
// data are held in XML attributes, which also tells the formats apart.

#include <algorithm>
#include <array>
#include <bit>
#include <bitset>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <strings.h>
#include <sys/stat.h>

#include "core/CharClass.h"
#include "core/CodeText.h"
#include "core/FileLimits.h"
#include "core/Files.h"
#include "core/GuiLog.h"
#include "core/Str.h"
#include "hla/som/AttributeLine.h"
#include "hla/som/FomValues.h"
#include "hla/som/HlaDef.h"
#include "hla/som/MomNames.h"
#include "hla/som/OmtDef.h"
#include "launch/WarnBox.h"
#include "model/entities/DModRep.h"

namespace {

// The name that this file's log lines about cut values put in angle brackets.
constexpr const char* kOwner = kFomOwner;
// Modules of the 1516-2010 form need not hold a model identification.
constexpr const char* kNamespace2010 = "http://standards.ieee.org/IEEE1516-2010";

// The text without the blanks and tabs at its end.
std::string_view trimmedRight(std::string_view text)
{
    // Only the view gets shorter. The blanks stay in the buffer behind it, so a C string search
    // from data() still sees them.
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// A line of FileLines without the blanks and tabs at its ends. The NUL or carriage return after
// the line ends the run of them at its start that strspn finds.
std::string_view trimmed(std::string_view line)
{
    // remove_prefix may not go beyond the view, and min guarantees that whatever strspn counts in
    // the buffer.
    line.remove_prefix(std::min(std::strspn(line.data(), " \t"), line.size()));
    return trimmedRight(line);
}

}  // namespace

void fomSetName(FomItem* item, const char* name)
{
    // name gets the identifier form of the text, within the size of its field, while hlaName keeps
    // the file's spelling. They differ when identName changes a character or the text is too long,
    // and then hlaName is given the full text. name must be set first, since the comparison below
    // reads it.
    setItemField(item->name, identName(name), kOwner, "name");
    // Most names are identifiers that fit the field: the file's spelling is read from there.
    if (std::strcmp(item->name, name) == 0)
        item->hlaName.setFixed(item->name);
    else
        item->hlaName.set(name);
}

int fomNumber(const char* at)
{
    // Reads a leading integer after blanks and tabs and saturates instead of overflowing: "12abc"
    // gives 12, "+7" gives 7, and "" and "abc" give 0.
    while (isBlank(*at))
        ++at;
    // from_chars accepts no '+', so one is stepped over. "+-5" keeps its plus: the scan then finds
    // no digits and the result is 0, where skipping the plus would have read -5.
    if (*at == '+' && at[1] != '-')
        ++at;
    // The sign and digits only: the number ends at the first other character.
    const char* end = at + (*at == '-');
    while (*end >= '0' && *end <= '9')
        ++end;
    long long number = 0;
    // A number too big even for long long ends here, and its sign picks the limit. One that fits
    // long long but not int, such as 3000000000, is clamped to INT_MAX below. Without any digits
    // number is still 0.
    if (std::from_chars(at, end, number).ec == std::errc::result_out_of_range)
        return *at == '-' ? INT_MIN : INT_MAX;
    return static_cast<int>(std::clamp<long long>(number, INT_MIN, INT_MAX));
}

void fomSetCleanText(HeapText& field, const char* at)
{
    // Most texts are empty: they take no block.
    if (!*at) {
        field.setFixed("");
        return;
    }
    // The field's own copy, made in a block with room for the whole text.
    auto* text = static_cast<char*>(std::malloc(std::strlen(at) + 1));
    if (!text)
        throw std::bad_alloc();
    // Runs of other characters are copied whole; a run of blanks, tabs and line ends gives one
    // blank.
    constexpr const char* kBlanks = " \t\r\n";
    // "a \r\n b" becomes "a b"; a run at the start or end also leaves one blank, so " a" stays "
    // a". Each run has at least one character and gives exactly one, so the result cannot outgrow
    // the strlen + 1 bytes of the block.
    size_t length = 0;
    while (*at) {
        const size_t run = std::strcspn(at, kBlanks);
        std::memcpy(text + length, at, run);
        length += run;
        at += run;
        if (*at) {
            text[length++] = ' ';
            // Steps over the whole run, its first character included, since the blank for it has
            // just been written. The loop goes on at other text or at the NUL.
            at += std::strspn(at, kBlanks);
        }
    }
    text[length] = '\0';
    // The block passes to the field here and is not touched afterwards.
    field.adopt(text);
}

const char* fomTopParent(const HlaDef& def)
{
    // parents is used as a stack with its top at the last place. At the root the answer is "" and
    // not null, so callers can copy it into an item's parent field without a test.
    const int count = def.parents.nbElem();
    return count ? def.parents[count - 1] : "";
}

int fomAnswerFound(const HlaDef& def)
{
    // Notes, transports, synchronization points and tag types are not counted: a file that holds
    // only those answers 0 and is logged as having no definitions.
    for (int count : {def.objects.nbElem(), def.interactions.nbElem(), def.spaces.nbElem(), def.basicData.nbElem(),
                      def.simpleData.nbElem(), def.enumData.nbElem(), def.arrayData.nbElem(),
                      def.recordData.nbElem(), def.variantData.nbElem()})
        if (count)
            return 1;
    guiLogPrintf("%s: no FOM definitions found\n", def.fomFile);
    return 0;
}

int fomRefuseCut(HlaDef& def, const std::string& inside, int line)
{
    // The definitions are emptied even if whole classes were read before the cut, and the answer
    // is 0, the same as for a file without definitions.
    guiLogPrintf("%s: the file ends inside %s at line %d: nothing of it is read\n", def.fomFile, inside.c_str(), line);
    WarnBox::show();
    def.clear();
    return 0;
}

namespace {

bool holds(const std::string& line, const char* text)
{
    return line.find(text) != std::string::npos;
}

// line.find_first_of(set, from), found with one strcspn from each NUL the line holds instead of
// a search of the set for each character.
size_t findAnyOf(const std::string& line, const char* set, size_t from)
{
    // strcspn stops at a character of the set or at a NUL, and a NUL inside the line is stepped
    // over by ++from. In a line of 'a', NUL and '>' the first pass stops at 1, the second starts
    // at 2 and returns 2. The NUL that closes the string stands at size() and ends the loop.
    for (; from < line.size(); ++from) {
        from += std::strcspn(line.c_str() + from, set);
        if (from < line.size() && line[from] != '\0')
            return from;
    }
    return std::string::npos;
}

// A line and the places of its first marks ('('), where the keys the FED reader looks for begin.
class LineTags {
public:
    // Keeps a reference to the line: the string must outlive this object and stay unchanged, since
    // the kept places are offsets into it and find returns pointers into it.
    explicit LineTags(const std::string& line);
    // As strFind ignoring case for a key (a literal) that starts with '(' and holds ASCII letters
    // only.
    const char* find(std::string_view key) const;

private:
    // An element cut by readFedElements has at most one '(' outside quotes; the further places are
    // taken by marks inside quoted text.
    static constexpr int kKept = 8;
    const std::string& line_;
    size_t starts_[kKept] = {};
    int count_ = 0;
    bool more_ = false;  // more marks than are kept: the line is searched
    std::bitset<256> seconds_;  // the characters after every mark, in lower case
};

LineTags::LineTags(const std::string& line) : line_(line)
{
    const char* data = line.data();
    const char* end = data + line.size();
    for (const char* at = data; (at = static_cast<const char*>(std::memchr(at, '(', end - at))); ++at) {
        // at[1] can be read even for a '(' at the very end: std::string keeps a NUL after its last
        // character, and that NUL is then noted as the second character.
        seconds_.set(static_cast<unsigned char>(asciiLower(at[1])));
        if (count_ == kKept)
            more_ = true;
        else
            starts_[count_++] = static_cast<size_t>(at - data);
    }
}

const char* LineTags::find(std::string_view key) const
{
    // Asks first whether the key's second character follows any '(' of the line. For "(class Car"
    // only keys that go on with a c get past this test, so "(attribute" and "(parameter" return
    // without a comparison.
    if (!seconds_.test(static_cast<unsigned char>(asciiLower(key[1]))))
        return nullptr;
    // With more than eight marks the key may start at one that was not kept, so the line itself is
    // searched.
    if (more_)
        return strFind(key.data(), line_.c_str(), false);
    const size_t length = key.size();
    const char* folded = nullptr;
    for (int i = 0; i < count_; ++i) {
        const char* at = line_.data() + starts_[i];
        // Keeps the comparisons below, which read length characters, inside the line.
        if (line_.size() - starts_[i] < length)
            continue;
        // An exact match ends the search, while one that differs in case is only remembered in
        // folded. In "(CLASS A (class B" the answer is therefore the second mark, and the first is
        // returned only when no exact one follows.
        if (at[1] == key[1] && std::memcmp(at, key.data(), length) == 0)
            return at;
        if (!folded && asciiLower(at[1]) == asciiLower(key[1]) &&
            std::equal(key.begin(), key.end(), at, [](char a, char b) { return asciiLower(a) == asciiLower(b); }))
            folded = at;
    }
    return folded;
}

// The tags the XML reader looks for in a line.
constexpr std::string_view kXmlTags[] = {
    "<objectModel", "<basicData", "<simpleData", "<dimension", "<timeStamp", "<lookahead",
    "<updateReflectTag", "<sendReceiveTag", "<deleteRemoveTag", "<divestitureRequestTag",
    "<divestitureCompletionTag", "<acquisitionRequestTag", "<requestUpdateTag", "<synchronization",
    "<transportation", "<switches", "<enumeratedData", "<enumerator", "</enumeratedData", "<arrayData",
    "<fixedRecordData", "<field", "</fixedRecordData", "<variantRecordData", "<alternative",
    "</variantRecordData", "<note", "<objectClass", "<attribute", "</objectClass", "<interactionClass",
    "<parameter", "</interactionClass",
};
// A tag's place in the list is its bit number. The 33 tags are too many for a 32-bit mask, so
// every shift and mask here is done in 64 bits.
static_assert(std::size(kXmlTags) <= 64, "a bit for each tag");

// One of those tags, named by its text: a text that is none of them does not compile.
struct XmlTag {
    // N counts the closing NUL of the literal, hence N - 1 for the text. The constructor is not
    // explicit, so holds() can be given the literal itself.
    template <std::size_t N>
    consteval XmlTag(const char (&text)[N]) : bit(std::uint64_t{1} << indexOf({text, N - 1}))
    {
    }
    static consteval int indexOf(std::string_view text)
    {
        for (size_t i = 0; i < std::size(kXmlTags); ++i)
            if (kXmlTags[i] == text)
                return static_cast<int>(i);
        // A throw that is reached ends constant evaluation with a compile error. Being consteval,
        // the function is not called at run time, so nothing has to catch this.
        throw "not a tag of the XML reader";
    }
    std::uint64_t bit;
};

// For each character, the tags whose second character it is.
constexpr std::array<std::uint64_t, 256> kTagsBySecond = [] {
    // Indexed by the character after '<': 'o' has the bits of <objectModel and <objectClass, '/'
    // those of the five closing tags, and a character that begins none of the tags has 0.
    std::array<std::uint64_t, 256> tags{};
    for (size_t i = 0; i < std::size(kXmlTags); ++i)
        tags[static_cast<unsigned char>(kXmlTags[i][1])] |= std::uint64_t{1} << i;
    return tags;
}();

// The tags a line holds anywhere, found once at its '<' marks.
class XmlTags {
public:
    explicit XmlTags(std::string_view line);
    bool holds(XmlTag tag) const { return (held_ & tag.bit) != 0; }

private:
    std::uint64_t held_ = 0;
};

XmlTags::XmlTags(std::string_view line)
{
    for (size_t at = line.find('<'); at != std::string_view::npos; at = line.find('<', at + 1)) {
        const std::string_view rest = line.substr(at);
        // A '<' at the very end has no second character; 0 then picks an empty entry of the table.
        const unsigned char second = rest.size() > 1 ? static_cast<unsigned char>(rest[1]) : 0;
        // tags & (tags - 1) drops the lowest set bit, countr_zero gives that bit's index in
        // kXmlTags, and tags & (~tags + 1) is the bit alone. At "<enumerator" the candidates are
        // bits 16 and 17: 16, <enumeratedData, does not match, and 17 goes into held_. Tags
        // already held are left out, so a repeated element costs no second comparison.
        for (std::uint64_t tags = kTagsBySecond[second] & ~held_; tags; tags &= tags - 1)
            if (rest.starts_with(kXmlTags[std::countr_zero(tags)]))
                held_ |= tags & (~tags + 1);
    }
}

// These helpers join AttributeLine to the field setters. The key carries its '=', and an attribute
// the line lacks comes back as "", so a missing one and an empty one are treated alike; asNumber
// makes 0 of both.
template <std::size_t N>
void asIs(char (&field)[N], std::string_view key, AttributeLine& line, const char* what)
{
    fomSetAsIs(field, line.quoted(key), what);
}

template <std::size_t N>
void asIdent(char (&field)[N], std::string_view key, AttributeLine& line, const char* what)
{
    fomSetIdent(field, line.quoted(key), what);
}

int asNumber(std::string_view key, AttributeLine& line)
{
    return fomNumber(line.quoted(key));
}

void asText(HeapText& field, std::string_view key, AttributeLine& line)
{
    field.copyOr(line.quoted(key), "");
}

void asCleanText(HeapText& field, std::string_view key, AttributeLine& line)
{
    fomSetCleanText(field, line.quoted(key));
}


// Called for a member that comes without its type, such as <field with no record open. The member
// is dropped and the reading goes on.
void problem(const char* element)
{
    guiLogPrintf("Problem reading %s!!\n", element);
    WarnBox::show();
}


// The working state of one XML reading.
class XmlReader {
public:
    explicit XmlReader(HlaDef& def) : def_(def) {}
    ~XmlReader()
    {
        // The types still open belong to the reader until their closing tag hands them to def_,
        // which also sets the pointer to null, and deleting null does nothing. One is left open
        // here when readFom gives the file to another reader or the file ends early.
        delete enum_;
        delete record_;
        delete variant_;
    }
    // A copy would delete the same open types a second time.
    XmlReader(const XmlReader&) = delete;
    XmlReader& operator=(const XmlReader&) = delete;

    // The line, with the tags it holds.
    void read(const std::string& text, const XmlTags& tags);

private:
    void identification(AttributeLine& line);
    void dataTypes(const XmlTags& tags, AttributeLine& line);
    FomItem* classItem(int kind, const std::string& text, AttributeLine& line);
    FomItem* memberItem(int kind, AttributeLine& line, const FomItem* owner);

    HlaDef& def_;
    EnumDataDef* enum_ = nullptr;
    RecordDataDef* record_ = nullptr;
    VariantDataDef* variant_ = nullptr;
    // The last object class read. def_'s list holds the item and this is only a view of it;
    // memberItem uses it for isMom alone, while the parent name comes from the parent stack.
    const FomItem* objectClass_ = nullptr;
    const FomItem* interactionClass_ = nullptr;
    // One object serves the whole reading, so the buffers inside it are reused from line to line.
    AttributeLine line_;
};

void XmlReader::identification(AttributeLine& line)
{
    // The identification goes to the global current model, not to def_. When there is none, the
    // element is passed over and the rest of the file is still read.
    OmtDef* model = currentOmtDef;
    if (!model)
        return;
    const char* owner = "object model";
    setItemField(model->name, strToIdent(line.quoted("name=")), owner, "name");
    setItemField(model->type, strToIdent(line.quoted("type=")), owner, "type");
    setItemField(model->version, line.quoted("version="), owner, "version");
    setItemField(model->date, line.quoted("date="), owner, "date");
    setItemField(model->dtdVersion, line.quoted("DTDversion="), owner, "DTD version");
    asText(model->purpose, "purpose=", line);
    asText(model->appDomain, "appDomain=", line);
    asText(model->sponsor, "sponsor=", line);
    asText(model->pocName, "pocName=", line);
    asText(model->pocOrg, "pocOrg=", line);
    asText(model->pocPhone, "pocPhone=", line);
    asText(model->pocEmail, "pocEmail=", line);
    const char* references = line.quoted("references=");
    // A missing references= and an empty one look the same here, and in both cases other= fills
    // the field.
    model->references.set(*references ? references : line.quoted("other="));
}

// The member pointer's type fixes the field at 20 characters, so asIs deduces that size and at
// most 19 characters are kept. A field of another size cannot be put in the table.
struct TagField {
    XmlTag element;
    char (HlaDef::*field)[20];
};

void XmlReader::dataTypes(const XmlTags& tags, AttributeLine& line)
{
    // Takes the elements that are complete in one line, so nothing is kept between calls. Each new
    // object is filled first and handed to fomAddNamed last, and it is not used after that call.
    if (tags.holds("<basicData")) {
        auto* type = new BasicDataDef;
        asIdent(type->name, "name=", line, "name");
        type->size = asNumber("size=", line);
        asText(type->interpretation, "interpretation=", line);
        asIs(type->endian, "endian=", line, "endian");
        asText(type->encoding, "encoding=", line);
        fomAddNamed(def_.basicData, type, type->name);
    }
    if (tags.holds("<simpleData")) {
        auto* type = new SimpleDataDef;
        asIdent(type->name, "name=", line, "name");
        asIs(type->representation, "representation=", line, "representation");
        asIs(type->units, "units=", line, "units");
        asIs(type->unitsNotes, "unitsNotes=", line, "units notes");
        asIs(type->resolution, "resolution=", line, "resolution");
        asIs(type->accuracy, "accuracy=", line, "accuracy");
        asCleanText(type->semantics, "semantics=", line);
        fomAddNamed(def_.simpleData, type, type->name);
    }
    // Each dimension becomes a space of its own with a single item, so the lists have the same
    // form as after a FED reading. The item's name is copied from space->name, after the text was
    // made an identifier, so both carry the same spelling.
    if (tags.holds("<dimension")) {
        auto* space = new SpaceDef;
        auto* item = new SpaceItemDef;
        asIdent(space->name, "name=", line, "name");
        setField(item->name, space->name);
        asIdent(item->dataType, "dataType=", line, "data type");
        asIs(item->upperBound, "upperBound=", line, "upper bound");
        asText(item->upperBoundNotes, "upperBoundNotes=", line);
        asText(item->normalization, "normalization=", line);
        asIs(item->value, "value=", line, "value");
        space->items.addElem(item, MULTIPLE);
        fomAddNamed(def_.spaces, space, space->name);
    }
    if (tags.holds("<timeStamp"))
        asIs(def_.timeStampType, "dataType=", line, "time stamp type");
    if (tags.holds("<lookahead"))
        asIs(def_.lookaheadType, "dataType=", line, "lookahead type");
    static const TagField kTags[] = {
        {"<updateReflectTag", &HlaDef::updateReflectTagType},
        {"<sendReceiveTag", &HlaDef::sendReceiveTagType},
        {"<deleteRemoveTag", &HlaDef::deleteRemoveTagType},
        {"<divestitureRequestTag", &HlaDef::divestitureRequestTagType},
        {"<divestitureCompletionTag", &HlaDef::divestitureCompletionTagType},
        {"<acquisitionRequestTag", &HlaDef::acquisitionRequestTagType},
        {"<requestUpdateTag", &HlaDef::requestUpdateTagType},
    };
    // The tag types differ only in element and field, so one loop reads them. An element added to
    // kTags must be in kXmlTags too, or the table does not compile.
    for (const TagField& tag : kTags)
        if (tags.holds(tag.element))
            asIs(def_.*tag.field, "dataType=", line, "tag data type");
    if (tags.holds("<synchronization")) {
        auto* synchro = new SynchroDef;
        asIdent(synchro->label, "label=", line, "label");
        asIdent(synchro->dataType, "dataType=", line, "data type");
        asIs(synchro->capability, "capability=", line, "capability");
        fomAddNamed(def_.synchros, synchro, synchro->label);
    }
    if (tags.holds("<transportation")) {
        auto* transport = new TransportDef;
        asIdent(transport->name, "name=", line, "name");
        asText(transport->description, "description=", line);
        fomAddNamed(def_.transports, transport, transport->name);
    }
    if (tags.holds("<switches")) {
        // The size goes along with the pointer because a char* no longer knows the length of its
        // array, and both snprintf and the test for a cut need it.
        struct Switch {
            const char* key;
            char* field;
            size_t size;
        };
        const Switch switches[] = {
            {"autoProvide=", def_.autoProvide, sizeof def_.autoProvide},
            {"conveyRegionDesignatorSets=", def_.conveyRegionDesignatorSets, sizeof def_.conveyRegionDesignatorSets},
            {"conveyProducingFederate=", def_.conveyProducingFederate, sizeof def_.conveyProducingFederate},
            {"attributeScopeAdvisory=", def_.attributeScopeAdvisory, sizeof def_.attributeScopeAdvisory},
            {"attributeRelevanceAdvisory=", def_.attributeRelevanceAdvisory, sizeof def_.attributeRelevanceAdvisory},
            {"objectClassRelevanceAdvisory=", def_.objectClassRelevanceAdvisory,
             sizeof def_.objectClassRelevanceAdvisory},
            {"interactionRelevanceAdvisory=", def_.interactionRelevanceAdvisory,
             sizeof def_.interactionRelevanceAdvisory},
            {"serviceReporting=", def_.serviceReporting, sizeof def_.serviceReporting},
            {"exceptionReporting=", def_.exceptionReporting, sizeof def_.exceptionReporting},
            {"delaySubscriptionEvaluation=", def_.delaySubscriptionEvaluation, sizeof def_.delaySubscriptionEvaluation},
            {"automaticResignAction=", def_.automaticResignAction, sizeof def_.automaticResignAction},
        };
        for (const Switch& entry : switches) {
            const char* value = line.quoted(entry.key);
            std::snprintf(entry.field, entry.size, "%s", value);
            // A value exactly as long as the field is already cut, because the closing NUL takes
            // one place: a field of 8 would hold 7 characters.
            if (std::strlen(value) >= entry.size)
                guiLogPrintf("The switch %s of <%s> was cut to %d characters\n", entry.key, kOwner,
                             static_cast<int>(entry.size) - 1);
        }
    }
}

FomItem* XmlReader::classItem(int kind, const std::string& text, AttributeLine& line)
{
    // The kinds are 0 for an object class, 1 for an attribute, 2 for an interaction class and 3
    // for a parameter, here and in the FED reader. An interaction class carries transportation and
    // order itself; for objects they stand on each attribute.
    FomItem* item = HlaDef::newFomItem();
    item->kind = kind;
    fomSetName(item, line.quoted("name="));
    if (kind == 2) {
        asIdent(item->dataType, "dataType=", line, "data type");
        asIs(item->transportation, "transportation=", line, "transportation");
        asIs(item->order, "order=", line, "order");
        asIs(item->updateType, "updateType=", line, "update type");
        asIs(item->ownership, "ownership=", line, "ownership");
        asIs(item->dimensions, "dimensions=", line, "dimensions");
    }
    asIs(item->sharing, "sharing=", line, "sharing");
    asIs(item->nameNotes, "nameNotes=", line, "name notes");
    asCleanText(item->semantics, "semantics=", line);
    // Must come before pushParent below: after it the class would be on top of the stack and name
    // itself as its parent.
    setField(item->parent, fomTopParent(def_));
    // A class closed within its own tag has no closing tag to pop it. If it were pushed, the
    // classes after it would become its children.
    if (!holds(text, "/>"))
        def_.pushParent(item);
    item->isMom = isMomName(item->name);
    return item;
}

FomItem* XmlReader::memberItem(int kind, AttributeLine& line, const FomItem* owner)
{
    FomItem* item = HlaDef::newFomItem();
    item->kind = kind;
    fomSetName(item, line.quoted("name="));
    asIdent(item->dataType, "dataType=", line, "data type");
    // A parameter takes none of these, since it travels with its interaction, whose class holds
    // them.
    if (kind == 1) {
        asIs(item->transportation, "transportation=", line, "transportation");
        asIs(item->order, "order=", line, "order");
        asIs(item->updateType, "updateType=", line, "update type");
        asIs(item->updateCondition, "updateCondition=", line, "update condition");
        asIs(item->updateConditionNotes, "updateConditionNotes=", line, "update condition notes");
        asIs(item->ownership, "ownership=", line, "ownership");
        asIs(item->sharing, "sharing=", line, "sharing");
        asIs(item->dimensions, "dimensions=", line, "dimensions");
    }
    asIs(item->nameNotes, "nameNotes=", line, "name notes");
    asCleanText(item->semantics, "semantics=", line);
    setField(item->parent, fomTopParent(def_));
    // A member takes isMom from the class read before it, and 0 when there was none. Its own name
    // is not tested.
    item->isMom = owner ? owner->isMom : 0;
    return item;
}

void XmlReader::read(const std::string& text, const XmlTags& tags)
{
    // Only the pointer is kept, and the parsing waits for the first attribute asked for, so text
    // must not change before this function returns. tags must have been made from the same text.
    line_.read(text.c_str());
    AttributeLine& line = line_;
    if (tags.holds("<objectModel"))
        identification(line);
    dataTypes(tags, line);

    // The order of the tests lets one line hold a whole element: opening tag, then members, then
    // closing tag. With the closing test first, the type would be handed over before its last
    // member was added.
    if (tags.holds("<enumeratedData")) {
        if (enum_ && *enum_->name)
            def_.enumData.addElem(enum_, MULTIPLE);
        else
            delete enum_;
        enum_ = new EnumDataDef;
        asIdent(enum_->name, "name=", line, "name");
        asIs(enum_->representation, "representation=", line, "representation");
        asIs(enum_->nameNotes, "nameNotes=", line, "name notes");
        asCleanText(enum_->semantics, "semantics=", line);
    }
    if (tags.holds("<enumerator")) {
        if (enum_) {
            auto* enumerator = new EnumeratorDef;
            asIdent(enumerator->name, "name=", line, "name");
            enumerator->values = asNumber("values=", line);
            enum_->enumerators.addElem(enumerator, MULTIPLE);
        } else {
            problem("<enumerator");
        }
    }
    if (tags.holds("</enumeratedData")) {
        if (enum_)
            fomAddNamed(def_.enumData, enum_, enum_->name);
        // The type has left the reader's hands, so the pointer is cleared; otherwise the
        // destructor or the next <enumeratedData would touch it again.
        enum_ = nullptr;
        return;
    }
    if (tags.holds("<arrayData")) {
        auto* type = new ArrayDataDef;
        asIdent(type->name, "name=", line, "name");
        asIdent(type->dataType, "dataType=", line, "data type");
        asIs(type->cardinality, "cardinality=", line, "cardinality");
        asIs(type->encoding, "encoding=", line, "encoding");
        asCleanText(type->semantics, "semantics=", line);
        fomAddNamed(def_.arrayData, type, type->name);
    }
    if (tags.holds("<fixedRecordData")) {
        // Frees a record that was not closed before this one. The pointer is null at the first
        // record and after each closed one, and then this does nothing.
        delete record_;
        record_ = new RecordDataDef;
        asIdent(record_->name, "name=", line, "name");
        asIs(record_->nameNotes, "nameNotes=", line, "name notes");
        asCleanText(record_->semantics, "semantics=", line);
    }
    if (tags.holds("<field")) {
        if (record_) {
            auto* field = new RecordFieldDef;
            asIdent(field->name, "name=", line, "name");
            asIs(field->nameNotes, "nameNotes=", line, "name notes");
            asIdent(field->dataType, "dataType=", line, "data type");
            asCleanText(field->semantics, "semantics=", line);
            record_->fields.addElem(field, MULTIPLE);
        } else {
            problem("<field");
        }
    }
    if (tags.holds("</fixedRecordData")) {
        if (record_)
            def_.recordData.addElem(record_, MULTIPLE);
        record_ = nullptr;
        return;
    }
    if (tags.holds("<variantRecordData")) {
        delete variant_;
        variant_ = new VariantDataDef;
        asIdent(variant_->name, "name=", line, "name");
        asIs(variant_->discriminant, "discriminant=", line, "discriminant");
        asIdent(variant_->dataType, "dataType=", line, "data type");
        asIs(variant_->encoding, "encoding=", line, "encoding");
        asIs(variant_->nameNotes, "nameNotes=", line, "name notes");
        asCleanText(variant_->semantics, "semantics=", line);
    }
    if (tags.holds("<alternative")) {
        if (variant_) {
            auto* alternative = new VariantEnumDef;
            asIdent(alternative->enumerator, "enumerator=", line, "enumerator");
            asIdent(alternative->name, "name=", line, "name");
            asIdent(alternative->dataType, "dataType=", line, "data type");
            asCleanText(alternative->semantics, "semantics=", line);
            variant_->alternatives.addElem(alternative, MULTIPLE);
        } else {
            problem("<alternative");
        }
    }
    if (tags.holds("</variantRecordData")) {
        if (variant_)
            def_.variantData.addElem(variant_, MULTIPLE);
        variant_ = nullptr;
        return;
    }
    if (tags.holds("<note")) {
        auto* note = new NoteDef;
        asIs(note->name, "name=", line, "name");
        asCleanText(note->semantics, "semantics=", line);
        fomAddNamed(def_.notes, note, note->name);
    }
    if (tags.holds("<objectClass")) {
        FomItem* item = classItem(0, text, line);
        def_.objects.addElem(item, MULTIPLE);
        objectClass_ = item;
    }
    // Classes and their members share one list, an attribute following its class and naming it in
    // parent. This test has to stand before the one for </objectClass, whose pop changes the
    // parent.
    if (tags.holds("<attribute"))
        def_.objects.addElem(memberItem(1, line, objectClass_), MULTIPLE);
    if (tags.holds("</objectClass"))
        def_.popParent();
    if (tags.holds("<interactionClass")) {
        FomItem* item = classItem(2, text, line);
        def_.interactions.addElem(item, MULTIPLE);
        interactionClass_ = item;
    }
    if (tags.holds("<parameter"))
        def_.interactions.addElem(memberItem(3, line, interactionClass_), MULTIPLE);
    if (tags.holds("</interactionClass"))
        def_.popParent();
}

// The elements left open by the lines read, to tell a whole file from a cut one.
class XmlNesting {
public:
    // Takes the lines in file order. A comment may run over several of them, but a tag is expected
    // whole in one, which is why readFom joins broken tags first.
    void read(const std::string& line);
    // The innermost open element ("<objectClass>"), empty when every element is closed.
    std::string inside() const { return open_.empty() ? "" : "<" + open_.back() + ">"; }

private:
    // Element names without their angle brackets, the innermost last.
    std::vector<std::string> open_;
    bool inComment_ = false;
};

void XmlNesting::read(const std::string& line)
{
    size_t at = 0;
    while (at < line.size()) {
        // Inside a comment only its end counts: a '<' or a quote there opens nothing. end + 3
        // steps over the "-->", and the rest of the line is read as usual.
        if (inComment_) {
            const size_t end = line.find("-->", at);
            inComment_ = end == std::string::npos;
            at = inComment_ ? line.size() : end + 3;
            continue;
        }
        at = line.find('<', at);
        if (at == std::string::npos)
            return;
        if (line.compare(at, 4, "<!--") == 0) {
            inComment_ = true;
            at += 4;
            continue;
        }
        // The tag ends at the first '>' outside quotes, or at the line's end.
        size_t end = at + 1;
        // quote holds the character that opened the value, so an apostrophe between double quotes
        // does not close it. In a tag with b="x>y" the '>' after x is passed over, and the next
        // one outside the quotes ends the tag.
        for (char quote = 0;; ++end) {
            end = quote ? line.find(quote, end) : findAnyOf(line, "\"'>", end);
            if (end == std::string::npos || (!quote && line[end] == '>'))
                break;
            quote = quote ? 0 : line[end];
        }
        end = std::min(end, line.size());
        // The search starts at at + 2, past the '/' of a closing tag, so such a name is read as
        // "/objectClass" and the slash tells it apart below. min keeps the name inside the tag
        // when no delimiter is found.
        const size_t nameEnd = std::min(findAnyOf(line, " \t/>", at + 2), end);
        const std::string_view name = std::string_view(line).substr(at + 1, nameEnd - at - 1);
        // Declarations that start with '?' or '!' and tags that end in '/' get no closing tag, so
        // they are not put on the pile.
        if (end >= line.size())
            open_.emplace_back(name);  // a tag the file does not end
        else if (name.starts_with('/')) {
            if (!open_.empty())
                open_.pop_back();
        } else if (!name.starts_with('?') && !name.starts_with('!') && line[end - 1] != '/')
            open_.emplace_back(name);
        at = end + 1;
    }
}

// The FED reader's handling of one element and what follows it up to the next.
class FedReader {
public:
    explicit FedReader(HlaDef& def) : def_(def) {}
    void read(std::string_view element);

private:
    FomItem* classItem(int kind, const char* at);
    void readElements(const LineTags& keys, const char* line);

    HlaDef& def_;
    // The space that dimensions are added to: the last one read, held by def_.spaces.
    SpaceDef* space_ = nullptr;
    const FomItem* objectClass_ = nullptr;
    const FomItem* interactionClass_ = nullptr;
    std::string line_;  // the element's tokens, its buffer kept for the next element
};

// Pool: the first token after the key found at at, at moved past it.
const char* nameAfter(std::string_view key, const char*& at)
{
    // at is the caller's own pointer and is left behind the name, where setRouting goes on. The
    // key must really stand at at, since its length is skipped unseen.
    at += key.size();
    const std::string_view token = HlaDef::takeToken(at);
    return strGetNewCopy(token.data(), static_cast<int>(token.size()));
}

// The token in the field, logged when it is cut.
template <std::size_t N>
void setToken(char (&field)[N], std::string_view token, const char* what)
{
    setField(field, token);
    if (token.size() >= N)
        guiLogPrintf("The %s of <%s> was cut to %d characters\n", what, kOwner, static_cast<int>(N) - 1);
}

// An attribute's or an interaction's transportation, order and dimensions: the next tokens.
void setRouting(FomItem* item, const char* at)
{
    // Each takeToken moves at on, so these lines have to keep the order in which the file writes
    // the tokens.
    setToken(item->transportation, HlaDef::takeToken(at), "transportation");
    setToken(item->order, HlaDef::takeToken(at), "order");
    setToken(item->dimensions, HlaDef::takeToken(at), "dimensions");
}

FomItem* FedReader::classItem(int kind, const char* at)
{
    FomItem* item = HlaDef::newFomItem();
    item->kind = kind;
    fomSetName(item, nameAfter("(class", at));
    if (kind == 2)
        setRouting(item, at);
    setField(item->parent, fomTopParent(def_));
    // The nest and the parent stack grow together: read() pops a parent whenever a ')' pops a
    // kClass entry, so pushing one without the other would give later items a wrong parent.
    def_.nest.push(FedTag::kClass, item->name);
    def_.pushParent(item);
    // hasName makes every class inside one called Manager count as well, and that class itself,
    // since it was pushed above.
    item->isMom = isMomName(item->name) || def_.nest.hasName("Manager");
    return item;
}

// The text up to its ";;" comment (a text starting with ';' is all comment), and the number of
// elements it opens, outside quotes. A blank, a '(' or the end of its string follows the text.
std::string_view fedTokens(std::string_view text, int& opened)
{
    // For "(attribute x) ;; old (y)" the answer is "(attribute x) " and opened is 1, as the '(' in
    // the comment is not counted. Within a text, one ';' alone or a ";;" between quotes starts no
    // comment.
    opened = 0;
    if (text.starts_with(';'))
        return {};
    bool quoted = false;
    const char* end = text.data() + text.size();
    // strcspn knows nothing of the view's end and may run on into the text after it, so the result
    // is capped at end.
    const auto next = [end](const char* from) { return std::min(end, from + std::strcspn(from, "\";(")); };
    const char* at = next(text.data());
    for (; at < end; at = next(at + 1)) {
        if (*at == '"')
            quoted = !quoted;
        else if (!quoted && at[0] == ';' && at[1] == ';')
            break;
        else
            opened += !quoted && *at == '(';
    }
    return text.substr(0, static_cast<size_t>(at - text.data()));
}

// The lines of a file read in one piece, as readWholeLine reads them: up to each line feed,
// less a carriage return before it.
class FileLines {
public:
    explicit FileLines(FILE* file);
    // The next line, NUL bytes and all; false at the end of the file. A NUL takes the place of
    // its line feed, so that a search from the line stops at its end as in a string of the line.
    bool next(std::string_view& line);
    size_t size() const { return bytes_.size(); }

private:
    std::string bytes_;
    size_t start_ = 0;
};

FileLines::FileLines(FILE* file)
{
    // The size is only a hint that spares the buffer from growing. The loop reads until fread
    // gives nothing, so the text is complete even if the size was not known or has changed.
    if (struct stat status {}; fstat(fileno(file), &status) == 0 && status.st_size > 0)
        bytes_.reserve(static_cast<size_t>(status.st_size));
    char block[16384];
    for (size_t got; (got = std::fread(block, 1, sizeof block, file)) > 0;)
        bytes_.append(block, got);
}

bool FileLines::next(std::string_view& line)
{
    if (start_ >= bytes_.size())
        return false;
    // A last line without a line feed ends where the bytes end. A file that ends in a line feed
    // gives no empty line after it, because start_ is then already at size().
    const size_t feed = std::min(bytes_.find('\n', start_), bytes_.size());
    if (feed < bytes_.size())
        bytes_[feed] = '\0';
    line = std::string_view(bytes_).substr(start_, feed - start_);
    // Only the view leaves the carriage return out; its byte stays in the buffer before the NUL.
    if (line.ends_with('\r'))
        line.remove_suffix(1);
    start_ = feed + 1;
    return true;
}

// The file without its comments, each line's tokens and a blank; lines is the count of the
// file's lines.
std::string fedText(FILE* file, int& lines)
{
    FileLines source(file);
    // Each line gives at most its bytes and a blank for its line end: the text is made once.
    std::string text;
    // The extra byte is for a last line without a line feed: the blank added after it has no byte
    // of the file to replace.
    text.reserve(source.size() + 1);
    std::string_view line;
    for (lines = 0; source.next(line); ++lines) {
        line = trimmed(line);
        int opened = 0;
        // What follows a NUL in the line is dropped, since readFedElements searches with strcspn
        // and would stop there. The count of opened elements is not used here; FedReader::read
        // counts them again for each element.
        text += fedTokens(line.substr(0, line.find('\0')), opened);
        // Keeps words of two lines apart: "(class" at the end of one and "Car" at the start of the
        // next would otherwise become "(classCar".
        text += ' ';
    }
    return text;
}

// Reads the text cut before each '(' outside quotes: one element each, wherever the lines break.
template <class Read>
void readFedElements(const std::string& text, Read read)
{
    // The lines' tokens hold no NUL.
    bool quoted = false;
    // start is where the element not yet handed over begins. "(objects (class Car " is read as
    // "(objects " and then "(class Car ". The '(' that begins an element makes no cut, because at
    // is then equal to start.
    size_t start = 0;
    const auto next = [&text](size_t from) { return from + std::strcspn(text.c_str() + from, "\"("); };
    for (size_t at = next(0); at < text.size(); at = next(at + 1)) {
        if (text[at] == '"')
            quoted = !quoted;
        else if (!quoted && at > start) {
            read(std::string_view(text).substr(start, at - start));
            start = at;
        }
    }
    // The last element has no '(' after it. This is also the whole text when it holds no '(' at
    // all, even an empty one, so read must cope with a piece that opens nothing.
    read(std::string_view(text).substr(start));
}

// The element a pile item stands for as the file writes it: "(class Car", "(interactions".
std::string fedElement(const TagItem& item)
{
    // For kOther the pile's name is the keyword itself, as FedReader::read pushes it. For the
    // other tags the keyword comes from the tag, and the name follows it if there is one.
    std::string element = "(";
    if (item.tag == FedTag::kOther)
        return element.append(item.name);
    element += TagPile::text(item.tag);
    if (!item.name.empty())
        element.append(" ").append(item.name);
    return element;
}

void FedReader::read(std::string_view element)
{
    int opened = 0;
    line_.assign(fedTokens(element, opened));
    const std::string& line = line_;
    // How much the nest grows over readElements tells how many of the opened elements were taken.
    // For "(Sec_Level x)" opened is 1 and nothing is pushed, so the loop below adds one kOther
    // entry for the ')' to pop.
    const int before = def_.nest.size();
    readElements(LineTags(line), line.c_str());
    // The elements the reader does not take ("(Sec_Level ...)") are nested too, so that their
    // ')' closes them and not the class around them.
    for (int open = def_.nest.size() - before; open < opened; ++open)
        def_.nest.push(FedTag::kOther, std::string_view(line).substr(1, findAnyOf(line, " \t()", 1) - 1));
    // Has to follow the pushes, because "(parameter Speed)" opens and closes in the same piece. A
    // piece can close more than it opens: with "(parameter Speed)))" the parameter goes first and
    // then two entries around it.
    for (const char* at = std::strchr(line.c_str(), ')'); at; at = std::strchr(at + 1, ')'))
        if (def_.nest.pop() == FedTag::kClass)
            def_.popParent();
}

void FedReader::readElements(const LineTags& keys, const char* line)
{
    if (strncasecmp(line, "(objects", 8) == 0)
        def_.nest.push(FedTag::kObjects);
    if (keys.find("(interactions"))
        def_.nest.push(FedTag::kInteractions);
    if (keys.find("(spaces")) {
        def_.nest.push(FedTag::kSpaces);
        // Leaves before the test for "(space", a key that also matches the start of "(spaces" and
        // would make a space out of the section itself.
        return;
    }
    if (def_.nest.hasTag(FedTag::kSpaces)) {
        if (const char* at = keys.find("(space")) {
            auto* space = new SpaceDef;
            setItemField(space->name, identName(nameAfter("(space", at)), kOwner, "name");
            def_.spaces.addElem(space, MULTIPLE);
            def_.nest.push(FedTag::kSpace, space->name);
            space_ = space;
        }
        if (const char* at = keys.find("(dimension")) {
            auto* dimension = new SpaceItemDef;
            setItemField(dimension->name, identName(nameAfter("(dimension", at)), kOwner, "name");
            dimension->normalization.set("");
            dimension->upperBoundNotes.set("");
            def_.nest.push(FedTag::kDimension, dimension->name);
            if (space_)
                space_->items.addElem(dimension, MULTIPLE);
            else
                delete dimension;
        }
    }
    // Keys count only inside their section, at any depth. "(class" depends on this: it is an
    // object class under objects and an interaction class under interactions.
    if (def_.nest.hasTag(FedTag::kObjects)) {
        if (const char* at = keys.find("(class")) {
            FomItem* item = classItem(0, at);
            def_.objects.addElem(item, MULTIPLE);
            objectClass_ = item;
        }
        if (const char* at = keys.find("(attribute")) {
            FomItem* item = HlaDef::newFomItem();
            item->kind = 1;
            fomSetName(item, nameAfter("(attribute", at));
            setRouting(item, at);
            setField(item->parent, fomTopParent(def_));
            // The member goes on the nest but not on the parent stack, so its ')' pops the nest
            // entry alone and the class stays the parent of the members after it.
            def_.nest.push(FedTag::kAttribute, item->name);
            item->isMom = objectClass_ ? objectClass_->isMom : 0;
            def_.objects.addElem(item, MULTIPLE);
        }
    }
    if (def_.nest.hasTag(FedTag::kInteractions)) {
        if (const char* at = keys.find("(class")) {
            FomItem* item = classItem(2, at);
            def_.interactions.addElem(item, MULTIPLE);
            interactionClass_ = item;
        }
        if (const char* at = keys.find("(parameter")) {
            FomItem* item = HlaDef::newFomItem();
            item->kind = 3;
            // No setRouting here: transportation and order stand on the interaction class, and a
            // parameter has only its name.
            fomSetName(item, nameAfter("(parameter", at));
            setField(item->parent, fomTopParent(def_));
            def_.nest.push(FedTag::kParameter, item->name);
            item->isMom = interactionClass_ ? interactionClass_->isMom : 0;
            def_.interactions.addElem(item, MULTIPLE);
        }
    }
}

}  // namespace

FILE* fomOpen(HlaDef& def, int& result)
{
    // Emptied before the file is looked at, so a missing name or file leaves no definitions from
    // an earlier reading.
    def.clear();
    result = 0;
    if (!def.fomFile[0] || !fileExists(def.fomFile))
        return nullptr;
    FILE* file = std::fopen(def.fomFile, "r");
    if (!file)
        result = 1;
    return file;
}

bool fomHoldsElement(const char* line, const char* name)
{
    const size_t length = std::strlen(name);
    // A tag whose first letter is not the name's is passed over without a compare.
    const char first = asciiLower(*name);
    // The name must be followed by '>' or a blank, so a longer element name that begins the same
    // way does not count. at[1 + length] is read only after length characters have matched, so it
    // lies at most on the closing NUL.
    for (const char* at = std::strchr(line, '<'); at; at = std::strchr(at + 1, '<'))
        if ((!first || asciiLower(at[1]) == first) && strncasecmp(at + 1, name, length) == 0
            && (at[1 + length] == '>' || at[1 + length] == ' '))
            return true;
    return false;
}

int HlaDef::readFed()
{
    int result = 0;
    FILE* file = fomOpen(*this, result);
    if (!file)
        return result;
    FedReader reader(*this);
    int lines = 0;
    // The text is made in full before the first element is read, because an element may run over
    // several lines and a line may hold several elements.
    const std::string text = fedText(file, lines);
    readFedElements(text, [&reader](std::string_view element) { reader.read(element); });
    std::fclose(file);
    fomFormat = 1;
    // An entry still on the nest after the last element is a '(' that got no ')'. The innermost
    // one goes into the message, and everything read is refused.
    if (const std::optional<TagItem> open = nest.top())
        return fomRefuseCut(*this, fedElement(*open), lines);
    return fomAnswerFound(*this);
}

int HlaDef::readFom()
{
    int result = 0;
    FILE* file = fomOpen(*this, result);
    if (!file)
        return result;
    // Stays 0 until all lines are read; this reader then sets 2, and readFed sets 1.
    fomFormat = 0;
    XmlReader reader(*this);
    XmlNesting nesting;
    FileLines source(file);
    std::string_view next;
    std::string line;
    int lines = 0;
    while (source.next(next)) {
        // next is only a view into the file's bytes. The line is copied into a string of its own,
        // which can grow when lines are joined below.
        line.assign(trimmed(next));
        ++lines;
        // Tested before the line reaches the XML reader. readFed opens the file again through
        // fomOpen, which clears the definitions, so nothing taken from earlier lines remains.
        if (strFind("(FEDversion", line.c_str(), false)) {
            std::fclose(file);
            return readFed();
        }
        if (fomHoldsElement(line.c_str(), "modelIdentification")) {
            std::fclose(file);
            return readFomEvolved();
        }
        // A tag broken over several lines is joined until a line ends in '>', since XmlReader
        // looks for an element and its attributes in one line. The added lines keep the blanks at
        // their start, which separate their first attribute from the one before. They are counted
        // too, so that the line number given by fomRefuseCut is right.
        if (!line.empty() && line[0] == '<')
            while (line.back() != '>' && source.next(next)) {
                ++lines;
                line += trimmedRight(next);
            }
        const XmlTags tags(line);
        // Tested after the join, because the namespace may stand on a later line of the tag than
        // <objectModel does.
        if (tags.holds("<objectModel") && holds(line, kNamespace2010)) {
            std::fclose(file);
            return readFomEvolved();
        }
        nesting.read(line);
        reader.read(line, tags);
    }
    std::fclose(file);
    fomFormat = 2;
    // An element still open after the last line means that the file was cut short, and this is
    // checked before asking whether any definitions were found.
    if (const std::string inside = nesting.inside(); !inside.empty())
        return fomRefuseCut(*this, inside, lines);
    return fomAnswerFound(*this);
}
