/*
 * Keeps the panels of an HMI design and their windows, with the sprites each one shows, and
 * carries them to and from a file. Loading runs in two stages: load reads the records and only
 * stores the sprite references, and relink later turns those into Sprite pointers through the HMI.
 * Between the two, takeFrom can merge one panel into another. The methods that select or delete
 * windows also steer the HMI's shared currentSprites pointer, which has to point at a list that
 * still exists. Each load reads its fields in the order the matching save writes them.
 */
#include "viewers/HmiPanel.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "core/FileLimits.h"
#include "core/FormatVersion.h"
#include "core/GuiLog.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "core/Ui.h"
#include "database/Database.h"
#include "database/ObjectRecord.h"
#include "viewers/HmiRep.h"

namespace {

constexpr int kGdiOsgKind = 16;
constexpr int kSpriteNameLength = 79;
constexpr size_t kMinCodeLength = 10;

const char* const kPanelVariables = "// Describe here all panel variables\n// They will be accessible using P:\n\n";
const char* const kPanelCallback =
    "// Callback part\n\nswitch (phase) \n{\n  case INIT: { // once\n  } break;\n\n  case RESET: { // start\n  } "
    "break;\n\n  case ON_OPEN: { // on show\n  } break;\n\n  case ON_CLOSE: { // on hidden\n  } break;\n\n  case "
    "CLEAN: { // stop\n  } break;\n}\n";
const char* const kWindowVariables = "// Describe here all panel variables\n// They will be accessible using W:\n\n";
const char* const kWindowCallback =
    "// Callback part \n\nswitch (phase) \n{\n  case INIT: { // start\n  } break;\n\n  case ON_OPEN: { // on show\n  "
    "} break;\n\n  case ON_CLOSE: {\n  } break;\n\n  case CLEAN: { // stop\n  } break;\n}\n";

// Refuses null and a sprite already listed, so the lists it fills hold no sprite twice, and
// removeFirst need look for one only.
bool addOnce(SpriteList& list, Sprite* sprite)
{
    if (!sprite || std::find(list.begin(), list.end(), sprite) != list.end())
        return false;
    list.push_back(sprite);
    return true;
}

void removeFirst(SpriteList& list, Sprite* sprite)
{
    auto at = std::find(list.begin(), list.end(), sprite);
    if (at != list.end())
        list.erase(at);
}

int countKind(const HmiRep& hmi, const SpriteList& list, int kind)
{
    return static_cast<int>(std::count_if(list.begin(), list.end(), [&](const Sprite* sprite) {
        return hmi.referenceOf(sprite).kind == kind;
    }));
}

const char* gdiOsgError(const char* kind, const char* name)
{
    return strAdd3(kind, name, "can only have one GdiOsg!");
}

void saveCode(FILE* file, CodeItem& first, CodeItem& second)
{
    first.save(file);
    second.save(file);
}

// The "%hd" values of a line into the fields, each kept in the 16-bit range.
template <typename... T>
bool loadShorts(FILE* file, T&... fields)
{
    constexpr int kCount = sizeof...(T);
    // Read wide and clamped afterwards: 70000 becomes 32767 instead of wrapping. If the line holds
    // fewer numbers, the fields stay untouched.
    long long values[kCount] = {};
    auto read = [&]<size_t... I>(std::index_sequence<I...>) { return loadNumbers(file, values[I]...) == kCount; };
    if (!read(std::make_index_sequence<kCount>()))
        return false;
    // The fold over the comma runs from left to right, so value i meets field i.
    int i = 0;
    ((fields = clamp16(values[i++])), ...);
    return true;
}

}  // namespace

int16_t clamp16(long long value)
{
    return static_cast<int16_t>(std::clamp<long long>(value, std::numeric_limits<int16_t>::min(),
                                                       std::numeric_limits<int16_t>::max()));
}

