/*
 * Writes the C++ source text with which a generated federate talks to an IEEE 1516 RTI. Three
 * generators print callback and request bodies to a FILE, walking the manager's merged entries;
 * two others walk one FedRep's own entries and put finished update blocks into src_pool. Both
 * lists are flat: a class entry is followed directly by its attributes or parameters, so the walks
 * count that run and step over it. The manager's rtiCode picks the wording wherever the RTI
 * interfaces differ.
 */
#include "hla/Fed1516Code.h"

#include <cstring>
#include <string>

#include "codegen/GenShapes.h"
#include "core/CodeText.h"
#include "database/Annotation.h"
#include "core/GuiLog.h"
#include "core/Str.h"
#include "hla/FedGlue.h"
#include "hla/FedList.h"
#include "hla/FedRep.h"
#include "hla/HlaConvert.h"
#include "hla/OmtTypes.h"
#include "hla/SomEntry.h"
#include "model/entities/EntScnRep.h"

namespace {

// Filled by position, so the order of the texts must follow the fields of Ieee1516Words. Here the
// value map is reached through a pointer, hence the arrow and the non-const iterator.
constexpr Ieee1516Words kPitch1516Words = {
    "->", "AttributeHandleValueMap::iterator i",
    "\n      } catch (RTI::exception &e) { std::wcerr << e.what() << endl; } \n",
    "   UserSuppliedTag theUserSuppliedTag(0,0);\n\n", "%d", "theObject.getImplementation()"};
// The handle is printed with %ls because toString() yields a wide string; format and value have to
// change together.
constexpr Ieee1516Words kEvolvedWords = {
    ".", "AttributeHandleValueMap::const_iterator i",
    "\n      } catch (rti1516e::Exception &e) { wcerr << e.what() << endl; } \n",
    "   VariableLengthData theUserSuppliedTag(0,0);\n\n", "%ls", "theObject.toString().c_str()"};
constexpr Ieee1516Words kMak1516Words = {
    ".", "AttributeHandleValueMap::const_iterator i", "   } catch (exception &e) { std::wcerr << e.what() << endl; } \n",
    "   VariableLengthData theUserSuppliedTag(0,0);\n\n", "%ls", "theObject.toString().c_str()"};

// A spied entry counts even when it is not active. The receiving side uses this test, while the
// update blocks look at active alone, so an entry that is only spied is received and traced but
// not sent.
bool isSelected(const SomEntry* entry) { return entry->active || entry->spy; }

// The subscribing FedItem that holds the entry, with its copy; false, logged, when none does.
struct Subscriber {
    FedRep* item = nullptr;
    // Generated calls carry this copy's id and the id of its FedItem, not the id of the merged
    // entry.
    SomEntry* copy = nullptr;
};

bool findSubscriber(const FedList* manager, const SomEntry* entry, Subscriber& found)
{
    // The item may be set while the copy stays null, so the fields are to be used only after a
    // true result.
    found.item = manager->findItemWithEntry(entry, 1);
    found.copy = found.item ? found.item->findSameEntry(entry) : nullptr;
    if (!found.copy)
        guiLogPrintf("HLA: no subscribing FedItem holds %s, which the federate leaves out\n", entry->name);
    return found.copy != nullptr;
}

// The members of the class entry at index: the entries that follow it with its member kind.
int memberCount(const DArray<SomEntry>& entries, int index)
{
    // Any kind but an object class is taken for an interaction class, so index must point at a
    // class entry. With a class at 4 and three members the result is 3, and the members stand at 5
    // to 7.
    const int memberKind = entries[index]->kind == SomEntry::kObjectClass ? SomEntry::kAttribute : SomEntry::kParameter;
    return countSameKind(memberKind, entries, index + 1);
}

const char* qualifiedName(const SomEntry* entry)
{
    return entry->classPath[0] ? entry->classPath : entry->name;
}

const char* codeText(const FedRep* item, const SomEntry* entry, int section)
{
    // A null and an empty text both fall back to the item's default code. The pointer belongs to
    // the entry or the item's defaults, not to the caller.
    const char* text = entry->code[section].text;
    if (text && *text)
        return text;
    return section == SomEntry::kGui ? item->defaultGuiCode() : item->defaultRuntimeCode(entry);
}

void addToSourcePool(const std::string& block)
{
    // Callers pass temporary strings whose characters are gone after the call, so the pool is
    // given the result of strAlloc rather than c_str() itself.
    src_pool.addElem(strAlloc(block.c_str()), MULTIPLE);
}

// What tells object-class blocks from interaction blocks.
struct BlockWords {
    // Also the text that genUpdateBlocks1516 counts in converted code to learn whether an
    // assignment came out of it.
    const char* mapName;
    // Takes the user's code, the class entry (not the member) and the RTI code.
    char* (*convert)(const char*, const SomEntry*, int);
    const char* noMember;  // the warning's tail
};

constexpr BlockWords kAttributeBlock = {"attributes[", convertAttrCode, " will not publish/\nsubscribe any Attribute"};
constexpr BlockWords kParameterBlock = {"parameters[", convertParamCode, " will not publish/\nsubscribe any Parameter"};

const BlockWords* blockWords(const SomEntry* entry)
{
    // Null for members and other kinds; both block generators then return their index unchanged.
    if (entry->kind == SomEntry::kObjectClass)
        return &kAttributeBlock;
    return entry->kind == SomEntry::kInteractionClass ? &kParameterBlock : nullptr;
}

// The send line and trace line that end a block with members.
std::string sendLines(const FedRep* item, const SomEntry* entry, const char* indent)
{
    // Both formats take the same three arguments. Item 3 with object class 7 named Car gives
    // "qx_amb->updateObject(3, 7, entity, attributes); // Car".
    const bool object = entry->kind == SomEntry::kObjectClass;
    return std::string(indent) +
           poolPrintf(object ? "qx_amb->updateObject(%d, %d, entity, attributes); // %s\n"
                             : "qx_amb->sendInteraction(%d, %d, parameters);  // %s\n",
                      item->id, entry->id, entry->name) +
           indent + "if (qx_rtc->doMonitor(EE_HLA)) traceIt(2);\n";
}

// Whether the member's type names a dynamic array of the manager's object model.
bool isDynamicArray(FedRep* item, const SomEntry* member)
{
    // String types are ruled out before the lookup, and without a manager there is no object model
    // to search.
    if (HlaDef::isStringType(member->dataType) || !item->manager)
        return false;
    const auto* array = static_cast<OmtArray*>(item->manager->omt.findItem(kOmtArray, member->dataType, nullptr));
    return array && strSame(array->cardinality, "Dynamic");
}

// The user-value lines of one member.
std::string userValueLines(FedRep* item, const SomEntry* entry, const SomEntry* member, const BlockWords& words)
{
    // Relies on the caller having checked that the item has a manager.
    const int rti = item->manager->rtiCode;
    std::string lines = poolPrintf("     value = intfc->getValue(%d); // = %s.%s\n", member->id, member->parent, member->name);
    // A member that is not automatic takes its GUI code, or the default, which can use the value
    // fetched by the line above.
    if (!member->automatic)
        return lines + expandCodeShortcuts(words.convert(codeText(item, member, SomEntry::kGui), entry, rti));
    const char* type = hlaTypeToCpp1516(member->dataType);
    const char* variable = strToIdent(member->name);
    // The last argument puts a literal %s into the generated printf, where it formats value at run
    // time.
    if (item->manager->trace)
        lines += poolPrintf("     if (GOTSTR(value)) printf(\"update %s.%s with: %s\\n\", value); \n", member->parent,
                            member->name, "%s");
    // Looks up the model's own type name, not the C++ one. Null means no conversion and leaves a
    // comment in the output; an empty name is valid and yields a plain "= (value);".
    const char* function = valueConverter(member->dataType);
    if (!function)
        return lines + poolPrintf("    // %s _%s = cannot convert!\n", hlaTypeToCpp(type), variable);
    // Same arrow notation as hand-written member code, so the one converter serves both, for
    // example "Speed" <- (float) followed by the variable.
    const char* assignment = poolPrintf("\"%s\" <- (%s) _%s;\n", member->name, type, variable);
    return lines + poolPrintf("     %s _%s = %s(value);\n", hlaTypeToCpp(type), variable, function) +
           "     if (GOTSTR(value)) " + expandCodeShortcuts(words.convert(assignment, entry, rti));
}

} // namespace

