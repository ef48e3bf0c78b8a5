// An example importer. Import and Export record their call with the record's chosen file and
// translator handle and write the message of BRX_IMPORT_MESSAGE (all of it, however long, from
// the record's start) or "Done <file>"; they answer BRX_IMPORT_ANSWER (0 unless set). Clean
// records its code and the text it found. Built with BRX_IMPORT_NO_EXPORT the library has no
// export call, with BRX_IMPORT_NO_IMPORT no import call.

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "PluginRecord.h"
#include "plugins/sdk/brx_import.h"

BRX_PLUGIN_DECLARE()

namespace {

int32_t word(const void* record, int at)
{
    int32_t value;
    std::memcpy(&value, static_cast<const char*>(record) + at, sizeof value);
    return value;
}

int answer(const char* call, void* context, void* record)
{
    char* bytes = static_cast<char*>(record);
    const std::string file(bytes + BRX_IMPORT_FILE_AT, strnlen(bytes + BRX_IMPORT_FILE_AT, BRX_IMPORT_FILE_SIZE));
    recordLine("%s %s %s %d %d", call, context ? "scenario" : "none", file.c_str(),
               word(record, BRX_IMPORT_STATUS_AT), word(record, BRX_IMPORT_TRANSLATOR_AT) != 0);
    const char* message = std::getenv("BRX_IMPORT_MESSAGE");
    const std::string text = message ? message : "Done " + file;
    std::memcpy(bytes + BRX_IMPORT_TEXT_AT, text.c_str(), std::min<std::size_t>(text.size() + 1, 384));
    const char* code = std::getenv("BRX_IMPORT_ANSWER");
    return code ? std::atoi(code) : 0;
}

} // namespace

#ifndef BRX_IMPORT_NO_IMPORT
BRX_IMPORT_CALL(Import)
{
    return answer("Import", context, record);
}
#endif

#ifndef BRX_IMPORT_NO_EXPORT
BRX_IMPORT_CALL(Export)
{
    return answer("Export", context, record);
}
#endif

BRX_CLEAN_CALL(Clean)
{
    const char* bytes = static_cast<const char*>(record);
    recordLine("Clean %ld %s", static_cast<long>(code), std::string(bytes, strnlen(bytes, BRX_IMPORT_TEXT_SIZE)).c_str());
    return 0;
}
