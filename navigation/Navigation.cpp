/*
 * Carries section-wide requests to the navigation database, the flight plans and the orbits, with
 * the satellite catalogue joining in for saving and loading. The constructor ties the parts
 * together: the plans get the database and the section, and the database's hook tells the plans
 * about items that go. After load, relink has to run to process the database and finish the plans
 * and orbits. The section also paints its own page, with two pictures held in statics that all
 * instances share.
 */
#include "navigation/Navigation.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "core/Array.h"
#include "core/Canvas.h"
#include "core/Environment.h"
#include "core/Files.h"
#include "core/FormatVersion.h"
#include "core/NamedText.h"
#include "core/Str.h"
#include "database/MainHooks.h"
#include "database/SharedBitmap.h"
#include "launch/DiagramOffset.h"
#include "model/scenario/ScnRep.h"
#include "workspace/WorkspaceState.h"

namespace {

constexpr int kBlack = 0;
constexpr int kAllNavigation = 1112;
constexpr int kIconLeft = 50;
constexpr int kPlanTop = 50;
constexpr int kOrbitTop = 150;
constexpr int kIconSide = 50;
constexpr int kLabelLeft = 120;
constexpr int kTextLeft = 20;
constexpr int kTextTop = 250;
constexpr int kTextStep = 20;

// A function-local static is created at first use and is the one copy for all sections.
SharedBitmap& planPicture()
{
    static SharedBitmap picture;
    return picture;
}

SharedBitmap& orbitPicture()
{
    static SharedBitmap picture;
    return picture;
}

// Loads a picture of the data folder's Resource folder unless it is loaded from that folder; a
// missing or unreadable file leaves it empty.
void load(SharedBitmap& picture, const char* fileName)
{
    const std::string path = std::string(getDataDir()) + "/Resource/" + fileName;
    if (picture.loaded && picture.path == path)
        return;
    // Starts from an empty record so that a failed read leaves no size of the former picture
    // behind; loaded is then false, and the next call tries again.
    picture = SharedBitmap{};
    picture.path = path;
    picture.loaded = readBmpSize(path.c_str(), &picture.width, &picture.height);
}

void loadPictures()
{
    load(planPicture(), "navigation.bmp");
    load(orbitPicture(), "orbits.bmp");
}

bool inIcon(int x, int y, int top)
{
    // Both edges count: with top 150 the hit area is x 50 to 100 and y 150 to 200.
    return kIconLeft <= x && x <= kIconLeft + kIconSide && top <= y && y <= top + kIconSide;
}

// The icon at (50, top) with its label in bold beside it, centred on the icon.
void drawIcon(Canvas* canvas, const SharedBitmap& icon, int top, const char* labelKey)
{
    if (icon.loaded)
        canvas->drawBitmap(kIconLeft, top, icon.path.c_str());
    canvas->setFontStyle(FontBold);
    // For an icon 50 high at top 50 the label goes to y 65 (50 + 25 - 10).
    canvas->textOut(kLabelLeft, top + icon.height / 2 - 10, namedText(labelKey));
}

// The text of the Resource folder's navigation.txt below the icons: a line for each piece up to
// a full stop, its leading blanks kept, its line ends and trailing blanks dropped.
void drawHelp(Canvas* canvas, int dy)
{
    char* text = readFile(strAdd(getDataDir(), "/Resource/navigation.txt"));
    if (!text)
        return;
    int y = kTextTop + dy;
    for (const char* piece = text; *piece;) {
        const char* stop = std::strchr(piece, '.');
        const char* end = stop ? stop : piece + std::strlen(piece);
        std::string line(piece, end);
        // Trailing blanks go first: a piece of blanks alone gives npos, and npos + 1 is 0, so the
        // whole line is erased and skipped. From "One. Two." come "One" and " Two".
        line.erase(line.find_last_not_of(" \t\r\n") + 1);
        line.erase(0, line.find_first_not_of("\r\n"));
        if (!line.empty()) {
            canvas->textOut(kTextLeft, y, line.c_str());
            y += kTextStep;
        }
        piece = stop ? stop + 1 : end;
    }
    std::free(text);
}

} // namespace

Navigation::Navigation()
{
    fplans.rnav = &rnav;
    fplans.section = this;
    // Captures this, so the section has to stay at its address; the hook can only work while
    // fplans exists.
    rnav.forgetHook = [this](const void* item) { fplans.forget(item); };
    loadPictures();
}

Navigation::~Navigation()
{
    // Runs while all members still exist, so the hook reaches live plans; after the body, fplans
    // is destroyed before rnav, in reverse order of declaration.
    clear();
    planPicture() = SharedBitmap{};
    orbitPicture() = SharedBitmap{};
}

const SharedBitmap& Navigation::planIcon()
{
    return planPicture();
}

const SharedBitmap& Navigation::orbitIcon()
{
    return orbitPicture();
}

void Navigation::clear()
{
    rnav.clear();
    fplans.clear();
    orbits.clear();
}

BaseObj* Navigation::find(int type, int id)
{
    return type == FlightPlan::kType ? fplans.findById(type, id)
           : type == OrbitRep::kType ? orbits.findById(type, id)
                                     : nullptr;
}

