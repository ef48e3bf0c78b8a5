/*
 * Moves the code texts, data type and flags of one SOM entry between a federation item and the
 * dialog's controls, and composes ready-made user code for that entry. load() fills a Fields from
 * the entry and apply() writes one back; switchTo() applies first and then points entryId_ at a
 * sibling. Each of these looks the entry up again through entry(), so a missing entry ends in an
 * empty or false result. The two wizards leave the item as it is: they search the stored text for
 * traces of an earlier run and hand back a WizardAnswer with a refusal, a text or nothing at all.
 */
#include "hla/federation/FedItemCode.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "core/CodeText.h"
#include "core/RateTexts.h"
#include "core/Str.h"
#include "core/Ui.h"
#include "database/Annotation.h"
#include "database/Base.h"
#include "hla/federation/FedList.h"
#include "hla/federation/FedRep.h"
#include "hla/som/MomNames.h"
#include "hla/som/OmtTypes.h"
#include "model/entities/EntScnRep.h"

namespace {

constexpr const char* kAlreadyDone = "Already done. Automatic code tag found";
constexpr const char* kNoDataModel = "No DataModel associated with FedItem";
constexpr const char* kNoDataModelNorEvent = "No DataModel nor Event\nassociated with FedItem";
constexpr const char* kUnknownCase = "Wizard don't know what to do";
constexpr const char* kNotSupported = "Not supported for this RTI version";
constexpr const char* kInactiveQuestion =
    "This Attribute/Parameter is not activated\nWill not publish nor subscribe it\nActivate the item";
// Periods from this many cycles on are "On Event" and "Manual": no periodic rate.
constexpr float kNoPeriodicRate = 99999999.0f;

// First half of what the discover wizard appends. It sets entity, which the creation half then
// tests, so it has to come first in the text.
constexpr const char* kDiscoverLookup =
    "   if (strFind(\"~{\", objectInstanceName)) { \n"
    "     objectInstanceName = strEndAt(objectInstanceName, '~');\n"
    "   }\n"
    "   if (strFind(\":\", objectInstanceName)) { \n"
    "      profile = strExtract(objectInstanceName, 1, ':'); \n"
    "      objectInstanceName = strExtract(objectInstanceName, 2, ':'); \n"
    "   } \n"
    "   entity = findExternal(objectInstanceName); \n";
// Must stay a piece of kDiscoverLookup. If the two drift apart, the wizard no longer recognises
// its own lines and appends them again on the next run.
constexpr const char* kDiscoverLookupMarker = "strFind(\"~{\"";
// Opens the "if (!entity)" block and leaves it open, so that discoverWizard() can put the data
// model line inside before kDiscoverCreationEnd closes it.
constexpr const char* kDiscoverCreation =
    "\n   if (!entity) {  \n"
    "        if (profile && scenario->findCatalog(profile)) {  \n"
    "   \t     entity = new Entity(profile, objectInstanceName);  \n"
    "        }  \n"
    "        else if (scenario->findCatalog(\"default\")) {  \n"
    "   \t     entity = new Entity(\"default\", objectInstanceName);  \n"
    "        }  \n";
constexpr const char* kDiscoverCreationEnd =
    "        add(entity);  \n"
    "        store(entity); \n"
    "     }\n";
// Must stay a piece of kDiscoverCreation, for the same reason as the lookup marker.
constexpr const char* kDiscoverCreationMarker = "new Entity(\"default\"";

// The marked block of a tag around its body.
std::string block(int tag, const std::string& body)
{
    // The "RTI <tag>" in the opening line is what hasTag() searches for later, so the wording here
    // and there must change together.
    return poolPrintf("//>> RTI %d === automatic code start ===\n", tag) + body + "//<< === automatic code end ===\n";
}

bool hasTag(const std::string& stored, int tag)
{
    return strFind(poolPrintf("RTI %d", tag), stored.c_str(), false) != nullptr;
}

// An answer with a refusal makes wrote() false, so codeWizard() does not ask for activation after
// it.
FedItemCode::WizardAnswer refused(const char* text)
{
    FedItemCode::WizardAnswer answer;
    answer.refusal = text;
    return answer;
}

// The name the wizard would write is checked first.
FedItemCode::WizardAnswer badName(const char* name)
{
    return refused(poolPrintf("<%s> is not a name the generated code can use", name));
}

// Trailing blanks are skipped, so "Pos * " counts as a pointer. An empty or blank text gives npos
// and is not one.
bool endsWithPointer(const std::string& type)
{
    const size_t last = type.find_last_not_of(' ');
    return last != std::string::npos && type[last] == '*';
}

bool isIdentifierStart(char c)
{
    // The cast is needed because isalpha() and isalnum() are undefined for negative values, which
    // a plain char can hold for non-ASCII letters.
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}

bool isIdentifierChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

}  // namespace

