// The default texts of the SOM entries' empty code sections.

#include <string>

#include "core/RateTexts.h"
#include "core/Str.h"
#include "hla/federation/FedRep.h"
#include "hla/som/MomNames.h"

// Supplies the starter text for each code section of a federation item, chosen by the item's mode,
// category, period and users. The short sections return a fixed text or one with a single
// variation. The runtime section is composed: a header picked by entry kind from the subscriber or
// publisher table, and for some entries under a system class a generated body inserted into it. A
// data model name or class path reaches generated code only after isCodeName has accepted it. The
// methods only read the item, so a changed setting shows up the next time a default is requested.
const char* FedRep::defaultRegisterCode() const
{
    return strGetCopy("// Called when a new Entity is created.\n"
                      "// check entity and NULL it to avoid publishing:\n"
                      "// if (entity->... != ...) entity = NULL;\n\n");
}

const char* FedRep::defaultDiscoverCode() const
{
    return strGetCopy("// Code to react at the Object Discovering Event\n"
                      "// You can use the following variables:\n"
                      "// - ObjectInstanceHandle& theObject;\n"
                      "// - ObjectClassHandle& theObjectClass;\n"
                      "// - wstring& theObjectInstanceName; (char* in 1.3)\n"
                      "// - char* objectInstanceName; (same as above)\n\n"
                      "   if (strFind(\"~{\", objectInstanceName)) {\n"
                      "      objectInstanceName = strEndAt(objectInstanceName, '~');\n"
                      "   }\n"
                      "\tif (strFind(\":\", objectInstanceName)) {\n"
                      "\t    profile = strExtract(objectInstanceName, 1, ':'); \n"
                      "\t    objectInstanceName = strExtract(objectInstanceName, 2, ':');\n"
                      "\t}\n"
                      "   entity = findExternal(objectInstanceName); \n");
}

const char* FedRep::defaultRemoveCode() const
{
    std::string text = "// Code to react at the Object Removal Event\n"
                       "// You can use the following variables:\n"
                       "// - Entity* entity; // if paired with Object\n"
                       "// - ObjectInstanceHandle& theObject;\n\n"
                       "   del(entity); // from used_list\n";
    // The line that also removes the entity from the scenario is added only for items that allow
    // runtime entities; the others just drop it from the used list.
    if (allowRuntimeEntities)
        text += "   if (entity) entity->remove(); // from scenario\n";
    return strGetCopy(text.c_str());
}

const char* FedRep::defaultCallCode() const
{
    // Category 1 gets the sendInteraction text, the one that offers useRegion. The other
    // categories get the updateAttributeValues text, which has useTime alone.
    if (category == 1)
        return strGetCopy("// Code for sendInteraction call.\n"
                          "// Set useTime and useRegion to true/false \n"
                          "// to add _userTime or _userRegion in the call.\n"
                          "// Change _userTime and _userTag variable here.\n"
                          "// These updates are volatile.\n\n"
                          "   useRegion = false; \n"
                          "   useTime   = false; \n\n");
    return strGetCopy("// Code for updateAttributeValues call.\n"
                      "// Set useTime to true/false to add _userTime\n"
                      "// in the call. Change _userTime and _userTag\n"
                      "//  variable here. These updates are volatile.\n\n"
                      "   useTime = false; \n\n");
}

const char* FedRep::defaultGuiCode() const
{
    // Mode 1, the subscriber side, has no default here and gets an empty text.
    if (mode == 1)
        return strGetCopy("");
    return strGetCopy("// use the \"value\" string variable\n"
                      "// to get the value entered by the user\n"
                      "// using the Interface. \n\n"
                      "  if (GOTSTR(value)) {\n"
                      "     // float foo;\n"
                      "\t // \"foo\" <- (&foo, sizeof(float));\n"
                      "  }\n");
}