void Navigation::save(FILE* file)
{
    // The order of the blocks is the file format: load reads them in the same sequence.
    rnav.save(file);
    fplans.save(file);
    orbits.save(file);
    spaceDb.save(file);
}

int Navigation::load(FILE* file, int version)
{
    clear();
    // Stops at the first block that fails; what was read before it stays in the section.
    if (!rnav.load(file, version) || !fplans.load(file, version))
        return 0;
    // Older files have no further blocks, so ending here is a success.
    if (version < kVersionNavigationOrbits)
        return 1;
    return orbits.load(file, version) && spaceDb.load(file);
}

void Navigation::relink()
{
    rnav.process();
    fplans.finishLoad();
    if (fplans.repairCount)
        rnav.process();
    orbits.afterLoad();
}

const char* Navigation::checkWarnings()
{
    // One message at a time: the orbits are asked only if the plans have none.
    const char* warning = fplans.checkWarnings();
    return warning ? warning : orbits.checkWarnings();
}

const char* Navigation::checkErrors()
{
    const char* error = fplans.checkErrors();
    return error ? error : orbits.checkErrors();
}

void Navigation::runStart()
{
    fplans.plans.attachAll();
    orbits.attach();
}

void Navigation::runStop()
{
    fplans.runStop();
    rnav.restoreEdits();
    orbits.detach();
}

void Navigation::fadeAll()
{
    fplans.plans.fadeAll();
    orbits.orbits.fadeAll();
}

int Navigation::selectInRect(int x1, int y1, int x2, int y2)
{
    if (currentKind == FlightPlan::kType)
        return fplans.selectInRect(x1, y1, x2, y2);
    if (currentKind == OrbitRep::kType)
        return orbits.selectInRect(x1, y1, x2, y2);
    return 0;
}

void Navigation::unselectAll()
{
    fplans.unselectAll();
    orbits.unselectAll();
}

Base* Navigation::getSelected(int type)
{
    Base* plan = fplans.getSelectedOfType(type);
    return plan ? plan : orbits.getSelectedOfType(type);
}

int Navigation::countSelected()
{
    return fplans.plans.countSelected(FlightPlan::kType) + orbits.orbits.countSelected(OrbitRep::kType);
}

void Navigation::newIds()
{
    fplans.newIds();
    orbits.newIds();
}

int Navigation::check()
{
    // Without a current scenario there is no date to compute for, so the tracks stay as they are
    // and the answer is still 1.
    if (currentScenario)
        orbits.computeAll(currentScenario->startDate());
    return 1;
}

void Navigation::reproject(TerrainRep* terrain)
{
    fplans.reproject(terrain);
    rnav.reproject(terrain);
}

void Navigation::forget(Base* object)
{
    fplans.forget(object);
    orbits.forget(object);
}

int Navigation::findText(const char* search, const char* replacement, int replace, int byName, KArray<Root>* result)
{
    return fplans.plans.findText(search, replacement, replace, byName, result)
           + orbits.orbits.findText(search, replacement, replace, byName, result);
}

void Navigation::setHandle(std::int32_t value)
{
    if (value == 0)
        return;
    handle = value;
    rnav.handle = value;
}

void Navigation::draw(Draw* draw)
{
    rnav.draw(draw, 0);
    fplans.drawMap(draw);
    orbits.draw(draw);
}

std::unique_ptr<GfxObjList> Navigation::getAll(int type)
{
    // Plans go in before orbits, and the caller owns the list.
    auto all = std::make_unique<GfxObjList>("Navigation::getAll");
    if (type == FlightPlan::kType || type == kAllNavigation)
        for (BaseObj* plan : fplans.plans)
            all->add(plan);
    if (type == OrbitRep::kType || type == kAllNavigation)
        for (BaseObj* orbit : orbits.orbits)
            all->add(orbit);
    if (all->nbElem() == 0)
        return nullptr;
    return all;
}

int Navigation::loadRNav(const char* file)
{
    // filePath tells whether the file was accepted; only then is the data processed.
    rnav.setFile(file);
    if (!rnav.filePath())
        return 0;
    rnav.process();
    return 1;
}

void Navigation::generate(FILE* out, int pass)
{
    fplans.generate(out, pass);
    orbits.generate(out, pass);
}

void Navigation::drawPage(Canvas* canvas)
{
    loadPictures();
    // Saved because drawIcon switches to bold; drawHelp runs before the icons, so its text keeps
    // the caller's style.
    const int style = canvas->font().style;
    const int dy = getDiagOffsetY();
    canvas->setFontColor(kBlack);
    canvas->setBrushColor(diagramBackground);
    drawHelp(canvas, dy);
    drawIcon(canvas, planPicture(), kPlanTop + dy, "lb_rnav");
    drawIcon(canvas, orbitPicture(), kOrbitTop + dy, "lb_orbits");
    canvas->setFontStyle(style);
}

int Navigation::pageHit(int x, int y, int pageKind) const
{
    if (pageKind != kPageKind)
        return 0;
    // Only the icons respond, not their labels, which start at x 120.
    if (inIcon(x, y, kPlanTop))
        return FlightPlan::kType;
    return inIcon(x, y, kOrbitTop) ? OrbitRep::kType : 0;
}
