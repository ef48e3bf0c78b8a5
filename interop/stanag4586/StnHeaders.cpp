// The edition headers of the STANAG 4586 definitions, written into the generation folder at
// pass 1: the number-to-name maps of messages, vehicles and countries, the message classes and
// the builder that makes a message object of a type.

#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "codegen/GenFailure.h"
#include "codegen/GenShapes.h"
#include "core/SaveFile.h"
#include "database/Database.h"
#include "interop/stanag4586/StnDef.h"
#include "interop/stanag4586/StnDefList.h"
#include "interop/stanag4586/StnMsgList.h"
#include "launch/GenSources.h"

namespace {

// One row of a generated map. The three name classes all call their map "names", so this one
// format serves them all. The name must already have passed through cLiteral, since it lands
// between quotes.
constexpr const char* kNameLine = "        names[%d] = \"%s\";\n";

// Ends inside the constructor's body, so the rows written next become its statements and the tail
// has to close it.
constexpr const char* kMessageNamesHead =
    "#ifndef MESSAGE_NAMES_H \n#define MESSAGE_NAMES_H \n\n#include <map> \n\n"
    "class MessageNames { \n\n  private: \n     MessageNames() { \n";
// The generated class makes its single object at the first getName(), which is when the rows are
// run. A number without a row gives "Not Identified", never a null pointer. After kill() the next
// getName() builds the object again.
constexpr const char* kMessageNamesTail =
    "\t  } \n\n\t  ~MessageNames () {} \n\n  public: \n\t  static void kill () { \n"
    "\t     if (msg_names != NULL) { \n\t\t    delete msg_names; \n\t\t    msg_names = NULL; \n\t\t } \n"
    "     } \n\n     static const char* getName(unsigned short msgType) { \n"
    "        if (msg_names == NULL) { \n           msg_names = new MessageNames; \n        } \n"
    "        std::map<unsigned short, char*>::iterator it = msg_names->names.find(msgType); \n"
    "        if (it != msg_names->names.end()) \n"
    "           return msg_names->names.find(msgType)->second; \n"
    "        else return \"Not Identified\"; \n     } \n\n"
    "  private: \n     std::map<unsigned short, char*> names;  \n"
    "     inline static MessageNames *msg_names = NULL; \n}; \n\n#endif // MESSAGE_NAMES_H \n";

constexpr const char* kMessageTypesHead =
    "\n#ifndef MESSAGE_TYPES_H \n#define MESSAGE_TYPES_H \n\n#include \"message.h\" \n\n";
constexpr const char* kMessageTypesTail = "#endif // MESSAGE_TYPES_H\n\n";

constexpr const char* kVehicleNamesHead =
    "#ifndef VEHICLE_NAMES_H \n#define VEHICLE_NAMES_H \n\n#include <map> \n\n"
    "class VehicleNames { \n\nprivate: \n    VehicleNames() {\n";
// Closes the constructor that the rows were written into. The map is a static member here, unlike
// the one in MessageNames.
constexpr const char* kVehicleNamesTail =
    "    } \n\n    ~VehicleNames () {} \n\npublic:\n    static void kill () { \n"
    "        if (vehicle_names != NULL) {\n           delete vehicle_names; \n"
    "           vehicle_names = NULL;\n        }\n    } \n\n"
    "    static const char* getName(unsigned short msgType) { \n"
    "        if (vehicle_names == NULL) {\n            vehicle_names = new VehicleNames; \n        }  \n"
    "        std::map<unsigned short, char*>::iterator it = vehicle_names->names.find(msgType); \n"
    "        if (it != vehicle_names->names.end()) \n"
    "            return vehicle_names->names.find(msgType)->second; \n"
    "        return \"Not Identified\"; \n    }  \n\n"
    "private: \n    inline static std::map<unsigned short, char*> names; \n"
    "    inline static VehicleNames *vehicle_names = NULL; \n}; \n\n#endif // VEHICLE_NAMES_H \n";

constexpr const char* kCountryNamesHead =
    "#ifndef COUNTRY_NAMES_H\n#define COUNTRY_NAMES_H\n\n#include <map> \n\n"
    "class CountryNames { \n\nprivate: \n    CountryNames() { \n";
constexpr const char* kCountryNamesTail =
    "    } \n\n    ~CountryNames () {} \npublic: \n    static void kill () { \n"
    "      if(country_names != NULL) { \n          delete country_names; \n"
    "          country_names = NULL; \n        } \n    } \n\n"
    "    static const char* getName(unsigned short msgType) { \n"
    "        if(country_names == NULL) { \n            country_names = new CountryNames; \n        } \n"
    "        std::map<unsigned short, char*>::iterator it = country_names->names.find(msgType); \n"
    "        if(it != country_names->names.end())\n"
    "            return country_names->names.find(msgType)->second; \n"
    "        return \"Not Identified\";\n    } \n\n"
    "private: \n    inline static std::map<unsigned short, char*> names;\n"
    "    inline static CountryNames *country_names = NULL;\n};\n\n#endif // COUNTRY_NAMES_H \n";

// Stops inside the open switch of get_msg, ready for the case lines. Cases are reached only when
// all seven bytes of the version match iddversion, the zero bytes after the digits included.
constexpr const char* kBuilderHead =
    "#ifndef MESSAGEBUILDER_H \n#define MESSAGEBUILDER_H \n\n#include <QtCore/QSharedPointer>\n\n"
    "#include \"message_types.h\" \n#include \"data_types.h\"\n\n"
    "static char iddversion[] = { '3', '0', 0, 0, 0, 0, 0 }; \n\n"
    "class MessageBuilder \n{ \n  public: \n\tMessageBuilder(); \n\n"
    "\tstatic QSharedPointer<Message>  get_msg(IddVersion ver, int type) \n\t{ \n"
    "\t\tif (!memcmp(ver.data, iddversion, 7)) // check version \n\t\t{ \n\t\t   switch(type) { \n";
// A version that differs, or a type without a case, falls through to the empty QSharedPointer, so
// callers of get_msg must test for null.
constexpr const char* kBuilderTail =
    "\t\t   } \n\t\t} \n\t\treturn QSharedPointer<Message> (); \n\t} \n};\n\n#endif // MESSAGEBUILDER_H \n";

// Writes one complete name header. An empty table still gives a valid class whose lookups all
// miss. If a number occurs twice, both rows are written and the later assignment wins when the
// generated constructor runs.
void writeTable(FILE* out, const char* head, const StnNameTable& table, const char* tail)
{
    genText(out, head);
    for (const StnName& entry : table)
        genf(out, kNameLine, entry.value, cLiteral(entry.name));
    genText(out, tail);
}

// The records' names, a definition of the number taking a record's place, then the
// definitions of numbers no record has.
void writeMessageNames(FILE* out, StnDefList& list)
{
    genText(out, kMessageNamesHead);
    for (const StnName& entry : list.msgNames) {
        // With a record 300 named A and a definition 300 named B, the row written is names[300] =
        // "B". Without such a definition it is "A".
        const StnDef* def = list.findByType(entry.value);
        genf(out, kNameLine, entry.value, cLiteral(def ? def->name : entry.name));
    }
    for (BaseObj* member : list.defs) {
        const auto* def = static_cast<StnDef*>(member);
        // Numbers found among the records were written by the first loop, under the definition's
        // name, so they are skipped here to avoid a second row.
        if (!StnDefList::findName(def->msgType, list.msgNames))
            genf(out, kNameLine, def->msgType, cLiteral(def->name));
    }
    genText(out, kMessageNamesTail);
}

// Writes the factory with a case only for definitions that are marked as used. C++ rejects equal
// case labels in one switch, so marked definitions need different message numbers.
void writeBuilder(FILE* out, StnDefList& list, StnMsgList& manager)
{
    genText(out, kBuilderHead);
    // Must run before the loop, which reads the marks this call sets.
    manager.markUsedDefs();
    for (BaseObj* member : list.defs) {
        const auto* def = static_cast<StnDef*>(member);
        if (def->mark)
            genf(out, "\t\t\t  case %d : return QSharedPointer<Message>(new %s); \n", def->msgType, def->name);
    }
    genText(out, kBuilderTail);
}

// Saved whole or not at all; false, said in the output pane, when it cannot be.
bool saveHeader(const std::string& path, const std::function<void(FILE*)>& writer)
{
    SaveFile file(path);
    if (file.open()) {
        writer(file.file());
        // The header counts as saved only once commit() succeeds. A failed open and a failed
        // commit both fall through to the one error report below.
        if (file.commit())
            return true;
    }
    // The path stands in when the file object has no error text, so the report always says which
    // file is meant.
    failGeneration("Cannot write " + (file.errorText().empty() ? path : file.errorText()));
    return false;
}

// The first definition that cannot be written, or an edition that is none: why; else empty.
std::string headersError(StnDefList& list, int edition)
{
    // Tested before the definitions, because the edition also names the output folder and decides
    // whether the country names are written.
    if (edition != 2 && edition != 3)
        return "STANAG 4586: no edition is chosen, the message headers cannot be written";
    for (BaseObj* member : list.defs)
        if (std::string error = static_cast<StnDef*>(member)->generationError(); !error.empty())
            return error;
    return {};
}

} // namespace

