#include "plugins/BaseSprites.h"

#include <cstring>
#include <exception>

#include "core/Environment.h"
#include "core/Files.h"
#include "core/Wording.h"
#include "database/MainHooks.h"

BaseSprites* baseSprites = nullptr;
BaseFeatures* baseFeatures = nullptr;

namespace {

template <std::size_t N>
void copyName(char (&field)[N], const char* text)
{
    std::snprintf(field, N, "%s", text);
}

template <class Entry>
Entry entryOf(const DynLib& library, const char* name)
{
    return reinterpret_cast<Entry>(library.symbol(name));
}

void showLoading(const std::string& path)
{
    if (MainApp)
        MainApp->showSplashInfo(path.c_str(), nullptr);
}

} // namespace

std::string AddOnDefs::libraryPath(const char* dll, const char* suffix) const
{
    return std::string(getInstallDir()) + "/" + folder_ + "/lib" + dll + suffix + ".so";
}

int AddOnDefs::load(const AddOnCfg& entry, std::string& errorText)
{
    errorText.clear();
    auto def = std::make_unique<AddOnDef>();
    copyName(def->name, entry.Name);
    copyName(def->include, entry.Include);
    copyName(def->lib, entry.Lib);
    const std::string path = libraryPath(entry.DLL, "M");
    if (!fileExists(path.c_str())) {
        errorText = "Cannot Find: " + path;
        return 0;
    }
    showLoading(path);
    def->dataModule = std::make_unique<DynLib>();
    if (!def->dataModule->open(path)) {
        errorText = def->dataModule->error();
        return -2;
    }
    const DynLib& data = *def->dataModule;
    def->dataFactory = entryOf<BrxDataFactory>(data, "dataFactory");
    def->dataClean = entryOf<BrxDataClean>(data, "dataClean");
    def->guiFactory = entryOf<BrxGuiFactory>(data, "guiFactory");
    def->guiOpen = entryOf<BrxGuiOpen>(data, "guiOpen");
    def->guiClose = entryOf<BrxGuiClose>(data, "guiClose");
    if (!def->dataFactory)
        return 0;
    try {
        if (def->guiFactory)
            def->guiContext = def->guiFactory(MainApp ? MainApp->mainDrawing() : nullptr, &wording());
        def->templateManager = def->dataFactory("tmp", nullptr, nullptr);
    } catch (const std::exception& error) {
        errorText = std::string("Error in ") + path + ": " + error.what();
        return 0;
    }
    definitions.push_back(std::move(def));
    return loadDrawing(*definitions.back(), entry, errorText);
}

int AddOnDefs::loadDrawing(AddOnDef& def, const AddOnCfg& entry, std::string& errorText) const
{
    const std::string path = libraryPath(entry.DLL, "X");
    if (!fileExists(path.c_str())) {
        errorText = "Cannot Find: " + path;
        return -98;
    }
    showLoading(path);
    auto drawing = std::make_unique<DynLib>();
    if (!drawing->open(path))
        return 1;
    def.draw = entryOf<BrxItemDraw>(*drawing, "draw");
    def.drawModule = std::move(drawing);
    if (!def.draw) {
        errorText = std::string("Cannot find draw() function in lib") + entry.DLL + "X.so!\n";
        return -99;
    }
    return 1;
}

void AddOnDefs::unload()
{
    for (const std::unique_ptr<AddOnDef>& def : definitions) {
        if (def->dataClean && def->templateManager)
            def->dataClean(def->templateManager);
        def->templateManager = nullptr;
        def->draw = nullptr;
        def->drawModule.reset();
        def->dataModule.reset();
    }
    definitions.clear();
}

AddOnDef* AddOnDefs::find(const char* name) const
{
    for (const std::unique_ptr<AddOnDef>& def : definitions)
        if (name && std::strcmp(def->name, name) == 0)
            return def.get();
    return nullptr;
}

void AddOnDefs::resetUse()
{
    for (const std::unique_ptr<AddOnDef>& def : definitions)
        def->uses = 0;
}

void AddOnDefs::countUse(const char* name)
{
    if (AddOnDef* def = find(name))
        ++def->uses;
}

int loadSpriteDll(BaseSprites& definitions, const SpriteCfg& entry, std::string& errorText)
{
    return definitions.load(entry, errorText);
}

int loadFeatureDll(BaseFeatures& definitions, const FeatureCfg& entry, std::string& errorText)
{
    return definitions.load(entry, errorText);
}

void unloadSpriteDlls(BaseSprites& definitions)
{
    definitions.unload();
}

void unloadFeatureDlls(BaseFeatures& definitions)
{
    definitions.unload();
}

SpriteDef* findSpriteDef(const BaseSprites& definitions, const char* name)
{
    return definitions.find(name);
}

FeatureDef* findFeatureDef(const BaseFeatures& definitions, const char* name)
{
    return definitions.find(name);
}

void resetSpriteDefUse(BaseSprites& definitions)
{
    definitions.resetUse();
}

void resetFeatureDefUse(BaseFeatures& definitions)
{
    definitions.resetUse();
}

void countSpriteDefUse(BaseSprites& definitions, const char* name)
{
    definitions.countUse(name);
}

void countFeatureDefUse(BaseFeatures& definitions, const char* name)
{
    definitions.countUse(name);
}
