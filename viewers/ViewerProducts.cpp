/*
 * Implements the ocean and sky viewers as one class fed by a constant row per product, which
 * supplies the texts, the environment variable and the configuration name. The mode steers most
 * methods: at 0 the item adds its lines to the generated code and draws a link to its host,
 * otherwise it generates nothing and draws as a plain viewer. A record is the base viewer, two
 * paths and the mode line, and a subclass widens that last line through saveMode and loadMode. The
 * settings inside the configuration file travel apart from the record, through readConfig and
 * writeConfig.
 */
#include "viewers/ViewerProducts.h"

#include <cstdlib>
#include <cstring>

#include "core/Files.h"
#include "core/FormatVersion.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "database/Database.h"
#include "viewers/ViewerFields.h"
#include "viewers/ViewerList.h"

namespace {

// Viewers keep a reference to their row, so it must outlive them. The include block guards itself,
// so a second copy of it in the same source adds nothing.
const VwrProduct::Product kTriton = {
    kTritonViewer, "Triton", "TRITON_PATH", "/Resources/Triton.config",
    "#ifndef _VTRITON\n#define _VTRITON\n#include <Triton.h>\n#include <TritonDrawable.h>\n#endif\n", false,
};
const VwrProduct::Product kSilverLining = {
    kSilverLiningViewer, "SilverLining", "SILVERLINING_PATH", "/Resources/SilverLining.config",
    "#ifndef _VSILVERLINING\n#define _VSILVERLINING\n#include <SilverLining.h>\n#include <SkyDrawable.h>\n"
    "#include <CloudsDrawable.h>\n#endif\n",
    true,
};

// A header that an include line cannot hold.
bool unincludable(const char* path)
{
    // '>' would end the header name early, and a line break would end the directive.
    return std::strpbrk(path, ">\r\n") != nullptr;
}

} // namespace

VwrProduct::VwrProduct(ViewerRep* holder, const Product& product) : Viewer(product.kind, holder), product_(product)
{
    // Without the variable the path is the bare configName, "/Resources/Triton.config" for Triton.
    const char* installed = std::getenv(product.pathVariable);
    std::snprintf(configFile, sizeof configFile, "%s%s", installed ? installed : "", product.configName);
    setDefaultModules();
}

void VwrProduct::save(FILE* file)
{
    Viewer::save(file);
    saveString(file, headerFile);
    saveString(file, configFile);
    saveMode(file);
}

int VwrProduct::load(FILE* file, int version)
{
    if (!Viewer::load(file, version))
        return 0;
    if (!loadViewerPath(file, headerFile, "header file") || !loadViewerPath(file, configFile, "configuration file"))
        return readFailure(file, "the header and configuration files of a viewer");
    return loadMode(file, version) ? 1 : readFailure(file, "the mode of a viewer");
}

void VwrProduct::saveMode(FILE* file)
{
    saveNumbers(file, mode);
}

int VwrProduct::loadMode(FILE* file, int)
{
    return loadNumbers(file, mode) == 1;
}

void VwrProduct::generate(FILE* file, int pass)
{
    if (mode != 0)
        return;
    // The include precedes the base's lines of pass 0. A header that cannot stand between the
    // brackets is left out here and reported by check().
    if (pass == 0 && *headerFile && !unincludable(headerFile))
        std::fprintf(file, "#include <%s>\n", headerFile);
    Viewer::generate(file, pass);
}

void VwrProduct::draw(Canvas* canvas, float scale)
{
    if (mode != 0) {
        Viewer::draw(canvas, scale);
        return;
    }
    // The first OpenSceneGraph item is taken even when disabled; without one no link is drawn.
    Viewer* host = database().viewers.findKind(kOsgViewer);
    if (host && host->owner && owner)
        drawLink(canvas, *owner, *host->owner);
}

const char* VwrProduct::check()
{
    ViewerList& viewers = database().viewers;
    // The first problem found is the one returned. The header is looked up on disk only when
    // standalone, and an empty path passes.
    if (mode != 0 && *headerFile && !fileExists(headerFile))
        return strAdd("Header file not found for Viewer ", product_.name);
    if (mode == 0 && !viewers.findKind(kOsgViewer) && !viewers.findKind(kDelta3DViewer))
        return "Open an OpenScenGraph/Delta3D Viewer";
    if (mode == 0 && unincludable(headerFile))
        return strAdd3("The header of Viewer ", product_.name, " holds '>' or a line break: it cannot be included");
    if (*configFile && !fileExists(configFile))
        return strAdd("Config file not found for Viewer ", product_.name);
    return Viewer::check();
}

int VwrProduct::isSubordinate()
{
    if (mode == 0)
        return 1;
    Viewer* ostravel = database().viewers.findKind(kOstravelViewer);
    return ostravel && ostravel->owner && ostravel->owner->isEnabled() ? 1 : 0;
}

void VwrProduct::readConfig()
{
    configs = readConfigSections(configFile, product_.commentsOutsideBoxes);
}

bool VwrProduct::writeConfig()
{
    return writeConfigSections(configFile, configs);
}

VwrTriton::VwrTriton(ViewerRep* holder) : VwrProduct(holder, kTriton) {}

void VwrTriton::saveMode(FILE* file)
{
    saveNumbers(file, mode, skyBox);
}

int VwrTriton::loadMode(FILE* file, int version)
{
    // Older lines hold the mode alone, so asking for two numbers would reject them; skyBox then
    // keeps its value.
    if (version < kVersionTritonSkyBox)
        return VwrProduct::loadMode(file, version);
    return loadNumbers(file, mode, skyBox) == 2;
}

VwrSilverLining::VwrSilverLining(ViewerRep* holder) : VwrProduct(holder, kSilverLining) {}
