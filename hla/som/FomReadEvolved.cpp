// The IEEE 1516-2010 FOM reader: every value is the text of an element of its own, each element
// on a line of its own.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <strings.h>
#include <sys/types.h>

#include "core/CharClass.h"
#include "core/GuiLog.h"
#include "core/Str.h"
#include "core/Xml.h"
#include "hla/som/FomValues.h"
#include "hla/som/HlaDef.h"
#include "hla/som/MomNames.h"
#include "hla/som/OmtDef.h"

namespace {

// Run on each new record before its section is read, so an element the file leaves out ends as an
// empty text.
template <class... T>
void emptyTexts(T&... texts)
{
    (texts.setFixed(""), ...);
}

// Hands the record over to the list; the caller's pointer is null afterwards.
template <class T>
void keepNamed(DArray<T>& list, std::unique_ptr<T>& record)
{
    // Released into a plain pointer first, because the name is read from the same record in the
    // call below and could no longer be reached through the emptied unique_ptr.
    T* kept = record.release();
    fomAddNamed(list, kept, kept->name);
}

// The words of a list joined by one blank, cut to the field with a log line.
template <std::size_t N>
void appendWord(char (&field)[N], const char* word, const char* what)
{
    // Built in a string of its own because the field is both the source of the earlier words and
    // the target of the result. With "A" in the field and the word "B" it becomes "A B"; an empty
    // field takes the word without a leading blank.
    std::string words = field;
    if (!words.empty())
        words += ' ';
    words += word;
    fomSetAsIs(field, words.c_str(), what);
}

// Pairs an element with the 20-character field of HlaDef that takes its data type. The array size
// is part of the member pointer's type, so a field of another size does not compile here.
struct TagType {
    const char* element;
    char (HlaDef::*field)[20];
};

// Walked by run() for each line. A further tag needs only a row here, as tagType() does the same
// work for each.
constexpr TagType kTagTypes[] = {
    {"updateReflectTag", &HlaDef::updateReflectTagType},
    {"sendReceiveTag", &HlaDef::sendReceiveTagType},
    {"deleteRemoveTag", &HlaDef::deleteRemoveTagType},
    {"divestitureRequestTag", &HlaDef::divestitureRequestTagType},
    {"divestitureCompletionTag", &HlaDef::divestitureCompletionTagType},
    {"acquisitionRequestTag", &HlaDef::acquisitionRequestTagType},
    {"requestUpdateTag", &HlaDef::requestUpdateTagType},
};

// How the value of an element goes into its field of a record of type T.
template <class T>
struct FieldOf {
    // Compared without regard to case by takeField(), and the first row that matches wins.
    const char* element;
    const char* what;  // the field, as a cut value's log line names it
    // A plain function pointer, so rows for fields of different types and sizes fit one constexpr
    // table. The member to write is fixed in the setter's template argument, and T is deduced from
    // the row's type.
    void (*set)(T& record, const char* value, const char* what);
};

template <auto Field, class T>
void identField(T& record, const char* value, const char* what)
{
    fomSetIdent(record.*Field, value, what);
}

template <auto Field, class T>
void asIsField(T& record, const char* value, const char* what)
{
    fomSetAsIs(record.*Field, value, what);
}

// This setter and the two after it ignore the third argument, which is why their rows in the
// tables leave the log name empty.
template <auto Field, class T>
void cleanTextField(T& record, const char* value, const char*)
{
    fomSetCleanText(record.*Field, value);
}

template <auto Field, class T>
void textField(T& record, const char* value, const char*)
{
    (record.*Field).set(value);
}

template <auto Field, class T>
void numberField(T& record, const char* value, const char*)
{
    record.*Field = fomNumber(value);
}

constexpr FieldOf<BasicDataDef> kBasicFields[] = {
    {"name", "name", identField<&BasicDataDef::name>},
    {"size", "", numberField<&BasicDataDef::size>},
    {"interpretation", "", textField<&BasicDataDef::interpretation>},
    {"endian", "endian", asIsField<&BasicDataDef::endian>},
    {"encoding", "", textField<&BasicDataDef::encoding>},
};

constexpr FieldOf<SimpleDataDef> kSimpleFields[] = {
    {"name", "name", identField<&SimpleDataDef::name>},
    {"representation", "representation", asIsField<&SimpleDataDef::representation>},
    {"units", "units", asIsField<&SimpleDataDef::units>},
    {"unitsNotes", "units notes", asIsField<&SimpleDataDef::unitsNotes>},
    {"resolution", "resolution", asIsField<&SimpleDataDef::resolution>},
    {"accuracy", "accuracy", asIsField<&SimpleDataDef::accuracy>},
    {"semantics", "", cleanTextField<&SimpleDataDef::semantics>},
};

constexpr FieldOf<SpaceItemDef> kDimensionFields[] = {
    {"name", "name", identField<&SpaceItemDef::name>},
    {"dataType", "data type", identField<&SpaceItemDef::dataType>},
    {"upperBound", "upper bound", asIsField<&SpaceItemDef::upperBound>},
    {"upperBoundNotes", "", textField<&SpaceItemDef::upperBoundNotes>},
    {"normalization", "", textField<&SpaceItemDef::normalization>},
    {"value", "value", asIsField<&SpaceItemDef::value>},
};

constexpr FieldOf<SynchroDef> kSynchroFields[] = {
    {"label", "label", identField<&SynchroDef::label>},
    {"dataType", "data type", identField<&SynchroDef::dataType>},
    {"capability", "capability", asIsField<&SynchroDef::capability>},
};

constexpr FieldOf<TransportDef> kTransportFields[] = {
    {"name", "name", identField<&TransportDef::name>},
    {"description", "", textField<&TransportDef::description>},
};

// The element is "value" while the member is "values"; the row joins the two names.
constexpr FieldOf<EnumeratorDef> kEnumeratorFields[] = {
    {"name", "name", identField<&EnumeratorDef::name>},
    {"value", "", numberField<&EnumeratorDef::values>},
};

constexpr FieldOf<EnumDataDef> kEnumFields[] = {
    {"name", "name", identField<&EnumDataDef::name>},
    {"representation", "representation", asIsField<&EnumDataDef::representation>},
    {"nameNotes", "name notes", asIsField<&EnumDataDef::nameNotes>},
    {"semantics", "", cleanTextField<&EnumDataDef::semantics>},
};

constexpr FieldOf<ArrayDataDef> kArrayFields[] = {
    {"name", "name", identField<&ArrayDataDef::name>},
    {"dataType", "data type", identField<&ArrayDataDef::dataType>},
    {"cardinality", "cardinality", asIsField<&ArrayDataDef::cardinality>},
    {"encoding", "encoding", asIsField<&ArrayDataDef::encoding>},
    {"semantics", "", cleanTextField<&ArrayDataDef::semantics>},
};

constexpr FieldOf<RecordFieldDef> kRecordFieldFields[] = {
    {"name", "name", identField<&RecordFieldDef::name>},
    {"nameNotes", "name notes", asIsField<&RecordFieldDef::nameNotes>},
    {"dataType", "data type", identField<&RecordFieldDef::dataType>},
    {"semantics", "", cleanTextField<&RecordFieldDef::semantics>},
};

constexpr FieldOf<RecordDataDef> kRecordFields[] = {
    {"name", "name", identField<&RecordDataDef::name>},
    {"nameNotes", "name notes", asIsField<&RecordDataDef::nameNotes>},
    {"semantics", "", cleanTextField<&RecordDataDef::semantics>},
};

constexpr FieldOf<VariantEnumDef> kAlternativeFields[] = {
    {"enumerator", "enumerator", identField<&VariantEnumDef::enumerator>},
    {"name", "name", identField<&VariantEnumDef::name>},
    {"dataType", "data type", identField<&VariantEnumDef::dataType>},
    {"semantics", "", cleanTextField<&VariantEnumDef::semantics>},
};

constexpr FieldOf<VariantDataDef> kVariantFields[] = {
    {"name", "name", identField<&VariantDataDef::name>},
    {"discriminant", "discriminant", asIsField<&VariantDataDef::discriminant>},
    {"dataType", "data type", identField<&VariantDataDef::dataType>},
    {"encoding", "encoding", asIsField<&VariantDataDef::encoding>},
    {"nameNotes", "name notes", asIsField<&VariantDataDef::nameNotes>},
    {"semantics", "", cleanTextField<&VariantDataDef::semantics>},
};

// The 2010 form names a note by its label.
constexpr FieldOf<NoteDef> kNoteFields[] = {
    {"name", "name", asIsField<&NoteDef::name>},
    {"label", "name", asIsField<&NoteDef::name>},
    {"semantics", "", cleanTextField<&NoteDef::semantics>},
};

// A class's header and its members, the name aside: what every class has, what an interaction
// class adds, what every member has and what an attribute adds.
constexpr FieldOf<FomItem> kClassFields[] = {
    {"sharing", "sharing", asIsField<&FomItem::sharing>},
    {"nameNotes", "name notes", asIsField<&FomItem::nameNotes>},
    {"semantics", "", cleanTextField<&FomItem::semantics>},
};

// Consulted by classElement() after kClassFields, and only for an interaction class; in an object
// class header these elements are reported as unknown.
constexpr FieldOf<FomItem> kInteractionFields[] = {
    {"dataType", "data type", identField<&FomItem::dataType>},
    {"transportation", "transportation", asIsField<&FomItem::transportation>},
    {"order", "order", asIsField<&FomItem::order>},
    {"updateType", "update type", asIsField<&FomItem::updateType>},
    {"ownership", "ownership", asIsField<&FomItem::ownership>},
};

// Neither this table nor the other FomItem tables have a row for the name: it goes through
// fomSetName() in classElement() and member(), and for a class it also changes the parent stack.
constexpr FieldOf<FomItem> kMemberFields[] = {
    {"dataType", "data type", identField<&FomItem::dataType>},
    {"nameNotes", "name notes", asIsField<&FomItem::nameNotes>},
    {"semantics", "", cleanTextField<&FomItem::semantics>},
};

// Tried for attributes only, after kMemberFields. A parameter that carries one of these elements
// gets the unknown message instead.
constexpr FieldOf<FomItem> kAttributeFields[] = {
    {"transportation", "transportation", asIsField<&FomItem::transportation>},
    {"order", "order", asIsField<&FomItem::order>},
    {"updateType", "update type", asIsField<&FomItem::updateType>},
    {"updateCondition", "update condition", asIsField<&FomItem::updateCondition>},
    {"updateConditionNotes", "update condition notes", asIsField<&FomItem::updateConditionNotes>},
    {"ownership", "ownership", asIsField<&FomItem::ownership>},
    {"sharing", "sharing", asIsField<&FomItem::sharing>},
};

// Walks the file as a stream of single elements. next() makes one element the held line, and the
// questions opens(), is(), holds() and value() are answered from it without moving on. run() picks
// a reader by the opening tag, and that reader usually consumes lines up to its closing tag and
// leaves that one held. Classes differ: classHeader() stops at the first member, subclass or
// closing tag, and leaves that line for run(). Records reach the HlaDef only once their section,
// or a class's header, has been read to its end.
class EvolvedReader {
public:
    // Borrows both: the caller keeps the definition alive and closes the file.
    EvolvedReader(HlaDef& def, FILE* file) : def_(def), file_(file) {}
    // The buffer comes from getline(), which allocates with malloc, so it must go back through
    // free and not delete.
    ~EvolvedReader() { std::free(buffer_); }
    // A copy would free the same buffer a second time.
    EvolvedReader(const EvolvedReader&) = delete;
    EvolvedReader& operator=(const EvolvedReader&) = delete;

