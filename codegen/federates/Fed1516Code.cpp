/*
 * Writes the C++ bodies of HLA federate callbacks and the blocks that send attributes and
 * parameters. The callback writers walk the manager's merged entry list, take their wording from
 * the row callbackWords() picks for the RTI code, and print to the output file. The block writers
 * walk the entries of a single FedRep, take their wording from blockWords(), and collect the
 * finished text in src_pool. Both walks rely on the members of a class following it directly in
 * the list. The 1516 and 1.3 entry points share their writers except for the request-updates
 * bodies, which handle their handle sets differently.
 */
#include "codegen/federates/Fed1516Code.h"

#include <cstring>
#include <string>

#include "codegen/GenShapes.h"
#include "core/CodeText.h"
#include "database/Annotation.h"
#include "core/GuiLog.h"
#include "core/Str.h"
#include "codegen/federates/FedGlue.h"
#include "hla/federation/FedList.h"
#include "hla/federation/FedRep.h"
#include "codegen/federates/HlaConvert.h"
#include "hla/som/OmtTypes.h"
#include "hla/federation/SomEntry.h"
#include "model/entities/EntScnRep.h"

namespace {

// What the interfaces write differently in the callback bodies and blocks: one row per
// interface, the 1.3 family sharing one but for the value wrapper.
struct CallbackWords {
    const char* parameterLoop;    // the loops over the received values
    const char* attributeLoop;
    const char* parameterTest;    // tests of a member's handle
    const char* attributeTest;
    const char* reflectHead;      // after the sim-mode guard
    const char* classTest;        // of the reflected object's class
    const char* valueWrapper;     // of a 1.3 value; null: the map's own value
    const char* emptyLoop;        // in a loop without members
    const char* handler;          // the catch that closes the reflect body
    const char* tag;              // the tag of the request-updates body
    const char* handleFormat;     // the printf conversion and value of the object handle in a
    const char* handleValue;      // trace line
    bool hla13;
};

constexpr const char* kIeeeParameterLoop =
    "     for (ParameterHandleValueMap::const_iterator i = theParameterValues.begin(); i != theParameterValues.end(); ++i) {\n";
constexpr const char* kIeeeAttributeLoop =
    "        for (AttributeHandleValueMap::const_iterator i = theAttributeValues.begin(); i != theAttributeValues.end(); ++i) {\n";
constexpr const char* kIeeeReflectHead = "   ObjInstDesc* desc = qx_amb->getDesc(theObject); \n   if (!desc) return;\n";
// Becomes the whole loop body when no attribute of a class gets a test, so the generated loop
// stops at its first value instead of running through the map for nothing.
constexpr const char* kEmptyLoopBreak = "          break; // avoid waiting time in an empty loop!  \n";
constexpr const char* kIeeeTag = "   VariableLengthData theUserSuppliedTag(0,0);\n\n";

// The value maps are reached through pointers here, hence -> in both loops where the shared IEEE
// loops use a dot. The object handle is traced as an integer, so handleFormat and handleValue must
// change as a pair.
constexpr CallbackWords kPitch1516Words = {
    "     for (ParameterHandleValueMap::const_iterator i = theParameterValues->begin(); i != theParameterValues->end(); ++i) {\n",
    "        for (AttributeHandleValueMap::iterator i = theAttributeValues->begin(); i != theAttributeValues->end(); ++i) {\n",
    "         if (i->first == %s.%s) {\n", "            if (i->first == %s.%s) {\n", kIeeeReflectHead,
    "     if (desc->objectClass == %s.Id) {\n", nullptr, kEmptyLoopBreak,
    "\n      } catch (RTI::exception &e) { qx_err << e.what() << endl; } \n",
    "   UserSuppliedTag theUserSuppliedTag(0,0);\n\n", "%d", "theObject.getImplementation()", false};
// The object handle is traced as the wide string that toString() returns, which is why the
// conversion is %ls.
constexpr CallbackWords kEvolvedWords = {
    kIeeeParameterLoop, kIeeeAttributeLoop, "         if (i->first == %s.%s) {\n", "            if (i->first == %s.%s) {\n",
    kIeeeReflectHead, "     if (desc->objectClass == %s.Id) {\n", nullptr, kEmptyLoopBreak,
    "\n      } catch (rti1516e::Exception &e) { qx_err << e.what() << endl; } \n", kIeeeTag, "%ls",
    "theObject.toString().c_str()", false};
// Differs from kEvolvedWords in the closing catch alone, which names a plain exception type
// without an RTI namespace.
constexpr CallbackWords kMak1516Words = {
    kIeeeParameterLoop, kIeeeAttributeLoop, "         if (i->first == %s.%s) {\n", "            if (i->first == %s.%s) {\n",
    kIeeeReflectHead, "     if (desc->objectClass == %s.Id) {\n", nullptr, kEmptyLoopBreak,
    "   } catch (exception &e) { qx_err << e.what() << endl; } \n", kIeeeTag, "%ls",
    "theObject.toString().c_str()", false};

// The 1.3 family: codes 5 and 7 wrap a value in the runtime's VariableLengthData, code 2 in the
// RTI's ParameterValue.
constexpr CallbackWords hla13Words(const char* wrapper)
{
    // The 1.3 loops count an index i instead of moving an iterator; itemLines() writes code that
    // uses this same i to take the value out. In the handler, _reason is tested first because
    // streaming a null char pointer is undefined.
    return {"     for (unsigned int i=0; i < theParameters.size(); ++i) {\n",
            "        for (unsigned int i=0; i < theAttributes.size(); ++i) {\n",
            "         if (theParameters.getHandle(i) == %s.%s) {\n",
            "            if (theAttributes.getHandle(i) == %s.%s) {\n",
            kIeeeReflectHead,
            "     if (desc->objectClass == %s.Id) {\n",
            wrapper,
            "",
            "   } catch (RTI::Exception &e) { std::cerr << (e._reason ? e._reason : \"\") << std::endl; }\n"
            "   catch (std::exception &e) { qx_err << e.what() << std::endl; } \n",
            "",
            "%d",
            "theObject",
            true};
}
constexpr CallbackWords kPitch13Words = hla13Words("ParameterValue");
constexpr CallbackWords kMak13Words = hla13Words("VariableLengthData");

// The words of an RTI code (those of code 4 for any other).
const CallbackWords& callbackWords(int rti)
{
    switch (rti) {
    case 1: return kPitch1516Words;
    case 2: return kPitch13Words;
    case 3: return kEvolvedWords;
    case 5:
    case 7: return kMak13Words;
    default: return kMak1516Words;
    }
}

// A spied entry counts even while inactive, so that its trace and subscribe lines are generated.
// The block writers test active alone, so spying does not make a member part of what is sent.
bool isSelected(const SomEntry* entry) { return entry->active || entry->spy; }

// The subscribing FedItem that holds the entry, with its copy; false, logged, when none does.
struct Subscriber {
    FedRep* item = nullptr;
    // The item's own entry that matches the merged one. Its id, not that of the merged entry, goes
    // into the generated subscribe() and focusOn() calls.
    SomEntry* copy = nullptr;
};

bool findSubscriber(const FedList* manager, const SomEntry* entry, Subscriber& found)
{
    // The copy stays null both when no item is found and when the item has no matching entry, so
    // one test covers both cases. After a true result both fields are set.
    found.item = manager->findItemWithEntry(entry, 1);
    found.copy = found.item ? found.item->findSameEntry(entry) : nullptr;
    if (!found.copy)
        guiLogPrintf("HLA: no subscribing FedItem holds %s, which the federate leaves out\n", entry->name);
    return found.copy != nullptr;
}

// The members of the class entry at index: the entries that follow it with its member kind.
int memberCount(const DArray<SomEntry>& entries, int index)
{
    // An entry that is not an object class is treated as an interaction and has its parameters
    // counted. For an object class at index 4 followed by three attributes and another class the
    // result is 3, so callers visit indexes 5 to 7.
    const int memberKind = entries[index]->kind == SomEntry::kObjectClass ? SomEntry::kAttribute : SomEntry::kParameter;
    return countSameKind(memberKind, entries, index + 1);
}

const char* qualifiedName(const SomEntry* entry)
{
    return entry->classPath[0] ? entry->classPath : entry->name;
}

const char* codeText(const FedRep* item, const SomEntry* entry, int section)
{
    // An empty text counts as missing, just like a null one. The GUI section then falls back to
    // one default for the whole item, the other sections to a default made for this entry.
    const char* text = entry->code[section].text;
    if (text && *text)
        return text;
    return section == SomEntry::kGui ? item->defaultGuiCode() : item->defaultRuntimeCode(entry);
}

void addToSourcePool(const std::string& block)
{
    // The pool keeps a pointer, and the string's own buffer dies with the caller's temporary, so
    // it is handed an allocated copy.
    src_pool.addElem(strAlloc(block.c_str()), MULTIPLE);
}

// What tells object-class blocks from interaction blocks, per interface family.
struct BlockWords {
    const char* mapName;  // the map statement the converter writes
    char* (*convert)(const char*, const SomEntry*, int);
    const char* noMember;       // the warning's tail
    const char* updateComment;  // the indent of the class comment; null: none
    const char* updateOpen;     // a format of the number of map statements
    const char* sendIndent;
    const char* updateClose;
    const char* userComment;
    const char* userOpen;
    const char* userClose;      // after the send lines
    const char* dataModelIndent;
};

constexpr const char* kNoAttribute = " will not publish/\nsubscribe any Attribute";
constexpr const char* kNoParameter = " will not publish/\nsubscribe any Parameter";

// The updateOpen format has no conversion in this row and the next. The statement count that
// writeUpdateBlocks() passes is then a surplus argument, which printf-style formatting ignores.
constexpr BlockWords kAttributeBlock = {
    "attributes[", convertAttrCode, kNoAttribute, "  // ", "  { AttributeHandleValueMap attributes;\n", "    ", "  }\n",
    "   // ", "   { AttributeHandleValueMap attributes;\n", "", "   "};
// The null entries switch off parts of the block: an interaction gets neither a class comment nor
// the line that looks up the local data model.
constexpr BlockWords kParameterBlock = {
    "parameters[", convertParamCode, kNoParameter, nullptr, "     { ParameterHandleValueMap parameters;\n", "       ",
    "  }\n", nullptr, "   { ParameterHandleValueMap parameters;\n", "", nullptr};
// The 1.3 set comes from a factory as a pointer, so the update block deletes it after the send
// line. Its size is the number of map statements in the update block, but the run-time variable nb
// in the user-data block.
constexpr BlockWords kAttributeBlock13 = {
    "attributes->add(", convertAttrCode, kNoAttribute, "   // ",
    "   { RTI::AttributeHandleValuePairSet* attributes = RTI::AttributeSetFactory().create(%d);\n", "     ",
    "     delete attributes;\n   }\n", "   // ",
    "   { RTI::AttributeHandleValuePairSet* attributes = RTI::AttributeSetFactory().create(nb);\n",
    "     delete attributes;\n", "    "};
constexpr BlockWords kParameterBlock13 = {
    "parameters->add(", convertParamCode, kNoParameter, nullptr,
    "     { RTI::ParameterHandleValuePairSet* parameters = RTI::ParameterSetFactory::create(%d);\n", "       ",
    "       delete parameters;\n     }\n", nullptr,
    "   { RTI::ParameterHandleValuePairSet* parameters = RTI::ParameterSetFactory::create(nb);\n",
    "     delete parameters;\n", nullptr};

const BlockWords* blockWords(const SomEntry* entry, int rti)
{
    const bool hla13 = isHla13Rti(rti);
    if (entry->kind == SomEntry::kObjectClass)
        return hla13 ? &kAttributeBlock13 : &kAttributeBlock;
    if (entry->kind == SomEntry::kInteractionClass)
        return hla13 ? &kParameterBlock13 : &kParameterBlock;
    // An attribute or parameter entry has no block of its own. Both block writers take the null as
    // nothing to do and return their index unchanged.
    return nullptr;
}

// The send line and trace line that end a block with members.
std::string sendLines(const FedRep* item, const SomEntry* entry, const char* indent)
{
    // Both formats take the same three arguments in the same order, item id, entry id and entry
    // name. They differ in that the object call also names the generated variable entity.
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
    // String types are ruled out before the lookup, and an item without a manager has no object
    // model to search, so both count as not dynamic.
    if (HlaDef::isStringType(member->dataType) || !item->manager)
        return false;
    // The cast relies on the lookup being limited to kOmtArray entries. A type that is not found
    // gives null and therefore false.
    const auto* array = static_cast<OmtArray*>(item->manager->omt.findItem(kOmtArray, member->dataType, nullptr));
    return array && strSame(array->cardinality, "Dynamic");
}

// The user-value lines of one member.
std::string userValueLines(FedRep* item, const SomEntry* entry, const SomEntry* member, const BlockWords& words)
{
    // The manager is dereferenced without a test, as writeUserDataBlocks() has already returned
    // for an item that has none.
    const int rti = item->manager->rtiCode;
    std::string lines = poolPrintf("     value = intfc->getValue(%d); // = %s.%s\n", member->id, member->parent, member->name);
    // A member that is not automatic uses its GUI code, or the item's default, to turn the value
    // into a map statement. The steps below build that assignment from the member's type instead.
    if (!member->automatic)
        return lines + expandCodeShortcuts(words.convert(codeText(item, member, SomEntry::kGui), entry, rti));
    // The last argument is the text %s itself. It fills the third conversion, so a %s survives
    // into the generated printf, where it prints the value at run time.
    if (item->manager->trace)
        lines += poolPrintf("     if (GOTSTR(value)) printf(\"update %s.%s with: %s\\n\", value); \n", member->parent,
                            member->name, "%s");
    // On 1.3 the character string is assigned directly, so no typed variable and no converter are
    // needed and the type lookup below is skipped.
    if (isHla13Rti(rti))
        return lines + "     if (GOTSTR(value)) " +
               expandCodeShortcuts(words.convert(poolPrintf("\"%s\" <- (char*) value;\n", member->name), entry, rti));
    // For a member Speed of type HLAfloat32, type is float and the converter is atof, so the
    // assignment handed on reads "Speed" <- (float) _Speed.
    const char* type = hlaTypeToCpp1516(member->dataType);
    const char* variable = strToIdent(member->name);
    const char* function = valueConverter(member->dataType);
    // Null and empty differ here. Null means no conversion is known, and just a comment line is
    // generated; the empty name used for strings leaves (value) in parentheses, a plain
    // initialization.
    if (!function)
        return lines + poolPrintf("    // %s _%s = cannot convert!\n", hlaTypeToCpp(type), variable);
    const char* assignment = poolPrintf("\"%s\" <- (%s) _%s;\n", member->name, type, variable);
    return lines + poolPrintf("     %s _%s = %s(value);\n", hlaTypeToCpp(type), variable, function) +
           "     if (GOTSTR(value)) " + expandCodeShortcuts(words.convert(assignment, entry, rti));
}

// The lines that take a 1.3 value of the set out into `item`; none on the IEEE 1516 interfaces,
// which pass the map's value.
std::string itemLines(const CallbackWords& words, const char* indent, const char* set)
{
    // The generated order matters: getValuePointer() fills length while item is constructed, and
    // setSize() then reads it. The text also needs the loop index i, which the 1.3 loops declare.
    if (!words.valueWrapper)
        return {};
    return std::string(indent) + "RTI::ULong length;\n" + indent + words.valueWrapper + " item(" + set +
           ".getValuePointer(i,length));\n" + indent + "item.setSize(length);\n";
}

const char* itemAddress(const CallbackWords& words)
{
    // Tests the same field as itemLines(), so &item is named exactly when that function has
    // declared the item; otherwise the address is that of the map's value.
    return words.valueWrapper ? "(void*)&item" : "(void*)&(i->second)";
}

// Each written class becomes one branch of an if/else chain on theInteraction. A branch loops over
// the received values, hands each one that matches a selected parameter to subscribe(), and ends
// with one more subscribe() call for the interaction itself.
void writeReceiveInteraction(FedList* manager, FILE* out)
{
    // Interactions are still taken in while the simulation is paused, whereas the reflect body
    // accepts the started mode alone.
    genText(out, "  if (qx_rtc->getSimMode() != RTC_Started && qx_rtc->getSimMode() != RTC_Paused) return;\n");
    const CallbackWords& words = callbackWords(manager->rtiCode);
    const DArray<SomEntry>& som = manager->merged;
    bool first = true;
    for (int at = 0; at < som.nbElem(); ++at) {
        const SomEntry* interaction = som[at];
        Subscriber whole;
        // findSubscriber() comes last because it logs a failure; entries already ruled out by kind
        // or flags should not show up in the log. The members of a skipped class are visited one
        // by one and fall out at the kind test.
        if (interaction->kind != SomEntry::kInteractionClass || !isSelected(interaction) || !interaction->subscribed ||
            !findSubscriber(manager, interaction, whole))
            continue;
        // The else is written just before a branch that really follows another one, so classes
        // that were skipped leave no dangling else behind.
        if (!first)
            genText(out, "   else ");
        first = false;
        const char* handle = recordMemberName(interaction);
        genf(out, "   if (theInteraction == %s.Id) { // %s\n", handle, interaction->name);
        genText(out, words.parameterLoop);
        const int members = memberCount(som, at);
        for (int m = at + 1; m <= at + members; ++m) {
            const SomEntry* parameter = som[m];
            Subscriber part;
            // A parameter's own subscribed flag is not tested, unlike an attribute's: the flag of
            // the interaction decides for all of its parameters.
            if (!isSelected(parameter) || !findSubscriber(manager, parameter, part))
                continue;
            // The format comes from the words table and is not a literal, which is where genfAny
            // is used in place of genf.
            genfAny(out, words.parameterTest, handle, handleFieldName(parameter));
            genText(out, itemLines(words, "            ", "theParameters").c_str());
            if (parameter->spy)
                genf(out, "printf(\"-> Interaction: %s::%s\\n\");\n", interaction->name, parameter->name);
            genf(out, "            qx_rtc->networks->feditems.subscribe(%d, %d, %s); // %s -> %s\n", part.item->id,
                 part.copy->id, itemAddress(words), parameter->name, part.item->name);
            genText(out, "         }\n");
        }
        genText(out, "     }\n");
        // The call with NULL carries the ids of the whole interaction and stands after the loop,
        // so it runs once the parameters have been handed over.
        genf(out, "     qx_rtc->networks->feditems.subscribe(%d, %d, NULL); // %s -> %s\n", whole.item->id,
             whole.copy->id, interaction->name, whole.item->name);
        genText(out, "   }\n");
        // Steps to the last member, and the loop's own increment then reaches the next class: from
        // index 4 with three members to 7, then 8.
        at += members;
    }
}

void writeReflectAttributes(FedList* manager, FILE* out)
{
    const CallbackWords& words = callbackWords(manager->rtiCode);
    genText(out, "   if (qx_rtc->getSimMode() != RTC_Started) return;\n");
    // The descriptor has to be fetched before the class tests, since each of them reads
    // desc->objectClass. An object without a descriptor leaves the callback here.
    genText(out, words.reflectHead);
    genText(out, "   try { \n");
    const DArray<SomEntry>& som = manager->merged;
    for (int at = 0; at < som.nbElem(); ++at) {
        const SomEntry* object = som[at];
        Subscriber whole;
        // A spy-only object class has no record member to test against.
        if (object->kind != SomEntry::kObjectClass || !object->active || !object->subscribed ||
            !findSubscriber(manager, object, whole))
            continue;
        const char* handle = recordMemberName(object);
        genf(out, "     // %s ?\n", object->name);
        genfAny(out, words.classTest, handle);
        // The generated counter is named after the class and goes up once per attribute handed
        // over. It has to be declared outside the value loop because it is read after it.
        genf(out, "        int _R%s = 0;\n", object->name);
        // focusOn() gets the address of the object handle ahead of the loop, so the subscribe()
        // calls for the attributes come after the object has been named.
        genf(out, "        qx_rtc->networks->feditems.focusOn(%d, %d, (void*)&theObject); // %s -> %s\n", whole.item->id,
             whole.copy->id, object->name, whole.item->name);
        genText(out, words.attributeLoop);
        bool any = false;
        const int members = memberCount(som, at);
        for (int m = at + 1; m <= at + members; ++m) {
            const SomEntry* attribute = som[m];
            Subscriber part;
            if (!isSelected(attribute) || !attribute->subscribed || !findSubscriber(manager, attribute, part))
                continue;
            // The attribute tests of one class form an else chain inside the loop, so a received
            // value is matched to one attribute at most. The flag any puts the else between tests
            // and also tells whether there were none.
            if (any)
                genText(out, "            else\n");
            any = true;
            genfAny(out, words.attributeTest, handle, handleFieldName(attribute));
            genText(out, itemLines(words, "               ", "theAttributes").c_str());
            if (attribute->spy)
                genf(out, "printf(\"-> h(%s) ReflectAttribute: %s::%s\\n\", %s);\n", words.handleFormat, object->name,
                     attribute->name, words.handleValue);
            genf(out, "               qx_rtc->networks->feditems.subscribe(%d, %d, %s); // %s -> %s\n", part.item->id,
                 part.copy->id, itemAddress(words), attribute->name, part.item->name);
            genf(out, "               _R%s++;\n", object->name);
            genText(out, "            }  \n");
        }
        if (!any)
            genText(out, words.emptyLoop);
        genText(out, "        }  \n");
        // The closing call for the whole object depends on the counter, so an update that brought
        // none of the attributes handled here does not report the object.
        genf(out, "        if (_R%s) qx_rtc->networks->feditems.subscribe(%d, %d, NULL); // %s -> %s\n", object->name,
             whole.item->id, whole.copy->id, object->name, whole.item->name);
        genText(out, "     }  \n");
        at += members;
    }
    // Each row's handler begins by closing the try block opened ahead of the class loop, so a new
    // row has to supply that brace as well.
    genText(out, words.handler);
}

// The object classes whose attributes the request-updates body asks for, with their member
// counts: a class none of whose attributes is subscribed, as a publisher's own, is asked nothing.
bool isRequested(const SomEntry* attribute) { return isSelected(attribute) && attribute->subscribed; }

bool anyRequested(const DArray<SomEntry>& som, int at, int members)
{
    for (int m = at + 1; m <= at + members; ++m)
        if (isRequested(som[m]))
            return true;
    return false;
}

template <typename Write>
void forEachRequestedClass(const DArray<SomEntry>& som, Write write)
{
    for (int at = 0; at < som.nbElem(); ++at) {
        const SomEntry* object = som[at];
        // Entries that are not object classes get a count of 0, so the single test on members
        // drops them together with classes that have no attributes.
        const int members = object->kind == SomEntry::kObjectClass ? memberCount(som, at) : 0;
        if (!members || !isSelected(object) || !anyRequested(som, at, members))
            continue;
        write(at, members);
        // Happens after the callback and on accepted classes alone. Members of a rejected class
        // are stepped over singly, as their count is 0.
        at += members;
    }
}

// Builds the block for one class entry and returns the index of the last entry it has dealt with,
// so a caller can go on behind the members. Without a manager or a matching row of words the index
// comes back unchanged.
int writeUpdateBlocks(FedRep* item, SomEntry* entry, int index)
{
    if (!item->manager)
        return index;
    const int rti = item->manager->rtiCode;
    const BlockWords* words = blockWords(entry, rti);
    if (!words)
        return index;
    const int members = memberCount(item->entries, index);
    std::string texts;
    int total = 0;
    for (int m = index + 1; m <= index + members; ++m) {
        const SomEntry* member = item->entries[m];
        if (!member->active)
            continue;
        const char* code = codeText(item, member, SomEntry::kCode);
        const std::string text = expandCodeShortcuts(words->convert(code, entry, rti));
        // Counts map statements, not members, because one member's code may fill several entries
        // or none. Members with 1, 0 and 2 statements give a total of 3, and a 1.3 set is then
        // created with size 3.
        const int found = strCount(text.c_str(), words->mapName);
        // Code that yields no map statement is reported as a syntax problem unless it contains
        // "void;", which marks a member that fills nothing on purpose.
        if (!found && !strFind("void;", code, false))
            warnOncePerGeneration(poolPrintf("HLA SOM: %s", entry->ownerName ? entry->ownerName : ""),
                                  poolPrintf("Wrong syntax for %s!\nDo the following:\n\"Attribute\" <- (type) value;",
                                             member->name));
        total += found;
        texts += text;
    }
    // Without a single map statement no block reaches the pool, since it would send an empty set.
    // The members still count as dealt with.
    if (!total) {
        warnOncePerGeneration("Warning", strAdd(entry->ownerName, words->noMember));
        return index + members;
    }
    std::string block;
    if (words->updateComment)
        block = std::string(words->updateComment) + qualifiedName(entry) + "\n";
    addToSourcePool(block + poolPrintf(words->updateOpen, total) + texts + sendLines(item, entry, words->sendIndent) +
                    words->updateClose);
    return index + members;
}

// Works like the update blocks but takes the values from the interface at run time: each member's
// lines fetch a value, convert it and put it into the map.
int writeUserDataBlocks(FedRep* item, FILE* out, SomEntry* entry, int index)
{
    if (!item->manager)
        return index;
    const BlockWords* words = blockWords(entry, item->manager->rtiCode);
    // The active test applies to object classes; an interaction entry goes on whatever its flag
    // says.
    if (!words || (entry->kind == SomEntry::kObjectClass && !entry->active))
        return index;
    std::string block;
    if (words->userComment)
        block = std::string(words->userComment) + qualifiedName(entry) + "\n";
    block += words->userOpen;
    // This line goes straight to the output file while the block goes to the pool. It needs a data
    // model name and category 0, and the null indent of the parameter rows keeps it out for
    // interactions.
    if (words->dataModelIndent && item->dataModelName[0] && item->category == 0)
        genf(out, "%slocal = entity? (%s*)entity->findDataModel(\"%s\"): NULL;\n", words->dataModelIndent,
             item->dataModelName, item->dataModelName);
    int result = index;
    const int members = memberCount(item->entries, index);
    for (int m = index + 1; m <= index + members; ++m) {
        const SomEntry* member = item->entries[m];
        // Dynamic arrays are left out here, while the update blocks make no such exception.
        if (!member->active || isDynamicArray(item, member))
            continue;
        block += userValueLines(item, entry, member, *words);
        ++result;
    }
    // The result has moved past index exactly when at least one member was written, so a block
    // without values gets no send line.
    if (result > index)
        block += sendLines(item, entry, "     ") + words->userClose;
    // The brace is added with or without members because userOpen has already opened it; no
    // userClose text contains one.
    addToSourcePool(block + "   }\n");
    return result;
}

} // namespace