const Ieee1516Words& ieee1516Words(int rti)
{
    // Codes 1 and 3 have their own wording; every other code gets kMak1516Words.
    if (rti == 1)
        return kPitch1516Words;
    return rti == 3 ? kEvolvedWords : kMak1516Words;
}

void genReceiveInteraction1516(FedList* manager, FILE* out)
{
    // Interactions are handled while paused too, unlike reflected attributes, which need the
    // started mode.
    genText(out, "  if (qx_rtc->getSimMode() != RTC_Started && qx_rtc->getSimMode() != RTC_Paused) return;\n");
    const char* access = ieee1516Words(manager->rtiCode).access;
    const DArray<SomEntry>& som = manager->merged;
    // Set by classes really written, not by position, so a skipped class cannot leave an "else"
    // without its "if".
    bool first = true;
    for (int at = 0; at < som.nbElem(); ++at) {
        const SomEntry* interaction = som[at];
        Subscriber whole;
        // The subscriber search comes last because it logs a failure, which should not happen for
        // entries nobody selected. Members of a skipped class need no skipping of their own: their
        // kind fails the first test.
        if (interaction->kind != SomEntry::kInteractionClass || !isSelected(interaction) || !interaction->subscribed ||
            !findSubscriber(manager, interaction, whole))
            continue;
        if (!first)
            genText(out, "   else ");
        first = false;
        const char* handle = recordMemberName(interaction);
        genf(out, "   if (theInteraction == %s.Id) { // %s\n", handle, interaction->name);
        genf(out, "     for (ParameterHandleValueMap::const_iterator i = theParameterValues%sbegin(); i != theParameterValues%send(); ++i) {\n",
             access, access);
        const int members = memberCount(som, at);
        for (int m = at + 1; m <= at + members; ++m) {
            const SomEntry* parameter = som[m];
            Subscriber part;
            // A parameter's own subscribed flag is not asked, as it is for attributes. Its
            // subscriber may be another FedItem than that of the whole interaction.
            if (!isSelected(parameter) || !findSubscriber(manager, parameter, part))
                continue;
            genf(out, "         if (i->first == %s.%s) {\n", handle, handleFieldName(parameter));
            if (parameter->spy)
                genf(out, "printf(\"-> Interaction: %s::%s\\n\");\n", interaction->name, parameter->name);
            genf(out, "            qx_rtc->networks->feditems.subscribe(%d, %d, (void*)&(i->second)); // %s -> %s\n",
                 part.item->id, part.copy->id, parameter->name, part.item->name);
            genText(out, "         }\n");
        }
        genText(out, "     }\n");
        // Written after the parameter loop, so the call with NULL for the interaction itself
        // follows those for its values, and is made even when no parameter matched.
        genf(out, "     qx_rtc->networks->feditems.subscribe(%d, %d, NULL); // %s -> %s\n", whole.item->id,
             whole.copy->id, interaction->name, whole.item->name);
        genText(out, "   }\n");
        // Leaves at on the last member, and the loop's own step reaches the next entry: from 4
        // with three members to 7, then 8.
        at += members;
    }
}