// Scans once from left to right. "std::string *" passes: "std" is a name, "::" sets afterScope,
// "string" clears it, the blank and the star are stepped over. "a::" fails at the end, "a:: b"
// fails at the blank, "9a" fails on its first character, and a text of blanks and stars fails
// because no name was seen.
bool isCodeTypeName(const char* text)
{
    if (!text)
        return false;
    bool sawName = false;
    bool afterScope = false;  // a "::" waits for its name
    for (const char* c = text; *c;) {
        if (*c == ' ' || *c == '*') {
            if (afterScope)
                return false;
            ++c;
        } else if (c[0] == ':' && c[1] == ':') {
            afterScope = true;
            c += 2;
        } else if (isIdentifierStart(*c)) {
            // Takes the whole identifier at once, so digits are accepted inside a name but not at
            // its start.
            while (isIdentifierChar(*c))
                ++c;
            sawName = true;
            afterScope = false;
        } else {
            return false;
        }
    }
    return sawName && !afterScope;
}

FedItemCode::FedItemCode(FedRep& item, const SomEntry& entry) : item_(item), entryId_(entry.id) {}

SomEntry* FedItemCode::entry() const
{
    // The result may be null and should not be kept over a call that can delete entries; keep the
    // id instead, as switchTo() does.
    return item_.entryById(entryId_);
}

std::string FedItemCode::caption() const
{
    const SomEntry* shown = entry();
    if (!shown)
        return "";
    return poolPrintf("%s code for %s::%s (%d)", item_.isPublisher() ? "Publishing" : "Subscribing", shown->parent,
                      shown->classPath[0] ? shown->classPath : shown->name, shown->id);
}

std::string FedItemCode::editorClass() const
{
    return poolPrintf("Fed%c_%s", item_.isPublisher() ? 'P' : 'S', item_.name);
}

FedItemCode::Pages FedItemCode::pages() const
{
    // With the entry gone, the pages stay at their defaults, which are all off.
    Pages pages;
    const SomEntry* shown = entry();
    if (!shown)
        return pages;
    const bool subscriber = !item_.isPublisher();
    // Registering belongs to the publisher of an object class and discovering to its subscriber,
    // so for an object class exactly one of the two pages is on.
    pages.registerPage = shown->kind == SomEntry::kObjectClass && !subscriber;
    pages.spyShown = subscriber;
    switch (shown->kind) {
    case SomEntry::kObjectClass:
        pages.parameters = true;
        pages.discover = subscriber;
        pages.remove = true;
        break;
    case SomEntry::kInteractionClass: pages.parameters = true; break;
    default: pages.gui = true; break;
    }
    // A member whose class is inactive cannot have its spy box changed; an entry with no parent
    // entry is not held back.
    const SomEntry* parent = item_.parentEntry(shown);
    pages.spyEnabled = !parent || parent->active;
    return pages;
}

// The runtime Code default depends on the entry, the others on the item alone. Any section without
// a case of its own gets the GUI default.
const char* FedItemCode::defaultText(const SomEntry& shown, int section) const
{
    switch (section) {
    case SomEntry::kRegister: return item_.defaultRegisterCode();
    case SomEntry::kDiscover: return item_.defaultDiscoverCode();
    case SomEntry::kCode: return item_.defaultRuntimeCode(&shown);
    case SomEntry::kRemove: return item_.defaultRemoveCode();
    case SomEntry::kCall: return item_.defaultCallCode();
    default: return item_.defaultGuiCode();
    }
}

std::string FedItemCode::storedText(const SomEntry& shown, int section) const
{
    // Null means nothing is stored for the section. A stored empty string is not null and stays
    // empty instead of turning into the default.
    const char* text = shown.code[section].text;
    return text ? text : defaultText(shown, section);
}

