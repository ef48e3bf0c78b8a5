// The object model written as an IEEE 1516 XML file of DTD version 1516.2, one XML attribute a
// line, in the layout the 1516 reader reads back.

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <strings.h>

#include "core/CodeText.h"
#include "core/GuiLog.h"
#include "core/ProgramVersion.h"
#include "core/SaveFile.h"
#include "core/Ui.h"
#include "hla/som/HlaDef.h"
#include "hla/som/OmtClass.h"
#include "hla/som/OmtDef.h"
#include "hla/som/OmtTypes.h"
#include "hla/som/OmtWrite.h"

using omtwrite::firstSubItem;
using omtwrite::put;

namespace {

// Whether the text at '&' is a character or entity reference ("&#10;", "&#x41;", "&amp;").
bool startsReference(const char* at)
{
    // The character after '&' decides between the two forms. '#' starts a character reference, and
    // only a lower-case 'x' after it switches to hex digits, as XML spells it. A letter or '_'
    // starts an entity name.
    const char* p = at + 1;
    if (*p == '#') {
        ++p;
        const bool hex = *p == 'x';
        p += hex;
        const char* digits = p;
        while (hex ? std::isxdigit(static_cast<unsigned char>(*p)) : std::isdigit(static_cast<unsigned char>(*p)))
            ++p;
        // At least one digit and the closing ';' are both required, so "&#;" and "&#x;" are no
        // references, while in "&#x41;" p stops at the ';' two places past digits.
        return p > digits && *p == ';';
    }
    if (!std::isalpha(static_cast<unsigned char>(*p)) && *p != '_')
        return false;
    while (std::isalnum(static_cast<unsigned char>(*p)) || *p == '_' || *p == '-' || *p == '.')
        ++p;
    // Without the ';' the '&' is plain text: for "AT&T lines" the scan stops at the blank after
    // the second T, the answer is false and the '&' gets escaped.
    return *p == ';';
}

// The value as an XML attribute value: a reference already in it is kept.
std::string escaped(const char* value)
{
    std::string text;
    // A null value gives an empty string, so callers may hand over an unset text.
    for (const char* p = value ? value : ""; *p; ++p)
        switch (*p) {
        // Only the '&' is added for a reference and its remaining characters follow through the
        // default case. Thus "a < b &amp; c" becomes "a &lt; b &amp; c", and a text that was
        // escaped once does not gain a second "amp;" at each save.
        case '&': text += startsReference(p) ? "&" : "&amp;"; break;
        case '<': text += "&lt;"; break;
        case '>': text += "&gt;"; break;
        // value() puts the text between double quotes, so an unescaped one would end the XML
        // attribute early.
        case '"': text += "&quot;"; break;
        case '\'': text += "&apos;"; break;
        default: text += *p;
        }
    return text;
}

// One element's start tag: each XML attribute after lead ("\n " puts it on a line of its own),
// the tag ended by end().
class Element {
public:
    // Writes the opening of the tag at once; the XML attributes follow in the order of the calls.
    // No destructor closes the tag, so each use has to finish with end(). The lead is held as a
    // pointer and must outlive the element, which the literals passed here do.
    Element(FILE* file, const char* start, const char* lead = "\n ") : file_(file), lead_(lead)
    {
        put(file, "%s", start);
    }