void genReflectAttributes1516(FedList* manager, FILE* out)
{
    // The try block opened here is closed by words.handler at the end, so both must be written
    // even when no class qualifies.
    genText(out, "   if (qx_rtc->getSimMode() != RTC_Started) return;\n"
                 "   ObjInstDesc* desc = qx_amb->getDesc(theObject); \n"
                 "   if (!desc) return;\n"
                 "   try { \n");
    const Ieee1516Words& words = ieee1516Words(manager->rtiCode);
    const DArray<SomEntry>& som = manager->merged;
    for (int at = 0; at < som.nbElem(); ++at) {
        const SomEntry* object = som[at];
        Subscriber whole;
        if (object->kind != SomEntry::kObjectClass || !isSelected(object) || !object->subscribed ||
            !findSubscriber(manager, object, whole))
            continue;
        const char* handle = recordMemberName(object);
        genf(out, "     // %s ?\n", object->name);
        genf(out, "     if (desc->objectClass == %s.Id) {\n", handle);
        // The generated counter tells after the loop whether any attribute matched.
        genf(out, "        int _R%s = 0;\n", object->name);
        // Must precede the attribute loop: it hands over the object the following values belong
        // to.
        genf(out, "        qx_rtc->networks->feditems.focusOn(%d, %d, (void*)&theObject); // %s -> %s\n", whole.item->id,
             whole.copy->id, object->name, whole.item->name);
        genf(out, "        for (%s = theAttributeValues%sbegin(); i != theAttributeValues%send(); ++i) {\n",
             words.reflectIterator, words.access, words.access);
        // Decides both whether a branch needs an "else" before it and whether the generated loop
        // has any branch at all.
        bool any = false;
        const int members = memberCount(som, at);
        for (int m = at + 1; m <= at + members; ++m) {
            const SomEntry* attribute = som[m];
            Subscriber part;
            if (!isSelected(attribute) || !attribute->subscribed || !findSubscriber(manager, attribute, part))
                continue;
            if (any)
                genText(out, "            else\n");
            any = true;
            genf(out, "            if (i->first == %s.%s) {\n", handle, handleFieldName(attribute));
            if (attribute->spy)
                genf(out, "printf(\"-> h(%s) ReflectAttribute: %s::%s\\n\", %s);\n", words.handleFormat, object->name,
                     attribute->name, words.handleValue);
            genf(out, "               qx_rtc->networks->feditems.subscribe(%d, %d, (void*)&(i->second)); // %s -> %s\n",
                 part.item->id, part.copy->id, attribute->name, part.item->name);
            genf(out, "               _R%s++;\n", object->name);
            genText(out, "            }  \n");
        }
        if (!any)
            genText(out, "          break; // avoid waiting time in an empty loop!  \n");
        genText(out, "        }  \n");
        // Unlike for interactions, the closing NULL call depends on at least one matched
        // attribute.
        genf(out, "        if (_R%s) qx_rtc->networks->feditems.subscribe(%d, %d, NULL); // %s -> %s\n", object->name,
             whole.item->id, whole.copy->id, object->name, whole.item->name);
        genText(out, "     }  \n");
        at += members;
    }
    genText(out, words.handler);
}