// The suffixes of these entry points do not choose the wording: the shared writers read the RTI
// code from the manager, so both names of a pair give the same text for the same manager.
void genReceiveInteraction1516(FedList* manager, FILE* out) { writeReceiveInteraction(manager, out); }
void genReceiveInteraction13(FedList* manager, FILE* out) { writeReceiveInteraction(manager, out); }
void genReflectAttributes1516(FedList* manager, FILE* out) { writeReflectAttributes(manager, out); }
void genReflectAttributes13(FedList* manager, FILE* out) { writeReflectAttributes(manager, out); }

void genRequestUpdates1516(FedList* manager, FILE* out)
{
    genText(out, "   AttributeHandleSet _subscribeAttributes;\n");
    // The tag variable is declared once at the top of the body, and the request lines of all
    // classes pass it on by that name.
    genText(out, callbackWords(manager->rtiCode).tag);
    const DArray<SomEntry>& som = manager->merged;
    forEachRequestedClass(som, [&](int at, int members) {
        const char* handle = recordMemberName(som[at]);
        // One set serves all classes in turn, so it must be emptied first or a request would still
        // carry the attribute handles of the class before.
        genText(out, "   _subscribeAttributes.clear(); \n");
        for (int m = at + 1; m <= at + members; ++m)
            if (isRequested(som[m]))
                genf(out, "   _subscribeAttributes.insert(%s.%s);\n", handle, handleFieldName(som[m]));
        genf(out, "   qx_amb->_rtiAmbassador->requestAttributeValueUpdate(%s.Id, _subscribeAttributes, theUserSuppliedTag);\n\n",
             handle);
    });
}