int FedItemCode::fomVersion() const
{
    // Without a manager the version is 0, which counts as older than 2: memberBlock() then picks
    // the older forms and discoverWizard() refuses.
    return item_.manager ? item_.manager->fomFormat : 0;
}

FedItemCode::Fields FedItemCode::load(bool names) const
{
    Fields fields;
    const SomEntry* shown = entry();
    if (!shown)
        return fields;
    for (int section = 0; section < SomEntry::kSections; ++section)
        fields.code[section] = storedText(*shown, section);
    fields.localData = item_.getCode3();
    fields.dataTypes = dataTypes();
    fields.dataType = shownDataType(*shown);
    // Without names the list stays empty with nothing selected, so the caller should leave its own
    // name list alone.
    if (names)
        fields.names = siblings(*shown);
    fields.name = shown->name;
    fields.spy = shown->spy != 0;
    fields.active = shown->active != 0;
    fields.automatic = shown->automatic != 0;
    fields.parents = parentClasses(*shown);
    fields.membersOnly = shown->isMemberKind();
    fields.help = item_.description();
    return fields;
}

FedItemCode::Choice FedItemCode::dataTypes() const
{
    Choice choice;
    if (item_.manager)
        for (const BasicDataDef* basic : item_.manager->basicData)
            choice.items.emplace_back(basic->name);
    return choice;
}

std::string FedItemCode::shownDataType(const SomEntry& shown) const
{
    auto* array = item_.manager
                      ? dynamic_cast<OmtArray*>(item_.manager->omt.findItem(kOmtArray, shown.dataType, nullptr))
                      : nullptr;
    return array ? poolPrintf("%s [%s]", shown.dataType, array->cardinality) : shown.dataType;
}

FedItemCode::Choice FedItemCode::siblings(const SomEntry& shown) const
{
    Choice choice;
    for (const SomEntry* other : item_.entries) {
        if (!other->hasParent(shown.parent))
            continue;
        // Taken before the item is appended, so the current size is the index this entry is about
        // to get.
        if (other == &shown)
            choice.selected = static_cast<int>(choice.items.size());
        choice.items.emplace_back(other->name);
    }
    return choice;
}

FedItemCode::Choice FedItemCode::parentClasses(const SomEntry& shown) const
{
    Choice choice;
    const SomEntry* parent = item_.parentEntry(&shown);
    for (const SomEntry* other : item_.entries) {
        // Classes without a parent name are left out. If the entry's own parent is among them,
        // selected stays -1.
        if (!other->isClassKind() || !other->parent[0])
            continue;
        if (other == parent)
            choice.selected = static_cast<int>(choice.items.size());
        if (isMomName(other->parent)) {
            choice.items.emplace_back(other->classPath[0] ? other->classPath : other->name);
        } else {
            std::string path = other->parent;
            // The parent's path is held with underscores and shown with dots: parent "A_B" and
            // name "C" give "A.B.C".
            std::replace(path.begin(), path.end(), '_', '.');
            choice.items.push_back(path + "." + other->name);
        }
    }
    return choice;
}

bool FedItemCode::apply(const Fields& fields)
{
    SomEntry* shown = entry();
    if (!shown)
        return false;
    // The same defaultText() that fills an empty section in load() goes along with each text, so
    // both directions work from one default.
    for (int section = 0; section < SomEntry::kSections; ++section)
        shown->code[section].set(fields.code[section].c_str(), defaultText(*shown, section));
    item_.setSpy(shown, fields.spy ? 1 : 0);
    item_.setActive(shown, fields.active ? 1 : 0);
    item_.desc.set(fields.help.c_str(), Base::defaultDescription());
    shown->automatic = fields.automatic ? 1 : 0;
    setField(shown->dataType, fields.dataType.c_str());
    // setField() has already cut the text, so the length is tested on the control's string. A text
    // of exactly sizeof characters loses its last one, because the terminator needs a place.
    if (fields.dataType.size() >= sizeof shown->dataType)
        TWarningDlg::ShowWarning("Warning",
                                 poolPrintf("The data type was cut to %d characters.",
                                            static_cast<int>(sizeof shown->dataType) - 1),
                                 1);
    // Asked last, once the other fields are written. Answer 1 activates the entry, so the result
    // can be true although fields.active was false; the caller must take the flag from the result.
    if (!fields.active && TQuestionDlg::AskQuestion("Warning", kInactiveQuestion, "") == 1)
        item_.setActive(shown, 1);
    return shown->active != 0;
}

