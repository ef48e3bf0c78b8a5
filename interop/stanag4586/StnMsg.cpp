/*
 * Keeps one message of the link's list: its box on the diagram, its definition, its rate,
 * parameters and user code. A file holds only the definition's name, so loading takes two steps:
 * load() reads the record, then afterLoad() finds the definition in the list. Import, export and
 * copying build on the same record and on copyTo(). During a run, records that carry the message's
 * name switch its highlight on and off.
 */
#include "interop/stanag4586/StnMsg.h"

#include <climits>
#include <cstring>
#include <string>

#include "core/FileLimits.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "database/SqlExchange.h"
#include "database/TypeIds.h"
#include "database/UsrInterface.h"
#include "hla/som/RecordRead.h"
#include "interop/Networks.h"
#include "interop/stanag4586/StnDef.h"
#include "interop/stanag4586/StnMsgList.h"
#include "interop/stanag4586/StnRecord.h"
#include "launch/RuntimeMsg.h"

namespace {

// Written in place of a name so that the record still has a token there; afterLoad() takes it to
// mean no definition.
constexpr const char* kNoDefinition = "NULL";
constexpr float kPeriod = 30.0f;

// A size that a drag or a 16-bit reader keeps.
bool fitsSize(int value)
{
    return value >= 0 && value <= INT16_MAX;
}

}  // namespace

StnMsg::StnMsg(int x, int y, const char* name)
    : NoPointObj(kType, name), CycleRate(kPeriod), params(std::make_unique<UsrInterface>(this, ""))
{
    manager = Networks::names();
    // Must come before the position is worked out, which needs width and height. The given point
    // is the centre: x 200 with width 80 gives left 160.
    setDefaultSize();
    left = x - width / 2;
    storedX = left;
    top = y - height / 2;
    offset = top - panelMidline();
    // The side of the midline picks the role: top 140 with the midline at 120 gives offset 20, a
    // receiver. An offset of 0 makes an emitter.
    mode = offset > 0 ? kReceiver : kEmitter;
}

StnMsg::StnMsg(const StnMsg* source) : NoPointObj(kType, ""), CycleRate(kPeriod)
{
    const_cast<StnMsg*>(source)->copyTo(this);
}

// Defined here, where UsrInterface is a complete type, as unique_ptr needs in order to delete it.
StnMsg::~StnMsg() = default;

// The order of the fields is the file format, and readRecord() must read them in the same order.
void StnMsg::save(FILE* file)
{
    BaseObj::save(file);
    saveString(file, triggerEvent);
    saveNumbers(file, mode, trace);
    saveNumbers(file, storedX, offset, width, height, disabled);
    CycleRate::save(file);
    // A message without parameters saves an empty set, so the record keeps one layout.
    if (params)
        params->save(file);
    else
        UsrInterface(this, "").save(file);
    // Falls back to the name read from the file, so a definition that was not found is not lost at
    // the next save.
    saveString(file, def ? def->name : defName[0] ? defName : kNoDefinition);
}

int StnMsg::load(FILE* file, int version)
{
    // Cleared before reading and again after a failure, so a broken record leaves no half-filled
    // message.
    clear();
    if (readRecord(file, version))
        return 1;
    clear();
    return 0;
}

int StnMsg::readRecord(FILE* file, int version)
{
    if (!BaseObj::load(file, version))
        return 0;
    const long eventAt = std::ftell(file);
    const char* event = nextToken(file, "message's trigger event");
    if (!event)
        return 0;
    copyBounded(triggerEvent, strRemoveChar(event, ' '), file, eventAt, "trigger event");
    const long box = std::ftell(file);
    if (!loadLine(file, "the message's mode and trace", mode, trace)
        || !loadLine(file, "the message's place, size and disabled flag", storedX, offset, width, height, disabled))
        return 0;
    // Checked before updateShape() uses the values.
    if (!onDiagram(storedX, offset) || !fitsSize(width) || !fitsSize(height))
        return readFailure(file, "a message box within the diagram", box);
    updateShape();
    if (!CycleRate::load(file, version))
        return readFailure(file, "the message's rate");
    // The parameters may be gone after an earlier afterLoad(), yet the record always holds a set
    // to read.
    if (!params)
        params = std::make_unique<UsrInterface>(this, "");
    if (!params->load(file, version))
        return 0;
    return loadBounded(file, defName, "message's definition name");
}

