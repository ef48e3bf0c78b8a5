// The instance descriptors of the ambassador (pair, del, the two getDesc, retreiveData over
// allHandles) and the RTI callbacks that route what the federation sends to the FedItem
// classes, over the words of the manager's RTI.

#include <cstring>
#include <string>

#include "codegen/GenShapes.h"
#include "core/Str.h"
#include "database/Annotation.h"
#include "database/BaseObj.h"
#include "codegen/federates/Fed1516Code.h"
#include "codegen/federates/FedAmbassador.h"
#include "codegen/federates/FedGlue.h"
#include "hla/federation/FedList.h"
#include "hla/federation/FedRep.h"
#include "codegen/federates/FedSomDecl.h"
#include "codegen/federates/FedWords.h"
#include "hla/federation/SomEntry.h"

namespace {

// What only the callbacks name differently.
struct CallbackLines {
    const char* classArgument;     // of pair
    const char* nameArgument;      // of pair
    // In 1516 the text stays a plain assignment, since the descriptor's wide string copies the
    // characters. In 1.3 it becomes strAlloc(name), so the descriptor holds characters of its own
    // and not a pointer into the caller's text.
    const char* nameCopy;          // a format of the name kept by a descriptor
    const char* receiveIndent;     // of the parameter lines of _receiveInteraction
    const char* parameterValues;   // the parameter names of the two reception callbacks
    const char* attributeValues;
    const char* tag;
    const char* signatureEnd;      // after the value and tag parameters of _reflectAttributeValues
    const char* receiveClose;      // the closing brace of _receiveInteraction
    const char* discoverIndent;
    const char* discoverClass;     // the class parameter of _discoverObjectInstance
    const char* discoverName;      // its name parameter
    const char* discoverEnd;       // after its first two parameters
    const char* discoveredName;    // the name as a descriptor and registerInstance take it
    const char* scopeObject;       // the object parameter of the scope callbacks
    const char* printedName;       // a format of a descriptor's name as printf takes it
    void (*receiveBody)(FedList*, FILE*);
    void (*reflectBody)(FedList*, FILE*);
};

// The rows are filled by position, and the fields before the two function pointers are all const
// char*, so a value out of place still compiles and lands in another field. A new field needs its
// value at the same place in all three rows.
constexpr CallbackLines kMakLines = {
    "ObjectClassHandle const&", "const std::wstring&", "%s", "       ", "theParameterValues", "theAttributeValues",
    "theUserSuppliedTag", " ", "} ", "          ", "ObjectClassHandle const&", "std::wstring const&", " ",
    "theObjectInstanceName", "ObjectInstanceHandle", "wstring2char(%s)", genReceiveInteraction1516,
    genReflectAttributes1516};
// Differs from kMakLines in one value: the scope callbacks take the object handle by const
// reference here and by value there.
constexpr CallbackLines kPitchLines = {
    "ObjectClassHandle const&", "const std::wstring&", "%s", "       ", "theParameterValues", "theAttributeValues",
    "theUserSuppliedTag", " ", "} ", "          ", "ObjectClassHandle const&", "std::wstring const&", " ",
    "theObjectInstanceName", "ObjectInstanceHandle const&", "wstring2char(%s)", genReceiveInteraction1516,
    genReflectAttributes1516};
constexpr CallbackLines k13Lines = {
    "RTI::ObjectClassHandle", "char*", "strAlloc(%s)", "         ", "theParameters", "theAttributes", "theTag", "",
    "}", "             ", "RTI::ObjectClassHandle", "const char*", "", "(char*)theObjectName", "RTI::ObjectHandle",
    "%s", genReceiveInteraction13, genReflectAttributes13};

const CallbackLines& callbackLines(const FedWords& words)
{
    // The 1.3 test comes first because that family has several codes. The code counts only for a
    // 1516 interface, where 1 gives kPitchLines and 3 or 4 fall through to kMakLines.
    if (words.hla13)
        return k13Lines;
    return words.code == 1 ? kPitchLines : kMakLines;
}

// A handle as printf's integer.
const char* handleInt(const FedWords& words, const char* handle)
{
    // The inner call puts the handle's expression into the interface's conversion format; the
    // outer one adds the int cast, which %d needs whatever integer type the conversion yields.
    return poolPrintf("(int)(%s)", poolPrintf(words.handleToInt, handle));
}

void writeFunctionHead(FILE* out, const char* banner, const char* signature, const char* brace)
{
    // genText writes its text as it stands while genf formats. A percent sign meant for the
    // generated code is therefore single in a genText string and doubled in a genf format, and
    // moving a string between the two means changing its percent signs.
    genText(out, banner);
    genText(out, signature);
    genf(out, "\n%s\n", brace);
}

// The walk over allHandles; its body works on itm at index i.
void writeDescriptorWalk(FILE* out, const char* body)
{
    genText(out, "   for (int i=0; i<allHandles.count(); i++) {\n      ObjInstDesc* itm = allHandles[i];\n");
    genText(out, body);
    genText(out, "   }\n");
}

// The generated pair keeps one descriptor for a handle. The walk looks for it first and, on a
// match, replaces its class and name and returns; a handle that no descriptor holds gets a new one
// after the loop, which belongs to allHandles from then on.
void writePair(const FedWords& words, const CallbackLines& lines, FILE* out)
{
    writeFunctionHead(out, "//**********************************  \n",
                      poolPrintf("void BrindlexAmbassador::pair(%s handle, %s cls, %s name) ", words.handleArgument,
                                 lines.classArgument, lines.nameArgument),
                      "{ ");
    const char* name = poolPrintf(lines.nameCopy, "name");
    writeDescriptorWalk(out, poolPrintf("      if (itm->objectHandle == handle) {\n"
                                        "         itm->objectClass = cls;\n"
                                        "         itm->objectName = %s;\n"
                                        "         return;\n"
                                        "      }\n",
                                        name));
    genf(out, "   // add it\n"
              "   ObjInstDesc* itm = new ObjInstDesc;\n"
              "   itm->objectHandle = handle;\n"
              "   itm->objectClass = cls;\n"
              "   itm->objectName = %s;\n"
              "   allHandles.addElem(itm);\n"
              "} \n\n",
         name);
}

void writeDel(const FedWords& words, FILE* out)
{
    writeFunctionHead(out, "//********************************** \n",
                      poolPrintf("void BrindlexAmbassador::del(%s handle) ", words.handleArgument), "{ ");
    // The index steps back as the element goes, because the following ones move down. Removing
    // index 2 sets i to 1, the loop's increment makes it 2 again, and the element that was at 3 is
    // looked at next instead of being skipped.
    writeDescriptorWalk(out, "      if (itm->objectHandle == handle) allHandles.delElem(i--, MDELETE); \n");
    genText(out, "} \n\n");
}

void writeGetDescs(const FedWords& words, FILE* out)
{
    writeFunctionHead(out, "//********************************** \n",
                      poolPrintf("ObjInstDesc* BrindlexAmbassador::getDesc(%s handle) ", words.handleArgument), "{ ");
    writeDescriptorWalk(out, "      if (itm->objectHandle == handle) return itm;\n");
    genText(out, "   return NULL;\n} \n\n");
    writeFunctionHead(out, "//********************************** \n", "ObjInstDesc* BrindlexAmbassador::getDesc(char* name) ",
                      "{ ");
    if (words.hla13) {
        writeDescriptorWalk(out, "      if (SAMESTR(itm->objectName, name)) return itm;\n");
    } else {
        // The narrow name is converted once, ahead of the loop, and the wide strings then compare
        // by content with ==. The 1.3 names are character pointers, for which == would compare
        // addresses, hence SAMESTR there.
        genText(out, "   std::wstring oname = char2wstring(name);\n");
        writeDescriptorWalk(out, "      if (itm->objectName == oname) return itm;\n");
    }
    genText(out, "   return NULL;\n} \n\n");
}

// The object classes that have an instance table: the activated ones of the merged list.
void writeRetreiveData(const FedWords& words, FedList& manager, FILE* out)
{
    writeFunctionHead(out, "//********************************** \n",
                      poolPrintf("ObjectHandleData* BrindlexAmbassador::retreiveData(%s handle) ", words.handleArgument),
                      "{ ");
    genText(out, "   ObjectHandleData* found;\n");
    // One lookup is written for each activated object class, in merged-list order, and the first
    // table that knows the handle decides. With two such classes the function asks the first,
    // returns on a hit, then asks the second; with none it just returns NULL.
    for (const SomEntry* entry : manager.merged) {
        if (entry->kind != SomEntry::kObjectClass || !entry->active)
            continue;
        genf(out, "    //%s\n", entry->name);
        genf(out, "    found = %s.instances.get(handle);\n", recordMemberName(entry));
        genText(out, "    if (found) return found;\n");
    }
    genText(out, "   return NULL;\n} \n\n");
}

// The head of a reception callback: its first line, then the handle, values and tag lines.
void writeReceptionHead(FILE* out, const char* name, const char* indent, const char* handle, const char* values,
                        const char* tag, const char* end)
{
    genText(out, kBodyBanner);
    genf(out, "void BrindlexAmbassador::%s(\n", name);
    // The end text fills two places, after the comma of the values line and after the closing
    // parenthesis, so it may hold nothing but spacing. With a single space the lines end in ", "
    // and ") "; with an empty text, in "," and ")".
    genf(out, "%s%s,\n%s%s,%s\n%s%s)%s\n{ \n", indent, handle, indent, values, end, indent, tag, end);
}

void writeReceiveInteraction(const FedWords& words, const CallbackLines& lines, FedList& manager, FILE* out)
{
    // The parameter types must agree with the declaration that writeReceiveReflect puts into the
    // class, or the generated definition matches no member. Hence const& on the interaction handle
    // and the tag in 1516, and neither in 1.3.
    const char* tagSuffix = words.hla13 ? "" : " const&";
    writeReceptionHead(out, "_receiveInteraction", lines.receiveIndent,
                       poolPrintf("%s%s theInteraction", words.interactionHandle, tagSuffix),
                       poolPrintf("%s %s", words.parameterValuesReceived, lines.parameterValues),
                       poolPrintf("%s%s %s", words.tagType, tagSuffix, lines.tag), "");
    lines.receiveBody(&manager, out);
    genf(out, "%s\n\n", lines.receiveClose);
}

void writeReflectAttributeValues(const FedWords& words, const CallbackLines& lines, FedList& manager, FILE* out)
{
    const char* tagSuffix = words.hla13 ? "" : " const&";
    writeReceptionHead(out, "_reflectAttributeValues", "       ", poolPrintf("%s theObject", words.handleArgument),
                       poolPrintf("%s %s", words.attributeValuesReceived, lines.attributeValues),
                       poolPrintf("%s%s %s", words.tagType, tagSuffix, lines.tag), lines.signatureEnd);
    lines.reflectBody(&manager, out);
    genText(out, "} \n\n");
}

// Counts a federate object once, then pools the discovery while the engine is not ready, else
// registers it.
void writeDiscoverObjectInstance(const FedWords& words, const CallbackLines& lines, FILE* out)
{
    const char* indent = lines.discoverIndent;
    const char* name = words.hla13 ? "theObjectName" : "theObjectInstanceName";
    genText(out, kBodyBanner);
    genText(out, "void BrindlexAmbassador::_discoverObjectInstance( \n");
    genf(out, "%s%s theObject,%s\n%s%s theObjectClass,%s\n%s%s %s) \n{  \n", indent, words.handleArgument,
         lines.discoverEnd, indent, lines.discoverClass, lines.discoverEnd, indent, lines.discoverName, name);
    // This block and the pooling after it are independent: a federate object is counted here and
    // then still pooled or registered. The search of fed_list comes before the counter is raised,
    // so discovering the same federate again leaves the number as it is.
    genText(out, "   if (_hfed && theObjectClass == _CFed) { \n"
                 "      // Part used to count the number of federates having joined the Federation.\n"
                 "      // already in the list? \n"
                 "      int found = 0; \n"
                 "      for (int i=0; i<fed_list.count(); i++) {\n"
                 "         if (*fed_list[i] == theObject) { found = 1; break; }\n"
                 "      }\n"
                 "      if (!found) {\n"
                 "         _numberOfFederates++; \n"
                 "         printf(\"Number of Federates Connected: %d\\n\", _numberOfFederates);\n");
    // fed_list keeps pointers, so it gets a heap copy of the handle and not the address of the
    // callback's argument. The generated clean() empties the list with MDELETE.
    genf(out, "         %s* clone = new %s(theObject);\n", words.objectHandle, words.objectHandle);
    genText(out, "         fed_list.addElem(clone, UNIQ); \n      }\n   }\n");
    genText(out, "   if (qx_rtc->isIdle() || qx_rtc->scenario == NULL || qx_amb->_busy) {\n"
                 "      ObjInstDesc* itm = new ObjInstDesc;\n"
                 "      itm->objectHandle = theObject;\n"
                 "      itm->objectClass = theObjectClass;\n");
    // The descriptor outlives the callback, so the copy format is applied to the name: 1.3 gives
    // strAlloc((char*)theObjectName), 1516 plain theObjectInstanceName.
    genf(out, "      itm->objectName = %s;\n", poolPrintf(lines.nameCopy, lines.discoveredName));
    genText(out, "      earlyDiscover.addElem(itm, MULTIPLE);\n");
    genf(out, "      printf(\"Early discover pooled: %%s h(%%d)\\n\", %s, %s);\n", poolPrintf(lines.printedName, name),
         handleInt(words, "theObject"));
    genText(out, "   }\n   else\n");
    // This line is the whole else branch opened just above, so nothing may be written between the
    // two.
    genf(out, "      registerInstance(theObject, theObjectClass, %s); \n} \n\n", lines.discoveredName);
}

// Each enabled item's discoverable classes try the removal; the engine is told in any case.
void writeRemoveObjectInstance(const FedWords& words, FedList& manager, FILE* out)
{
    genText(out, kBodyBanner);
    genf(out, "void BrindlexAmbassador::_removeObjectInstance(%s const& theObject) \n{  \n", words.objectHandle);
    const char* handle = handleInt(words, "theObject");
    for (BaseObj* member : manager.items) {
        // The cast is unchecked: the items list must hold FedRep objects only.
        const auto* item = static_cast<const FedRep*>(member);
        if (item->disabled)
            continue;
        const char* fedClass = fedClassName(item);
        const char* itemName = cLiteral(item->name);
        // Only the number of classes matters, since n does not enter the text: an item with three
        // gives three equal blocks, hence three calls of remove, and an item with none gives no
        // block. Each block has its own braces, so fed_object can be declared again.
        for (size_t n = discoverableClasses(*item).size(); n > 0; --n) {
            genf(out, " { %s* fed_object = (%s*) qx_rtc->networks->find(TT_FedItem, \"%s\");\n", fedClass, fedClass,
                 itemName);
            genText(out, "   if (fed_object) {\n      if (fed_object->remove(theObject)) \n");
            genf(out, "         printf(\"Having removed: %%s h(%%d)\\n\", fed_object->getName(), %s);\n", handle);
            genText(out, "   }\n");
            genf(out, "   else printf(\"Cannot remove %%s h(%%d)\\n\", \"%s\", %s);\n", itemName, handle);
            genText(out, " }\n");
        }
    }
    // Written once, after the loops, so it runs whether or not a block removed something. The
    // handle goes in without the int cast, which is there for printf.
    genf(out, "   qx_rtc->networks->feditems.remove(%s); \n} \n\n", poolPrintf(words.handleToInt, "theObject"));
}

void writeScopeCallback(const FedWords& words, const CallbackLines& lines, FILE* out, const char* name,
                        const char* scope)
{
    const char* head = poolPrintf("void BrindlexAmbassador::%s(", name);
    genText(out, kBodyBanner);
    // As many spaces as the head has characters, so the second parameter stands under the first:
    // 44 for _attributesInScope, 47 for _attributesOutOfScope.
    const std::string column(strlen(head), ' ');
    genf(out, "%s%s theObject, \n%s%s theAttributes) \n{  \n", head, lines.scopeObject, column.c_str(), words.scopeSet);
    genText(out, "   ObjInstDesc* obj = getDesc(theObject); \n");
    // A handle without a descriptor is a normal case: the else line below then prints its number
    // in place of the name.
    genf(out, "   if (obj) printf(\"Attributes %s for <%%s>\\n\", %s);\n", scope, poolPrintf(lines.printedName, "obj->objectName"));
    genf(out, "   else printf(\"Attributes %s for h(%%d)\\n\", %s);\n}  \n\n", scope, handleInt(words, "theObject"));
}

} // namespace

void writeDescriptors(const FedWords& words, FedList& manager, FILE* out)
{
    writePair(words, callbackLines(words), out);
    writeDel(words, out);
    writeGetDescs(words, out);
    writeRetreiveData(words, manager, out);
}

void writeCallbacks(const FedWords& words, FedList& manager, FILE* out)
{
    // One row serves all the writers that need it, so the signatures and bodies of a run belong to
    // the same interface. The removal callback takes no row because the words are enough for it.
    const CallbackLines& lines = callbackLines(words);
    writeReceiveInteraction(words, lines, manager, out);
    writeReflectAttributeValues(words, lines, manager, out);
    writeDiscoverObjectInstance(words, lines, out);
    writeRemoveObjectInstance(words, manager, out);
    writeScopeCallback(words, lines, out, "_attributesInScope", "in Scope");
    writeScopeCallback(words, lines, out, "_attributesOutOfScope", "out of Scope");
}
