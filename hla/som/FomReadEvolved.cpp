// The IEEE 1516-2010 FOM reader: every value is the text of an element of its own, each element
// on a line of its own.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <strings.h>
#include <sys/types.h>

#include "core/GuiLog.h"
#include "core/Str.h"
#include "core/Xml.h"
#include "hla/som/FomValues.h"
#include "hla/som/HlaDef.h"
#include "hla/som/MomNames.h"
#include "hla/som/OmtDef.h"

namespace {

template <class... T>
void emptyTexts(T&... texts)
{
    (texts.setFixed(""), ...);
}

template <class T>
void keepNamed(DArray<T>& list, std::unique_ptr<T>& record)
{
    T* kept = record.release();
    fomAddNamed(list, kept, kept->name);
}

// The words of a list joined by one blank, cut to the field with a log line.
template <std::size_t N>
void appendWord(char (&field)[N], const char* word, const char* what)
{
    std::string words = field;
    if (!words.empty())
        words += ' ';
    words += word;
    fomSetAsIs(field, words.c_str(), what);
}

struct TagType {
    const char* element;
    char (HlaDef::*field)[20];
};

constexpr TagType kTagTypes[] = {
    {"updateReflectTag", &HlaDef::updateReflectTagType},
    {"sendReceiveTag", &HlaDef::sendReceiveTagType},
    {"deleteRemoveTag", &HlaDef::deleteRemoveTagType},
    {"divestitureRequestTag", &HlaDef::divestitureRequestTagType},
    {"divestitureCompletionTag", &HlaDef::divestitureCompletionTagType},
    {"acquisitionRequestTag", &HlaDef::acquisitionRequestTagType},
    {"requestUpdateTag", &HlaDef::requestUpdateTagType},
};

class EvolvedReader {
public:
    EvolvedReader(HlaDef& def, FILE* file) : def_(def), file_(file) {}
    ~EvolvedReader() { std::free(buffer_); }
    EvolvedReader(const EvolvedReader&) = delete;
    EvolvedReader& operator=(const EvolvedReader&) = delete;