void genRequestUpdates13(FedList* manager, FILE* out)
{
    genText(out, "   RTI::AttributeHandleSet* _subscribeAttributes;\n\n");
    const DArray<SomEntry>& som = manager->merged;
    forEachRequestedClass(som, [&](int at, int members) {
        const char* handle = recordMemberName(som[at]);
        // The 1.3 set is created and deleted per class. Its size is the full member count, an
        // upper bound: with five attributes of which three are requested, it is created for 5 and
        // gets three add() lines.
        genf(out, "\n   _subscribeAttributes = RTI::AttributeHandleSetFactory::create(%d);\n", members);
        for (int m = at + 1; m <= at + members; ++m)
            if (isRequested(som[m]))
                genf(out, "   _subscribeAttributes->add(%s.%s);\n", handle, handleFieldName(som[m]));
        genf(out, "   qx_amb->_rtiAmbassador.requestClassAttributeValueUpdate(%s.Id, *_subscribeAttributes);\n", handle);
        genText(out, "   delete _subscribeAttributes;\n\n");
    });
}

int genUpdateBlocks1516(FedRep* item, SomEntry* entry, int index) { return writeUpdateBlocks(item, entry, index); }
int genUpdateBlocks13(FedRep* item, SomEntry* entry, int index) { return writeUpdateBlocks(item, entry, index); }

