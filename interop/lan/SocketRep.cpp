/*
 * Builds, stores, copies and imports a socket, and follows the monitor records that carry its
 * name. save() writes the newest layout, and readRecord() must take the same order while leaving
 * out what a file's version did not have yet. Reading fills the fields one by one, so importFile()
 * tries the record on a scratch socket before touching this one. The mode and the sign of posY
 * belong together, not above zero for an emitter and not below it for a receiver; placeBySide()
 * restores this after loading.
 */
#include "interop/lan/SocketRep.h"

#include <cstring>
#include <string>

#include "core/Environment.h"
#include "core/FileLimits.h"
#include "core/FormatVersion.h"
#include "core/GuiLog.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "database/SqlExchange.h"
#include "hla/som/RecordRead.h"
#include "interop/Networks.h"
#include "interop/lan/LanFile.h"
#include "launch/RuntimeMsg.h"

namespace {

// Copies text into a fixed field, cut to it.
template <size_t N>
void setText(char (&field)[N], const char* text)
{
    // Cuts and terminates: a field of 20 keeps at most 19 characters. Null is stored as an empty
    // text.
    std::snprintf(field, N, "%s", text ? text : "");
}

// A token into a fixed field, its blanks removed when asked; a cut is logged with the place.
template <size_t N>
bool loadText(FILE* file, char (&field)[N], const char* what, bool dropBlanks)
{
    // Taken before the token is read, so the logged place is where it begins and not where it
    // ends.
    const long at = std::ftell(file);
    const char* token = nextToken(file, what);
    if (!token)
        return false;
    const std::string text = dropBlanks ? strRemoveChar(token, ' ') : token;
    // A text as long as the field is already too long, as the terminator needs a place: 20
    // characters in the address field lose one. The cut is only logged and loading goes on.
    if (text.size() >= N)
        guiLogPrintf("%s: the %s <%s> was cut to %d characters\n", streamPlace(file, at).c_str(), what, text.c_str(),
                     static_cast<int>(N) - 1);
    setText(field, text.c_str());
    return true;
}

// How many values the geometry line of a version holds: the box's five, the trace, a seventh
// flag, all eight.
int geometryValues(int version)
{
    // The count does not simply grow with the version: from kVersionSocketBoxOnly up to
    // kVersionSocketTraceAgain it is five again, so this test has to come first.
    if (version < kVersionSocketTrace || (version >= kVersionSocketBoxOnly && version < kVersionSocketTraceAgain))
        return 5;
    if (version < kVersionSocketMsgData || (version >= kVersionSocketTraceAgain && version < kVersionSocketMonitor))
        return 6;
    return version < kVersionSocketAllFlags ? 7 : 8;
}

// Whether a monitor record names the socket: its name field, terminated or not, is the name.
bool names(const RuntimeMsg* record, const char* name)
{
    // The comparison stops at the end of the record's field, which may lack a terminator. The
    // length test then refuses a longer name that merely begins with a completely filled field.
    return record && std::strncmp(record->name, name, RuntimeMsg::kNameSize) == 0
           && std::strlen(name) < RuntimeMsg::kNameSize;
}

}  // namespace

SocketRep::SocketRep(int x, int y, const char* name) : NoPointObj(kType, name)
{
    manager = Networks::names();
    setText(ip, localAddress());
    posX = clampedInt16(x);
    // Subtracts in 64 bits so that an extreme y cannot overflow before it is clamped. With the bus
    // at 300, y = 200 gives -100, an emitter; y = 300 gives 0, which is an emitter too.
    posY = clampedInt16(static_cast<long long>(y) - busLineY());
    mode = posY <= 0 ? kSend : kReceive;
}

const char* SocketRep::localAddress()
{
    // Looked up at the first call and kept, so the returned pointer stays valid and a later change
    // of the address is not noticed.
    static const std::string address = strRemoveChar(getLocalIp(), ' ');
    return address.c_str();
}

SocketRep::SocketRep(const SocketRep* source) : SocketRep()
{
    // copyTo() is not const, hence the cast; the default constructor has run before it.
    const_cast<SocketRep*>(source)->copyTo(this);
}

void SocketRep::save(FILE* file)
{
    BaseObj::save(file);
    saveNumbers(file, sockType, mode, port, cast);
    saveString(file, ip);
    saveString(file, eventName);
    saveString(file, ownerEntity);
    saveNumbers(file, posX, posY, width, height, disabled, trace, monitor, useMsgData);
    saveString(file, configFile.c_str());
    CycleRate::save(file);
}

int SocketRep::load(FILE* file, int version)
{
    if (readRecord(file, version))
        return 1;
    BaseObj::clear();
    return 0;
}

int SocketRep::readRecord(FILE* file, int version)
{
    if (!BaseObj::load(file, version))
        return 0;
    const bool kinds = version < kVersionSocketCast
                           ? loadLine(file, "the socket's type, mode and port", sockType, mode, port)
                           : loadLine(file, "the socket's type, mode, port and cast", sockType, mode, port, cast);
    if (!kinds || !loadText(file, ip, "socket's address", true) || !loadText(file, eventName, "socket's event", true))
        return 0;
    if (version >= kVersionSocketOwner && !loadText(file, ownerEntity, "socket's owner entity", false))
        return 0;
    const int values = geometryValues(version);
    const char* box = "the socket's position, size and flags";
    if (!loadLine(file, box, posX, posY, width, height, disabled))
        return 0;
    if (values >= 6 && !loadLine(file, box, trace))
        return 0;
    // The seventh value changed its meaning: useMsgData before kVersionSocketBoxOnly, monitor from
    // then on.
    if (values == 7 && !loadLine(file, box, version < kVersionSocketBoxOnly ? useMsgData : monitor))
        return 0;
    if (values == 8 && !loadLine(file, box, monitor, useMsgData))
        return 0;
    // The versions with the bare five values have no configuration file token either.
    if (values > 5) {
        const char* path = nextToken(file, "socket's configuration file");
        if (!path)
            return 0;
        configFile = path;
    }
    if (!CycleRate::load(file, version))
        return readFailure(file, "the socket's rate");
    // For these files the stored size and offset give way to the defaults of the mode; posX is
    // kept.
    if (version < kVersionSocketPlaced) {
        placeBySide();
        resetPlacement();
    }
    return 1;
}

