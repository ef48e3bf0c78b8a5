// The space database window of the real main window, opened by a click on the catalogue icon of
// the orbit page: the lists, the import, and the entries made into orbits with their entities.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <cstring>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "core/Environment.h"
#include "core/forms/FileChooser.h"
#include "database/CIntfcItem.h"
#include "database/CurrentObjects.h"
#include "database/UsrInterface.h"
#include "model/behaviour/BaseBhv.h"
#include "model/behaviour/EntModlRep.h"
#include "model/entities/DModRep.h"
#include "model/entities/EntRep.h"
#include "model/entities/ModelRep.h"
#include "navigation/Navigation.h"
#include "navigation/orbit/OrbitTLE.h"
#include "navigation/orbit/forms/TSpaceDbProp.h"
#include "terrain/TerrainRep.h"
#include "NavigationPageTest.h"

namespace {

// The type of the entity SetUp offers as the model to copy from. The entities the window makes are
// of type 14, so the two are told apart by type.
constexpr int kCatalogType = 63;
const std::string kCatalogue = fixturePath() + "/sgp4/near_earth_catalogue.txt";
const std::string kVerification = fixturePath() + "/sgp4/SGP4-VER.TLE";
// The catalogue's entries in file order; MINOTAUR R/B decayed in 2005.
enum Entry { kVanguard, kDelta, kMinotaur, kCbers, kCosmos, kSl12, kEntries };
// Everything but kMinotaur, so a run over these adds exactly five orbits: entries 0, 1, 3, 4 and 5
// of the file.
constexpr int kGoodEntries[] = {kVanguard, kDelta, kCbers, kCosmos, kSl12};

// Gives each test a scenario with a valid date, one catalogue entity and three data models, but an
// empty catalogue: a test imports the sets it needs before or after open(). The helpers work the
// window through its own widgets and read the results back from the orbit list and the scenario.
class SpaceDbWindowTest : public NavigationPageTest<OrbitList> {
protected:
    SpaceDbWindowTest() : NavigationPageTest(1067, currentOrbits, &Navigation::orbits) {}

    void SetUp() override
    {
        NavigationPageTest::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so without this
        // check the code below would run on a half-made page.
        if (HasFatalFailure())
            return;
        ASSERT_NE(currentScenario, nullptr);
        ScnDate& date = currentScenario->date;
        // Instantiation refuses to work without an enabled date. One test turns it off again to
        // see that refusal.
        date.setEnabled(1);
        // MINOTAUR R/B's epoch, less than an hour before its decay.
        date.setYear(2005);
        date.setMonth(11);
        date.setDay(29);
        date.setHour(0);
        date.setMinute(29);
        satellite = new EntRep(currentScenario, kCatalogType);
        satellite->copyName("Sat", 0);
        // The catalogue entity appears in the window's catalogue box but not in
        // currentScenario->entities, which the tests count from zero.
        currentScenario->addEntity(satellite, 1);
        ModelRep* kit = database().models.newModel("Kit");
        // The orbit_name parameter is where an instantiated entity gets the name of its orbit.
        // Plain lacks it on purpose, to show that the entity is made all the same.
        propagator = dataModel(kit, "Sgp", "char orbit_name[80]; //&& TYPE[string]\n");
        plain = dataModel(kit, "Plain", "int mode; //&& DEF[3]\n");
        // The modelOnly flag keeps Base out of the window's model box, so two of the three models
        // are offered.
        dataModel(kit, "Base", "int base;\n")->modelOnly = 1;
    }
    void TearDown() override
    {
        // The window goes first because it shows the catalogue emptied next. A test that never
        // opened it gets null here and skips the close.
        if (TSpaceDbProp* form = dialog())
            form->close();
        database().navigation.spaceDb.reset();
        NavigationPageTest::TearDown();
    }

