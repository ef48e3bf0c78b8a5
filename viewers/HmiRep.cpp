/*
 * Builds, saves, loads and renumbers the HMI design: the runtime window's settings, two selector
 * texts and an owned list of panels. Loading is staged: settings, drawing area, selectors and
 * panels are read into locals, and the design changes only after the last read has succeeded. The
 * file's version decides which lines are expected, while saving writes one layout, the newest. A
 * record that has been taken leaves currentSprites null, so relink has to follow before the front
 * panel's sprites are current again. currentPanel is an index into the panels, or -1.
 */
#include "viewers/HmiRep.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/FileLimits.h"
#include "core/FormatVersion.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "viewers/HmiTemplates.h"

namespace {

bool dropFloats(FILE* file, int count)
{
    float value = 0.0f;
    for (int i = 0; i < count; ++i)
        if (loadNumbers(file, value) != 1)
            return false;
    return true;
}

}  // namespace

const char* const kHmiWinSelector =
    "// Put here the window panel selector\n\n   qx_rtc->hmi->selectWinPanel(0); // [0..n], -1 for none\n";
const char* const kHmiHudSelector =
    "// Put here the HUD panel selector\n\n   qx_rtc->hmi->selectHudPanel(-1); // [0..n], -1 for none\n";

HmiRep::HmiRep()
{
    // setArea calls the virtual centre, which resolves to HmiRep's own version here because a
    // derived class is not built yet. A new design starts with one panel, whereas reset leaves
    // none and relink then adds it.
    setArea(1000.0f, 1000.0f);
    setDefaultRuntimeWindow();
    addPanel("Panel1");
    winSelector.set(kHmiWinSelector, nullptr);
    hudSelector.set(kHmiHudSelector, nullptr);
}

HmiRep::~HmiRep()
{
    // Clearing here destroys the panels, which were given a pointer to this design, while its
    // other members still stand.
    clearPanels();
}

Sprite* HmiRep::findSprite(int, int)
{
    return nullptr;
}

Sprite* HmiRep::findSpriteByName(int, const char*)
{
    return nullptr;
}

SpriteMgr* HmiRep::findManager(int)
{
    return nullptr;
}

const char* HmiRep::kindName(int)
{
    return "Unknown or user SpriteManager";
}

SptInfo HmiRep::referenceOf(const Sprite*) const
{
    return {};
}

void HmiRep::reset()
{
    clearPanels();
    winSelector.set(kHmiWinSelector, nullptr);
    hudSelector.set(kHmiHudSelector, nullptr);
}

void HmiRep::clearPanels()
{
    panels.clear();
    currentSprites = nullptr;
}

void HmiRep::setArea(float w, float h)
{
    setSize(static_cast<int>(w), static_cast<int>(h));
    centre();
}

void HmiRep::setDefaultRuntimeWindow()
{
    setFrame(50, 50, 600, 400);
}

HmiPanel* HmiRep::findPanel(const char* name) const
{
    for (const auto& panel : panels)
        if (strSame(panel->name, name))
            return panel.get();
    return nullptr;
}

HmiPanel* HmiRep::addPanel(const char* name)
{
    // A name already in the list returns the existing panel instead of a second one. A new panel
    // takes the list's size before the push as its id, so the third panel gets id 2, its own
    // index.
    HmiPanel* panel = findPanel(name);
    if (!panel) {
        panels.push_back(std::make_unique<HmiPanel>(this, name, static_cast<int>(panels.size())));
        panel = panels.back().get();
    }
    currentPanel = panel->id;
    return panel;
}

HmiPanel* HmiRep::getPanel(int index)
{
    // A bad index leaves currentPanel as it was, while setCurrentPanel turns it into -1.
    if (index < 0 || index >= static_cast<int>(panels.size()))
        return nullptr;
    HmiPanel* panel = panels[static_cast<size_t>(index)].get();
    currentPanel = panel->id;
    return panel;
}

int HmiRep::setCurrentPanel(int index)
{
    const bool inside = index >= 0 && index < static_cast<int>(panels.size());
    currentPanel = inside ? index : -1;
    return inside;
}

void HmiRep::deleteWindow(HmiWindow* window)
{
    for (auto& panel : panels)
        panel->deleteWindow(window);
}

const char* HmiRep::checkGdiOsg() const
{
    for (const auto& panel : panels)
        if (const char* error = panel->checkGdiOsg())
            return error;
    return nullptr;
}

void HmiRep::save(FILE* file)
{
    AppWindow::save(file);
    saveString(file, title);
    // The file holds the enabled flag, the reverse of the member: disabled 0 is written as 1, and
    // loadSettings turns it back.
    saveNumbers(file, disabled ? 0 : 1, borderless, alwaysOnTop);
    saveNumbers(file, automatic, canZoom, resizable, fullScreen);
    saveNumbers(file, cycleAt, rateIndex, drawPeriod);
    winSelector.save(file);
    hudSelector.save(file);
    saveNumbers(file, static_cast<int>(panels.size()));
    for (auto& panel : panels)
        panel->save(file);
}

