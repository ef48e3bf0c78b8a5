#pragma once

// The winds of a scenario: its wind areas and wind tubes, kept in the scenario's side file
// "<dir>/<name>/<scenario>.wnd", in its template and in the run-time copy, and edited on the
// map with the wind tools.
//
// WindMgr.cpp: the lists, the records, the files and the generated creation branches.
// WindTools.cpp: the map tools.

#include <cstdint>
#include <cstdio>
#include <functional>

#include "core/Array.h"
#include "database/Root.h"

class Draw;
class ScnRep;
class WindArea;
class WindRep;
class WindTube;

class WindMgr final : public Root {
public:
    static constexpr int kType = 129;
    // The tools that add an area or a tube; any other tool selects.
    static constexpr int kAreaTool = 116;
    static constexpr int kTubeTool = 117;
    // A band at most this many pixels wide and high adds no area.
    static constexpr float kSmallestBand = 10.0f;

    explicit WindMgr(ScnRep* owner = nullptr);
    ~WindMgr() override;
    WindMgr(const WindMgr&) = delete;
    WindMgr& operator=(const WindMgr&) = delete;

    // What names the winds in messages.
    const char* what() const { return "the winds"; }

    // Appends an area or a tube, named by default when its name is taken, and ensures its id:
    // 1; 0 when it is in its list already. Any other object: 1, nothing done.
    int add(WindRep* wind);
    // Clears the object, takes it out of its list and deletes it.
    void remove(WindRep* wind);
    // Takes the object out of its list whole and alive; 1 when the manager held it.
    int detach(WindRep* wind);
    // The first area, else the first tube, of exactly that name; null for none.
    WindRep* findByName(const char* text) const;
    WindRep* getSelected() const;
    void unselectAll();
    void reproject();
    void resetValues();
    // Clears and deletes every area and tube.
    void clear() override;
    // The destination takes the name, the flags and a clone of every object; its scenario stays.
    using Root::copyTo;
    void copyTo(WindMgr& destination) const;
    // "Area_%d" or "Tube_%d" with the smallest number that no object of the manager carries.
    void giveDefaultName(WindRep& wind) const;

    // "%d\n" and the areas, "%d\n" and the tubes.
    void save(FILE* file) override;
    // Clears, then reads the record; 0 when it is broken (logged with the place).
    int load(FILE* file, int version) override;
    // The side file, "490\n" and the record; one that cannot be written stays as it was and the
    // save's report says so. Without winds no file is made where there was none.
    void saveFile(const char* scenarioName, const char* dir, const char* name);
    // A missing or empty file leaves the winds as they are; 0 when the file cannot be read.
    int loadFile(const char* scenarioName, const char* dir, const char* name);
    // Appends "490\n" and the record to the run-time copy "<dir>/<name>.rt"; false when it failed.
    bool saveRT(const char* dir, const char* name);
    // Every object's id ensured and its screen geometry made.
    void afterLoad();
    // The creation branches: 106 for createWindArea, 107 for createWindTube, every object in
    // both.
    void generate(FILE* out, int pass);
    void generateItem(WindRep& wind, FILE* out, int pass);

    // The winds on the map: the map-drawing plug-in's wind entry, when it has one.
    void draw(Draw* drawing) const;

    // The map tools, at map pixels (x right, y up). mouseDown answers the object picked.
    WindRep* mouseDown(float x, float y);
    void mouseMove(float x, float y);
    void mouseUp();
    // The wind dialog opened modally on the current wind object: 1; 0 without one.
    int editWindCell();

    // The wind dialog on an object, modally: 1 when it ended with OK. The forms install it.
    static std::function<int(WindRep&)> windDialog;

    std::int32_t selectionLock = 0;
    ScnRep* scenario;
    float pressX = 0.0f;
    float pressY = 0.0f;
    float pointX = 0.0f;
    float pointY = 0.0f;
    std::int32_t creating = 0;
    DArray<WindArea> areas;
    DArray<WindTube> tubes;

private:
    // The press of the gesture, which the band is measured from.
    float bandAnchorX_ = 0.0f;
    float bandAnchorY_ = 0.0f;
    // The record; false when a write failed.
    bool writeRecord(FILE* file);
    // The object of the tool over the band; null for another tool.
    WindRep* createFromBand();
};