    // Makes a data model whose parameters come from the declarations in code. The cast is
    // unchecked, so the kind 40 given to newItem must stay the one that yields a DModRep. The code
    // is set before the interface is built, since orbitNameOf later looks the parameter up in that
    // interface.
    static DModRep* dataModel(ModelRep* group, const char* name, const char* code)
    {
        auto* made = static_cast<DModRep*>(group->newItem(40, 100, 100, name));
        made->rename(name, 0);
        made->setCode3(code);
        made->usrInterface->build(made);
        return made;
    }
    static TSpaceDbProp* dialog()
    {
        // The cast gives null both when no such form is registered and when it has another class,
        // so callers test the result before use.
        return qobject_cast<TSpaceDbProp*>(DialogRegistry::startupFormOf("TSpaceDbProp"));
    }
    // The window as a click of the selection tool on the catalogue icon opens it.
    TSpaceDbProp* open()
    {
        paint();
        currentTool = 0;
        QTest::mouseClick(area(), Qt::LeftButton, {}, QPoint(60, 60));
        TSpaceDbProp* form = dialog();
        // The ASSERT macros return without a value and cannot stand in a function that returns a
        // pointer. A failure is therefore only recorded here, and each test asserts on the
        // returned form itself.
        EXPECT_NE(form, nullptr);
        if (form) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(form));
        }
        return form;
    }
    // Texts are taken as they stand, including the "\r\n" that the entries of the catalogue list
    // carry.
    static Lines texts(const QListWidget* list)
    {
        Lines out;
        for (int i = 0; i < list->count(); ++i)
            out.push_back(latin1(list->item(i)->text()));
        return out;
    }
    static Lines texts(const QComboBox* box)
    {
        Lines out;
        for (int i = 0; i < box->count(); ++i)
            out.push_back(latin1(box->itemText(i)));
        return out;
    }
    // The catalogue's file imported through the window's chooser.
    void import(TSpaceDbProp* form, const std::string& file)
    {
        // The scripted chooser has to outlive the click, which asks it for the file. It also keeps
        // the folder and filter of the query, so they can be checked after the import; a second
        // import overwrites them.
        ScriptedFiles files([&](const FileQuery& query) {
            chooserFolder = query.folder;
            chooserFilter = query.filter;
            return file;
        });
        QTest::mouseClick(form->bt_import, Qt::LeftButton);
    }
    // The entries selected as the user clicks them, the two choices made, Instanciate pressed.
    void instantiate(TSpaceDbProp* form, std::vector<int> entries, int catalog = 0, const char* model = "Sgp")
    {
        // setSelected adds to what is already selected, so entries left from an earlier call would
        // be instantiated again without this.
        form->lb_entries->clearSelection();
        for (int entry : entries)
            form->lb_entries->item(entry)->setSelected(true);
        form->cb_catalog->setCurrentIndex(catalog);
        // findText answers -1 for a text that is not in the box, and index -1 means no choice. A
        // model called "none" thus leaves the box empty, just as catalog -1 does for the other
        // one.
        form->cb_models->setCurrentIndex(form->cb_models->findText(fromLatin1(model)));
        QTest::mouseClick(form->bt_instanciate, Qt::LeftButton);
    }
    // Places come in the order of the orbit list, which is by name, not in the order the orbits
    // were made.
    std::vector<std::pair<int, int>> iconPlaces()
    {
        std::vector<std::pair<int, int>> places;
        for (BaseObj* member : list().orbits)
            places.emplace_back(static_cast<OrbitRep*>(member)->iconX, static_cast<OrbitRep*>(member)->iconY);
        return places;
    }
    // Finds an entity of the scenario by its exact name, or null. The catalogue entity is not
    // among those searched.
    static EntRep* entity(const char* name)
    {
        for (EntRep* made : currentScenario->entities)
            if (std::strcmp(made->name, name) == 0)
                return made;
        return nullptr;
    }
    static std::string orbitNameOf(EntRep* made, const char* model = "Sgp")
    {
        BaseObj* attached = made->find(BaseBhv::kModelKind, model, nullptr, nullptr);
        UsrInterface* parameters = attached ? attached->getInterface() : nullptr;
        CIntfcItem* item = parameters ? parameters->findPath("orbit_name") : nullptr;
        return item ? item->value : "<none>";
    }
    // Names in the scenario's own order, so a comparison also checks the order of the entities.
    Lines entityNames() const
    {
        Lines out;
        for (EntRep* made : currentScenario->entities)
            out.push_back(made->name);
        return out;
    }

    EntRep* satellite = nullptr;
    DModRep* propagator = nullptr;
    DModRep* plain = nullptr;
    // What the window asked of the file chooser at the last import.
    std::string chooserFolder;
    std::string chooserFilter;
};