namespace hmi_record {

int loadName(FILE* file, char* name, int length)
{
    if (feof(file))
        return 0;
    const char* text = loadString(file);
    if (static_cast<int>(std::strlen(text)) > length)
        guiLogPrintf("%s: name <%.*s> cut to %d characters\n", streamPlace(file).c_str(), length, text, length);
    // The field has to hold length + 1 bytes; the end mark takes the last one.
    std::snprintf(name, static_cast<size_t>(length) + 1, "%s", text);
    return 1;
}

void loadDescription(FILE* file, std::string& description)
{
    description = loadString(file);
    if (description == "???")
        description.clear();
}

int loadCode(FILE* file, int version, CodeItem& first, CodeItem& second)
{
    return first.load(file, version) && second.load(file, version);
}

void saveSprites(FILE* file, const HmiRep& hmi, int id, const SpriteList& sprites)
{
    // The counterpart of PendingSprites::load. The references are made from the live sprites, so
    // one that was never resolved is not written.
    saveNumbers(file, id, static_cast<int>(sprites.size()));
    for (const Sprite* sprite : sprites) {
        SptInfo reference = hmi.referenceOf(sprite);
        std::fprintf(file, "%d\t%d\t%s\n", reference.kind, reference.id, reference.name.c_str());
    }
}

void defaultCode(CodeItem& code, const char* templ)
{
    if (!code.text || std::strlen(code.text) < kMinCodeLength)
        code.set(templ, nullptr);
}

}  // namespace hmi_record

// ---------------------------------------------------------------------------------------
// Pending references

int PendingSprites::load(FILE* file, int version, HmiRep& hmi, int& id)
{
    const long at = std::ftell(file);
    int count = 0;
    if (loadNumbers(file, id, count) != 2)
        return readFailure(file, "the id and sprite count of an HMI panel or window", at);
    // Checked before the loop, so that a damaged count is refused before any entry is read.
    if (!countReadFits(file, "HMI sprite references", count, at))
        return 0;
    references_.clear();
    for (int i = 0; i < count; ++i) {
        const long line = std::ftell(file);
        SptInfo reference;
        int16_t spriteId = 0;
        if (loadNumbers(file, reference.kind, spriteId) != 2)
            return readFailure(file, "an HMI sprite reference", line);
        reference.id = spriteId;
        // Older files give no name, and the empty one makes resolve search by id.
        if (version >= kVersionHmiSpriteNames) {
            // Room for one character beyond the limit, which the length test below needs to tell
            // 80 from 79.
            char name[kSpriteNameLength + 2];
            if (!loadWord(file, name, sizeof name))
                return readFailure(file, "the sprite name of an HMI sprite reference", line);
            if (std::strlen(name) > kSpriteNameLength)
                return readFailure(file, "an HMI sprite reference: its name is longer than 79 characters", line);
            reference.name = name;
        }
        guiLogPrintf("Need to load SpriteMgr: %s\n", hmi.kindName(reference.kind));
        references_.push_back(std::move(reference));
    }
    return 1;
}

void PendingSprites::resolve(HmiRep& hmi, SpriteList& list, bool window)
{
    for (const SptInfo& reference : references_) {
        Sprite* sprite = reference.name.empty() ? hmi.findSprite(reference.kind, reference.id)
                                                : hmi.findSpriteByName(reference.kind, reference.name.c_str());
        if (sprite) {
            addOnce(list, sprite);
            continue;
        }
        const char* kind = hmi.kindName(reference.kind);
        // With its manager present, a missing sprite is only reported, and its reference is lost
        // at the end of this method.
        if (hmi.findManager(reference.kind)) {
            const char* text = strAdd3("Cannot find Sprite ", kind, strAdd(" id ", std::to_string(reference.id).c_str()));
            TWarningDlg::ShowWarning("HmiWindow", text, 1);
            guiLogPrintf("%s\n", text);
            continue;
        }
        // Without the manager the sprite may well exist. As the references are dropped below and a
        // save writes only the sprites in the list, saving now would lose it, so the database is
        // locked.
        database().locked = 1;
        const char* text = strAdd(kind, window ? " sprite DLL not loaded.\nDatabase cannot be saved"
                                               : " SpriteMgr DLL not loaded.\nDatabase cannot be saved");
        TWarningDlg::ShowWarning(window ? "HmiWindow" : "HmiPanel", text, 1);
        if (window)
            guiLogPrintf("%s\n", text);
    }
    references_.clear();
}

// ---------------------------------------------------------------------------------------
// HmiWindow

HmiWindow::HmiWindow(HmiPanel* panel, const char* windowName, int windowId) : id(windowId), owner(panel)
{
    std::snprintf(name, sizeof name, "%s", windowName);
    // Fifty units in from the HMI's own position; the sum is made in a wider type and then
    // clamped, so near 32767 it stops there.
    x = clamp16(static_cast<long long>(panel->owner->x) + 50);
    y = clamp16(static_cast<long long>(panel->owner->y) + 50);
    hmi_record::defaultCode(variables, kWindowVariables);
    hmi_record::defaultCode(callback, kWindowCallback);
}

int HmiWindow::addSprite(Sprite* sprite)
{
    return addOnce(sprites, sprite);
}