SocketRep* SocketRep::clone()
{
    return new SocketRep(this);
}

void SocketRep::copyTo(BaseObj* other)
{
    NoPointObj::copyTo(other);
    auto* target = dynamic_cast<SocketRep*>(other);
    // The base part is copied by now. Another type has no socket fields to fill, and copying onto
    // itself would hand memcpy overlapping memory.
    if (!target || target == this)
        return;
    CycleRate::copyTo(*target);
    target->sockType = sockType;
    target->mode = mode;
    target->port = port;
    target->cast = cast;
    std::memcpy(target->ip, ip, sizeof ip);
    std::memcpy(target->eventName, eventName, sizeof eventName);
    target->configFile = configFile;
    target->posX = posX;
    target->posY = posY;
    target->width = width;
    target->height = height;
    target->disabled = disabled;
    target->trace = trace;
    target->monitor = monitor;
    target->useMsgData = useMsgData;
    std::memcpy(target->ownerEntity, ownerEntity, sizeof ownerEntity);
    target->active = active;
    std::memcpy(target->outline, outline, sizeof outline);
}

void SocketRep::forget(Base* object)
{
    // The owner is stored by name, so names are compared and not pointers.
    if (object && std::strcmp(ownerEntity, object->name) == 0)
        ownerEntity[0] = '\0';
    NoPointObj::forget(object);
}

const char* SocketRep::defaultCallback()
{
    return "// Callback part\n// function udata() (returning void*) can be used.\n\nswitch (_phase) {\n\n"
           "  case INIT: {  // Note that scenario is not created yet!\n  } break;\n\n  case RESET: {\n  } break;\n\n"
           "  case CLEAN: {\n  } break;\n\n  case ADD_ENTITY: {\n\t Entity* ent = _udata(Entity);\n  } break;\n\n"
           "  case DEL_ENTITY: {\n\t Entity* ent = _udata(Entity);\n  } break;\n\n  case SNAPSHOT: {\n  } break;\n\n"
           "  case RESTORE: {\n  } break;\n\n  case REBUILD: {\n  } break;\n}\n";
}

const char* SocketRep::defaultCondition()
{
    return "// If socket mode is:\n// Receive: if use MsgData, cast variable msg: ie (MyMsg*)msg\n"
           "// Send   : declare MyMsg msg; (for ie:)\n"
           "//          if \"Cycle on Event\" set, use getEvent() of type Event*.\n"
           "//          if \"Cycle at\" set, no argument available. \n";
}

const char* SocketRep::defaultLocalData()
{
    return "// Declare here your private socket data\n\n";
}

int SocketRep::rtEnter(const RuntimeMsg* record)
{
    if (!names(record, name))
        return 0;
    // Codes 2 and 99 mark the socket active. Any other code becomes the highlight itself and
    // leaves active alone: code 3 gives highlight 3, which has its own colour in lineColour().
    if (record->code == 2 || record->code == 99) {
        highlight = 1;
        active = 1;
    } else {
        highlight = static_cast<int16_t>(record->code);
    }
    return highlight;
}

int SocketRep::rtLeave(const RuntimeMsg* record)
{
    if (!names(record, name))
        return 0;
    // Code -99 ends the activity but keeps highlight 1, so lineColour() answers the inactive red.
    // Other codes put the highlight out, which makes the line black, and leave active as it is.
    highlight = record->code == -99 ? 1 : 0;
    if (record->code == -99)
        active = 0;
    return record->code;
}

bool SocketRep::exportFile(const char* path)
{
    return writeExchangeFile(exchangePath(path, "skt"), kType, [this](FILE* file) { save(file); }) == 1;
}

bool SocketRep::importFile(const char* path)
{
    int version = 0;
    FILE* in = openLanFile(exchangePath(path, "skt"), kType, &version);
    if (!in)
        return false;
    // The file is read whole into a scratch socket first: a broken one leaves this socket as it was.
    const long start = std::ftell(in);
    SocketRep scratch;
    bool read = scratch.load(in, version) == 1;
    if (read) {
        // start lies behind the header that openLanFile() has consumed, where the record begins.
        std::fseek(in, start, SEEK_SET);
        read = load(in, version) == 1;
    }
    std::fclose(in);
    if (read)
        afterLoad();
    return read;
}

void SocketRep::afterLoad()
{
    isNew = 0;
    placeBySide();
}

void SocketRep::placeBySide()
{
    // Mirrors the centre across the bus line: an emitter at 150 goes to -150. An offset of 0 suits
    // both modes.
    if ((mode == kSend && posY > 0) || (mode == kReceive && posY < 0))
        posY = static_cast<int16_t>(-posY);
    updateShape();
}

void SocketRep::resetPlacement()
{
    // With height 50 the centre lands 150 above or below the bus. The height must be set first, as
    // the offset is computed from it; posX is not touched.
    width = 120;
    height = 50;
    if (mode == kSend)
        posY = static_cast<int16_t>(-3 * height);
    else if (mode == kReceive)
        posY = static_cast<int16_t>(3 * height);
    updateShape();
}