TEST_F(SpaceDbWindowTest, TheCatalogueIconOpensTheWindowOnTheCatalogueWithItsLists)
{
    SpaceDb& catalogue = database().navigation.spaceDb;
    // The import answers with the number of sets it read, here 6. It runs before open() so that
    // the window finds the sets when it fills its lists.
    ASSERT_EQ(catalogue.importText(kCatalogue.c_str()), kEntries);
    TSpaceDbProp* form = open();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->isModal());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Space Database"));
    EXPECT_EQ(form->bt_instanciate->text(), QStringLiteral("Instanciate Selected"));
    EXPECT_EQ(texts(form->lb_entries), (Lines{"VANGUARD 1\r\n", "DELTA 1 DEB\r\n", "MINOTAUR R/B\r\n", "CBERS 2\r\n",
                                             "COSMOS 2405\r\n", "SL-12 DEB\r\n"}));
    EXPECT_EQ(texts(form->cb_catalog), (Lines{satellite->name}));
    // SetUp made Sgp before Plain, so the box does not follow the order of creation. That is why
    // instantiate picks a model by text and not by index.
    EXPECT_EQ(texts(form->cb_models), (Lines{"Plain", "Sgp"})) << "a Model Only data model is left out";
    EXPECT_EQ(form->cb_catalog->currentIndex(), -1);
    EXPECT_EQ(form->cb_models->currentIndex(), -1);
    EXPECT_TRUE(form->lb_entries->selectedItems().isEmpty());
    // The few pixels allowed cover the rounding of the two centres.
    EXPECT_LE((form->geometry().center() - main().geometry().center()).manhattanLength(), 4) << "centred";

    QTest::mouseClick(form->bt_selectAll, Qt::LeftButton);
    EXPECT_EQ(form->lb_entries->selectedItems().size(), kEntries);
    QTest::mouseClick(form->bt_deselectAll, Qt::LeftButton);
    EXPECT_TRUE(form->lb_entries->selectedItems().isEmpty());
    QTest::mouseClick(form->btn_Help, Qt::LeftButton);
    EXPECT_NE(guiLogText().find("Help context 2757"), std::string::npos);
    QTest::mouseClick(form->btn_Apply, Qt::LeftButton);
    EXPECT_TRUE(form->isVisible()) << "Apply does nothing";

    // Clearing empties the catalogue itself and not just its list, while the catalogue entities
    // stay on offer.
    QTest::mouseClick(form->bt_clearAll, Qt::LeftButton);
    EXPECT_EQ(catalogue.sats.nbElem(), 0);
    EXPECT_EQ(form->lb_entries->count(), 0);
    EXPECT_EQ(texts(form->cb_catalog), (Lines{satellite->name}));

    // The sender decides: the same handler keeps the window when given one and closes it when
    // given null.
    form->FormDeactivate(form);
    EXPECT_TRUE(form->isVisible()) << "a deactivation with a sender keeps the window";
    form->FormDeactivate(nullptr);
    EXPECT_FALSE(form->isVisible());
    // Each button closes the window, so it is opened anew by the icon for each round. The
    // catalogue is empty by now, which does not stop it from opening.
    for (const char* closer : {"btn_OK", "btn_Cancel"}) {
        SCOPED_TRACE(closer);
        form = open();
        ASSERT_NE(form, nullptr);
        QTest::mouseClick(form->findChild<QPushButton*>(fromLatin1(closer)), Qt::LeftButton);
        EXPECT_FALSE(form->isVisible());
    }
}

TEST_F(SpaceDbWindowTest, WithoutAScenarioNoCatalogueEntityIsOfferedAndWithoutACatalogueTheWindowCloses)
{
    // Set aside only while the window is filled and pressed; it is put back before the window
    // closes, because the shared fixture still works with it.
    ScnRep* scenario = currentScenario;
    currentScenario = nullptr;
    TSpaceDbProp* form = open();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->cb_catalog->count(), 0);
    // The models belong to the database and not to the scenario, so they are offered even now.
    EXPECT_EQ(form->cb_models->count(), 2);
    // No entry is selected either, yet the missing catalogue entity is what gets reported.
    instantiate(form, {}, -1);
    EXPECT_EQ(shown("warning"), (Lines{"Error|Select a Catalog"}));
    currentScenario = scenario;
    form->close();

    form->setSpaceDb(nullptr);
    form->show();
    // The window may close only after show() has returned, so events are processed for up to five
    // seconds until it is gone.
    EXPECT_TRUE(QTest::qWaitFor([form] { return !form->isVisible(); }, 5000));
}