void HmiWindow::removeSprite(Sprite* sprite)
{
    removeFirst(sprites, sprite);
}

int HmiWindow::indexOfSprite(Sprite* sprite) const
{
    auto at = std::find(sprites.begin(), sprites.end(), sprite);
    return at == sprites.end() ? 0 : static_cast<int>(at - sprites.begin()) + 1;
}

int HmiWindow::countOfKind(int kind) const
{
    return countKind(*owner->owner, sprites, kind);
}

const char* HmiWindow::checkGdiOsg() const
{
    return countOfKind(kGdiOsgKind) >= 2 ? gdiOsgError("HmiWindow ", name) : nullptr;
}

void HmiWindow::setRect(long long left, long long top, long long w, long long h)
{
    x = clamp16(left);
    y = clamp16(top);
    width = clamp16(w);
    height = clamp16(h);
}

// HmiWindow::load expects exactly this order of lines, and the id goes last, together with the
// sprite count.
void HmiWindow::save(FILE* file)
{
    saveString(file, name);
    saveString(file, description.c_str());
    saveNumbers(file, int{x}, int{y}, int{width}, int{height});
    saveNumbers(file, int{modal}, int{borderless}, int{resizable}, int{moveable}, int{alwaysOnTop}, int{disabled});
    saveNumbers(file, background, titleBar, titleBarColour);
    saveCode(file, variables, callback);
    hmi_record::saveSprites(file, *owner->owner, id, sprites);
}

int HmiWindow::load(FILE* file, int version)
{
    const long at = std::ftell(file);
    if (!hmi_record::loadName(file, name, kNameLength))
        return readFailure(file, "the name of an HMI window", at);
    hmi_record::loadDescription(file, description);
    if (!loadShorts(file, x, y, width, height))
        return readFailure(file, "the rectangle of an HMI window");
    if (!loadShorts(file, modal, borderless, resizable, moveable, alwaysOnTop, disabled))
        return readFailure(file, "the flags of an HMI window");
    // Files before kVersionHmiColours have no background on this line, and the field keeps the
    // value it had.
    const bool colours = version >= kVersionHmiColours ? loadNumbers(file, background, titleBar, titleBarColour) == 3
                                                       : loadNumbers(file, titleBar, titleBarColour) == 2;
    if (!colours)
        return readFailure(file, "the title bar of an HMI window");
    if (version >= kVersionHmiCode && !hmi_record::loadCode(file, version, variables, callback))
        return readFailure(file, "the code of an HMI window");
    // The sprites are not looked up here; the references wait in pending_ for relink.
    return pending_.load(file, version, *owner->owner, id);
}

void HmiWindow::relink()
{
    pending_.resolve(*owner->owner, sprites, true);
    // Again after loading, because a file may have brought an empty or very short section.
    hmi_record::defaultCode(variables, kWindowVariables);
    hmi_record::defaultCode(callback, kWindowCallback);
}

// ---------------------------------------------------------------------------------------
// HmiPanel

HmiPanel::HmiPanel(HmiRep* hmi, const char* panelName, int panelId) : id(panelId), owner(hmi)
{
    std::snprintf(name, sizeof name, "%s", panelName);
    hmi_record::defaultCode(variables, kPanelVariables);
    hmi_record::defaultCode(callback, kPanelCallback);
}

HmiWindow* HmiPanel::addWindow()
{
    const int count = static_cast<int>(windows.size());
    // The first window becomes "Win1" with id 0. Only currentWindow is changed; currentSprites
    // follows when selectWindow is called.
    windows.push_back(std::make_unique<HmiWindow>(this, strAdd("Win", std::to_string(count + 1).c_str()), count));
    currentWindow = count;
    return windows.back().get();
}

int HmiPanel::selectWindow(int index)
{
    if (index >= 0 && index < static_cast<int>(windows.size())) {
        currentWindow = index;
        owner->currentSprites = &windows[static_cast<size_t>(index)]->sprites;
        return 1;
    }
    // An index outside the windows, such as the -1 of relink, stands for the panel itself and its
    // own sprite list.
    currentWindow = -1;
    owner->currentSprites = &sprites;
    return 0;
}

HmiWindow* HmiPanel::getCurrentWindow() const
{
    return currentWindow >= 0 && currentWindow < static_cast<int>(windows.size())
               ? windows[static_cast<size_t>(currentWindow)].get()
               : nullptr;
}

int HmiPanel::countOfKind(int kind) const
{
    return countKind(*owner, sprites, kind);
}

