/*
 * Holds one user command, stores it as a record and turns it into an event for the simulation. The
 * constructor brings a name into its stored form, set() fills the remaining settings, and save()
 * and load() must agree on the sequence of numbers and tokens. At run time the picked object, the
 * map feature and the position are filled in from outside; send() packs them into a fixed byte
 * block and then forgets them.
 */
#include "model/behaviour/OrderRep.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/CodeText.h"
#include "core/FormatVersion.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "database/ObjectRecord.h"
#include "launch/RtEvents.h"
#include "launch/RtcBlock.h"
#include "plugins/sdk/FeatureMgr.h"

namespace {

constexpr const char* kSeparatorLine = "--------------------";
// The seven words of 4 bytes written by send() fill bytes 0 to 27; the value text follows.
constexpr int kDataOffset = 28;

using EventBlock = std::array<unsigned char, kEventDataSize>;

// 32-bit little-endian words of the event block.
void putWord(EventBlock& block, int offset, uint32_t word)
{
    // Shifting makes the layout independent of the machine's byte order: 0x01020304 is stored as
    // 04 03 02 01.
    for (int i = 0; i < 4; ++i)
        block[offset + i] = static_cast<unsigned char>(word >> (8 * i));
}

void putInt(EventBlock& block, int offset, int32_t value)
{
    putWord(block, offset, static_cast<uint32_t>(value));
}

void putFloat(EventBlock& block, int offset, double value)
{
    float single = static_cast<float>(value);
    uint32_t word;
    // Copies the bits of the float unchanged; a cast would convert the number instead.
    std::memcpy(&word, &single, sizeof word);
    putWord(block, offset, word);
}

// The next string token into a field of size bytes, cut to fit; false when the file ends
// before it.
template <size_t N>
bool loadField(FILE* file, char (&field)[N])
{
    if (std::feof(file))
        return false;
    std::snprintf(field, N, "%s", loadString(file));
    return true;
}

}  // namespace

OrderRep::OrderRep(const char* text) : Root(kType, nullptr)
{
    copyName(storedName(text), 0);
}

// The destructor frees group, so the copy needs its own text. The picked object and feature are
// not owned, and their pointers are shared.
OrderRep::OrderRep(const OrderRep& other)
    : Root(kType, nullptr), input(other.input), valueKind(other.valueKind),
      group(strAlloc(other.group)), hookWindow(other.hookWindow), menu(other.menu),
      position(other.position), picked(other.picked), pickedFeature(other.pickedFeature),
      enabled(other.enabled)
{
    std::memcpy(name, other.name, sizeof name);
    type = other.type;
    std::memcpy(data, other.data, sizeof data);
    std::memcpy(hint, other.hint, sizeof hint);
}

OrderRep::~OrderRep()
{
    std::free(group);
}

const char* OrderRep::storedName(const char* text)
{
    if (!text)
        return "";
    // Tested before the conversion, because "-" is no identifier and would not come through it
    // unchanged.
    if (std::strcmp(text, kSeparator) == 0)
        return kSeparator;
    return strToIdent(strSpaceTo('_', text));
}

void OrderRep::save(FILE* file)
{
    saveNumbers(file, type, input, valueKind, menu, hookWindow, enabled);
    saveString(file, name);
    saveString(file, group);
    saveString(file, data);
    saveString(file, hint);
}

int OrderRep::load(FILE* file, int version)
{
    // All six numbers must be there. A failure here or further down leaves the fields read so far
    // changed, so the order should then be discarded, as OrderList::load does by appending
    // nothing.
    if (loadNumbers(file, type, input, valueKind, menu, hookWindow, enabled) != 6)
        return recordBroken(name, "the numbers of an order");
    char word[kNameSize + 1];
    if (!loadField(file, word))
        return recordBroken(name, "the name of an order");
    cutName(name, word);
    if (version >= kVersionOrderGroup) {
        char groupText[kMaxTokenLength + 1];
        if (!loadField(file, groupText))
            return recordBroken(name, "the group of an order");
        setGroup(groupText);
    }
    if (!loadField(file, data) || !loadField(file, hint))
        return recordBroken(name, "the data and the hint of an order");
    return 1;
}

void OrderRep::set(const char* groupText, int inputKind, int value, const char* dataText,
                   const char* hintText, int inMenu, int inHookWindow)
{
    setGroup(groupText);
    input = inputKind;
    valueKind = value;
    // Null text becomes empty, and longer text is cut to 127 characters here and 199 for the hint.
    std::snprintf(data, sizeof data, "%s", dataText ? dataText : "");
    std::snprintf(hint, sizeof hint, "%s", hintText ? hintText : "");
    menu = inMenu;
    hookWindow = inHookWindow;
}

void OrderRep::setGroup(const char* text)
{
    // Copied before the old group is freed, since text may point to that very group.
    char* copy = text && *text ? strAlloc(text) : nullptr;
    std::free(group);
    group = copy;
}

bool OrderRep::isSeparator() const
{
    return std::strcmp(name, kSeparator) == 0;
}

char* OrderRep::getText() const
{
    std::string line;
    if (group)
        line = std::string("[") + group + "] ";
    if (isSeparator()) {
        line += kSeparatorLine;
    } else {
        line += name;
        line += " : ";
        if (input == kMousePosition)
            line += "-> position   ";
        else if (input == kMouseSelection)
            line += "-> select   ";
        if (valueKind == kStaticValue)
            line += std::string("(static: ") + data + ")   ";
        else if (valueKind == kRequestValue)
            line += hint[0] ? std::string("(request ") + hint + ")   " : "(request data)   ";
        // Menu 1 and hook window 0 give "[1,0]".
        line += menu ? "[1," : "[0,";
        line += hookWindow ? "1]" : "0]";
    }
    char* text = strGetNew(static_cast<int>(line.size()));
    std::memcpy(text, line.c_str(), line.size() + 1);
    return text;
}

void OrderRep::send(const char* text)
{
    if (simulationActive()) {
        // Zeroed first, so the bytes behind the value text are zero.
        EventBlock block{};
        putInt(block, 0, valueKind);
        putInt(block, 4, picked ? picked->type : 0);
        putInt(block, 8, pickedFeature ? pickedFeature->kindCode : 0);
        // The map feature takes precedence: with feature 42 and object 7 picked, 42 is sent.
        // Without either, -1 tells that nothing was picked.
        putInt(block, 12, pickedFeature ? pickedFeature->id : picked ? picked->id : -1);
        putFloat(block, 16, position.x);
        putFloat(block, 20, position.y);
        putFloat(block, 24, position.z);
        std::memcpy(block.data() + kDataOffset, data, strnlen(data, sizeof data - 1));
        guiEvents().push(name, text ? text : "", block.data(), 0, 0);
    }
    // Done without a running simulation too, so that a pick or position cannot slip into a later
    // event.
    clearRunTime();
}

int OrderRep::findText(const char* search, const char*, int, int byName, KArray<Root>* result)
{
    // A search that is not by name finds nothing here. The replacement arguments are ignored, so
    // no order is renamed.
    if (!search || !byName || !strIsLeading(search, name, true))
        return 0;
    if (result)
        result->addElem(this, UNIQ);
    return 1;
}

void OrderRep::clearRunTime()
{
    // The pointers are not owned and are merely dropped. data stays, so a value typed for a
    // request is still there at the next send.
    sender = nullptr;
    picked = nullptr;
    pickedFeature = nullptr;
    position = WCoord();
}