TEST_F(SpaceDbWindowTest, AnImportStartsInTheSatelliteFolderAndSaysWhetherItAddedSets)
{
    TSpaceDbProp* form = open();
    ASSERT_NE(form, nullptr);
    import(form, kVerification);
    EXPECT_EQ(chooserFolder, std::string(getDataDir()) + "/Satellite");
    EXPECT_EQ(chooserFilter, "Satellite Database (*.txt)");
    const int sets = database().navigation.spaceDb.sats.nbElem();
    EXPECT_GT(sets, 20);
    // The list is filled again by the import itself, without reopening the window.
    EXPECT_EQ(form->lb_entries->count(), sets);
    EXPECT_EQ(latin1(form->lb_entries->item(0)->text()), "\r\n") << "the verification file names no set";
    EXPECT_NE(output().find("Satellite Database imported successfully"), std::string::npos);
    EXPECT_TRUE(shown("error").empty());

    TempDir folder;
    const std::string broken = folder.file("half.txt");
    {
        FILE* out = std::fopen(broken.c_str(), "w");
        ASSERT_NE(out, nullptr);
        std::fputs("0 HALF\n1 00005U 58002B   00179.78495062  .00000023  00000-0  28098-4 0  4753\n", out);
        // Closed before the import so that the text is on disk. The set has a name and a first
        // line but no second one, which makes the file unusable.
        std::fclose(out);
    }
    // A choice is made first so that its loss shows that the lists are refilled even after a
    // failed import.
    form->cb_catalog->setCurrentIndex(0);
    import(form, broken);
    EXPECT_EQ(shown("error"), (Lines{"Importer|Cannot Import Satellite Database!"}));
    EXPECT_EQ(database().navigation.spaceDb.sats.nbElem(), sets);
    EXPECT_EQ(form->lb_entries->count(), sets);
    EXPECT_EQ(form->cb_catalog->currentIndex(), -1) << "the lists are filled again";
}

TEST_F(SpaceDbWindowTest, InstanciateWantsACatalogueEntityAndAModel)
{
    database().navigation.spaceDb.importText(kCatalogue.c_str());
    TSpaceDbProp* form = open();
    ASSERT_NE(form, nullptr);
    // Each row leaves out one choice and makes the other, so each warning can only come from its
    // own check.
    const struct {
        int catalog;
        const char* model;
        const char* warning;
    } cases[] = {{-1, "Sgp", "Error|Select a Catalog"}, {0, "none", "Error|Select a Propagator"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.warning);
        messages.messages.clear();
        instantiate(form, {kVanguard}, c.catalog, c.model);
        EXPECT_EQ(shown("warning"), (Lines{c.warning}));
        EXPECT_TRUE(shown("inform").empty());
        EXPECT_EQ(list().orbits.nbElem(), 0);
        EXPECT_TRUE(currentScenario->entities.nbElem() == 0);
    }
}

TEST_F(SpaceDbWindowTest, WithoutAReferenceDateTheWindowSaysSoAndAddsNothing)
{
    database().navigation.spaceDb.importText(kCatalogue.c_str());
    // Undoes what SetUp enabled; everything else needed for five orbits is in place, so the date
    // alone stops the command.
    currentScenario->date.setEnabled(0);
    TSpaceDbProp* form = open();
    ASSERT_NE(form, nullptr);
    // Cleared so that the check at the end shows that a refused command does not mark the database
    // as changed.
    database().modified = 0;
    instantiate(form, {std::begin(kGoodEntries), std::end(kGoodEntries)});
    EXPECT_EQ(shown("warning"), (Lines{"Instantiation|The scenario has no reference date\nSet it in the "
                                       "scenario's window: Reference Time, Enabled, and its date"}));
    EXPECT_TRUE(shown("inform").empty());
    EXPECT_EQ(list().orbits.nbElem(), 0);
    EXPECT_EQ(currentScenario->entities.nbElem(), 0);
    EXPECT_EQ(database().modified, 0);
}