int HmiPanel::moveSprite(HmiWindow* target, Sprite* sprite)
{
    // Removed from the windows first, so the sprite ends up in one list even when it was already
    // in the target window, where it then moves to the end.
    for (auto& window : windows)
        window->removeSprite(sprite);
    if (target) {
        removeFirst(sprites, sprite);
        target->addSprite(sprite);
    } else {
        addOnce(sprites, sprite);
    }
    return 1;
}

void HmiPanel::deleteWindow(HmiWindow* window)
{
    auto at = std::find_if(windows.begin(), windows.end(), [&](const auto& own) { return own.get() == window; });
    if (at == windows.end())
        return;
    window->clearSprites();
    windows.erase(at);
    // currentSprites may have pointed into the window just destroyed, so it is set back to a list
    // that lives on.
    currentWindow = -1;
    owner->currentSprites = &sprites;
}

const char* HmiPanel::checkGdiOsg() const
{
    // The limit holds for each list by itself: one in the panel and one in every window pass.
    if (countOfKind(kGdiOsgKind) >= 2)
        return gdiOsgError("HmiPanel ", name);
    for (const auto& window : windows)
        if (const char* error = window->checkGdiOsg())
            return error;
    return nullptr;
}

void HmiPanel::save(FILE* file)
{
    saveString(file, name);
    saveString(file, description.c_str());
    saveNumbers(file, colour);
    saveCode(file, variables, callback);
    hmi_record::saveSprites(file, *owner, id, sprites);
    std::fprintf(file, "%d\t", static_cast<int>(windows.size()));
    for (const auto& window : windows)
        window->save(file);
}

int HmiPanel::load(FILE* file, int version)
{
    const long at = std::ftell(file);
    if (!hmi_record::loadName(file, name, kNameLength))
        return readFailure(file, "the name of an HMI panel", at);
    hmi_record::loadDescription(file, description);
    // Files before kVersionHmiCode have neither colour nor code here; what the constructor set
    // stays.
    if (version >= kVersionHmiCode) {
        if (version >= kVersionHmiColours && loadNumbers(file, colour) != 1)
            return readFailure(file, "the colour of an HMI panel");
        if (!hmi_record::loadCode(file, version, variables, callback))
            return readFailure(file, "the code of an HMI panel");
    }
    if (!pending_.load(file, version, *owner, id))
        return 0;
    if (version >= kVersionHmiPanelWindows) {
        int32_t count = 0;
        if (!loadCount(file, "HMI windows", count))
            return 0;
        // A failure ends the load with the windows read so far still in the list.
        for (int32_t i = 0; i < count; ++i)
            if (!addWindow()->load(file, version))
                return 0;
    }
    // addWindow made each loaded window current in turn; after loading none is.
    currentWindow = -1;
    return 1;
}

void HmiPanel::takeFrom(HmiPanel& other)
{
    std::memcpy(name, other.name, sizeof name);
    description = std::move(other.description);
    colour = other.colour;
    other.variables.copyTo(&variables);
    other.callback.copyTo(&callback);
    id = other.id;
    pending_ = std::move(other.pending_);
    for (auto& window : other.windows) {
        // A window reaches the HMI through owner->owner, so it must not keep pointing at the other
        // panel.
        window->owner = this;
        windows.push_back(std::move(window));
    }
    // The moved-from entries are null and would break the other panel's loops over its windows.
    other.windows.clear();
    currentWindow = -1;
}

void HmiPanel::relink()
{
    // Own references first, then the windows', and only then the clean-up below, which needs the
    // windows' lists filled.
    pending_.resolve(*owner, sprites, false);
    std::erase(sprites, nullptr);
    for (size_t i = 0; i < windows.size(); ++i) {
        // The ids restart from the position, as a merge may have brought the same id twice.
        windows[i]->id = static_cast<int>(i);
        // Makes the window's list the HMI's current one while its references are resolved.
        selectWindow(static_cast<int>(i));
        windows[i]->relink();
    }
    selectWindow(-1);
    // A sprite listed in a window is taken out of the panel's own list, so no sprite is in both:
    // with own A, B and a window holding B, only A is left.
    std::erase_if(sprites, [&](Sprite* sprite) {
        return std::any_of(windows.begin(), windows.end(), [&](const auto& w) { return w->indexOfSprite(sprite) > 0; });
    });
    hmi_record::defaultCode(variables, kPanelVariables);
    hmi_record::defaultCode(callback, kPanelCallback);
}
