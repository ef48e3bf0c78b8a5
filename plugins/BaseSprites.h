#pragma once

// The program-wide tables of the loaded sprite and feature plug-ins: one definition per enabled
// entry of the add-on lists, loaded at start-up from its pair of libraries, "lib<DLL>M.so" (the
// data library) and "lib<DLL>X.so" (the drawing library) of the installation's Sprite or
// Feature folder.

#include <memory>
#include <string>
#include <vector>

#include "plugins/AddOnList.h"
#include "plugins/DynLib.h"
#include "plugins/sdk/brx_addon.h"

// One loaded plug-in.
struct AddOnDef {
    int uses = 0;  // managers of the plug-in that hold items, counted before generation
    char name[80] = "";
    char include[80] = "";
    char lib[80] = "";
    void* guiContext = nullptr;       // guiFactory's answer
    void* templateManager = nullptr;  // made at load by dataFactory("tmp", null, null)
    BrxItemDraw draw = nullptr;
    std::unique_ptr<DynLib> dataModule;
    std::unique_ptr<DynLib> drawModule;
    BrxDataFactory dataFactory = nullptr;
    BrxDataClean dataClean = nullptr;
    BrxGuiFactory guiFactory = nullptr;
    BrxGuiOpen guiOpen = nullptr;
    BrxGuiClose guiClose = nullptr;
};
using SpriteDef = AddOnDef;
using FeatureDef = AddOnDef;

// The definitions of one family; destroying the table unloads its plug-ins.
class AddOnDefs {
public:
    explicit AddOnDefs(const char* folder) : folder_(folder) {}
    ~AddOnDefs() { unload(); }
    AddOnDefs(const AddOnDefs&) = delete;
    AddOnDefs& operator=(const AddOnDefs&) = delete;

    // Loads the entry's pair and appends its definition: 1 loaded, 0 no data library (with
    // "Cannot Find: <path>") or no dataFactory (no text), -2 the data library does not load
    // (the loader's text), -98 no drawing library ("Cannot Find: <path>"), -99 no draw in it.
    int load(const AddOnCfg& entry, std::string& errorText);
    // Hands each template manager to its dataClean, releases the libraries, drops the
    // definitions.
    void unload();
    // The first definition of the name, or null.
    AddOnDef* find(const char* name) const;
    void resetUse();
    void countUse(const char* name);
    // "<install>/<folder>/lib<DLL><suffix>.so".
    std::string libraryPath(const char* dll, const char* suffix) const;

    std::vector<std::unique_ptr<AddOnDef>> definitions;

private:
    int loadDrawing(AddOnDef& def, const AddOnCfg& entry, std::string& errorText) const;

    const char* folder_;
};

class BaseSprites final : public AddOnDefs {
public:
    BaseSprites() : AddOnDefs("Sprite") {}
};

class BaseFeatures final : public AddOnDefs {
public:
    BaseFeatures() : AddOnDefs("Feature") {}
};

int loadSpriteDll(BaseSprites& definitions, const SpriteCfg& entry, std::string& errorText);
int loadFeatureDll(BaseFeatures& definitions, const FeatureCfg& entry, std::string& errorText);
void unloadSpriteDlls(BaseSprites& definitions);
void unloadFeatureDlls(BaseFeatures& definitions);
SpriteDef* findSpriteDef(const BaseSprites& definitions, const char* name);
FeatureDef* findFeatureDef(const BaseFeatures& definitions, const char* name);
void resetSpriteDefUse(BaseSprites& definitions);
void resetFeatureDefUse(BaseFeatures& definitions);
void countSpriteDefUse(BaseSprites& definitions, const char* name);
void countFeatureDefUse(BaseFeatures& definitions, const char* name);

// The tables the database makes; null while there is no database.
extern BaseSprites* baseSprites;
extern BaseFeatures* baseFeatures;