    void run();
    // The innermost element the file ends inside ("<objectClass>"), empty for a whole file.
    const std::string& cutInside() const { return cutInside_; }
    int lines() const { return lines_; }

private:
    bool next();
    // Whether the line holds the element's opening tag, "<name>" or "<name ", in any case.
    bool opens(std::string_view element) const;
    // Whether a tag of the line begins with the text (which begins with '<'), in any case.
    bool holds(std::string_view tag) const;
    // How many tags of the line begin with the text, in any case.
    int closings(std::string_view tag) const;
    bool is(std::string_view element) const
    {
        const std::string_view name = firstElement();
        return name.size() == element.size() && strncasecmp(name.data(), element.data(), element.size()) == 0;
    }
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
    void unknown(const char* message) const;
    void endedInside(const char* element);
    // Reads the lines of the section opened by the line held, up to the one holding closing,
    // handing each to take, which answers whether it knew the element; one it did not know is
    // reported with the message. False when the file ends first (logged once).
    template <class Take>
    bool section(const char* element, std::string_view closing, const char* message, Take take);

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
    char* buffer_ = nullptr;
    size_t capacity_ = 0;
    // The elements of a line that holds several, one a line, and the one taken from them.
    std::deque<std::string> pending_;
    std::string piece_;
    const char* line_ = "";
    // The names of the line's opening tags, found at the first question.
    mutable std::vector<std::string_view> openings_;
    mutable bool openingsFound_ = false;
    mutable bool parsed_ = false;
    mutable std::string_view name_;  // of the line's first element, and its value: texts of the pool
    mutable const char* value_ = "";
    bool retest_ = false;
    std::string cutInside_;
    int lines_ = 0;
    int openClasses_[2] = {0, 0};  // object classes, interaction classes
    const FomItem* lastClass_[2] = {nullptr, nullptr};
};

// The line cut into its elements, each with its value and closing tag when the line holds them
// ("<attribute><name>a</name>" gives "<attribute>" and "<name>a</name>"); blanks between tags
// are dropped. A line that goes on with a value of the lines before stays whole.
std::deque<std::string> lineElements(std::string_view line)
{
    if (line.empty() || line[0] != '<')
        return {std::string(line)};
    std::vector<std::string_view> tokens;
    for (size_t at = 0; at < line.size();) {
        const size_t end = line[at] == '<' ? std::min(line.find('>', at), line.size() - 1) + 1
                                           : std::min(line.find('<', at), line.size());
        const std::string_view token = line.substr(at, end - at);
        if (token.find_first_not_of(" \t") != std::string_view::npos)
            tokens.push_back(token);
        at = end;
    }
    const auto opening = [](std::string_view token) {
        return token.size() > 1 && token[0] == '<' && token[1] != '/' && token[1] != '?' && token[1] != '!' &&
               token[token.size() - 2] != '/';
    };
    const auto closing = [](std::string_view token) { return token.substr(0, 2) == "</"; };
    std::deque<std::string> elements;
    for (size_t n = 0; n < tokens.size();) {
        size_t count = 1;
        if (opening(tokens[n]) && n + 1 < tokens.size() && tokens[n + 1][0] != '<')
            count = n + 2 < tokens.size() && closing(tokens[n + 2]) ? 3 : 2;
        else if (opening(tokens[n]) && n + 1 < tokens.size() && closing(tokens[n + 1]))
            count = 2;
        const char* begin = tokens[n].data();
        const std::string_view last = tokens[n + count - 1];
        elements.emplace_back(begin, last.data() + last.size() - begin);
        n += count;
    }
    return elements;
}

bool EvolvedReader::next()
{
    if (!pending_.empty()) {
        piece_ = std::move(pending_.front());
        pending_.pop_front();
        line_ = piece_.c_str();
        openingsFound_ = false;
        parsed_ = false;
        return true;
    }
    const ssize_t read = getline(&buffer_, &capacity_, file_);
    if (read < 0) {
        line_ = "";
        name_ = {};
        value_ = "";
        parsed_ = true;
        openingsFound_ = false;
        return false;
    }
    ++lines_;
    char* begin = buffer_;
    char* end = buffer_ + read;
    while (end > begin && (end[-1] == '\n' || end[-1] == '\r' || end[-1] == ' ' || end[-1] == '\t'))
        --end;
    *end = '\0';
    while (*begin == ' ' || *begin == '\t')
        ++begin;
    line_ = begin;
    openingsFound_ = false;
    parsed_ = false;
    if (std::deque<std::string> elements = lineElements(begin); elements.size() > 1) {
        pending_ = std::move(elements);
        return next();
    }
    return true;
}

bool EvolvedReader::selfClosed() const
{
    const char* open = std::strchr(line_, '<');
    const char* close = open ? std::strchr(open, '>') : nullptr;
    return close && close[-1] == '/';
}

std::string_view EvolvedReader::firstElement() const
{
    if (parsed_)
        return name_;
    parsed_ = true;
    name_ = xmlParseTag(line_);
    // An element's text, not its first attribute, unless it has no text.
    const char* open = std::strchr(line_, '<');
    const bool attributes = open && open[1 + name_.size()] == ' ';
    value_ = attributes && !selfClosed() ? xmlValueOf(line_, nullptr) : xmlTagValue(0);
    return name_;
}

bool EvolvedReader::opens(std::string_view element) const
{
    if (!openingsFound_) {
        openings_.clear();
        for (const char* at = std::strchr(line_, '<'); at; at = std::strchr(at + 1, '<')) {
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

int EvolvedReader::closings(std::string_view tag) const
{
    int count = 0;
    for (const char* at = std::strchr(line_, '<'); at; at = std::strchr(at + 1, '<'))
        count += strncasecmp(at, tag.data(), tag.size()) == 0;
    return count;
}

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
    if (firstElement().find('/') == std::string_view::npos)
        guiLogPrintf(message, name_.data());
}

void EvolvedReader::endedInside(const char* element)
{
    if (cutInside_.empty())
        cutInside_ = std::string("<") + element + ">";
}

template <class Take>
bool EvolvedReader::section(const char* element, std::string_view closing, const char* message, Take take)
{
    if (selfClosed() || holds(closing))
        return true;
    while (next()) {
        if (holds(closing))
            return true;
        if (!take())
            unknown(message);
    }
    endedInside(element);
    return false;
}

void EvolvedReader::identification()
{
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
    text(&OmtDef::references, "");
    // The identification's own elements, not those of the same names in its wrappers (the type of
    // a reference); the points of contact wherever they stand.
    int depth = 0;
    section("modelIdentification", "</modelIdentification>", "<modelIdentification>, tag %s unknown!\n", [&] {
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
    const bool whole = section("basicData", "</basicData>", "<basicData>, tag %s unknown!\n", [&] {
        if (is("name"))
            fomSetIdent(type->name, value(), "name");
        else if (is("size"))
            type->size = fomNumber(value());
        else if (is("interpretation"))
            type->interpretation.set(value());
        else if (is("endian"))
            fomSetAsIs(type->endian, value(), "endian");
        else if (is("encoding"))
            type->encoding.set(value());
        else
            return false;
        return true;
    });
    if (whole)
        keepNamed(def_.basicData, type);
}

void EvolvedReader::simpleData()
{
    auto type = std::make_unique<SimpleDataDef>();
    emptyTexts(type->semantics);
    const bool whole = section("simpleData", "</simpleData>", "<simpleData>, tag %s unknown!\n", [&] {
        if (is("name"))
            fomSetIdent(type->name, value(), "name");
        else if (is("representation"))
            fomSetAsIs(type->representation, value(), "representation");
        else if (is("units"))
            fomSetAsIs(type->units, value(), "units");
        else if (is("unitsNotes"))
            fomSetAsIs(type->unitsNotes, value(), "units notes");
        else if (is("resolution"))
            fomSetAsIs(type->resolution, value(), "resolution");
        else if (is("accuracy"))
            fomSetAsIs(type->accuracy, value(), "accuracy");
        else if (is("semantics"))
            fomSetCleanText(type->semantics, value());
        else
            return false;
        return true;
    });
    if (whole)
        keepNamed(def_.simpleData, type);
}

void EvolvedReader::dimension()
{
    auto space = std::make_unique<SpaceDef>();
    auto item = std::make_unique<SpaceItemDef>();
    emptyTexts(item->upperBoundNotes, item->normalization);
    const bool whole = section("dimension", "</dimension>", "<dimension>, tag %s unknown!\n", [&] {
        if (is("name")) {
            fomSetIdent(item->name, value(), "name");
            setField(space->name, item->name);
        } else if (is("dataType")) {
            fomSetIdent(item->dataType, value(), "data type");
        } else if (is("upperBound")) {
            fomSetAsIs(item->upperBound, value(), "upper bound");
        } else if (is("upperBoundNotes")) {
            item->upperBoundNotes.set(value());
        } else if (is("normalization")) {
            item->normalization.set(value());
        } else if (is("value")) {
            fomSetAsIs(item->value, value(), "value");
        } else {
            return false;
        }
        return true;
    });
    if (whole && item->name[0]) {
        space->items.addElem(item.release(), MULTIPLE);
        def_.spaces.addElem(space.release(), MULTIPLE);
    }
}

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
    const bool whole = section("synchronizationPoint", "</synchronizationPoint>",
                               "<synchronization>, tag %s unknown!\n", [&] {
                                   if (is("label"))
                                       fomSetIdent(synchro->label, value(), "label");
                                   else if (is("dataType"))
                                       fomSetIdent(synchro->dataType, value(), "data type");
                                   else if (is("capability"))
                                       fomSetAsIs(synchro->capability, value(), "capability");
                                   else
                                       return false;
                                   return true;
                               });
    if (whole) {
        SynchroDef* kept = synchro.release();
        fomAddNamed(def_.synchros, kept, kept->label);
    }
}

void EvolvedReader::transportations()
{
    section("transportations", "</transportations>", "", [&] {
        if (!opens("transportation"))
            return true;
        auto transport = std::make_unique<TransportDef>();
        emptyTexts(transport->description);
        const bool whole = section("transportation", "</transportation>", "<transportations>, tag %s unknown!\n", [&] {
            if (is("name"))
                fomSetIdent(transport->name, value(), "name");
            else if (is("description"))
                transport->description.set(value());
            else
                return false;
            return true;
        });
        if (whole)
            keepNamed(def_.transports, transport);
        return true;
    });
}

void EvolvedReader::switches()
{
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
    const bool whole = section("enumeratedData", "</enumeratedData>", "<enumeratedData>, tag %s unknown!\n", [&] {
        if (opens("enumerator")) {
            auto enumerator = std::make_unique<EnumeratorDef>();
            if (section("enumerator", "</enumerator>", "<enumerator>, tag %s unknown!\n", [&] {
                    if (is("name"))
                        fomSetIdent(enumerator->name, value(), "name");
                    else if (is("value"))
                        enumerator->values = fomNumber(value());
                    else
                        return false;
                    return true;
                }))
                keepNamed(type->enumerators, enumerator);
        } else if (is("name")) {
            fomSetIdent(type->name, value(), "name");
        } else if (is("representation")) {
            fomSetAsIs(type->representation, value(), "representation");
        } else if (is("nameNotes")) {
            fomSetAsIs(type->nameNotes, value(), "name notes");
        } else if (is("semantics")) {
            fomSetCleanText(type->semantics, value());
        } else {
            return false;
        }
        return true;
    });
    if (whole)
        keepNamed(def_.enumData, type);
}

void EvolvedReader::arrayData()
{
    auto type = std::make_unique<ArrayDataDef>();
    emptyTexts(type->semantics);
    const bool whole = section("arrayData", "</arrayData>", "<arrayData>, tag %s unknown!\n", [&] {
        if (is("name"))
            fomSetIdent(type->name, value(), "name");
        else if (is("dataType"))
            fomSetIdent(type->dataType, value(), "data type");
        else if (is("cardinality"))
            fomSetAsIs(type->cardinality, value(), "cardinality");
        else if (is("encoding"))
            fomSetAsIs(type->encoding, value(), "encoding");
        else if (is("semantics"))
            fomSetCleanText(type->semantics, value());
        else
            return false;
        return true;
    });
    if (whole)
        keepNamed(def_.arrayData, type);
}

void EvolvedReader::fixedRecordData()
{
    auto type = std::make_unique<RecordDataDef>();
    emptyTexts(type->semantics);
    const bool whole = section("fixedRecordData", "</fixedRecordData>", "<fixedRecordData>, tag %s unknown!\n", [&] {
        if (opens("field")) {
            auto field = std::make_unique<RecordFieldDef>();
            emptyTexts(field->semantics);
            if (section("field", "</field>", "<field>, tag %s unknown!\n", [&] {
                    if (is("name"))
                        fomSetIdent(field->name, value(), "name");
                    else if (is("nameNotes"))
                        fomSetAsIs(field->nameNotes, value(), "name notes");
                    else if (is("dataType"))
                        fomSetIdent(field->dataType, value(), "data type");
                    else if (is("semantics"))
                        fomSetCleanText(field->semantics, value());
                    else
                        return false;
                    return true;
                }))
                keepNamed(type->fields, field);
        } else if (is("name")) {
            fomSetIdent(type->name, value(), "name");
        } else if (is("nameNotes")) {
            fomSetAsIs(type->nameNotes, value(), "name notes");
        } else if (is("semantics")) {
            fomSetCleanText(type->semantics, value());
        } else {
            return false;
        }
        return true;
    });
    if (whole)
        keepNamed(def_.recordData, type);
}

void EvolvedReader::variantRecordData()
{
    auto type = std::make_unique<VariantDataDef>();
    emptyTexts(type->semantics);
    const bool whole = section("variantRecordData", "</variantRecordData>", "<variantRecordData>, tag %s unknown!\n", [&] {
        if (opens("alternative")) {
            auto alternative = std::make_unique<VariantEnumDef>();
            emptyTexts(alternative->semantics);
            if (section("alternative", "</alternative>", "<alternative>, tag %s unknown!\n", [&] {
                    if (is("enumerator"))
                        fomSetIdent(alternative->enumerator, value(), "enumerator");
                    else if (is("name"))
                        fomSetIdent(alternative->name, value(), "name");
                    else if (is("dataType"))
                        fomSetIdent(alternative->dataType, value(), "data type");
                    else if (is("semantics"))
                        fomSetCleanText(alternative->semantics, value());
                    else
                        return false;
                    return true;
                }))
                keepNamed(type->alternatives, alternative);
        } else if (is("name")) {
            fomSetIdent(type->name, value(), "name");
        } else if (is("discriminant")) {
            fomSetAsIs(type->discriminant, value(), "discriminant");
        } else if (is("dataType")) {
            fomSetIdent(type->dataType, value(), "data type");
        } else if (is("encoding")) {
            fomSetAsIs(type->encoding, value(), "encoding");
        } else if (is("nameNotes")) {
            fomSetAsIs(type->nameNotes, value(), "name notes");
        } else if (is("semantics")) {
            fomSetCleanText(type->semantics, value());
        } else {
            return false;
        }
        return true;
    });
    if (whole)
        keepNamed(def_.variantData, type);
}

void EvolvedReader::note()
{
    auto note = std::make_unique<NoteDef>();
    emptyTexts(note->semantics);
    const bool whole = section("note", "</note>", "<note>, tag %s unknown!\n", [&] {
        // The 2010 form names a note by its label.
        if (is("name") || is("label"))
            fomSetAsIs(note->name, value(), "name");
        else if (is("semantics"))
            fomSetCleanText(note->semantics, value());
        else
            return false;
        return true;
    });
    if (whole)
        keepNamed(def_.notes, note);
}

// kind 0 an object class, 2 an interaction class.
void EvolvedReader::classHeader(int kind)
{
    const bool object = kind == 0;
    const char* element = object ? "objectClass" : "interactionClass";
    const char* message = object ? "<objectClass>, tag %s unknown!\n" : "<interactionClass>, tag %s unknown!\n";
    if (selfClosed())
        return;
    ++openClasses_[kind / 2];
    std::unique_ptr<FomItem> item(HlaDef::newFomItem());
    item->kind = kind;
    auto endsHeader = [&] {
        if (is(object ? "attribute" : "parameter"))
            return true;
        if (opens(element)) {
            retest_ = true;
            return true;
        }
        return holds(object ? "</objectClass>" : "</interactionClass>");
    };
    bool ended = false;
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
    lastClass_[kind / 2] = item.get();
    (object ? def_.objects : def_.interactions).addElem(item.release(), MULTIPLE);
}

bool EvolvedReader::classElement(FomItem& item, bool object)
{
    if (is("name")) {
        fomSetName(&item, value());
        setField(item.parent, fomTopParent(def_));
        def_.pushParent(&item);
    } else if (is("sharing")) {
        fomSetAsIs(item.sharing, value(), "sharing");
    } else if (is("nameNotes")) {
        fomSetAsIs(item.nameNotes, value(), "name notes");
    } else if (is("semantics")) {
        fomSetCleanText(item.semantics, value());
    } else if (object) {
        return false;
    } else if (is("dataType")) {
        fomSetIdent(item.dataType, value(), "data type");
    } else if (is("transportation")) {
        fomSetAsIs(item.transportation, value(), "transportation");
    } else if (is("order")) {
        fomSetAsIs(item.order, value(), "order");
    } else if (is("updateType")) {
        fomSetAsIs(item.updateType, value(), "update type");
    } else if (is("ownership")) {
        fomSetAsIs(item.ownership, value(), "ownership");
    } else {
        return dimensions(item);
    }
    return true;
}

bool EvolvedReader::dimensions(FomItem& item)
{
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
        } else if (is("dataType")) {
            fomSetIdent(item->dataType, value(), "data type");
        } else if (is("nameNotes")) {
            fomSetAsIs(item->nameNotes, value(), "name notes");
        } else if (is("semantics")) {
            fomSetCleanText(item->semantics, value());
        } else if (!attribute) {
            return false;
        } else if (is("transportation")) {
            fomSetAsIs(item->transportation, value(), "transportation");
        } else if (is("order")) {
            fomSetAsIs(item->order, value(), "order");
        } else if (is("updateType")) {
            fomSetAsIs(item->updateType, value(), "update type");
        } else if (is("updateCondition")) {
            fomSetAsIs(item->updateCondition, value(), "update condition");
        } else if (is("updateConditionNotes")) {
            fomSetAsIs(item->updateConditionNotes, value(), "update condition notes");
        } else if (is("ownership")) {
            fomSetAsIs(item->ownership, value(), "ownership");
        } else if (is("sharing")) {
            fomSetAsIs(item->sharing, value(), "sharing");
        } else {
            return dimensions(*item);
        }
        return true;
    });
    if (!whole || !item->name[0])
        return;
    setField(item->parent, fomTopParent(def_));
    const FomItem* owner = lastClass_[kind / 2];
    item->isMom = owner ? owner->isMom : 0;
    (attribute ? def_.objects : def_.interactions).addElem(item.release(), MULTIPLE);
}

void EvolvedReader::run()
{
    while (retest_ || next()) {
        retest_ = false;
        if (opens("modelIdentification"))
            identification();
        if (opens("basicData"))
            basicData();
        if (opens("simpleData"))
            simpleData();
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
        if (opens("objectClass"))
            classHeader(0);
        if (opens("attribute"))
            member(1);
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
    if (openClasses_[0])
        endedInside("objectClass");
    else if (openClasses_[1])
        endedInside("interactionClass");
}

}  // namespace

int HlaDef::readFomEvolved()
{
    int result = 0;
    FILE* file = fomOpen(*this, result);
    if (!file)
        return result;
    fomFormat = 0;
    EvolvedReader reader(*this, file);
    reader.run();
    std::fclose(file);
    fomFormat = 3;
    if (!reader.cutInside().empty())
        return fomRefuseCut(*this, reader.cutInside(), reader.lines());
    return fomAnswerFound(*this);
}
