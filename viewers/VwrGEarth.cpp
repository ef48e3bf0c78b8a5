/*
 * Keeps the settings of the Google Earth viewer and writes its first KML document. save and load
 * walk the same fields in the same order, with version checks for those that came later.
 * writeInitialKml joins the styles and the features' text into one document and reports failure
 * through one shared error dialog.
 */
#include "viewers/VwrGEarth.h"

#include <string>

#include "core/FileLimits.h"
#include "core/SaveFile.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "core/Ui.h"
#include "model/scenario/ScnRep.h"
#include "viewers/ViewerFields.h"

namespace {

constexpr int kVersionGEarthRate = 59;
constexpr int kVersionGEarthStyles = 60;
// The code of Feature::generateText that answers a feature's KML.
constexpr int kKmlText = 100;
// The scenario's feature managers whose features the document shows, in this order.
constexpr int kKmlManagers[] = {1, 3, 4};

std::string styleTemplate()
{
    return std::string("<!-- Points -->\n    <Style id=\"PointIcon\"> \n      <IconStyle>\n        <Icon> \n          <href>")
           + VwrGEarth::iconHost
           + "/mapfiles/kml/shapes/arrow.png</href> \n        </Icon> \n      </IconStyle> \n      <LineStyle> \n"
             "        <width>1</width> \n      </LineStyle> \n    </Style> \n";
}

int incorrectDirectory()
{
    // The 0 is the failure answer of writeInitialKml, which returns this call directly.
    TErrorDlg::ShowError("GoogleEarth Viewer", strAdd(VwrGEarth::serverRoot, ": incorrect directory!"), 1);
    return 0;
}

} // namespace

VwrGEarth::VwrGEarth(ViewerRep* holder) : Viewer(kGEarthViewer, holder)
{
    runtimeDefault(sourceFile, "/GEarth/qx_gearth.cpp");
    styles.set(styleTemplate().c_str(), nullptr);
}

void VwrGEarth::save(FILE* file)
{
    Viewer::save(file);
    saveString(file, kmlFolder);
    saveNumbers(file, updateRate);
    // Has to stand before the styles are saved and stay in scope until they are; the fields above
    // it are written without it.
    WholeInRuntimeCopy whole;
    styles.save(file);
}

int VwrGEarth::load(FILE* file, int version)
{
    if (!Viewer::load(file, version))
        return 0;
    if (!loadViewerPath(file, kmlFolder, "KML folder"))
        return readFailure(file, "the KML folder of a Google Earth viewer");
    // A file older than 59 has no rate to read, so updateRate keeps its value, 3 in a new viewer.
    if (version >= kVersionGEarthRate && loadNumbers(file, updateRate) != 1)
        return readFailure(file, "the update rate of a Google Earth viewer");
    if (version >= kVersionGEarthStyles) {
        // The constructor's template goes before the stored styles are read; a file older than 60
        // keeps the template.
        styles.clear();
        if (!styles.load(file, version))
            return readFailure(file, "the styles of a Google Earth viewer");
    }
    return 1;
}

const char* VwrGEarth::defineText()
{
    return defineGuard("#ifndef _VGEarth // Viewer Google-Earth", "_VGEarth");
}

int VwrGEarth::writeInitialKml(ScnRep* scenario)
{
    if (!*kmlFolder)
        return incorrectDirectory();
    SaveFile out(std::string(kmlFolder) + "/initial.kml");
    if (!out.open())
        return incorrectDirectory();
    FILE* file = out.file();
    std::fputs("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kml xmlns=\"http://www.opengis.net/kml/2.2\"\n"
               "     xmlns:gx=\"http://www.google.com/kml/ext/2.2\">\n  <Document id=\"initial\">\n",
               file);
    // Without a style text the document goes straight on to the features.
    if (styles.text)
        std::fputs(styles.text, file);
    // With no scenario the document holds the styles alone, and a manager that is not found is
    // passed over.
    if (scenario)
        for (int id : kKmlManagers)
            if (FeatureMgr* manager = scenario->features.findManager(id))
                manager->writeText(file, kKmlText);
    std::fputs(" </Document> \n</kml> \n", file);
    // Success is answered only once the commit has worked, not when the text has been written.
    return out.commit() ? 1 : incorrectDirectory();
}