    // Writes the XML attribute even when its text is empty, giving key="". This is the choice for
    // those the reader of the file should find in every element. The escaped copy lives until
    // put() has returned.
    Element& value(const char* key, const char* text)
    {
        put(file_, "%s%s=\"%s\"", lead_, key, escaped(text).c_str());
        return *this;
    }
    // Written only when not empty.
    Element& optional(const char* key, const char* text)
    {
        // A null or empty text leaves the XML attribute out altogether, rather than writing it as
        // "".
        return text && *text ? value(key, text) : *this;
    }
    // Written only when the model knows it: neither empty nor "NA".
    Element& known(const char* key, const char* text)
    {
        // The null test comes first because strcmp may not be given a null. "NA" is compared with
        // its case, so "na" would be written.
        return text && std::strcmp(text, "NA") != 0 ? optional(key, text) : *this;
    }
    // Changes the separator for the XML attributes that follow, not for those already written.
    // writeNotes uses it to keep the name on the tag's line and put the semantics on the next one.
    Element& lead(const char* text)
    {
        lead_ = text;
        return *this;
    }
    // close is ">" for an element with content, whose end tag the caller then has to write, or
    // "/>" for one that is complete.
    void end(const char* close) { put(file_, "%s\n", close); }

private:
    FILE* file_;
    const char* lead_;
};

// The text must not be null, since its first character is read; callers without a tree pass "" to
// get the default.
const char* orDefault(const char* text, const char* otherwise)
{
    return *text ? text : otherwise;
}

// The data type as the DTD's name token: the HLA name of a C type, the 64-bit words included.
const char* xmlType(const char* stored)
{
    // The 64-bit words are looked for in the result of cppTypeToHla, not in the stored text, and
    // ignoring case. Any other result is returned as it came.
    const char* hla = cppTypeToHla(stored);
    if (strcasecmp(hla, "unsigned long long") == 0)
        return "RPRunsignedInteger64BE";
    return strcasecmp(hla, "long long") == 0 ? "HLAinteger64BE" : hla;
}

// The dimensions as the DTD's name tokens, one space between them; "NA" and empty ones left out,
// a FED routing space of the tree given as its dimensions.
std::string xmlDimensions(const char* stored)
{
    // With a routing space S holding the dimensions a and b, and c naming no space, "NA; S,c"
    // gives "a b c": NA is dropped, S is replaced by its dimensions and c stays as it is.
    std::string tokens;
    const auto add = [&tokens](const std::string& token) { tokens += (tokens.empty() ? "" : " ") + token; };
    const std::string text = stored;
    for (size_t start = text.find_first_not_of(" ;,"); start != std::string::npos;
         start = text.find_first_not_of(" ;,", start)) {
        // The last token has no separator after it, so find_first_of answers npos; min brings that
        // back to the end of the text.
        const size_t end = std::min(text.find_first_of(" ;,", start), text.size());
        const std::string token = text.substr(start, end - start);
        // Moved on before the "NA" test, because the loop's step searches from start: a continue
        // with the old start would find the same token again without end.
        start = end;
        if (token == "NA")
            continue;
        // The loop runs through all spaces without a break, so of two spaces with the same name
        // the later one counts. With no tree the token is simply kept.
        const SpaceDef* space = nullptr;
        if (currentHlaDef)
            for (const SpaceDef* each : currentHlaDef->spaces)
                space = token == each->name ? each : space;
        // A space without dimensions has nothing to be replaced by, so its own name is written
        // like that of an ordinary dimension.
        if (!space || !space->items.nbElem())
            add(token);
        else
            for (const SpaceItemDef* dimension : space->items)
                add(dimension->name);
    }
    return tokens;
}

// A switch as the DTD spells it: "Enabled" or "Disabled" (also for "true" and "false"); empty
// for another value.
const char* xmlSwitch(const char* stored)
{
    // The answer is one of the DTD's literals or "", so the stored case never reaches the file:
    // "TRUE" gives "Enabled". The "" lets writeSwitches fall back on the default of each switch.
    if (strcasecmp(stored, "Enabled") == 0 || strcasecmp(stored, "true") == 0)
        return "Enabled";
    return strcasecmp(stored, "Disabled") == 0 || strcasecmp(stored, "false") == 0 ? "Disabled" : "";
}

// A synchronization capability of the DTD's set, else empty.
const char* xmlCapability(const char* stored)
{
    // Returns the literal, not the stored text, which corrects the case: "registerachieve" is
    // written "RegisterAchieve".
    for (const char* capability : {"Register", "Achieve", "RegisterAchieve", "NoSynch"})
        if (strcasecmp(stored, capability) == 0)
            return capability;
    return "";
}

// Whether to go on with the data type: when its HLA form is not "NA", no item's name and no
// "HLA" name, the user is asked; false at a No.
bool knownType(OmtDef& model, const char* stored, const std::string& title, const std::string& text)
{
    // The type is looked up in its HLA form, the form xmlType starts from, and a type code of 0
    // means unknown. A Yes to the question writes the type as it is; a No travels up as false or 0
    // through all the writers and ends the save.
    if (model.typeCode(cppTypeToHla(stored)) != 0)
        return true;
    return TQuestionDlg::AskQuestion(title.c_str(), text.c_str(), "\nContinue") != 0;
}

// The same where an empty type is written without a question.
bool knownTypeIfAny(OmtDef& model, const char* stored, const std::string& title, const std::string& text)
{
    return !*stored || knownType(model, stored, title, text);
}

// The question is asked before any part of the element is written. False means that the user chose
// to stop.
bool writeDimension(FILE* file, OmtDef& model, const SpaceItemDef* dimension)
{
    if (!knownTypeIfAny(model, dimension->dataType, std::string("Dimension: ") + dimension->name,
                        std::string("Unknown type: ") + dimension->dataType))
        return false;
    // The 1516 readers of RTIs take no dimension without an upper bound, even an empty one.
    Element(file, "<dimension")
        .value("name", dimension->name)
        .known("dataType", xmlType(dimension->dataType))
        .value("upperBound", dimension->upperBound)
        .optional("upperBoundNotes", dimension->upperBoundNotes.get())
        .optional("normalization", dimension->normalization.get())
        .optional("value", dimension->value)
        .end("/>");
    return true;
}

// Writes the dimensions of all routing spaces of the tree as one flat list, since the XML has no
// element for a space. xmlDimensions does the matching step for the references, turning a space's
// name into the names listed here.
bool writeDimensions(FILE* file, OmtDef& model, const HlaDef* tree)
{
    // Without a tree or without spaces, two fixed dimensions stand in for the list, so the section
    // is present either way.
    if (!tree || !tree->spaces.nbElem()) {
        put(file, "<dimensions>\n"
                  "<dimension name=\"Federate\" dataType=\"HLAfederateHandle\" upperBound=\"200000000\" "
                  "normalization=\"Normalize Federate Handle service\" value=\"Excluded\"/>\n"
                  "<dimension name=\"ServiceGroup\" dataType=\"HLAserviceGroupName\" upperBound=\"7\" "
                  "normalization=\"Normalize Service Group service\" value=\"Excluded\"/>\n"
                  "</dimensions>\n");
        return true;
    }
    put(file, "<dimensions>\n");
    // Names are compared with their case and the first one met wins: when two spaces both hold X
    // with different upper bounds, the bound from the earlier space is written.
    std::vector<std::string> written;
    for (const SpaceDef* space : tree->spaces)
        for (const SpaceItemDef* dimension : space->items) {
            // A dimension of two routing spaces is written once.
            if (std::find(written.begin(), written.end(), dimension->name) != written.end())
                continue;
            written.emplace_back(dimension->name);
            if (!writeDimension(file, model, dimension))
                return false;
        }
    put(file, "</dimensions>\n");
    return true;
}

// Both elements are written in every file; a missing tree or an empty type gives "NA".
void writeTime(FILE* file, const HlaDef* tree)
{
    put(file, "<time>\n");
    Element(file, "<timeStamp").value("dataType", orDefault(tree ? tree->timeStampType : "", "NA")).end("/>");
    Element(file, "<lookahead").value("dataType", orDefault(tree ? tree->lookaheadType : "", "NA")).end("/>");
    put(file, "</time>\n");
}

bool writeSynchronizations(FILE* file, OmtDef& model, const HlaDef* tree)
{
    // As with the dimensions, an empty list is replaced by fixed entries rather than by an empty
    // section.
    if (!tree || !tree->synchros.nbElem()) {
        put(file, "<synchronizations>\n"
                  "<synchronization label=\"First\" dataType=\"NA\" capability=\"RegisterAchieve\"/>\n"
                  "<synchronization label=\"Second\" dataType=\"NA\" capability=\"RegisterAchieve\"/>\n"
                  "</synchronizations>\n");
        return true;
    }
    put(file, "<synchronizations>\n");
    for (const SynchroDef* synchro : tree->synchros) {
        if (!knownTypeIfAny(model, synchro->dataType, std::string("Synchronization: ") + synchro->label,
                            std::string("Unknown type: ") + synchro->dataType))
            return false;
        // The lead is a single blank, so a synchronization takes one line, unlike most elements
        // here.
        Element element(file, "<synchronization", " ");
        element.value("label", synchro->label);
        element.known("dataType", xmlType(synchro->dataType));
        // A capability outside the DTD's set comes back as "" and is therefore left out instead of
        // being written as stored.
        element.optional("capability", xmlCapability(synchro->capability)).end("/>");
    }
    put(file, "</synchronizations>\n");
    return true;
}

// Writes the transportations of the tree, or the two standard ones, reliable and best effort, when
// there are none. No data type is involved, so nothing is asked and there is no result to check.
void writeTransportations(FILE* file, const HlaDef* tree)
{
    if (!tree || !tree->transports.nbElem()) {
        put(file, "<transportations>\n"
                  "<transportation name=\"HLAreliable\" description=\"Provide reliable delivery of data in the sense "
                  "that TCP/IP delivers its data reliably\"/>\n"
                  "<transportation name=\"HLAbestEffort\" description=\"Make an effort to deliver data in the sense "
                  "that UDP provides best-effort delivery\"/> \n"
                  "</transportations>\n");
        return;
    }
    put(file, "<transportations>\n");
    for (const TransportDef* transport : tree->transports)
        Element(file, "<transportation")
            .value("name", transport->name)
            .value("description", transport->description.get())
            .end("/>");
    put(file, "</transportations>\n");
}

void writeSwitches(FILE* file, const HlaDef* tree)
{
    // One row for each switch: its key, the stored text and the default. The default serves for a
    // missing tree, an empty text and an unrecognized one alike, so every switch is written. For
    // objectClassRelevanceAdvisory, "false" gives "Disabled" but "maybe" gives "Enabled".
    struct Switch {
        const char* key;
        const char* value;
        const char* otherwise;
    };
    const Switch switches[] = {
        {"autoProvide", tree ? tree->autoProvide : "", "Disabled"},
        {"conveyRegionDesignatorSets", tree ? tree->conveyRegionDesignatorSets : "", "Disabled"},
        {"attributeScopeAdvisory", tree ? tree->attributeScopeAdvisory : "", "Disabled"},
        {"attributeRelevanceAdvisory", tree ? tree->attributeRelevanceAdvisory : "", "Disabled"},
        {"objectClassRelevanceAdvisory", tree ? tree->objectClassRelevanceAdvisory : "", "Enabled"},
        {"interactionRelevanceAdvisory", tree ? tree->interactionRelevanceAdvisory : "", "Enabled"},
        {"serviceReporting", tree ? tree->serviceReporting : "", "Disabled"},
    };
    Element element(file, "<switches");
    for (const Switch& entry : switches)
        element.value(entry.key, orDefault(xmlSwitch(entry.value), entry.otherwise));
    element.end("/>");
}

// The group's start and end lines around the items of the kind, when there are any; false at a
// No to a question.
template <class Item, class Write>
bool writeGroup(FILE* file, OmtDef& model, int kind, const char* group, Write write)
{
    // Item must be the class that belongs to the kind, since the items are cast to it below
    // without a check.
    const std::unique_ptr<KArray<OmtRep>> list = model.getList(kind, 0);
    if (!list->nbElem())
        return true;
    // The start line waits until the list is known to hold something, so an empty kind leaves no
    // trace in the file.
    put(file, "<%s>\n", group);
    for (OmtRep* item : *list)
        if (!write(static_cast<Item*>(item)))
            return false;
    put(file, "</%s>\n", group);
    return true;
}

// All five values are written even when empty; nothing here depends on a type name, so no question
// can arise.
void writeBasic(FILE* file, const OmtBasic* item)
{
    Element(file, "<basicData")
        .value("name", item->omtName)
        .value("size", std::to_string(item->size).c_str())
        .value("interpretation", item->interpretation.get())
        .value("endian", item->endian)
        .value("encoding", item->encoding.get())
        .end("/>");
}

void writeSimple(FILE* file, const OmtSimple* item)
{
    Element(file, "<simpleData")
        .value("name", item->omtName)
        .value("representation", item->representation)
        .optional("units", item->units)
        .optional("unitsNotes", item->unitsNotes)
        .optional("resolution", item->resolution)
        .optional("accuracy", item->accuracy)
        .optional("semantics", item->semantics.get())
        .end("/>");
}

// An enumeration without enumerators is closed within its start tag. The test that chooses "/>"
// and the one that returns early have to agree, or the end tag would be missing or one too many.
void writeEnum(FILE* file, const OmtEnum* item)
{
    Element(file, "<enumeratedData ")
        .value("name", item->omtName)
        .optional("nameNotes", item->nameNotes)
        .value("representation", orDefault(item->representation, "HLAinteger"))
        .optional("semantics", item->semantics.get())
        .end(item->enumerators.nbElem() ? ">" : "/>");
    if (!item->enumerators.nbElem())
        return;
    for (const EnumItem* enumerator : item->enumerators)
        Element(file, "<enumerator")
            .value("name", enumerator->name)
            .value("values", std::to_string(enumerator->value).c_str())
            .end("/>");
    put(file, "</enumeratedData>\n");
}

// Asks about an unknown element type before writing. An empty type passes without a question and
// is written as an empty value.
bool writeArray(FILE* file, OmtDef& model, const OmtArray* item)
{
    if (!knownTypeIfAny(model, item->dataType, std::string("Array: ") + item->omtName,
                        std::string("Unknown type: ") + item->dataType))
        return false;
    Element(file, "<arrayData")
        .value("name", item->omtName)
        .value("dataType", xmlType(item->dataType))
        .value("cardinality", item->cardinality)
        .value("encoding", item->encoding)
        .optional("semantics", item->semantics.get())
        .end("/>");
    return true;
}

// The start tag is always left open and the end tag always written, also for a record without
// fields. The question for a field comes after the record's start tag is out, so a No leaves an
// unfinished element in the output that saveXml then discards.
bool writeRecord(FILE* file, OmtDef& model, const OmtComplex* item)
{
    Element(file, "<fixedRecordData ")
        .value("name", item->omtName)
        .value("encoding", item->encoding)
        .optional("nameNotes", item->nameNotes)
        .optional("semantics", item->semantics.get())
        .end(">");
    for (const TypeItem* field : item->fields) {
        if (!knownTypeIfAny(model, field->dataType, std::string("Complex: ") + item->omtName,
                            std::string("Unknown type (") + field->dataType + ") for: " + field->name))
            return false;
        // Of a field only these values go into the file; its cardinality, units, resolution and
        // accuracy are not written.
        Element(file, "<field")
            .value("name", field->name)
            .optional("nameNotes", field->nameNotes)
            .value("dataType", xmlType(field->dataType))
            .optional("semantics", field->semantics.get())
            .end("/>");
    }
    put(file, "</fixedRecordData>\n");
    return true;
}

bool writeVariant(FILE* file, OmtDef& model, const OmtVariant* item)
{
    // One title serves the questions about the discriminant and about each alternative.
    const std::string title = std::string("Variant: ") + item->omtName;
    const TypeItem& discriminant = item->discriminant;
    if (!knownTypeIfAny(model, discriminant.dataType, title,
                        std::string("Unknown type (") + discriminant.dataType + ") for: " + discriminant.name))
        return false;
    // The discriminant is not an element of its own: its name and type become XML attributes of
    // the record. The encoding is a fixed text, whatever the item's encoding field holds.
    Element(file, "<variantRecordData ")
        .value("name", item->omtName)
        .value("discriminant", discriminant.name)
        .value("dataType", xmlType(discriminant.dataType))
        .value("encoding", "HLAvariantRecord")
        .optional("nameNotes", item->nameNotes)
        .optional("semantics", item->semantics.get())
        .end(">");
    for (const TypeItem* alternative : item->fields) {
        if (!knownTypeIfAny(model, alternative->dataType, title,
                            std::string("Unknown type ") + alternative->dataType + ") for: " + alternative->name))
            return false;
        // The alternative's name goes out as the enumerator, the value of the discriminant that
        // selects it.
        Element(file, "<alternative")
            .value("enumerator", alternative->name)
            .value("dataType", xmlType(alternative->dataType))
            .optional("nameNotes", alternative->nameNotes)
            .optional("semantics", alternative->semantics.get())
            .end("/>");
    }
    put(file, "</variantRecordData>\n");
    return true;
}

// Writes the groups in a fixed order from basic representations to variant records, and the end
// tag only when all of them went through.
bool writeDataTypes(FILE* file, OmtDef& model)
{
    put(file, "<dataTypes>\n");
    // The && chain stops at the first group answering false, so after a No no further question is
    // asked. Basic, simple and enumerated types cannot fail; their lambdas use the comma operator
    // to answer true after a void call.
    const bool complete =
        writeGroup<OmtBasic>(file, model, kOmtBasic, "basicDataRepresentations",
                             [&](const OmtBasic* item) { return writeBasic(file, item), true; })
        && writeGroup<OmtSimple>(file, model, kOmtSimple, "simpleDataTypes",
                                 [&](const OmtSimple* item) { return writeSimple(file, item), true; })
        && writeGroup<OmtEnum>(file, model, kOmtEnum, "enumeratedDataTypes",
                               [&](const OmtEnum* item) { return writeEnum(file, item), true; })
        && writeGroup<OmtArray>(file, model, kOmtArray, "arrayDataTypes",
                                [&](const OmtArray* item) { return writeArray(file, model, item); })
        && writeGroup<OmtComplex>(file, model, kOmtComplex, "fixedRecordDataTypes",
                                  [&](const OmtComplex* item) { return writeRecord(file, model, item); })
        && writeGroup<OmtVariant>(file, model, kOmtVariant, "variantRecordDataTypes",
                                  [&](const OmtVariant* item) { return writeVariant(file, model, item); });
    if (complete)
        put(file, "</dataTypes>\n");
    return complete;
}

// With no tree or no notes the section is left out entirely, with no default entries.
void writeNotes(FILE* file, const HlaDef* tree)
{
    if (!tree || !tree->notes.nbElem())
        return;
    put(file, "<notes>\n");
    for (const NoteDef* note : tree->notes)
        Element(file, "<note", " ")
            .value("name", note->name)
            .lead("\n ")
            .optional("semantics", note->semantics.get())
            .end("/>");
    put(file, "</notes>\n");
}

}  // namespace