// Serves three passes in two ways. Passes 2 and 3 write the definitions' code into the caller's
// file, while pass 1 ignores that file and saves separate headers in the edition's folder. Without
// definitions nothing is written and no error is raised, even if no edition is chosen.
void StnDefList::genHeaders(FILE* out, int pass)
{
    if (defs.nbElem() == 0)
        return;
    if (pass == 2 || pass == 3)
        defs.generate(out, pass);
    if (pass != 1)
        return;
    const int edition = manager_.link.edition;
    // Checked before any folder or file is touched, so a bad definition leaves the headers of an
    // earlier generation as they were.
    if (std::string error = headersError(*this, edition); !error.empty()) {
        failGeneration(error);
        return;
    }
    const std::string gen = genFolder(database());
    if (gen.empty()) {
        failGeneration("STANAG 4586: no code generation folder is set, the message headers cannot be written");
        return;
    }
    // A generation folder /gen and edition 3 give /gen/4586/ed3, the same 4586/ed3 that the
    // include line written by StnMsgList uses.
    const std::string folder = gen + "/4586/ed" + std::to_string(edition);
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    // The error code is tested, not the return value: create_directories returns false without an
    // error when the folder already exists.
    if (made) {
        failGeneration("Cannot write " + folder + ": " + made.message());
        return;
    }
    using Writer = std::function<void(FILE*)>;
    // The writers capture by reference, so they may run only within this function, as the loop at
    // its end does.
    std::vector<std::pair<const char*, Writer>> headers = {
        {"message_names.h", [&](FILE* file) { writeMessageNames(file, *this); }},
        {"message_types.h",
         [&](FILE* file) {
             genText(file, kMessageTypesHead);
             // The definitions' pass 1 output goes between the guards of message_types.h and not
             // into the caller's file.
             defs.generate(file, 1);
             genText(file, kMessageTypesTail);
         }},
        {"vehicle_names.h", [&](FILE* file) { writeTable(file, kVehicleNamesHead, vehicleNames, kVehicleNamesTail); }},
        {"message_builder.h", [&](FILE* file) { writeBuilder(file, *this, manager_); }},
    };
    // Edition 3 adds the country names just before the last entry, giving five headers with the
    // builder still last. Edition 2 keeps the four above.
    if (edition == 3)
        headers.insert(headers.end() - 1, {"country_names.h", [&](FILE* file) {
                                               writeTable(file, kCountryNamesHead, countryNames, kCountryNamesTail);
                                           }});
    // Stops at the first header that fails, which saveHeader has already reported. Headers saved
    // before it stay in place.
    for (const auto& [file, writer] : headers)
        if (!saveHeader(folder + "/" + file, writer))
            return;
}
