#include "navigation/rnav/RNavPropDialog.h"

#include <cstdio>
#include <sys/stat.h>

#include "core/Environment.h"
#include "core/Paths.h"
#include "core/Ui.h"
#include "database/MainHooks.h"
#include "model/scenario/ScnRep.h"
#include "navigation/Navigation.h"
#include "terrain/TerrainRep.h"
#include "workspace/WorkspaceState.h"

namespace {

constexpr const char* kExtension = ".rnav";

// The busy cursor for the life of the object.
class BusyCursor {
public:
    BusyCursor()
    {
        if (MainApp)
            MainApp->setWaitCursor(true);
    }
    ~BusyCursor()
    {
        if (MainApp)
            MainApp->setWaitCursor(false);
    }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

bool exists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

} // namespace

RNavRep* RNavPropDialog::database() const
{
    return section ? &section->rnav : nullptr;
}

RNavPropFields RNavPropDialog::fields() const
{
    RNavPropFields shown;
    shown.acceptEnabled = !repositoryMode;
    if (const RNavRep* db = database()) {
        const bool holdsItems = db->geoRef() || db->airways() || db->gndRef() || db->spaces();
        if (holdsItems && db->filePath())
            shown.file = db->filePath();
        shown.counts = {db->countNavaids(),   db->countWaypoints(), db->countHoldings(),  db->countEnroutes(),
                        db->countSids(),      db->countStars(),     db->countApproaches(), db->countAirports(),
                        db->countRunways(),   db->countRegions(),   db->countRestricts(), db->countHeliports(),
                        db->countFlightPlans()};
    }
    return shown;
}

void RNavPropDialog::reload()
{
    RNavRep* db = database();
    if (!db)
        return;
    {
        const BusyCursor busy;
        db->openFile();
        db->process();
    }
    TInformDlg::ShowInform("Done", "RNav Database reloaded", 1);
}

void RNavPropDialog::clear()
{
    if (RNavRep* db = database()) {
        const BusyCursor busy;
        db->clear();
    }
}

void RNavPropDialog::chooseFile(const std::string& path)
{
    RNavRep* db = database();
    if (!db)
        return;
    const BusyCursor busy;
    db->setFile(path.c_str());
    db->process();
}

void RNavPropDialog::save(const std::string& typed)
{
    RNavRep* db = database();
    if (!db)
        return;
    std::string target = typed;
    if (target.find(kExtension) == std::string::npos)
        target += kExtension;
    const int added = db->countAdded();
    if (exists(target)
        && TQuestionDlg::AskQuestion("Warning", ("Overwrite existing database:\n" + target).c_str(), nullptr) != 1)
        return;
    int merge = 0;
    if (added > 0) {
        char question[64];
        std::snprintf(question, sizeof question, "Merge the %d added RNav items", added);
        merge = TQuestionDlg::AskQuestion("Merging with Db", question, nullptr) == 1;
    }
    if (!db->save(target.c_str(), merge)) {
        TErrorDlg::ShowError("Error", ("Cannot save RNav Db:\n" + target).c_str(), 1);
        return;
    }
    TInformDlg::ShowInform("Save", ("RNav Database saved: " + std::string(fileOfPath(target.c_str()))).c_str(), 1);
    const BusyCursor busy;
    db->reread(target.c_str());
}

bool RNavPropDialog::pruneOutside()
{
    RNavRep* db = database();
    TerrainRep* terrain = currentScenario ? currentScenario->terrain.get() : nullptr;
    if (!db || !terrain)
        return false;
    {
        const BusyCursor busy;
        WCoord lowerLeft;
        WCoord upperRight;
        terrain->getCorners(lowerLeft, upperRight);
        db->optimize(lowerLeft, upperRight, 1);
    }
    TInformDlg::ShowInform("Done", "RNav Database Optimized", 1);
    return true;
}

void RNavPropDialog::apply()
{
    if (MainApp) {
        MainApp->followMapSize();
        MainApp->repaintAll();
    }
}

std::string RNavPropDialog::fileFolder()
{
    return std::string(getDataDir()) + "/RNav";
}