void FedItemCode::setActive(bool active)
{
    // Writes the flag directly, while apply() goes through the item's own setActive().
    if (SomEntry* shown = entry())
        shown->active = active ? 1 : 0;
    markChanged();
}

bool FedItemCode::switchTo(const std::string& name, const Fields& fields)
{
    const SomEntry* shown = entry();
    // Choosing the name already shown returns before apply(), so nothing is written in that case.
    if (!shown || name == shown->name)
        return false;
    // The sibling of that name, as the list shows it: names repeat under other classes.
    const SomEntry* sibling = nullptr;
    // The first match in the item's order wins; the test on sibling keeps later entries of the
    // same name from replacing it.
    for (const SomEntry* other : item_.entries)
        if (!sibling && other->hasParent(shown->parent) && name == other->name)
            sibling = other;
    if (!sibling)
        return false;
    // Only the id is carried over apply(), which can open dialogs. If the sibling is gone
    // afterwards, the result is false and the old entry stays current, but its fields have already
    // been written.
    const int siblingId = sibling->id;
    apply(fields);
    if (!item_.entryById(siblingId))
        return false;
    entryId_ = siblingId;
    return true;
}

FedItemCode::WizardAnswer FedItemCode::codeWizard() const
{
    const SomEntry* shown = entry();
    if (!shown)
        return {};
    // The parent's name decides the form: under a management name the entry gets a block of its
    // own kind, otherwise it is handled as a member of its class.
    WizardAnswer answer = isMomName(shown->parent) ? topLevelBlock(*shown, storedText(*shown, SomEntry::kCode))
                                                   : memberBlock(*shown);
    // A refusal or an empty answer leaves "Activated" as it is.
    answer.activates = answer.wrote();
    return answer;
}

FedItemCode::WizardAnswer FedItemCode::topLevelBlock(const SomEntry& shown, const std::string& stored) const
{
    const bool hasModel = item_.dataModelName[0] != '\0';
    WizardAnswer answer;
    if (shown.kind == SomEntry::kObjectClass) {
        if (!hasModel)
            return refused(kNoDataModel);
        if (!item_.isPublisher())
            return refused(kUnknownCase);
        // The tag records whether the item had users when the block was written: 1010 with none,
        // 1015 with at least one. After the first user is added, a stored 1010 no longer stops the
        // wizard.
        const int tag = item_.users.nbElem() == 0 ? 1010 : 1015;
        if (hasTag(stored, tag))
            return refused(kAlreadyDone);
        answer.text = block(tag, item_.defaultRuntimeCode(&shown));
        return answer;
    }
    if (!item_.isPublisher())
        return refused(kUnknownCase);
    if (!hasModel || item_.period == -1.0f || item_.period >= kNoPeriodicRate)
        return refused(kNoDataModelNorEvent);
    if (hasTag(stored, 1025))
        return refused(kAlreadyDone);
    // The name becomes the type of a cast in the generated line, so it has to be a usable C++
    // name.
    if (!isCodeName(item_.dataModelName, false))
        return badName(item_.dataModelName);
    const std::string lines = block(1025, poolPrintf("     rti_data = *(%s*)event->data;\n", item_.dataModelName));
    // The block goes into the stored text right after the marker line, and the result is the whole
    // text, which is why append stays false. The blank before the line break is part of the
    // marker.
    answer.text = strInsertAfter(lines.c_str(), stored.c_str(), "the data to send \n", false);
    return answer;
}