int HmiRep::loadSettings(FILE* file, int version, AppWindow& area, HmiSettings& s)
{
    // The settings come in as a copy of the current ones, so a field that the file's version lacks
    // keeps its present value.
    if (!area.load(file, version))
        return readFailure(file, "the drawing-window lines of the HMI design");
    if (version < kVersionHmiRuntimeFlags) {
        if (!dropFloats(file, 4) || loadNumbers(file, s.disabled) != 1)
            return readFailure(file, "the enabled flag of the HMI design");
    } else {
        if (!hmi_record::loadName(file, s.title, HmiSettings::kTitleLength))
            return readFailure(file, "the title of the HMI design");
        const bool read = version < kVersionHmiAlwaysOnTop ? loadNumbers(file, s.disabled, s.borderless) == 2
                                                        : loadNumbers(file, s.disabled, s.borderless, s.alwaysOnTop) == 3;
        if (!read)
            return readFailure(file, "the runtime window flags of the HMI design");
    }
    if (version >= kVersionHmiAutomatic) {
        const bool read = version < kVersionHmiCanZoom      ? loadNumbers(file, s.automatic) == 1
                          : version < kVersionHmiWindowModes ? loadNumbers(file, s.automatic, s.canZoom) == 2
                                                          : loadNumbers(file, s.automatic, s.canZoom, s.resizable, s.fullScreen) == 4;
        if (!read)
            return readFailure(file, "the runtime window modes of the HMI design");
        // These four numbers stand only in this range of versions and must be consumed, or the
        // draw rate below would be read from them.
        if (version >= kVersionHmiDroppedFloatsFirst && version <= kVersionHmiDroppedFloatsLast && !dropFloats(file, 4))
            return readFailure(file, "the old view line of the HMI design");
    }
    if (version >= kVersionHmiDrawRate
        && (loadNumbers(file, s.cycleAt, s.rateIndex, s.drawPeriod) != 3 || !allFinite(s.drawPeriod)))
        return readFailure(file, "the draw rate of the HMI design");
    s.disabled = !s.disabled;
    return 1;
}

int HmiRep::loadPanels(FILE* file, int version, std::vector<std::unique_ptr<HmiPanel>>& read)
{
    int32_t count = 0;
    if (!loadCount(file, "HMI panels", count))
        return 0;
    for (int32_t i = 0; i < count; ++i) {
        auto panel = std::make_unique<HmiPanel>(this, "", i);
        if (!panel->load(file, version))
            return 0;
        read.push_back(std::move(panel));
    }
    return 1;
}

void HmiRep::takePanels(std::vector<std::unique_ptr<HmiPanel>>& read, int merge)
{
    for (size_t i = 0; i < read.size(); ++i) {
        // With two panels in the design and three read, a merge hands the first two to their
        // counterparts by index and appends the third. An appended panel is not matched by a later
        // one, as the next index is again the list's size. getPanel also moves currentPanel to
        // each panel it finds.
        HmiPanel* existing = merge ? getPanel(static_cast<int>(i)) : nullptr;
        if (existing)
            existing->takeFrom(*read[i]);
        else
            panels.push_back(std::move(read[i]));
    }
}

namespace {

// Earlier builds wrote the HMI section as the empty section's one "0" line, which closed the
// file: such a file holds no HMI design and reads as one.
bool emptySectionOfAnEarlierBuild(FILE* file)
{
    // The whole rest of the file must be one "0" line. A real record may start with the same
    // characters, so the position is noted first and restored, with the end-of-file state cleared,
    // when the test fails.
    const long at = std::ftell(file);
    char line[8] = {};
    if (at >= 0 && std::fgets(line, sizeof line, file)
        && (std::strcmp(line, "0\n") == 0 || std::strcmp(line, "0\r\n") == 0 || std::strcmp(line, "0") == 0)
        && std::fgetc(file) == EOF)
        return true;
    std::clearerr(file);
    if (at >= 0)
        std::fseek(file, at, SEEK_SET);
    return false;
}

}  // namespace

int HmiRep::load(FILE* file, int version, int merge)
{
    if (emptySectionOfAnEarlierBuild(file))
        return 1;
    TempAppWindow area;
    // Only the AppWindow part is copied, through the base references, as the two objects are of
    // different classes.
    static_cast<AppWindow&>(area) = static_cast<const AppWindow&>(*this);
    HmiSettings settings = *this;
    if (!loadSettings(file, version, area, settings))
        return 0;
    CodeItem readWin;
    CodeItem readHud;
    std::vector<std::unique_ptr<HmiPanel>> read;
    const bool withPanels = version >= kVersionHmiPanels;
    if (withPanels && !hmi_record::loadCode(file, version, readWin, readHud))
        return readFailure(file, "the panel selectors of the HMI design");
    if (withPanels && !loadPanels(file, version, read))
        return 0;
    // A merge takes the file's settings too, but drops its area and selectors and keeps the
    // design's own.
    static_cast<HmiSettings&>(*this) = settings;
    if (merge) {
        currentSprites = nullptr;
    } else {
        // reset must come before the selectors are copied, since it puts the template texts back.
        // A file older than kVersionHmiPanels therefore ends with those texts and no panels.
        reset();
        static_cast<AppWindow&>(*this) = static_cast<const AppWindow&>(area);
        if (withPanels) {
            readWin.copyTo(&winSelector);
            readHud.copyTo(&hudSelector);
        }
    }
    takePanels(read, merge);
    return 1;
}

void HmiRep::relink()
{
    resetView();
    if (panels.empty())
        addPanel("Panel1");
    // Each id is made equal to the panel's index again before its own relink runs, because
    // getPanel and addPanel copy the id into currentPanel, which is used as an index.
    for (size_t i = 0; i < panels.size(); ++i) {
        panels[i]->id = static_cast<int>(i);
        panels[i]->relink();
    }
    currentSprites = panels.empty() ? nullptr : &panels.front()->sprites;
    centre();
}