// Writes the class, its attributes and then, by recursion, its subclasses inside its element, so
// that the nesting of the XML carries the class tree. Every class written is taken out of
// remaining, which the outer loop in writeEachOnce shares. Returns 0 at a No to a question.
int OmtDef::saveXmlObjectClass(FILE* file, OmtClass* item, KArray<OmtRep>& remaining)
{
    // Out of the list first, so that a cycle of super IDs ends.
    remaining.delItem(item, MKEEP, 1);
    // Looked up after the removal, so only subclasses still to write count. If A and B name each
    // other as super class and A comes first, B is written inside A; B then finds no A in the list
    // and, without attributes, closes itself with "/>".
    const bool open = item->attributes.nbElem() > 0 || firstSubItem(remaining, item);
    // The name is the one the FOM file used, if the tree holds a record of the class, else the
    // model's XML name.
    Element(file, "<objectClass")
        .value("name", omtwrite::hlaNameOf(item, item->xmlName()))
        .optional("nameNotes", item->nameNotes)
        .value("sharing", item->sharingText())
        .optional("semantics", item->semantics.get())
        .end(open ? ">" : "/>");
    if (!open)
        return 1;
    for (const ClassAttribute* attribute : item->attributes) {
        // Attributes go through knownType itself, so an empty type is not waved through as it is
        // for fields and dimensions.
        if (!knownType(*this, attribute->dataType, std::string("Object: ") + item->omtName,
                       std::string("Unknown type for: ") + attribute->name))
            return 0;
        Element(file, "  <attribute")
            .value("name", omtwrite::memberHlaName(item, 1, attribute->name, item->xmlAttributeName(attribute->name)))
            .optional("nameNotes", attribute->nameNotes)
            .value("dataType", xmlType(OmtClass::attrTypeText(attribute)))
            .value("updateType", OmtClass::attrUpdateTypeText(attribute))
            .value("updateCondition", OmtClass::attrUpdateConditionText(attribute))
            .optional("updateConditionNotes", attribute->updateConditionNotes)
            .value("ownership", OmtClass::attrOwnershipText(attribute))
            .value("sharing", OmtClass::attrSharingText(attribute))
            .optional("dimensions", xmlDimensions(attribute->dimensions).c_str())
            .known("transportation", OmtClass::attrTransportText(attribute))
            .known("order", OmtClass::attrOrderText(attribute))
            .optional("semantics", attribute->semantics.get())
            .end("/>");
    }
    // The search starts afresh each time, because the recursion has taken the subclass and its own
    // subclasses out of the list; a loop over the list itself would run on a list changing under
    // it. Each round removes at least one item, so the loop ends.
    while (OmtClass* sub = firstSubItem(remaining, item))
        if (!saveXmlObjectClass(file, sub, remaining))
            return 0;
    put(file, "</objectClass>\n");
    return 1;
}

