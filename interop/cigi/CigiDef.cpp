/*
 * Writes and reads the CIGI settings as one record in a fixed order, and checks that the service
 * fits the address. save knows only the newest form while load also follows the older ones, so the
 * two must change together. Code texts and plain values are handled apart, by clearCode and
 * copyValues, the pair that NetManager::clearToNew calls for settings that cannot be assigned.
 */
#include "interop/cigi/CigiDef.h"

#include <cstdlib>
#include <cstring>

#include "core/FormatVersion.h"
#include "core/GuiLog.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "database/ObjectRecord.h"

void CigiDef::save(FILE* file)
{
    declarations.save(file);
    init.save(file);
    runtime.save(file);
    saveNumbers(file, service);
    saveNumbers(file, hostToIgPort, igToHostPort, mode, version);
    saveNumbers(file, terrainId, smoothing);
    saveString(file, address);
    igCtrl.save(file);
    includes.save(file);
}

int CigiDef::load(FILE* file, int fileVersion)
{
    if (!declarations.load(file, fileVersion))
        return recordBroken("CIGI", "the declarations");
    // Values that the file's version does not hold are left as they were before the call.
    if (fileVersion >= kVersionCigiCallbacks
        && (!init.load(file, fileVersion) || !runtime.load(file, fileVersion) || loadNumbers(file, service) != 1))
        return recordBroken("CIGI", "the initialization, the runtime code and the service");
    if (fileVersion >= kVersionCigiPorts) {
        if (fileVersion >= kVersionCigiTerrain) {
            if (loadNumbers(file, hostToIgPort, igToHostPort, mode, version) != 4
                || loadNumbers(file, terrainId, smoothing) != 2)
                return recordBroken("CIGI", "the ports, the mode, the version, the terrain id and the smoothing");
        } else {
            // The older record has a fifth number in this group; it is read and discarded so that
            // the address after it is found in its place.
            int16_t dropped = 0;
            if (loadNumbers(file, hostToIgPort, igToHostPort, mode, version, dropped) != 5)
                return recordBroken("CIGI", "the ports, the mode and the version");
        }
        setAddress(loadString(file));
    }
    if (fileVersion >= kVersionCigiIgCtrl) {
        if (!igCtrl.load(file, fileVersion))
            return recordBroken("CIGI", "the IG-control code");
        if (fileVersion < kVersionCigiTerrain) {
            // The old text had to be read to get past it in the file, but the default takes its
            // place.
            igCtrl.clear();
            igCtrl.text = strAlloc(defaultIgCtrl());
        }
    }
    if (fileVersion >= kVersionCigiIncludes && !includes.load(file, fileVersion))
        return recordBroken("CIGI", "the includes");
    return 1;
}

bool CigiDef::multicastAddress() const
{
    // The fourth byte stays zero and ends the copied characters. atoi stops at the dot: "10."
    // gives 10, and an empty address gives 0. IPv4 multicast addresses begin with 224 to 239.
    char lead[4] = {};
    std::strncpy(lead, address, 3);
    const int first = std::atoi(lead);
    return first >= 224 && first <= 239;
}

const char* CigiDef::checkErrors() const
{
    const bool multicast = multicastAddress();
    if (service == kMulticast && !multicast)
        return "CIGI: Multicast and IP are incompatible!";
    if (service != kMulticast && multicast)
        return "CIGI: Unicast and IP are incompatible!";
    return nullptr;
}

char CigiDef::versionDigit() const
{
    switch (version) {
    case 32: return '2';
    case 33: return '3';
    default: return '0';
    }
}

bool CigiDef::setAddress(const char* text)
{
    const char* given = text ? text : "";
    std::snprintf(address, sizeof address, "%s", given);
    // A text of kAddressSize - 1 characters still fits with its end mark; a longer one is cut,
    // logged and answered with false.
    if (std::strlen(given) < sizeof address)
        return true;
    guiLogPrintf("The IG address <%s> is cut to %d characters: <%s>\n", given, kAddressSize - 1, address);
    return false;
}

const char* CigiDef::defaultIncludes()
{
    return strGetCopy("// Declare here CIGI #include\n\n");
}

const char* CigiDef::defaultDeclarations()
{
    return strGetCopy("// Declare here your data that your \n// Packets can use with CGI: suffix. \n\n");
}

const char* CigiDef::defaultInit()
{
    return strGetCopy("// Callback part\n// function udata() (returning void*) can be used.\n\nswitch (phase) {\n\n"
                      "  case INIT: { \n  } break;\n\n  case RESET: {\n  } break;\n\n  case CLEAN: {\n  } break;\n\n}\n");
}

const char* CigiDef::defaultRuntime()
{
    return strGetCopy("// Runtime function called at every cycle\n\n");
}

const char* CigiDef::defaultIgCtrl()
{
    return strGetCopy("// User setting of the IG Control message\n// Use igCtrl variable (class CigiIGCtrlVx); \n\n");
}

void CigiDef::clearCode()
{
    for (CodeItem* section : sections)
        section->clear();
}

// A plain value missing from this list would keep its old setting when a manager is cleared
// through clearToNew.
void CigiDef::copyValues(const CigiDef& other)
{
    std::memcpy(address, other.address, sizeof address);
    service = other.service;
    hostToIgPort = other.hostToIgPort;
    igToHostPort = other.igToHostPort;
    mode = other.mode;
    version = other.version;
    terrainId = other.terrainId;
    smoothing = other.smoothing;
}