namespace {

// Indexed directly by the entry's kind, so the texts must stay in the order object class,
// attribute, interaction class, parameter. A kind added without a text would leave a null pointer
// in its place.
constexpr const char* kSubscriberHeaders[SomEntry::kKinds] = {
    "// Use 'handle' to get instance object handle.\n"
    "// All attributes of the object have\n"
    "// already been updated and can be used.\n"
    "// Object name: objectInstanceName\n\n",
    "// value.data() contains the received data pointer.\n"
    "// value.size() contains the size of the received data.\n"
    "// Use dmodel-> to access associated DModRep.\n"
    "// float  flt <- (float)  // receive float\n"
    "// string str <- (string) // receive std::string\n"
    "// char[] str <- (char*)  // receive char*\n"
    "// rti_data.foo = ...;    // Evolved only.\n"
    "// dmodel->foo <-;        // memcpy of value\n\n",
    "// All parameters (if any) of the interaction have\n"
    "// already been received and can be used.\n\n",
    "// value.data() contains the received data pointer.\n"
    "// value.size() contains the size of the received data.\n"
    "// Use rti_data. to access associated DModRep.\n"
    "// float  flt <- (float)  // receive float\n"
    "// string str <- (string) // receive std::string\n"
    "// char[] str <- (char*)  // receive char*\n"
    "// rti_data.foo = ...;    // Evolved only\n"
    "// rti_data.foo <-;       // memcpy of value\n\n",
};

// Same index order as the subscriber table. The return words explained here are the ones the
// generated bodies in defaultRuntimeCode use, so the two must be changed together.
constexpr const char* kPublisherHeaders[SomEntry::kKinds] = {
    "// Return here PROCEED, CONTINUE or LEAVE\n"
    "// PROCEED: updates the object and leaves\n"
    "// CONTINUE: updates the object and returns here\n"
    "// SKIP: skip update but return here\n"
    "// LEAVE: skip update and leaves\n\n",
    "// if attribute name is \"foo\", assign value like this:\n"
    "// 1516: \"foo\" <- (float) &foo;\n"
    "//       \"foo\" <- (string) foo;\n"
    "//       \"foo\" =  expression; // for Evolved only\n"
    "// 1.3:  \"foo\" <- (char*)  sbuff; // char sbuff[250];\n"
    "// All:  \"foo\" <- (&foo, sizeof(float)); // float foo;\n\n",
    "// Return here PROCEED, CONTINUE or LEAVE\n"
    "// PROCEED: sends the interaction.\n"
    "// CONTINUE: send the interaction and returns here!\n"
    "// LEAVE: does not send the interaction.\n\n",
    "// if parameter name is \"foo\", assign value like this:\n"
    "// 1516: \"foo\" <- (float) &foo;\n"
    "//       \"foo\" <- (string) foo;\n"
    "//       \"foo\" =  expression; // for Evolved only\n"
    "// 1.3:  \"foo\" <- (char*)  sbuff; // char sbuff[250]\n"
    "// All:  \"foo\" <- (&foo, sizeof(float)); // float foo;\n\n",
};

// The data model's lookup of the entity and the message when it is missing, at the body's
// indent; lookupEnd ends the lookup's line.
std::string dataModelLookup(const std::string& indent, const std::string& model, const char* lookupEnd)
{
    // The model name lands in a cast, in a lookup string and in a message argument, which is why
    // callers check it with isCodeName first. The text assigns local but does not declare it.
    return indent + "local = entity? (" + model + "*)entity->findDataModel(\"" + model + "\"): NULL;"
           + lookupEnd + indent + "if (!local) {\n" + indent
           + "   char str[100];\n" + indent
           + "   snprintf(str, sizeof str, \"Cannot find DataModel %s for %s\", \"" + model
           + "\", entity? entity->getName():\"???\"); \n" + indent + "   qx_rtc->inform(\"HLA\", str);\n"
           + indent + "}\n";
}

} // namespace

