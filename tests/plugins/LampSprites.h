/*
 * Implements a sprite manager and its sprites whose methods write a line to the record before
 * doing a small, predictable piece of work. The manager creates lamps by name or from a file and
 * adds them to its inherited list; the saving, runtime and export methods walk that list. Its
 * loops cast each sprite to Lamp, so the list must hold nothing else. Results depend only on a
 * lamp's name and corner, which lets a test state them exactly.
 */
#pragma once

// TestLamp's manager and lamps (kind 3, or BRX_LAMP_KIND): every slot a plug-in implements
// records its call. A lamp is a 10 x 10 square at its corner (x, y); the manager keeps its lamps
// in "<folder>/<name>/<manager name>.lmp": the count, then each lamp's sprite record and corner.
// Its runtime part is the count, then each lamp's name line and corner.

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "PluginRecord.h"
#include "plugins/sdk/SpriteMgr.h"

#ifndef BRX_LAMP_KIND
// Only a default: a build that defines the macro beforehand gets the same lamps and manager under
// another kind.
#define BRX_LAMP_KIND kSpriteLamp
#endif
// The manager class of the plug-in's header for the generated simulation.
#ifndef BRX_LAMP_CLASS
#define BRX_LAMP_CLASS "Test_Lamp"
#endif

// The size is fixed, so bounds, pick and position all derive from the corner alone, and moving the
// corner moves everything.
class Lamp final : public Sprite {
public:
    Lamp() { kindCode = BRX_LAMP_KIND; }
    void draw(Draw* drawing) override { recordLine("%s draw %p", name, static_cast<void*>(drawing)); }
    const char* className(int classId) override
    {
        recordLine("%s className %d", name, classId);
        return "Lamp";
    }
    // In the header's declarations (pass 1) the lamp's own type, a Lamp of the simulation's
    // header; nothing in the other passes.
    const char* generateText(int pass) override
    {
        recordLine("%s generateText %d", name, pass);
        if (pass != 1)
            return "";
        // The text is kept in a member because the caller gets a bare pointer. It stays valid
        // until the next pass 1 call on this lamp or the lamp's end. Lamp1 gives "typedef Lamp
        // Lamp1_Spt;".
        type_ = std::string("typedef Lamp ") + name + "_Spt;\n";
        return type_.c_str();
    }
    void bounds(int& left, int& right, int& top, int& bottom) override
    {
        recordLine("%s bounds", name);
        // The y axis points up: a lamp at (1, 2) has left 1, right 11, bottom 2 and top 12.
        left = x;
        bottom = y;
        right = x + 10;
        top = y + 10;
    }
    void position(float& px, float& py) override
    {
        recordLine("%s position", name);
        px = static_cast<float>(x);
        py = static_cast<float>(y);
    }
    Sprite* clone(int a, int b) override
    {
        // Both numbers go only into the record. The new lamp is handed to the caller.
        recordLine("%s clone %d %d", name, a, b);
        auto* copy = new Lamp;
        copyTo(copy);
        return copy;
    }
    int canClone() override
    {
        recordLine("%s canClone", name);
        return 1;
    }
    void reserved18() override { recordLine("%s reserved18", name); }
    void* pick(void* event) override
    {
        recordLine("%s pick %p", name, event);
        const auto* mouse = static_cast<const HmiMouse*>(event);
        // A null event is a miss. All four edges count as inside, so a lamp at (1, 2) is hit for x
        // from 1 to 11 and y from 2 to 12.
        const bool hit = mouse && mouse->x >= x && mouse->x <= x + 10 && mouse->y >= y && mouse->y <= y + 10;
        return hit ? this : nullptr;
    }
    int mouseMove(std::intptr_t a, std::intptr_t b) override
    {
        recordLine("%s mouseMove %ld %ld", name, static_cast<long>(a), static_cast<long>(b));
        return 0;
    }
    // The parameters hide the corner fields of the same names, so the line shows the mouse
    // position and not the lamp's.
    int mouseUp(int x, int y) override
    {
        recordLine("%s mouseUp %d %d", name, x, y);
        return 0;
    }
    int showProperties() override
    {
        recordLine("%s showProperties", name);
        return 0;
    }
    void moveBy(int dx, int dy) override
    {
        recordLine("%s moveBy %d %d", name, dx, dy);
        x += dx;
        y += dy;
    }
    void update() override { recordLine("%s update", name); }
    // The lamp's name and corner.
    int exportFile(const char* path) override
    {
        recordLine("%s exportFile", name);
        FILE* out = std::fopen(path, "w");
        if (!out)
            return 0;
        std::fprintf(out, "%s\t%d\t%d\n", name, x, y);
        // Buffered text may reach the disk only on closing, so the result of fclose decides
        // between 1 and 0.
        return std::fclose(out) == 0;
    }
    const char* exportFilter() override { return "*.lamp"; }