// The counterpart of saveXmlObjectClass for interactions. Dimensions, transportation and order
// belong to the interaction as a whole here, whereas for objects they stand at each attribute.
int OmtDef::saveXmlInteractionClass(FILE* file, OmtInteraction* item, KArray<OmtRep>& remaining)
{
    // Removed before anything else, so that super IDs leading back here do not write it twice.
    // MKEEP matters: the item is still read below.
    remaining.delItem(item, MKEEP, 1);
    const bool open = item->parameters.nbElem() > 0 || firstSubItem(remaining, item);
    Element(file, "<interactionClass")
        .value("name", omtwrite::hlaNameOf(item, item->xmlName()))
        .optional("nameNotes", item->nameNotes)
        .value("sharing", item->sharingText())
        .optional("dimensions", xmlDimensions(item->dimensions).c_str())
        .known("transportation", item->transportText())
        .known("order", item->orderText())
        .optional("semantics", item->semantics.get())
        .end(open ? ">" : "/>");
    if (!open)
        return 1;
    for (const InterParameter* parameter : item->parameters) {
        if (!knownType(*this, parameter->dataType, std::string("Interaction: ") + item->omtName,
                       std::string("Unknown type for: ") + parameter->name))
            return 0;
        // Record kind 3 selects the parameters among the tree's interaction records; kind 1, used
        // for attributes, would search the objects.
        Element(file, "  <parameter")
            .value("name", omtwrite::memberHlaName(item, 3, parameter->name, item->xmlParameterName(parameter->name)))
            .optional("nameNotes", parameter->nameNotes)
            .value("dataType", xmlType(OmtInteraction::paramTypeText(parameter)))
            .optional("semantics", parameter->semantics.get())
            .end("/>");
    }
    // Sub-interactions are fetched one at a time from the shrinking list, as for the object
    // classes.
    while (OmtInteraction* sub = firstSubItem(remaining, item))
        if (!saveXmlInteractionClass(file, sub, remaining))
            return 0;
    put(file, "</interactionClass>\n");
    return 1;
}