    void run();
    // The innermost element the file ends inside ("<objectClass>"), empty for a whole file.
    const std::string& cutInside() const { return cutInside_; }
    // Counts lines of the file, not the elements cut from them.
    int lines() const { return lines_; }

private:
    bool next();
    // Whether the line holds the element's opening tag, "<name>" or "<name ", in any case.
    bool opens(std::string_view element) const;
    // Whether a tag of the line begins with the text (which begins with '<'), in any case.
    bool holds(std::string_view tag) const;
    // How many tags of the line begin with the text, in any case.
    int closings(std::string_view tag) const;
    // Looks at the first element alone, whereas opens() looks at every opening tag of the line.
    // The lengths are compared first, so "name" does not match "nameNotes".
    bool is(std::string_view element) const
    {
        const std::string_view name = firstElement();
        return name.size() == element.size() && strncasecmp(name.data(), element.data(), element.size()) == 0;
    }
    // The call to firstElement() is made for its effect: it fills value_ if the line has not been
    // parsed yet. Use the pointer before the next call of next(), which may replace the text
    // behind it.
    const char* value() const
    {
        firstElement();
        return value_;
    }
    // The name of the line's first element, the line parsed at the first question.
    std::string_view firstElement() const;
    // Whether the line's first tag closes itself.
    bool selfClosed() const;
    // +1 when the line opens an element that it does not close, -1 when it closes one.
    int nesting() const;
    // The message is a printf format with one %s for the element's name.
    void unknown(const char* message) const;
    void endedInside(const char* element);
    // Reads the lines of the section opened by the line held, up to the one holding closing,
    // handing each to take, which answers whether it knew the element; one it did not know is
    // reported with the message. False when the file ends first (logged once).
    template <class Take>
    bool section(const char* element, std::string_view closing, const char* message, Take take);
    // Puts the line's value into the record's field that its element names; false for an element
    // the table does not hold.
    template <class T>
    bool takeField(T& record, std::span<const FieldOf<std::type_identity_t<T>>> fields) const;
    // The section of the element ("<element>, tag %s unknown!" for an element it does not know),
    // read into the record by its table, other elements handed to take first, which answers
    // whether it took the line. False when the file ends first.
    template <class T, class Take>
    bool recordSection(const char* element, T& record, std::span<const FieldOf<std::type_identity_t<T>>> fields,
                       Take take);
    // For records without nested elements: the take that always declines sends each line straight
    // to the table.
    template <class T>
    bool recordSection(const char* element, T& record, std::span<const FieldOf<std::type_identity_t<T>>> fields)
    {
        return recordSection(element, record, fields, [] { return false; });
    }