FedItemCode::WizardAnswer FedItemCode::memberBlock(const SomEntry& shown) const
{
    if (!item_.dataModelName[0])
        return refused(kNoDataModel);
    // Any other mode gives an empty answer: no text and no refusal to show.
    if (item_.mode != 0 && item_.mode != 1)
        return {};
    const bool modern = fomVersion() >= 2;
    const bool objects = item_.category == 0;
    const bool publisher = item_.isPublisher();
    // Indexed by version, category and side. FOM format 2, category 0 and a publisher read
    // kTags[1][1][1], which is 1033; the same item as a subscriber gets 1044. Each combination has
    // its own tag, so a block for one does not count as done for another.
    static constexpr int kTags[2][2][2] = {{{1070, 1065}, {1060, 1055}}, {{1050, 1048}, {1044, 1033}}};
    const int tag = kTags[modern][objects][publisher];
    if (hasTag(storedText(shown, SomEntry::kCode), tag))
        return refused(kAlreadyDone);
    const char* name = shown.name;
    const std::string type = shown.dataType;
    if (!isCodeName(name, false))
        return badName(name);
    // The type is printed into casts and sizeof, so brackets or commas in it are refused.
    if (!isCodeTypeName(type.c_str()))
        return badName(type.c_str());
    const bool pointer = endsWithPointer(type);
    // The newer form passes pointers and strings as they are and takes the address of anything
    // else. The older form uses addressOf with a sizeof, where strings have branches of their own.
    const char* address = pointer || HlaDef::isStringType(type.c_str()) ? "" : "&";
    const char* addressOf = pointer ? "" : "&";
    const bool text = HlaDef::isStringType(type.c_str()) != 0;
    const char* t = type.c_str();
    const char* cpp = hlaTypeToCpp(t);
    std::string body;
    // The bodies use the "<-" notation, not plain C++. For a member "speed" of type "double", a
    // newer object publisher gets "speed" <- (double) &dmodel->speed; inside the test on dmodel,
    // and a newer interaction publisher gets the same from rti_data without the test.
    if (!publisher)
        body = objects ? poolPrintf("if (dmodel) {\n  dmodel->%s <- (%s);\n}\nelse {\n  rti_data.%s <-;\n}\n", name, t, name)
                       : poolPrintf("rti_data.%s <- (%s);\n", name, t);
    else if (modern)
        body = objects ? poolPrintf("if (dmodel) {\n  \"%s\" <- (%s) %sdmodel->%s;\n}\n", name, t, address, name)
                       : poolPrintf("\"%s\" <- (%s) %srti_data.%s;\n", name, t, address, name);
    else if (objects)
        body = text ? poolPrintf("if (dmodel) {\n  \"%s\" <- (std::string) dmodel->%s;\n}\n", name, name)
                    : poolPrintf("if (dmodel) {\n  \"%s\" <- (%sdmodel->%s, sizeof(%s));\n}\n", name, addressOf, name, cpp);
    else
        body = text ? poolPrintf("\"%s\" <- (rti_data.%s, rti_data.%s.length());\n", name, name, name)
                    : poolPrintf("\"%s\" <- (%srti_data.%s, sizeof(%s));\n", name, addressOf, name, cpp);
    WizardAnswer answer;
    answer.text = block(tag, body);
    answer.append = true;
    return answer;
}

FedItemCode::WizardAnswer FedItemCode::discoverWizard() const
{
    const SomEntry* shown = entry();
    if (!shown)
        return {};
    if (fomVersion() < 2)
        return refused(kNotSupported);
    // Discovery concerns subscribed objects, so other items get an empty answer instead of a
    // message.
    if (item_.isPublisher() || item_.category != 0)
        return {};
    const std::string stored = storedText(*shown, SomEntry::kDiscover);
    const bool hasModel = item_.dataModelName[0] != '\0';
    if (hasModel && !isCodeName(item_.dataModelName, false))
        return badName(item_.dataModelName);
    std::string text;
    // The halves are tested separately: a text that has the lookup but lacks the creation receives
    // just the creation. Only when both are found does the wizard report that it is done.
    if (!strFind(kDiscoverLookupMarker, stored.c_str(), true))
        text += kDiscoverLookup;
    if (!strFind(kDiscoverCreationMarker, stored.c_str(), true)) {
        text += kDiscoverCreation;
        // Goes between the two creation parts, inside the "if (!entity)" block, so local is set
        // from the entity just created there.
        if (hasModel)
            text += poolPrintf("        local = entity? (%s*)entity->findDataModel(\"%s\"): NULL;\n",
                               item_.dataModelName, item_.dataModelName);
        text += kDiscoverCreationEnd;
    }
    if (text.empty())
        return refused(kAlreadyDone);
    WizardAnswer answer;
    answer.text = text;
    answer.append = true;
    return answer;
}
