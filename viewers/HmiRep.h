#pragma once

// The HMI design of the database: the runtime window, its draw rate, the two panel selectors
// and the panels of sprites; its record closes the contents file.

#include <cstdio>
#include <memory>
#include <vector>

#include "database/BWin.h"
#include "database/CodeItem.h"
#include "map/AppWindow.h"
#include "viewers/HmiPanel.h"

class Draw;
class SpriteMgr;

// The settings of the runtime window and the draw engine.
struct HmiSettings {
    static constexpr int kTitleLength = 83;

    int disabled = 0;
    int automatic = 0;
    int canZoom = 1;
    int resizable = 0;
    int fullScreen = 0;
    int borderless = 0;
    int alwaysOnTop = 1;
    int cycleAt = 1;
    int rateIndex = 3;
    float drawPeriod = 0.1f;
    char title[kTitleLength + 1] = "HMI Panel";
};

// The drawing window of a merged file's lines, read and dropped.
class TempAppWindow final : public AppWindow {
public:
    int kind() override { return -1; }
};

// The design remembers its own property window (BWin).
class HmiRep : public AppWindow, public HmiSettings, public BWin {
public:
    static constexpr int kKind = 108;

    HmiRep();
    ~HmiRep() override;

    int kind() override { return kKind; }
    // The hook after a change of the design area or view: nothing to follow here.
    void centre() override {}

    // The sprite managers' side: the database's HMI answers it; here no sprite and no manager.
    virtual Sprite* findSprite(int kind, int id);
    virtual Sprite* findSpriteByName(int kind, const char* name);
    virtual SpriteMgr* findManager(int kind);
    virtual const char* kindName(int kind);
    // The reference a sprite of a list is saved as.
    virtual SptInfo referenceOf(const Sprite* sprite) const;

    void reset();
    void clearPanels();
    void setArea(float w, float h);
    void setDefaultRuntimeWindow();
    HmiPanel* findPanel(const char* name) const;
    HmiPanel* addPanel(const char* name);
    HmiPanel* getPanel(int index);
    int setCurrentPanel(int index);
    void deleteWindow(HmiWindow* window);
    // The first error of the panels, else null.
    const char* checkGdiOsg() const;

    void save(FILE* file);
    // 0, logged with the file's place, for a broken record; the design then keeps nothing of it.
    int load(FILE* file, int version, int merge);
    void relink();

    // Draws the HMI panels.
    void draw(Draw*) {}
    // The design pane's view: the zoom is kept at least 0.01.
    float zoom() const { return zoom_; }
    void setZoom(float value);
    void addZoom(float step) { setZoom(zoom_ + step); }
    void setViewX(float value) { setScrollX(value); }
    void setViewY(float value) { setScrollY(value); }

    std::vector<std::unique_ptr<HmiPanel>> panels;
    SpriteList* currentSprites = nullptr;
    CodeItem winSelector;
    CodeItem hudSelector;
    int currentPanel = 0;

private:
    // Steps 1 to 5 of a record into the staged settings and area.
    int loadSettings(FILE* file, int version, AppWindow& area, HmiSettings& settings);
    int loadPanels(FILE* file, int version, std::vector<std::unique_ptr<HmiPanel>>& read);
    void takePanels(std::vector<std::unique_ptr<HmiPanel>>& read, int merge);

    float zoom_ = 1.0f;
};