int genUserDataBlocks1516(FedRep* item, FILE* out, SomEntry* entry, int index)
{
    return writeUserDataBlocks(item, out, entry, index);
}
int genUserDataBlocks13(FedRep* item, FILE* out, SomEntry* entry, int index)
{
    return writeUserDataBlocks(item, out, entry, index);
}

// Returns the C++ type for a data type name, with the first matching row winning. A null name
// gives null, and a name without a row comes back as the same pointer, so the result can be a type
// the table does not know.
const char* hlaTypeToCpp1516(const char* typeName)
{
    struct Row {
        const char* text;
        bool contains;
        const char* type;
    };
    // The rows marked true match anywhere in the name, so HLAinteger32BE and HLAinteger32LE both
    // give int. The others need the exact name: HLAoctetPairBE, for one, does not become char.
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
    return typeName;
}

// Names the function that turns a value string into the given type, found by a word inside the
// type name; "unsigned short" contains short and gives atoi. An empty result means the string is
// used as it is, and null means there is no conversion.
const char* valueConverter(const char* typeName)
{
    struct Row {
        const char* word;
        const char* function;
    };
    static constexpr Row kRows[] = {{"bool", "atoi"},  {"short", "atoi"}, {"octet", "atoi"},  {"int", "atoi"},
                                    {"integer", "atoi"}, {"long", "atoi"},  {"float", "atof"}, {"double", "atof"},
                                    {"char*", ""},     {"string", ""}};
    // The null test sits inside the loop condition, so a null type name matches no row and ends at
    // the null return.
    for (const Row& row : kRows)
        if (typeName && strFind(row.word, typeName, false))
            return row.function;
    return nullptr;
}