TEST_F(SpaceDbWindowTest, TheSelectedEntriesBecomeOrbitsInColumnsAndEntitiesOfTheScenario)
{
    database().navigation.spaceDb.importText(kCatalogue.c_str());
    TSpaceDbProp* form = open();
    ASSERT_NE(form, nullptr);
    database().modified = 0;
    instantiate(form, {std::begin(kGoodEntries), std::end(kGoodEntries)});
    EXPECT_EQ(shown("inform"), (Lines{"Instantiation|5 Orbits/Entities added"}));
    EXPECT_FALSE(messages.of("inform").front().modal);
    EXPECT_EQ(database().modified, 1);
    // Blanks and hyphens turn into underscores and the line end is dropped: "SL-12 DEB\r\n"
    // becomes SL_12_DEB.
    EXPECT_EQ(names(), (Lines{"CBERS_2", "COSMOS_2405", "DELTA_1_DEB", "SL_12_DEB", "VANGUARD_1"}));
    // Places run down a column of four in steps of 80, then start the next column. The first four
    // selected get y 200, 280, 360 and 440 at x 80; the fifth, SL_12_DEB, gets (160, 200).
    const std::vector<std::pair<int, int>> expected = {{80, 360}, {80, 440}, {80, 280}, {160, 200}, {80, 200}};
    EXPECT_EQ(iconPlaces(), expected) << "listed by name, placed in selection order";
    for (const char* name : {"VANGUARD_1", "DELTA_1_DEB", "CBERS_2", "COSMOS_2405", "SL_12_DEB"}) {
        SCOPED_TRACE(name);
        EntRep* made = entity(name);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->type, 14);
        EXPECT_EQ(made->selected, 1);
        EXPECT_EQ(made->models.nbElem(), 1);
        EXPECT_EQ(orbitNameOf(made), name);
        const auto* orbit = static_cast<OrbitRep*>(list().find(name, nullptr));
        ASSERT_NE(orbit, nullptr);
        ASSERT_FALSE(orbit->track.empty());
        // At the kit's geodetic position of the track's middle point, on the ground within 1 km.
        WCoord middle = orbit->track[orbit->track.size() / 2].position;
        middle.toGeodetic();
        WCoord at(WC_XYZ, made->rec->x(), made->rec->y(), 0.0);
        at.toGeodetic();
        // Both heights are set to 0 so that the distance is measured on the ground alone; the
        // height is checked separately below.
        EXPECT_LT(WCoord::distanceTo(WCoord(WC_LLA, at.x, at.y, 0.0), WCoord(WC_LLA, middle.x, middle.y, 0.0)),
                  1000.0);
        EXPECT_GT(made->rec->z(), 100000.0) << "in orbit";
    }

    // The same entries again: their names are already taken, so nothing is added, though the
    // summary still appears with 0.
    messages.messages.clear();
    instantiate(form, {std::begin(kGoodEntries), std::end(kGoodEntries)});
    EXPECT_EQ(shown("inform"), (Lines{"Instantiation|0 Orbits/Entities added"}));
    EXPECT_EQ(list().orbits.nbElem(), 5);
    EXPECT_EQ(currentScenario->entities.nbElem(), 5);

    // The list's last orbit, by name, gives the first place of the next ones.
    SpaceDb& catalogue = database().navigation.spaceDb;
    // A new name makes the entry count as new again. Its blank, hyphen and dot all become
    // underscores.
    std::snprintf(catalogue.sats[kVanguard]->name, sizeof catalogue.sats[kVanguard]->name, "NOAA 15-B.x\r\n");
    // Now the catalogue entity carries the chosen model itself, so an entity made from it could
    // end up with two.
    ASSERT_NE(satellite->addModel(propagator, 0, 0), nullptr);
    form->close();
    form = open();
    ASSERT_NE(form, nullptr);
    messages.messages.clear();
    instantiate(form, {kVanguard});
    EXPECT_EQ(shown("inform"), (Lines{"Instantiation|1 Orbits/Entities added"}));
    const auto* noaa = static_cast<OrbitRep*>(list().find("NOAA_15_B_x", nullptr));
    ASSERT_NE(noaa, nullptr);
    // SL_12_DEB at (160, 200) was made last, but VANGUARD_1 comes last by name, and its place is
    // the one used.
    EXPECT_EQ(noaa->iconX, 80);
    EXPECT_EQ(noaa->iconY, 200) << "after VANGUARD_1 at (80, 200)";
    EntRep* noaaEntity = entity("NOAA_15_B_x");
    ASSERT_NE(noaaEntity, nullptr);
    EXPECT_EQ(orbitNameOf(noaaEntity), "NOAA_15_B_x");
    EXPECT_EQ(noaaEntity->models.nbElem(), 1) << "the catalogue entity's own model is not attached twice";
}

