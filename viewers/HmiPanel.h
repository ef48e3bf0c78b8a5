#pragma once

// The panels of the HMI design and their pop-up windows, each with its sprite list and code.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "database/CodeItem.h"

class Draw;
class HmiPanel;
class HmiRep;
class Sprite;
struct HmiMouse;

// A stored sprite reference: the kind code of its manager, its id and its name ("" before 478).
struct SptInfo {
    int kind = 0;
    int id = 0;
    std::string name;
};

// The sprites of a list; they belong to their managers, never to the list.
using SpriteList = std::vector<Sprite*>;

// The 16-bit range of the window's rectangle and flags.
int16_t clamp16(long long value);

// The sprite references of a panel or window read from a file, waiting for the relink.
class PendingSprites {
public:
    // "%d\t%d\n" id and count, then the count's reference lines; 0, logged with the place, for a
    // broken line or a count the file cannot hold.
    int load(FILE* file, int version, HmiRep& hmi, int& id);
    // Every reference found by the HMI lands in list; the missing ones are warned about as
    // owner says ("HmiPanel" or "HmiWindow"). The references are then dropped.
    void resolve(HmiRep& hmi, SpriteList& list, bool window);

private:
    std::vector<SptInfo> references_;
};

// A pop-up window of a panel.
class HmiWindow {
public:
    static constexpr int kNameLength = 79;

    HmiWindow(HmiPanel* owner, const char* name, int id);

    int addSprite(Sprite* sprite);
    void removeSprite(Sprite* sprite);
    void clearSprites() { sprites.clear(); }
    // The sprite's 1-based place in the list, 0 when absent.
    int indexOfSprite(Sprite* sprite) const;
    int countOfKind(int kind) const;
    // "HmiWindow <name>can only have one GdiOsg!" for two or more, else null.
    const char* checkGdiOsg() const;
    // The rectangle, each value kept in the 16-bit range.
    void setRect(long long left, long long top, long long w, long long h);

    void save(FILE* file);
    int load(FILE* file, int version);
    void relink();

    // The pane: the outline of the last drawing, the edit state after a press, a move or a release.
    void draw(Draw* drawing);
    int mouseDown(const HmiMouse& mouse);
    int mouseMove(const HmiMouse& mouse);
    int mouseUp(const HmiMouse&) { return 0; }
    void unselect() { edit = 0; }

    int id;
    char name[kNameLength + 1] = "";
    std::string description;  // "" for none
    int background = 0xFFFFFF;
    int16_t x = 0, y = 0, width = 200, height = 150;
    int16_t modal = 1, borderless = 0, resizable = 0, moveable = 1, alwaysOnTop = 0, disabled = 0;
    int titleBar = 1;
    int titleBarColour = 0xFF0000;
    SpriteList sprites;
    HmiPanel* owner;
    CodeItem variables;
    CodeItem callback;
    // The pane's edit state (as the HMI's areaEdit), screen rectangle and the pointer of the
    // last press or effective move.
    int edit = 0;
    float screen[4] = {};  // left, top, right, bottom
    float lastMouse[2] = {};

private:
    PendingSprites pending_;
};

// A page of sprites that the runtime shows: its own list and its windows.
class HmiPanel {
public:
    static constexpr int kNameLength = 79;

    HmiPanel(HmiRep* owner, const char* name, int id);

    HmiWindow* addWindow();
    int selectWindow(int index);
    HmiWindow* getCurrentWindow() const;
    int countOfKind(int kind) const;
    // Leaves the sprite only in the target's list, or only in the panel's own one without target.
    int moveSprite(HmiWindow* target, Sprite* sprite);
    // A window of this panel emptied and deleted; the panel's own list becomes the current one.
    void deleteWindow(HmiWindow* window);
    // The panel's text, else its windows' first one, else null.
    const char* checkGdiOsg() const;

    void save(FILE* file);
    int load(FILE* file, int version);
    // The pane: the current window drawn; each window asked in turn.
    void draw(Draw* drawing);
    int mouseDown(const HmiMouse& mouse);
    int mouseMove(const HmiMouse& mouse);
    int mouseUp(const HmiMouse& mouse);
    void unselect();
    // A merge: the other's name, description, colour, code, id and references; its windows follow ours.
    void takeFrom(HmiPanel& other);
    void relink();

    int id;
    char name[kNameLength + 1] = "";
    std::string description;  // "" for none
    int colour = 0xFFFFFF;
    HmiRep* owner;
    SpriteList sprites;
    std::vector<std::unique_ptr<HmiWindow>> windows;
    CodeItem variables;
    CodeItem callback;
    int currentWindow = -1;
    int locked = 0;  // the lock button's flag, in memory only

private:
    PendingSprites pending_;
};

// The section's shared record parts: a name token cut to its field, a description token
// ("???" or "" for none), a code-section pair and the sprite reference lines.
namespace hmi_record {
int loadName(FILE* file, char* name, int length);
void loadDescription(FILE* file, std::string& description);
int loadCode(FILE* file, int version, CodeItem& first, CodeItem& second);
void saveSprites(FILE* file, const HmiRep& hmi, int id, const SpriteList& sprites);
// A section of fewer than 10 characters becomes the template.
void defaultCode(CodeItem& code, const char* templ);
}  // namespace hmi_record
