#pragma once

// The HMI design of the database: the runtime window, its draw rate, the two panel selectors
// and the panels of sprites; its record closes the contents file.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "database/BWin.h"
#include "database/CodeItem.h"
#include "map/AppWindow.h"
#include "viewers/HmiPanel.h"

class Draw;
class SpriteMgr;
struct HmiMouse;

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

    // The design pane: the grid, the runtime window area and the current window.
    void draw(Draw* drawing);
    // A press, move or release in the pane; non-zero when the design took it.
    int mouseDown(const HmiMouse& mouse);
    int mouseMove(const HmiMouse& mouse);
    int mouseUp(const HmiMouse& mouse);
    // Every edit state of the area and the windows cleared.
    void unselect();
    int open(Draw*) { return 0; }
    // The zoom of the pane, kept at least 0.01; 1.0 while the design cannot zoom.
    float zoom() const { return zoom_; }
    void setZoom(float value);
    void zoomBy(float step);
    void setViewX(float value) { setScrollX(value); }
    void setViewY(float value) { setScrollY(value); }
    // Design units and screen units of the pane.
    float screenX(float designX) const { return designX * zoom_ + offsetX(); }
    float screenY(float designY) const { return designY * zoom_ + offsetY(); }
    float designX(float sx) const { return (sx - offsetX()) / zoom_; }
    float designY(float sy) const { return (sy - offsetY()) / zoom_; }
    // The main window's tabs: the texts split at commas, current the tab to select.
    std::string panelTabText(int& current) const;
    std::string windowTabText(int& current) const;
    void selectPanelTab(int index);
    void selectWindowTab(int tab);

    std::vector<std::unique_ptr<HmiPanel>> panels;
    SpriteList* currentSprites = nullptr;
    CodeItem winSelector;
    CodeItem hudSelector;
    int currentPanel = 0;
    // The pane's edit state of the runtime window area (0 none, 1 selected, 2 its top-left
    // corner dragged, 3 its bottom-right one) and its screen rectangle of the last drawing.
    int areaEdit = 0;
    float areaScreen[4] = {};  // left, top, right, bottom

private:
    float offsetX() const { return scrollX + shiftX + centreX; }
    float offsetY() const { return scrollY + shiftY + centreY; }

    // Steps 1 to 5 of a record into the staged settings and area.
    int loadSettings(FILE* file, int version, AppWindow& area, HmiSettings& settings);
    int loadPanels(FILE* file, int version, std::vector<std::unique_ptr<HmiPanel>>& read);
    void takePanels(std::vector<std::unique_ptr<HmiPanel>>& read, int merge);

    float zoom_ = 1.0f;
};