    void identification();
    void basicData();
    void simpleData();
    void dimension();
    void dataTypeOf(const char* element, char (&field)[40]);
    void tagType(char (&field)[20]);
    void synchronizationPoint();
    void transportations();
    void switches();
    void enumeratedData();
    void arrayData();
    void fixedRecordData();
    void variantRecordData();
    void note();
    void classHeader(int kind);
    // The element of a class header; false when the header does not know it.
    bool classElement(FomItem& item, bool object);
    // The dimensions and dimension elements of a class or an attribute.
    bool dimensions(FomItem& item);
    void member(int kind);

    HlaDef& def_;
    FILE* file_;
    // Owned here, and grown by getline() together with capacity_. Reading a new line can move it,
    // which invalidates views into the old one.
    char* buffer_ = nullptr;
    size_t capacity_ = 0;
    // The elements of a line that holds several, one a line, the next one last, and the one
    // taken from them.
    std::vector<std::string> pending_;
    // Keeps the element popped from pending_ alive, since line_ points into it.
    std::string piece_;
    // Room for cutting a line: its tags and texts, and its elements.
    std::vector<std::string_view> tokens_;
    // Views into buffer_, good only until the next line is read from the file.
    std::vector<std::string_view> elements_;
    // The held line, pointing into buffer_ or piece_, or at an empty literal at the end of the
    // file.
    const char* line_ = "";
    // The names of the line's opening tags, found at the first question.
    mutable std::vector<std::string_view> openings_;
    // This flag and parsed_ mark the cached answers about line_ as current. Whoever changes line_
    // must reset both, or the questions are answered from the line before. The caches are mutable
    // because the const questions fill them.
    mutable bool openingsFound_ = false;
    mutable bool parsed_ = false;
    // The line's first element, the value of its first record, and its value (that text or one
    // of the pool).
    mutable std::string name_;
    mutable std::string firstValue_;
    mutable const char* value_ = "";
    // Set by classHeader() when it stopped at the opening of a nested class, so that run()
    // examines the held line again instead of reading on.
    bool retest_ = false;
    std::string cutInside_;
    int lines_ = 0;
    // Indexed by kind / 2: kinds 0 and 1 (object class, attribute) give 0, kinds 2 and 3
    // (interaction class, parameter) give 1.
    int openClasses_[2] = {0, 0};  // object classes, interaction classes
    // The class added last, by the same index. The list owns it; member() reads its isMom.
    const FomItem* lastClass_[2] = {nullptr, nullptr};
};

// The line cut into its elements, each with its value and closing tag when the line holds them
// ("<attribute><name>a</name>" gives "<attribute>" and "<name>a</name>"); blanks between tags
// are dropped. A line that goes on with a value of the lines before stays whole. The elements
// are parts of the line; tokens is room for the work.
void lineElements(std::string_view line, std::vector<std::string_view>& tokens,
                  std::vector<std::string_view>& elements)
{
    // The vectors are cleared, not made anew, so their storage serves from line to line.
    tokens.clear();
    elements.clear();
    // Taking the text to start in the middle of a value, a line like this is passed on uncut, any
    // tags in it included. An empty line also gives one element, so the result is never empty.
    if (line.empty() || line[0] != '<') {
        elements.push_back(line);
        return;
    }
    // Splits into tags and the texts between them: "<a>x</a>" gives "<a>", "x" and "</a>". A tag
    // without '>' runs to the end of the line: find() then returns npos, and the minimum with
    // size() - 1, plus one, is size(). Each turn moves at least one character on, so the loop
    // ends.
    for (size_t at = 0; at < line.size();) {
        const size_t end = line[at] == '<' ? std::min(line.find('>', at), line.size() - 1) + 1
                                           : std::min(line.find('<', at), line.size());
        const std::string_view token = line.substr(at, end - at);
        if (!std::all_of(token.begin(), token.end(), isBlank))
            tokens.push_back(token);
        at = end;
    }
    // True for a tag that may be followed by its value; closing tags, declarations, comments and
    // self-closing tags stand alone. The size test guards the indexes 1 and size() - 2.
    const auto opening = [](std::string_view token) {
        return token.size() > 1 && token[0] == '<' && token[1] != '/' && token[1] != '?' && token[1] != '!' &&
               token[token.size() - 2] != '/';
    };
    const auto closing = [](std::string_view token) { return token.substr(0, 2) == "</"; };
    // Joins tokens into elements: opening tag, text and closing tag make three; an opening tag
    // with text that goes on in a later line makes two, as does an opening tag followed directly
    // by a closing one. Anything else is an element by itself. The names of the two tags are not
    // compared.
    for (size_t n = 0; n < tokens.size();) {
        size_t count = 1;
        if (opening(tokens[n]) && n + 1 < tokens.size() && tokens[n + 1][0] != '<')
            count = n + 2 < tokens.size() && closing(tokens[n + 2]) ? 3 : 2;
        else if (opening(tokens[n]) && n + 1 < tokens.size() && closing(tokens[n + 1]))
            count = 2;
        const char* begin = tokens[n].data();
        const std::string_view last = tokens[n + count - 1];
        // Reaches from the first token's start to the last one's end in the line itself, so a
        // blank dropped between the tags of "<name> </name>" is still inside the element.
        elements.emplace_back(begin, last.data() + last.size() - begin);
        n += count;
    }
}

// Moves to the next element, first from those left of the last line, then from the file. A popped
// element is not cut again and does not count as a line.
bool EvolvedReader::next()
{
    if (!pending_.empty()) {
        piece_ = std::move(pending_.back());
        pending_.pop_back();
        line_ = piece_.c_str();
        openingsFound_ = false;
        parsed_ = false;
        return true;
    }
    const ssize_t read = getline(&buffer_, &capacity_, file_);
    // At the end the answers are emptied and marked as parsed, so a question asked afterwards sees
    // no element and an empty value. A further call ends up here again, which lets nested sections
    // unwind one after the other.
    if (read < 0) {
        line_ = "";
        name_.clear();
        value_ = "";
        parsed_ = true;
        openingsFound_ = false;
        return false;
    }
    ++lines_;
    char* begin = buffer_;
    char* end = buffer_ + read;
    // Drops the line end, CR LF included, and trailing blanks, then leading ones. The terminator
    // written at end stays inside the buffer, as getline() has put one at buffer_ + read.
    while (end > begin && (end[-1] == '\n' || end[-1] == '\r' || end[-1] == ' ' || end[-1] == '\t'))
        --end;
    *end = '\0';
    while (*begin == ' ' || *begin == '\t')
        ++begin;
    line_ = begin;
    openingsFound_ = false;
    parsed_ = false;
    lineElements(begin, tokens_, elements_);
    if (elements_.size() > 1) {
        // Stored in reverse so that pop_back() yields the elements in file order. They become
        // strings because each must end in its own terminator for the C string searches. The call
        // after it takes the first one from the list and goes no deeper.
        pending_.assign(elements_.rbegin(), elements_.rend());
        return next();
    }
    return true;
}

// The character before '>' decides: "<a/>" and "<a b=\"1\"/>" are self-closed, "<a>" is not. A
// line without a complete tag is not.
bool EvolvedReader::selfClosed() const
{
    const char* open = std::strchr(line_, '<');
    const char* close = open ? std::strchr(open, '>') : nullptr;
    return close && close[-1] == '/';
}

// Parses once for each held line. The returned view is of name_, which changes with the next line
// parsed.
std::string_view EvolvedReader::firstElement() const
{
    if (parsed_)
        return name_;
    parsed_ = true;
    xmlFirstRecord(line_, name_, firstValue_);
    // An element's text, not its first attribute, unless it has no text.
    const char* open = std::strchr(line_, '<');
    // A blank right after the name means the tag has attributes. For "<name
    // notes=\"n\">Car</name>" the value is then looked up as the element's text, "Car"; a
    // self-closed tag has no text and keeps the first value found.
    const bool attributes = open && open[1 + name_.size()] == ' ';
    value_ = attributes && !selfClosed() ? xmlValueOf(line_, nullptr) : firstValue_.c_str();
    return name_;
}

// The names are gathered once because run() asks about some twenty elements for each line it
// holds.
bool EvolvedReader::opens(std::string_view element) const
{
    if (!openingsFound_) {
        openings_.clear();
        for (const char* at = std::strchr(line_, '<'); at; at = std::strchr(at + 1, '<')) {
            // A name ends at '>', a blank or '/'. A closing tag gives length 0 and is skipped, and
            // so are "<a/>" and a tag that the line's end cuts off right after its name. "<a
            // b=\"1\"/>" does count as an opening, so readers also ask selfClosed().
            const size_t length = std::strcspn(at + 1, "> /");
            if (length && at[1 + length] != '/' && at[1 + length] != '\0')
                openings_.emplace_back(at + 1, length);
        }
        openingsFound_ = true;
    }
    for (std::string_view name : openings_)
        if (name.size() == element.size() && strncasecmp(name.data(), element.data(), element.size()) == 0)
            return true;
    return false;
}

bool EvolvedReader::holds(std::string_view tag) const
{
    return closings(tag) > 0;
}

// Compares only as many characters as the text has, so the caller decides how strict it is:
// "</transportation>" with its '>' does not match "</transportations>", while "</objectClass"
// without it also accepts a blank before the '>'.
int EvolvedReader::closings(std::string_view tag) const
{
    int count = 0;
    for (const char* at = std::strchr(line_, '<'); at; at = std::strchr(at + 1, '<'))
        count += strncasecmp(at, tag.data(), tag.size()) == 0;
    return count;
}

// "<poc>" gives +1, "</poc>" gives -1 and "<name>a</name>" gives 0. Comments, declarations and
// lines without an element leave the depth alone.
int EvolvedReader::nesting() const
{
    const std::string_view name = firstElement();
    if (name.empty() || name[0] == '!' || name[0] == '?')
        return 0;
    if (name[0] == '/')
        return -1;
    return selfClosed() || std::strstr(line_, "</") ? 0 : 1;
}

void EvolvedReader::unknown(const char* message) const
{
    // Closing tags of wrappers arrive here too and are passed over in silence. The call also makes
    // sure that name_, used below, belongs to the held line.
    if (firstElement().find('/') == std::string_view::npos)
        guiLogPrintf(message, name_.c_str());
}

// Only the first call counts. Inner sections return before outer ones, so the element noted is the
// innermost.
void EvolvedReader::endedInside(const char* element)
{
    if (cutInside_.empty())
        cutInside_ = std::string("<") + element + ">";
}

template <class Take>
bool EvolvedReader::section(const char* element, std::string_view closing, const char* message, Take take)
{
    // A section that begins and ends in the held line is complete without reading on; reading here
    // would take lines that belong to what follows.
    if (selfClosed() || holds(closing))
        return true;
    // The closing tag is looked for before take sees the line. A take may itself read a nested
    // section; it returns with the nested closing tag held, and the loop goes on behind it.
    while (next()) {
        if (holds(closing))
            return true;
        if (!take())
            unknown(message);
    }
    endedInside(element);
    return false;
}

// T is deduced from the record alone; type_identity_t keeps the span out of deduction, so a table
// can be passed as a plain array. A repeated element sets its field again.
template <class T>
bool EvolvedReader::takeField(T& record, std::span<const FieldOf<std::type_identity_t<T>>> fields) const
{
    for (const FieldOf<T>& field : fields)
        if (is(field.element)) {
            field.set(record, value(), field.what);
            return true;
        }
    return false;
}

// Asks take before the table so that nested elements are consumed whole. An enumerator's name is
// read inside take and so never reaches the name field of the enumeration around it.
template <class T, class Take>
bool EvolvedReader::recordSection(const char* element, T& record,
                                  std::span<const FieldOf<std::type_identity_t<T>>> fields, Take take)
{
    // Both strings must outlive the call of section(), which holds only a view of one and a
    // pointer to the other.
    const std::string closing = std::string("</") + element + ">";
    const std::string message = std::string("<") + element + ">, tag %s unknown!\n";
    return section(element, closing, message.c_str(), [&] { return take() || takeField(record, fields); });
}

void EvolvedReader::identification()
{
    // Can be null. The section is then read to its end all the same, with the values dropped, so
    // that run() goes on behind it.
    OmtDef* model = currentOmtDef;
    const char* owner = "object model";
    auto text = [&](HeapText OmtDef::*field, const char* value) {
        if (model)
            (model->*field).set(value);
    };
    auto asIs = [&]<std::size_t N>(char (OmtDef::*field)[N], const char* value, const char* what) {
        if (model)
            setItemField(model->*field, value, owner, what);
    };
    text(&OmtDef::purpose, "");
    text(&OmtDef::appDomain, "");
    // This text takes the description element below.
    text(&OmtDef::references, "");
    // The identification's own elements, not those of the same names in its wrappers (the type of
    // a reference); the points of contact wherever they stand.
    int depth = 0;
    section("modelIdentification", "</modelIdentification>", "<modelIdentification>, tag %s unknown!\n", [&] {
        // Taken before the depth changes, so a wrapper's own opening line still counts as top. A
        // wrapper at depth 0 raises it to 1, a type inside it is then declined, and the wrapper's
        // closing tag brings it back to 0. The maximum keeps a stray closing tag from making the
        // depth negative.
        const bool top = depth == 0;
        depth = std::max(0, depth + nesting());
        if (is("pocName"))
            text(&OmtDef::pocName, value());
        else if (is("pocOrg"))
            text(&OmtDef::pocOrg, value());
        else if (is("pocTelephone"))
            text(&OmtDef::pocPhone, value());
        else if (is("pocEmail"))
            text(&OmtDef::pocEmail, value());
        else if (!top)
            return false;
        else if (is("name"))
            asIs(&OmtDef::name, strToIdent(value()), "name");
        else if (is("type"))
            asIs(&OmtDef::type, value(), "type");
        else if (is("version"))
            asIs(&OmtDef::version, value(), "version");
        else if (is("modificationDate"))
            asIs(&OmtDef::date, value(), "date");
        else if (is("purpose"))
            text(&OmtDef::purpose, value());
        else if (is("applicationDomain"))
            text(&OmtDef::appDomain, value());
        else if (is("description"))
            text(&OmtDef::references, value());
        else
            return false;
        return true;
    });
}

void EvolvedReader::basicData()
{
    auto type = std::make_unique<BasicDataDef>();
    emptyTexts(type->interpretation, type->encoding);
    // A section cut off by the end of the file gives false, and the half-read record is freed with
    // its unique_ptr. The other data types follow the same pattern.
    if (recordSection("basicData", *type, kBasicFields))
        keepNamed(def_.basicData, type);
}

void EvolvedReader::simpleData()
{
    auto type = std::make_unique<SimpleDataDef>();
    emptyTexts(type->semantics);
    if (recordSection("simpleData", *type, kSimpleFields))
        keepNamed(def_.simpleData, type);
}

void EvolvedReader::dimension()
{
    auto item = std::make_unique<SpaceItemDef>();
    emptyTexts(item->upperBoundNotes, item->normalization);
    // A dimension without a name is dropped, even when its section is complete.
    if (!recordSection("dimension", *item, kDimensionFields) || !item->name[0])
        return;
    // Each dimension becomes a space of its own, with the same name and this one item.
    auto space = std::make_unique<SpaceDef>();
    // The name must be copied before the item is released below, as the pointer is null from then
    // on.
    setField(space->name, item->name);
    space->items.addElem(item.release(), MULTIPLE);
    def_.spaces.addElem(space.release(), MULTIPLE);
}

// Writes straight into the definition's field, with no record in between, so the field is set as
// soon as the element is read.
void EvolvedReader::dataTypeOf(const char* element, char (&field)[40])
{
    const std::string closing = std::string("</") + element + ">";
    const std::string message = std::string("<") + element + ">, tag %s unknown!\n";
    section(element, closing, message.c_str(), [&] {
        if (!is("dataType"))
            return false;
        fomSetAsIs(field, value(), "data type");
        return true;
    });
}

// Reads one line beyond the opening tag and not the whole section; the rest comes back to run(),
// which finds no reader for it. A self-closed tag leaves the field as it was, any first element
// other than dataType empties it.
void EvolvedReader::tagType(char (&field)[20])
{
    if (selfClosed())
        return;
    if (!next())
        return;
    if (is("dataType"))
        fomSetAsIs(field, value(), "tag data type");
    else
        field[0] = '\0';
}

void EvolvedReader::synchronizationPoint()
{
    auto synchro = std::make_unique<SynchroDef>();
    if (section("synchronizationPoint", "</synchronizationPoint>", "<synchronization>, tag %s unknown!\n",
                [&] { return takeField(*synchro, kSynchroFields); })) {
        // Added by its label, as this record has no name for keepNamed() to use.
        SynchroDef* kept = synchro.release();
        fomAddNamed(def_.synchros, kept, kept->label);
    }
}

void EvolvedReader::transportations()
{
    // The take answers true for each line, so the empty message is never printed. Inside, opens()
    // compares whole names and does not confuse a transportation with the list around it.
    section("transportations", "</transportations>", "", [&] {
        if (!opens("transportation"))
            return true;
        auto transport = std::make_unique<TransportDef>();
        emptyTexts(transport->description);
        if (section("transportation", "</transportation>", "<transportations>, tag %s unknown!\n",
                    [&] { return takeField(*transport, kTransportFields); }))
            keepNamed(def_.transports, transport);
        return true;
    });
}

void EvolvedReader::switches()
{
    // Carries the size with the pointer, so fields of different lengths share one table. It is
    // built in the call because it points into this reader's definition.
    struct Switch {
        const char* element;
        char* field;
        size_t size;
    };
    const Switch fields[] = {
        {"autoProvide", def_.autoProvide, sizeof def_.autoProvide},
        {"conveyRegionDesignatorSets", def_.conveyRegionDesignatorSets, sizeof def_.conveyRegionDesignatorSets},
        {"conveyProducingFederate", def_.conveyProducingFederate, sizeof def_.conveyProducingFederate},
        {"attributeScopeAdvisory", def_.attributeScopeAdvisory, sizeof def_.attributeScopeAdvisory},
        {"attributeRelevanceAdvisory", def_.attributeRelevanceAdvisory, sizeof def_.attributeRelevanceAdvisory},
        {"objectClassRelevanceAdvisory", def_.objectClassRelevanceAdvisory, sizeof def_.objectClassRelevanceAdvisory},
        {"interactionRelevanceAdvisory", def_.interactionRelevanceAdvisory, sizeof def_.interactionRelevanceAdvisory},
        {"serviceReporting", def_.serviceReporting, sizeof def_.serviceReporting},
        {"exceptionReporting", def_.exceptionReporting, sizeof def_.exceptionReporting},
        {"delaySubscriptionEvaluation", def_.delaySubscriptionEvaluation, sizeof def_.delaySubscriptionEvaluation},
        {"automaticResignAction", def_.automaticResignAction, sizeof def_.automaticResignAction},
    };
    section("switches", "</switches>", "<switches>, %s unknown!\n", [&] {
        for (const Switch& entry : fields)
            if (is(entry.element)) {
                // The log condition mirrors the cut made by snprintf, which leaves room for the
                // terminator: a field of 8 bytes takes 7 characters whole, and a value of 8 is
                // logged as cut to 7.
                std::snprintf(entry.field, entry.size, "%s", value());
                if (std::strlen(value()) >= entry.size)
                    guiLogPrintf("The switch %s of <%s> was cut to %d characters\n", entry.element, kFomOwner,
                                 static_cast<int>(entry.size) - 1);
                return true;
            }
        return false;
    });
}

void EvolvedReader::enumeratedData()
{
    auto type = std::make_unique<EnumDataDef>();
    emptyTexts(type->semantics);
    // The enumerators gather in the type's own list. If the file ends inside one of them, the
    // outer section fails as well, and the type goes with all it had gathered.
    const bool whole = recordSection("enumeratedData", *type, kEnumFields, [&] {
        if (!opens("enumerator"))
            return false;
        auto enumerator = std::make_unique<EnumeratorDef>();
        if (recordSection("enumerator", *enumerator, kEnumeratorFields))
            keepNamed(type->enumerators, enumerator);
        return true;
    });
    if (whole)
        keepNamed(def_.enumData, type);
}

void EvolvedReader::arrayData()
{
    auto type = std::make_unique<ArrayDataDef>();
    emptyTexts(type->semantics);
    if (recordSection("arrayData", *type, kArrayFields))
        keepNamed(def_.arrayData, type);
}

void EvolvedReader::fixedRecordData()
{
    auto type = std::make_unique<RecordDataDef>();
    emptyTexts(type->semantics);
    // Each field element is read as a section of its own, so its name, data type and semantics go
    // to the field and not to the record.
    const bool whole = recordSection("fixedRecordData", *type, kRecordFields, [&] {
        if (!opens("field"))
            return false;
        auto field = std::make_unique<RecordFieldDef>();
        emptyTexts(field->semantics);
        if (recordSection("field", *field, kRecordFieldFields))
            keepNamed(type->fields, field);
        return true;
    });
    if (whole)
        keepNamed(def_.recordData, type);
}

void EvolvedReader::variantRecordData()
{
    auto type = std::make_unique<VariantDataDef>();
    emptyTexts(type->semantics);
    // Alternatives are taken before the table sees the line, since name, dataType and semantics
    // occur at both levels.
    const bool whole = recordSection("variantRecordData", *type, kVariantFields, [&] {
        if (!opens("alternative"))
            return false;
        auto alternative = std::make_unique<VariantEnumDef>();
        emptyTexts(alternative->semantics);
        if (recordSection("alternative", *alternative, kAlternativeFields))
            keepNamed(type->alternatives, alternative);
        return true;
    });
    if (whole)
        keepNamed(def_.variantData, type);
}

void EvolvedReader::note()
{
    auto note = std::make_unique<NoteDef>();
    emptyTexts(note->semantics);
    if (recordSection("note", *note, kNoteFields))
        keepNamed(def_.notes, note);
}

// kind 0 an object class, 2 an interaction class.
void EvolvedReader::classHeader(int kind)
{
    const bool object = kind == 0;
    const char* element = object ? "objectClass" : "interactionClass";
    const char* message = object ? "<objectClass>, tag %s unknown!\n" : "<interactionClass>, tag %s unknown!\n";
    // A self-closed class has no closing tag to come, so it must not be counted as open.
    if (selfClosed())
        return;
    // Counted before the header is read, so a file that ends within it, or later in the class, is
    // noticed. run() counts it down at the closing tag.
    ++openClasses_[kind / 2];
    std::unique_ptr<FomItem> item(HlaDef::newFomItem());
    item->kind = kind;
    // The header ends at the first member, at a nested class or at the class's own closing tag.
    // That line stays held, because run() has to act on it.
    auto endsHeader = [&] {
        if (is(object ? "attribute" : "parameter"))
            return true;
        if (opens(element)) {
            // Needed because run() has already passed its test for this element in the current
            // round; members and closing tags are tested further down and need no second round.
            retest_ = true;
            return true;
        }
        return holds(object ? "</objectClass>" : "</interactionClass>");
    };
    bool ended = false;
    // Tests ended first, so the line that ended the header is not read past.
    while (!ended && next()) {
        ended = endsHeader();
        if (!ended && !classElement(*item, object))
            unknown(message);
    }
    if (!ended) {
        endedInside(element);
        return;
    }
    if (!item->name[0])
        return;
    item->isMom = isMomName(item->name);
    // Noted while the unique_ptr still has the item; the release below would leave only null to
    // store.
    lastClass_[kind / 2] = item.get();
    (object ? def_.objects : def_.interactions).addElem(item.release(), MULTIPLE);
}

bool EvolvedReader::classElement(FomItem& item, bool object)
{
    if (is("name")) {
        // The order matters: the parent is read from the top of the stack before the class is
        // pushed onto it, otherwise the class would be its own parent. The matching popParent() is
        // in run(), at the closing tag.
        fomSetName(&item, value());
        setField(item.parent, fomTopParent(def_));
        def_.pushParent(&item);
        return true;
    }
    if (takeField(item, kClassFields))
        return true;
    // An object class header knows no more than its name and the common fields; transportation,
    // order and dimensions belong to its attributes.
    if (object)
        return false;
    return takeField(item, kInteractionFields) || dimensions(item);
}

bool EvolvedReader::dimensions(FomItem& item)
{
    // The wrapper empties the list and each dimension adds its word: a wrapper holding A and B
    // gives "A B". A self-closed wrapper leaves the field as it is.
    if (is("dimensions")) {
        if (!selfClosed())
            item.dimensions[0] = '\0';
    } else if (is("dimension")) {
        appendWord(item.dimensions, value(), "dimensions");
    } else {
        return false;
    }
    return true;
}

// kind 1 an attribute, 3 a parameter.
void EvolvedReader::member(int kind)
{
    const bool attribute = kind == 1;
    std::unique_ptr<FomItem> item(HlaDef::newFomItem());
    item->kind = kind;
    const bool whole = section(attribute ? "attribute" : "parameter", attribute ? "</attribute>" : "</parameter>",
                               attribute ? "<attribute>, tag %s unknown!\n" : "<parameter>, tag %s unknown!\n", [&] {
        if (is("name")) {
            fomSetName(item.get(), value());
            return true;
        }
        if (takeField(*item, kMemberFields))
            return true;
        return attribute && (takeField(*item, kAttributeFields) || dimensions(*item));
    });
    // A member that is cut off or has no name is not added.
    if (!whole || !item->name[0])
        return;
    // The class around it pushed itself when its name was read, so it is the top of the stack
    // here. A member pushes nothing.
    setField(item->parent, fomTopParent(def_));
    // The class's flag is passed on, so the member's own name is not looked up; without any class
    // before it the member gets 0.
    const FomItem* owner = lastClass_[kind / 2];
    item->isMom = owner ? owner->isMom : 0;
    (attribute ? def_.objects : def_.interactions).addElem(item.release(), MULTIPLE);
}

// Sends each held line to its reader. The tests are separate and not an else chain because
// classHeader() returns with a new line held, which the tests after it must still see.
void EvolvedReader::run()
{
    // The short circuit matters: with retest_ set, next() must not run, or the nested class's
    // opening line would be lost.
    while (retest_ || next()) {
        // Cleared before the readers run, since classHeader() may set it again in this round.
        retest_ = false;
        if (opens("modelIdentification"))
            identification();
        if (opens("basicData"))
            basicData();
        if (opens("simpleData"))
            simpleData();
        // Meets only dimensions outside classes: those of an attribute or an interaction class
        // header are consumed by their readers. The wrapper "dimensions" has another name and
        // passes by.
        if (opens("dimension"))
            dimension();
        if (opens("timeStamp"))
            dataTypeOf("timeStamp", def_.timeStampType);
        for (const TagType& tag : kTagTypes)
            if (opens(tag.element))
                tagType(def_.*tag.field);
        if (opens("lookahead"))
            dataTypeOf("lookahead", def_.lookaheadType);
        if (opens("synchronizationPoint"))
            synchronizationPoint();
        if (opens("transportations"))
            transportations();
        if (opens("switches"))
            switches();
        if (opens("enumeratedData"))
            enumeratedData();
        if (opens("arrayData"))
            arrayData();
        if (opens("fixedRecordData"))
            fixedRecordData();
        if (opens("variantRecordData"))
            variantRecordData();
        if (opens("note"))
            note();
        // Must come before the attribute test and the count of closing tags, as the header may end
        // on either kind of line and leaves it for them.
        if (opens("objectClass"))
            classHeader(0);
        if (opens("attribute"))
            member(1);
        // One level of the parent stack goes for each closing tag. The count stops at 0, so a
        // surplus closing tag cannot hide a class left open later.
        for (int n = closings("</objectClass"); n > 0; --n) {
            def_.popParent();
            openClasses_[0] = std::max(0, openClasses_[0] - 1);
        }
        if (opens("interactionClass"))
            classHeader(2);
        if (opens("parameter"))
            member(3);
        for (int n = closings("</interactionClass"); n > 0; --n) {
            def_.popParent();
            openClasses_[1] = std::max(0, openClasses_[1] - 1);
        }
    }
    // Catches a file that ends between the members of a class, where no section was being read. If
    // one was, its element is already noted and stays.
    if (openClasses_[0])
        endedInside("objectClass");
    else if (openClasses_[1])
        endedInside("interactionClass");
}

}  // namespace

// Opens the file, lets the reader fill this definition and answers with the result. A file that
// does not open returns the code that fomOpen() put into result.
int HlaDef::readFomEvolved()
{
    int result = 0;
    FILE* file = fomOpen(*this, result);
    if (!file)
        return result;
    // Holds 0 while the file is read and 3 afterwards, also when the file proves to be cut.
    fomFormat = 0;
    EvolvedReader reader(*this, file);
    reader.run();
    std::fclose(file);
    fomFormat = 3;
    // A file that ends inside an element is refused, though records completed before the cut have
    // already been added by then.
    if (!reader.cutInside().empty())
        return fomRefuseCut(*this, reader.cutInside(), reader.lines());
    return fomAnswerFound(*this);
}