void genRequestUpdates1516(FedList* manager, FILE* out)
{
    // Set and tag are declared once and shared by all requests, which is why each class first
    // clears the set.
    genText(out, "   AttributeHandleSet _subscribeAttributes;\n");
    genText(out, ieee1516Words(manager->rtiCode).tag);
    const DArray<SomEntry>& som = manager->merged;
    for (int at = 0; at < som.nbElem(); ++at) {
        const SomEntry* object = som[at];
        // Zero for anything but an object class, so one test below drops other kinds and classes
        // without attributes alike.
        const int members = object->kind == SomEntry::kObjectClass ? memberCount(som, at) : 0;
        if (!members || !isSelected(object))
            continue;
        const char* handle = recordMemberName(object);
        genText(out, "   _subscribeAttributes.clear(); \n");
        for (int m = at + 1; m <= at + members; ++m)
            if (isSelected(som[m]) && som[m]->subscribed)
                genf(out, "   _subscribeAttributes.insert(%s.%s);\n", handle, handleFieldName(som[m]));
        genf(out, "   qx_amb->_rtiAmbassador->requestAttributeValueUpdate(%s.Id, _subscribeAttributes, theUserSuppliedTag);\n\n",
             handle);
        at += members;
    }
}

// Returns the index of the last entry dealt with: the class's last member, or index itself when
// the entry is no class or the item has no manager.
int genUpdateBlocks1516(FedRep* item, SomEntry* entry, int index)
{
    const BlockWords* words = blockWords(entry);
    if (!words || !item->manager)
        return index;
    const int rti = item->manager->rtiCode;
    const int members = memberCount(item->entries, index);
    std::string texts;
    int total = 0;
    for (int m = index + 1; m <= index + members; ++m) {
        const SomEntry* member = item->entries[m];
        if (!member->active)
            continue;
        const char* code = codeText(item, member, SomEntry::kCode);
        const std::string text = expandCodeShortcuts(words->convert(code, entry, rti));
        // Converted code that never names the map assigns nothing. That draws a syntax warning,
        // unless the code contains "void;", the way to say that nothing is sent.
        const int found = strCount(text.c_str(), words->mapName);
        if (!found && !strFind("void;", code, false))
            warnOncePerGeneration(poolPrintf("HLA SOM: %s", entry->ownerName ? entry->ownerName : ""),
                                  poolPrintf("Wrong syntax for %s!\nDo the following:\n\"Attribute\" <- (type) value;",
                                             member->name));
        total += found;
        // Text without an assignment is kept as well, since later members' code may depend on it;
        // only the total decides whether the block is written.
        texts += text;
    }
    // No member assigned anything, so a warning replaces the block, yet the members still count as
    // handled.
    if (!total) {
        warnOncePerGeneration("Warning", strAdd(entry->ownerName, words->noMember));
        return index + members;
    }
    if (entry->kind == SomEntry::kObjectClass)
        addToSourcePool(std::string("  // ") + qualifiedName(entry) + "\n  { AttributeHandleValueMap attributes;\n" + texts +
                        sendLines(item, entry, "    ") + "  }\n");
    else
        addToSourcePool("     { ParameterHandleValueMap parameters;\n" + texts + sendLines(item, entry, "       ") + "  }\n");
    return index + members;
}