const char* FedRep::defaultRuntimeCode(const SomEntry* entry) const
{
    // The range test also protects the header tables, which are indexed with this kind further
    // down.
    if (!entry || entry->kind < SomEntry::kObjectClass || entry->kind > SomEntry::kParameter)
        return strGetCopy("");
    const int kind = entry->kind;
    const bool systemParent = isMomName(entry->parent) != 0;
    // A data model name that is no identifier enters no code: the lines that would carry it
    // are left out, and the item's check reports it.
    const bool hasModel = dataModelName[0] != '\0';
    const bool modelInCode = isCodeName(dataModelName, false);
    const std::string model = dataModelName;
    std::string insert;
    if (mode == 1) {
        // Only class entries directly under a system class get extra lines. The other subscriber
        // entries receive the bare header.
        if (entry->isClassKind() && systemParent) {
            insert = "\n\n// User can add his code here...\n";
            if (kind == SomEntry::kObjectClass)
                insert += "// entity-> is normally available \n";
            // A non-empty name is enough here, because these lines are comments that do not
            // contain the name.
            if (hasModel)
                insert += kind == SomEntry::kInteractionClass ? "// rti_data. is filled and ready to be used \n"
                                                              : "// dmodel-> is filled and ready to be used \n";
            insert += "\n";
        }
        const char* header = kSubscriberHeaders[kind];
        // The insertion looks for the "// " marker, which each header in both tables contains; a
        // new header needs it too.
        return insert.empty() ? strGetCopy(header) : strInsertAfterLast(insert.c_str(), header, "// ", true);
    }
    const char* header = kPublisherHeaders[kind];
    // Publisher entries whose parent is no system class get the header alone; the bodies below are
    // for entries directly under one.
    if (!systemParent)
        return strGetCopy(header);
    if (kind != SomEntry::kObjectClass) {
        insert = "\n\n // get data from event or leave \n"
                 "  if (gEvent()->data) { \n"
                 "     // store in rti_data the data to send \n";
        // The copy from the event data is written only when the model name is valid code, the item
        // is sent on an event and that event is named. Otherwise the block keeps its comment and
        // still returns PROCEED.
        if (modelInCode && period == kOnEventPeriod && eventName[0])
            insert += "     rti_data = *(" + model + "*)gEvent()->data;\n";
        insert += "     return PROCEED; \n"
                  "  }\n"
                  "  else { \n"
                  "     // time tic maybe \n"
                  "     // store in rti_data the data to send \n"
                  "  } \n"
                  "  return LEAVE; \n";
    } else if (users.nbElem() > 0 || allowRuntimeEntities) {
        insert = "\n\n if (ent_idx >= getEntities().count()) { ent_idx = 0; return LEAVE; } \n"
                 " else {\n"
                 "    entity = getEntity(ent_idx++); \n";
        if (modelInCode)
            insert += dataModelLookup("    ", model, "\n");
        insert += "    // User can add his code here... \n\n"
                  "    return CONTINUE; \n"
                  " }\n"
                  " return PROCEED; \n";
    } else {
        // A class path that isCodeName rejects is replaced by an empty one, leaving empty quotes
        // in the commented registerObject line.
        const std::string path = isCodeName(entry->classPath, true) ? entry->classPath : "";
        // With neither users nor runtime entities the body walks the object handles instead, one
        // per call through hdl_idx, with the same reset and LEAVE at the end. A handle that yields
        // no entity or data model returns SKIP, so the walk goes on without sending it.
        insert = "\n\n // this part can also be called from an event.  \n"
                 " if (gEvent()) {  \n"
                 "    // let's get it.  \n"
                 "    if (strEqual(gEvent()->name, \"...\")) {  \n"
                 "       //Whatever* data = (Whatever*) gEvent()->data;  \n"
                 "       //registerObject(\"" + path + "\", uniq_name, entity, optional_data); \n"
                 "    } \n"
                 "    clearEvent(); \n"
                 " } \n\n"
                 " if (hdl_idx >= getHandles().count()) { hdl_idx = 0; return LEAVE; }  \n"
                 " else {  \n"
                 "   ObjectHandleData* data = getHandle(hdl_idx++); \n"
                 "   entity = data->ent; \n";
        if (modelInCode)
            insert += dataModelLookup("   ", model, " \n");
        insert += "   // User can add his code here... \n";
        // The test must match what was generated above: local is assigned only when the lookup was
        // written, so without it the entity is tested.
        insert += modelInCode ? "   if (local) {  \n" : "   if (entity) {  \n";
        insert += "     // ...  \n"
                  "     return CONTINUE; \n"
                  "   }  \n"
                  "   else return SKIP; // do not send \n"
                  " }  \n"
                  " return PROCEED; \n";
    }
    return strInsertAfterLast(insert.c_str(), header, "// ", true);
}