// Writes the whole document from header to end tag, the sections in a fixed order. It returns 0 as
// soon as a section reports a No, leaving the text incomplete, so the caller must not commit it.
int OmtDef::writeXml(FILE* file, const char* fileName)
{
    put(file, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE objectModel SYSTEM \"HLA.dtd\">\n");
    const std::string other =
        "Generated by Brindlex " + std::to_string(kProgramMajor) + "." + std::to_string(kProgramMinor);
    // An unnamed model takes the name of the file. Any type other than "SOM", an empty one
    // included, is written as "FOM".
    Element(file, "<objectModel", "\n\t ")
        .value("DTDversion", "1516.2")
        .value("name", *name ? name : fileName)
        .value("type", strcasecmp(type, "SOM") == 0 ? "SOM" : "FOM")
        .value("version", version)
        .value("date", date)
        .value("purpose", purpose.get())
        .value("appDomain", appDomain.get())
        .value("sponsor", sponsor.get())
        .value("pocName", pocName.get())
        .value("pocOrg", pocOrg.get())
        .value("pocPhone", pocPhone.get())
        .value("pocEmail", pocEmail.get())
        .value("references", references.get())
        .value("other", other.c_str())
        .end(">");

    // Counted first, so that a model without classes gets no empty objects element. Classes
    // already written inside their super class are gone from the shared list and do not appear
    // again at the top level.
    if (countKind(kOmtClass)) {
        put(file, "<objects>\n");
        if (!omtwrite::writeEachOnce<OmtClass>(*this, kOmtClass, [&](OmtClass* item, KArray<OmtRep>& remaining) {
                return saveXmlObjectClass(file, item, remaining);
            }))
            return 0;
        put(file, "</objects>\n");
    }
    if (countKind(kOmtInteraction)) {
        put(file, "<interactions>\n");
        if (!omtwrite::writeEachOnce<OmtInteraction>(*this, kOmtInteraction,
                                                     [&](OmtInteraction* item, KArray<OmtRep>& remaining) {
                                                         return saveXmlInteractionClass(file, item, remaining);
                                                     }))
            return 0;
        put(file, "</interactions>\n");
    }
    // The tree may be null: each writer that receives it tests for that and writes its defaults
    // or, for the notes, nothing.
    const HlaDef* tree = currentHlaDef;
    if (!writeDimensions(file, *this, tree))
        return 0;
    writeTime(file, tree);
    if (!writeSynchronizations(file, *this, tree))
        return 0;
    writeTransportations(file, tree);
    writeSwitches(file, tree);
    if (!writeDataTypes(file, *this))
        return 0;
    writeNotes(file, tree);
    put(file, "</objectModel>\n");
    return 1;
}

// Returns 1 only once the finished text has been committed to the path. A missing path and a No to
// a question answer 0 without a log line; a failed open or commit logs the error text.
int OmtDef::saveXml(const char* path)
{
    if (!path || !*path)
        return 0;
    SaveFile out(path);
    if (!out.open()) {
        guiLogPrintf("%s\n", out.errorText().c_str());
        return 0;
    }
    // A No to a question commits nothing: the path keeps what it held.
    if (!writeXml(out.file(), std::filesystem::path(path).filename().c_str()))
        return 0;
    // Reached only with a complete document. The commit can still fail, so its result decides the
    // answer.
    if (out.commit())
        return 1;
    guiLogPrintf("%s\n", out.errorText().c_str());
    return 0;
}