int genUserDataBlocks1516(FedRep* item, FILE* out, SomEntry* entry, int index)
{
    const BlockWords* words = blockWords(entry);
    // Only an object class must itself be active here; an interaction class goes on to its members
    // regardless.
    if (!words || !item->manager || (entry->kind == SomEntry::kObjectClass && !entry->active))
        return index;
    std::string block;
    if (entry->kind == SomEntry::kObjectClass) {
        block = std::string("   // ") + qualifiedName(entry) + "\n   { AttributeHandleValueMap attributes;\n";
        // Goes straight to the file while the block goes to the pool, so the two do not end up
        // next to each other.
        if (item->dataModelName[0] && item->category == 0)
            genf(out, "   local = entity? (%s*)entity->findDataModel(\"%s\"): NULL;\n", item->dataModelName,
                 item->dataModelName);
    } else {
        block = "   { ParameterHandleValueMap parameters;\n";
    }
    // Advances by members written, not by the length of the run. From index 4 with three members,
    // one of them a dynamic array, the result is 6, where genUpdateBlocks1516 gives 7. A member
    // index passed in again comes back unchanged.
    int result = index;
    const int members = memberCount(item->entries, index);
    for (int m = index + 1; m <= index + members; ++m) {
        const SomEntry* member = item->entries[m];
        if (!member->active || isDynamicArray(item, member))
            continue;
        block += userValueLines(item, entry, member, *words);
        ++result;
    }
    // Without a written member the block gets no send line, but it is still closed and pooled.
    if (result > index)
        block += sendLines(item, entry, "     ");
    addToSourcePool(block + "   }\n");
    return result;
}

const char* hlaTypeToCpp1516(const char* typeName)
{
    struct Row {
        const char* text;
        // True matches the text anywhere in the name, so HLAinteger32BE and HLAinteger32LE both
        // become int; false needs the whole name, which keeps HLAoctetPairBE from becoming char.
        bool contains;
        const char* type;
    };
    static constexpr Row kRows[] = {
        {"HLAinteger16", true, "short"},      {"HLAinteger32", true, "int"},
        {"HLAinteger64", true, "long"},       {"HLAoctet", false, "char"},
        {"UnsignedShort", false, "unsigned short"}, {"HLAfloat32", true, "float"},
        {"HLAfloat64", true, "double"},       {"String", false, "std::string"},
        {"HLAASCIIstring", false, "std::string"},   {"HLAunicodeString", false, "std::string"},
    };
    if (!typeName)
        return nullptr;
    for (const Row& row : kRows)
        if (row.contains ? std::strstr(typeName, row.text) != nullptr : strSame(typeName, row.text))
            return row.type;
    // An unknown name is returned as it came, so the result may be the caller's own pointer and
    // lives no longer than it.
    return typeName;
}

const char* valueConverter(const char* typeName)
{
    struct Row {
        const char* word;
        const char* function;
    };
    // The first row whose word is found decides, so HLAfloat64 takes atof through "float". The
    // empty function names stand for text that needs no conversion.
    static constexpr Row kRows[] = {{"bool", "atoi"},  {"short", "atoi"}, {"octet", "atoi"},  {"int", "atoi"},
                                    {"integer", "atoi"}, {"long", "atoi"},  {"float", "atof"}, {"double", "atof"},
                                    {"char*", ""},     {"string", ""}};
    for (const Row& row : kRows)
        if (typeName && strFind(row.word, typeName, false))
            return row.function;
    return nullptr;
}