    int x = 0;
    int y = 0;

private:
    std::string type_;
};

class LampMgr final : public SpriteMgr {
public:
    LampMgr()
    {
        kindCode = BRX_LAMP_KIND;
        std::snprintf(name, sizeof name, "Test_Lamp");
    }
    ~LampMgr() { recordLine("~LampMgr"); }
    // A lamp of the name, added; a name with a blank is refused.
    const char* newSprite(const char* lampName, int flag) override
    {
        // Recorded before the name is checked, so a refused name shows up too. The result is the
        // error text, or null on success.
        recordLine("newSprite %s %d", lampName, flag);
        if (std::strchr(lampName, ' '))
            return "A lamp name has no blank";
        auto* lamp = new Lamp;
        lamp->copyName(lampName, 1);
        addSprite(lamp);
        return nullptr;
    }
    // The parent folder must exist, since mkdir makes one level. Its result is ignored: an
    // existing folder is fine, and a real failure shows when the file cannot be opened.
    int save(const char* folder, const char* file) override
    {
        recordLine("save %s %s", folder, file);
        ::mkdir((std::string(folder) + "/" + file).c_str(), 0777);
        FILE* out = std::fopen(pathOf(folder, file).c_str(), "w");
        if (!out)
            return 0;
        std::fprintf(out, "%d\n", sprites.nbElem());
        for (Sprite* sprite : sprites) {
            sprite->save(out);
            std::fprintf(out, "%d\t%d\n", static_cast<Lamp*>(sprite)->x, static_cast<Lamp*>(sprite)->y);
        }
        return std::fclose(out) == 0;
    }
    // The lamps read are appended to those present; merge is only recorded. A file that is absent
    // or has no count adds nothing.
    void load(const char* folder, const char* file, int merge) override
    {
        recordLine("load %s %s %d", folder, file, merge);
        FILE* in = std::fopen(pathOf(folder, file).c_str(), "r");
        int count = 0;
        if (in && std::fscanf(in, "%d\n", &count) == 1)
            for (int i = 0; i < count; ++i) {
                auto* lamp = new Lamp;
                // A record that cannot be read completely ends the loading. That lamp is not in
                // the list yet, so it is deleted here, while those read before it stay.
                if (!lamp->load(in, 20, 490) || std::fscanf(in, "%d\t%d\n", &lamp->x, &lamp->y) != 2) {
                    delete lamp;
                    break;
                }
                addSprite(lamp);
            }
        if (in)
            std::fclose(in);
    }
    void clearSprites() override
    {
        recordLine("clearSprites");
        SpriteMgr::clearSprites();
        sprites.clean(MDELETE);
    }
    void loadScenario(const char* scenario, const char* folder, const char* database) override
    {
        recordLine("loadScenario %s %s %s", scenario, folder, database);
    }
    // The file belongs to the caller, which has it open already and closes it.
    void writeRuntime(FILE* file) override
    {
        recordLine("writeRuntime");
        std::fprintf(file, "%d\n", sprites.nbElem());
        for (Sprite* sprite : sprites)
            std::fprintf(file, "%s\n%d\t%d\n", sprite->name, static_cast<Lamp*>(sprite)->x, static_cast<Lamp*>(sprite)->y);
    }
    // Each lamp's name, one a line: the count written.
    int exportFile(const char* path, int flag) override
    {
        recordLine("exportFile %d", flag);
        FILE* out = std::fopen(path, "w");
        if (!out)
            return 0;
        for (Sprite* sprite : sprites)
            std::fprintf(out, "%s\n", sprite->name);
        // An empty manager answers 0 as well, the same as a failure to open or close the file.
        return std::fclose(out) == 0 ? sprites.nbElem() : 0;
    }
    const char* exportFilter() override { return "*.lmp"; }
    const char* className() override
    {
        recordLine("className");
        return BRX_LAMP_CLASS;
    }

private:
    // Shared by save and load so that both mean the same file: folder "a" and file "panel" give
    // "a/panel/Test_Lamp.lmp".
    std::string pathOf(const char* folder, const char* file) const
    {
        return std::string(folder) + "/" + file + "/" + name + ".lmp";
    }
};