TEST_F(SpaceDbWindowTest, ADecayedSetIsSkippedAndAModelWithoutTheParameterStillGivesTheEntity)
{
    database().navigation.spaceDb.importText(kCatalogue.c_str());
    TSpaceDbProp* form = open();
    ASSERT_NE(form, nullptr);
    instantiate(form, {kMinotaur, kCbers}, 0, "Plain");
    EXPECT_EQ(shown("inform"), (Lines{"Instantiation|1 Orbits/Entities added"}));
    // The loop also passes with no warning at all; rfind from position 0 compares just the start
    // of the text.
    for (const std::string& warning : shown("warning"))
        EXPECT_EQ(warning.rfind("Orbit Error|", 0), 0u) << "only the orbit's own decay warning: " << warning;
    EXPECT_EQ(names(), (Lines{"CBERS_2"}));
    EXPECT_EQ(iconPlaces(), (std::vector<std::pair<int, int>>{{80, 280}})) << "the skipped entry used its place";
    EXPECT_EQ(entityNames(), (Lines{"CBERS_2"}));
    EXPECT_EQ(orbitNameOf(entity("CBERS_2"), "Plain"), "<none>");
}

TEST_F(SpaceDbWindowTest, AModelNotFoundOnTheEntityStopsTheCommandKeepingWhatWasMade)
{
    database().navigation.spaceDb.importText(kCatalogue.c_str());
    // A model name read from a file keeps its blank, an attached model's name is an identifier:
    // the model attached is not found by the model's name.
    DModRep* blank = dataModel(static_cast<ModelRep*>(database().models.members[0]), "Sgp4", "int mode;\n");
    // Written straight into the name, because the blank has to stay in it while dataModel names
    // its model through rename.
    std::snprintf(blank->name, sizeof blank->name, "Sgp 4");
    TSpaceDbProp* form = open();
    ASSERT_NE(form, nullptr);
    // A run that succeeds first, so that the failing one can be seen to leave earlier work alone.
    instantiate(form, {kDelta});
    ASSERT_EQ(shown("inform"), (Lines{"Instantiation|1 Orbits/Entities added"}));
    messages.messages.clear();
    database().modified = 0;
    instantiate(form, {kVanguard, kCbers}, 0, "Sgp 4");
    EXPECT_EQ(shown("warning"),
              (Lines{"Error|Cannot find Component: Sgp 4\ninto Catalog Entity: " + std::string(satellite->name)}));
    EXPECT_TRUE(shown("inform").empty()) << "no summary";
    // VANGUARD_1 got its orbit before the model was looked for, but no entity. CBERS_2 was never
    // reached.
    EXPECT_EQ(names(), (Lines{"DELTA_1_DEB", "VANGUARD_1"})) << "the current entry's orbit stays";
    EXPECT_EQ(entityNames(), (Lines{"DELTA_1_DEB"}));
    EXPECT_EQ(database().modified, 1) << "what was made is kept by the auto-save";
}

TEST_F(SpaceDbWindowTest, TheMadeOrbitsAndEntitiesAreSavedWithTheDatabase)
{
    database().navigation.spaceDb.importText(kCatalogue.c_str());
    TSpaceDbProp* form = open();
    ASSERT_NE(form, nullptr);
    instantiate(form, {kDelta, kSl12});
    ASSERT_EQ(shown("inform"), (Lines{"Instantiation|2 Orbits/Entities added"}));
    form->close();
    ASSERT_TRUE(main().sl_savedbClick(nullptr));
    // Reading the file back replaces what was in memory, so from here on everything is looked up
    // by name again.
    ASSERT_EQ(main().openDatabase(dbFile("A").c_str(), 1), 1);
    EXPECT_EQ(names(), (Lines{"DELTA_1_DEB", "SL_12_DEB"}));
    ASSERT_NE(currentScenario, nullptr);
    EXPECT_EQ(entityNames(), (Lines{"DELTA_1_DEB", "SL_12_DEB"}));
    for (const char* name : {"DELTA_1_DEB", "SL_12_DEB"}) {
        SCOPED_TRACE(name);
        ASSERT_NE(entity(name), nullptr);
        EXPECT_EQ(orbitNameOf(entity(name)), name);
        // The orbit must come back from the file as the class made from a set, not just as some
        // orbit of that name.
        EXPECT_NE(dynamic_cast<OrbitTLE*>(list().find(name, nullptr)), nullptr);
    }
}

} // namespace