void StnMsg::afterLoad()
{
    BaseObj::resetModified();
    const char* wanted = def ? def->name : defName;
    if (list && std::strcmp(wanted, kNoDefinition) != 0)
        def = static_cast<StnDef*>(list->defs.find(wanted, nullptr));
    // The parameters just read are discarded, so params is null after a load and other methods
    // have to test it.
    dropParameters();
}

void StnMsg::dropParameters()
{
    if (params)
        params->clear(kAnyType);
    params.reset();
}

const char* StnMsg::fileExtension() const
{
    return mode == kEmitter ? "4586e" : "4586r";
}

int StnMsg::exportFile(const char* path)
{
    return writeExchangeFile(exchangePath(path, fileExtension()), kType, [this](FILE* file) { save(file); });
}

int StnMsg::importFile(const char* path, const char* ext)
{
    if (!list)
        return 0;
    const std::string file = exchangePath(path, ext ? ext : fileExtension());
    FILE* in = std::fopen(file.c_str(), "r");
    if (!in)
        return 0;
    // Read whole into a scratch message first: a broken file leaves this one as it was.
    int version = 0;
    StnMsg scratch(0, 0, "");
    const long start = std::ftell(in);
    bool whole = readFileHeader(in, file.c_str(), kType, &version) && scratch.load(in, version);
    if (whole) {
        // The second reading starts at the same place as the first, this time into the message
        // itself.
        std::fseek(in, start, SEEK_SET);
        whole = readFileHeader(in, file.c_str(), kType, &version) && load(in, version);
    }
    std::fclose(in);
    if (!whole)
        return 0;
    afterLoad();
    name[0] = '\0';
    list->add(this);
    newId();
    return 1;
}

// Returns the first problem found, or null when there is none.
const char* StnMsg::checkErrors()
{
    if (!def)
        return "Cannot find definition message!";
    if (const char* message = def->checkErrors())
        return message;
    return params ? params->errorText() : nullptr;
}

const char* StnMsg::defaultCondition()
{
    if (mode == kReceiver)
        return "// message is type QSharedPointer<Object Type>\n\n";
    return "// msg is type QSharedPointer<Message>\n// message must de declared according to msg->getType()\n"
           "// QSharedPointer<T> message = qSharedPointerDynamicCast<T>(msg);\n\n";
}

bool StnMsg::hasUserCode()
{
    const char* text = code[kMethods].text;
    // Compares lengths only: with a default text of 100 characters, 110 is not yet user code and
    // 111 is.
    return text && std::strlen(text) > std::strlen(defaultCondition()) + 10;
}

StnMsg* StnMsg::clone()
{
    return new StnMsg(this);
}

void StnMsg::copyTo(BaseObj* other)
{
    NoPointObj::copyTo(other);
    // Another type of object gets only the base part, and copying onto itself stops here.
    auto* target = dynamic_cast<StnMsg*>(other);
    if (!target || target == this)
        return;
    CycleRate::copyTo(*target);
    target->mode = mode;
    target->trace = trace;
    target->disabled = disabled;
    std::memcpy(target->triggerEvent, triggerEvent, sizeof triggerEvent);
    target->def = def;
    target->list = list;
    // The parameters are cloned because each message owns its set, while def and list are shared
    // pointers. The clone must then be pointed at its new owner.
    target->params.reset(params ? params->clone() : nullptr);
    if (target->params)
        target->params->object = target;
    target->left = left;
    target->top = top;
    target->width = width;
    target->height = height;
    target->storedX = storedX;
    target->offset = offset;
    target->blink = blink;
    std::memcpy(target->defName, defName, sizeof defName);
}

void StnMsg::runStart()
{
    if (params)
        params->commit();
}

void StnMsg::runDetach()
{
    if (params)
        params->revert();
}

void StnMsg::fade()
{
    if (highlight > 0)
        --highlight;
}

int StnMsg::rtEnter(const RuntimeMsg* record)
{
    // Done before the name test, so a record for another message also ends the blinking.
    blink = 0;
    if (std::strcmp(record->name, name) != 0)
        return 0;
    // Only a record without text sets the highlight, which fade() then counts down to 0.
    if (!record->text[0])
        highlight = static_cast<int16_t>(record->code);
    return highlight;
}

int StnMsg::rtLeave(const RuntimeMsg* record)
{
    if (std::strcmp(record->name, name) != 0)
        return 0;
    // A record with text leaves the highlight alone, but its code is still returned.
    if (!record->text[0])
        highlight = 0;
    return record->code;
}
