// Database::generate: the preparation passes, then "db_config.h", the database header, the
// interface source and the code source in the Gen folder.

#include <cstring>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "codeedit/CodeInsight.h"
#include "codegen/BehaviourIndex.h"
#include "codegen/GenFailure.h"
#include "codegen/GenShapes.h"
#include "codegen/PluginGen.h"
#include "codegen/RoutineGen.h"
#include "core/CodeText.h"
#include "core/Environment.h"
#include "core/Preferences.h"
#include "core/SaveFile.h"
#include "core/Str.h"
#include "core/Ui.h"
#include "database/Annotation.h"
#include "database/ClassDef.h"
#include "database/Database.h"
#include "database/FolderPath.h"
#include "codegen/federates/FedGlue.h"
#include "codegen/federates/FedItemParts.h"
#include "codegen/federates/HlaConvert.h"
#include "model/entities/EntRep.h"
#include "model/entities/GlStRep.h"
#include "model/entities/ModelList.h"
#include "model/scenario/ScnRep.h"
#include "plugins/BaseSprites.h"
#include "plugins/HmiSprites.h"
#include "plugins/sdk/SpriteMgr.h"
#include "launch/GenSources.h"

namespace {

// Writes one file with the writer into its temporary file; null, the file untouched, when it
// cannot be created or a writer failed the generation.
template <class Writer>
std::unique_ptr<SaveFile> writtenFile(const std::string& path, Writer writer)
{
    auto file = std::make_unique<SaveFile>(path);
    if (!file->open())
        return nullptr;
    writer(file->file());
    // Writers return nothing, so a failure shows in the shared generation flag alone. The flag is
    // not reset between files: a failure raised while writing the header would refuse the later
    // files too, until resetGenerationFailure runs.
    return generationFailed() ? nullptr : std::move(file);
}

// Writes one file with the writer; false, the file untouched, when it cannot be created or
// written whole or a writer failed the generation.
template <class Writer>
bool writeFile(const std::string& path, Writer writer)
{
    std::unique_ptr<SaveFile> file = writtenFile(path, writer);
    return file && file->commit();
}

// Commits written files in their order, each on a thread of its own, so that one file's sync
// and rename go on while the next file is written. A file is committed only after the one
// before it was; once a commit failed, no later file replaces its own.
class CommitChain {
public:
    // An early return from generateSources destroys the chain; waiting here means that no commit
    // is still renaming a file once the caller has its result.
    ~CommitChain() { finish(); }

    // Waits for the commit before; false, with the file dropped, when that one failed. Without
    // a thread to spare, the file is committed at once.
    bool add(std::unique_ptr<SaveFile> file)
    {
        if (!finish())
            return false;
        // Shared rather than moved into the lambda: when std::async throws, the catch branch still
        // needs the file to commit it on this thread.
        const std::shared_ptr<SaveFile> written = std::move(file);
        try {
            pending_ = std::async(std::launch::async, [written] { return written->commit(); });
        } catch (const std::system_error&) {
            // The throw came before the assignment, so pending_ stays invalid and the next
            // finish() returns this result directly.
            committed_ = written->commit();
        }
        // True means handed over, not committed: a failure of this very file shows up at the next
        // add() or finish().
        return true;
    }
    // Waits for the last commit; false when any commit failed.
    bool finish()
    {
        // get() leaves the future invalid, so a second finish() does not wait again and returns
        // the stored result. A false sticks, because add() then starts no further commit.
        if (pending_.valid())
            committed_ = pending_.get();
        return committed_;
    }

private:
    std::future<bool> pending_;
    bool committed_ = true;
};

std::string withoutDb(const char* name)
{
    return strRemove(name ? name : "", ".db");
}

// Finds the first two objects whose names toIdent maps to one identifier and returns a message, or
// null when there is no clash. Two objects with the very same name count as a clash as well.
template <class Objects, class Ident>
const char* nameClash(const Objects& objects, Ident toIdent)
{
    std::map<std::string, const char*> seen;
    for (const auto* object : objects) {
        const char* ident = toIdent(object->name);
        // emplace keeps the entry already there, so on a repeat first->second is the name that
        // claimed the identifier earlier.
        auto [first, added] = seen.emplace(ident, object->name);
        if (added)
            continue;
        // In byte order, whatever the order of the list.
        const char* a = first->second;
        const char* b = object->name;
        if (std::strcmp(a, b) > 0)
            std::swap(a, b);
        return poolPrintf("%s and %s give the same name %s in the generated code", a, b, ident);
    }
    return nullptr;
}

template <class Objects>
const char* nameClash(const Objects& objects)
{
    return nameClash(objects, strToIdentStem);
}

// The sprites of a generated HMI: their "<stem>_Spt" classes and their AllSprites members.
const char* spriteNameClash(Database& db)
{
    if (!db.hmiReady())
        return nullptr;
    // Sprites of every manager go into one list, so two sprites in different managers can clash
    // too.
    std::vector<const Sprite*> sprites;
    for (const SpriteMgr* manager : db.hmi.managers)
        sprites.insert(sprites.end(), manager->sprites.begin(), manager->sprites.end());
    const char* clash = nameClash(sprites);
    // The two name schemes are tested apart: names that stay distinct under strToIdentStem may
    // still fall together under identName.
    return clash ? clash : nameClash(sprites, identName);
}

} // namespace

std::string genFolder(Database& db)
{
    if (db.viewers.isOstravel())
        return std::string(getViewerDir()) + "/Gen";
    return programPreferences().generationPath;
}

// Leaves the brace open, so the caller must write the closing one. The name goes raw into a line
// comment, so a line break in it would spill into code. For id 12, not nested, the line starts
// with five spaces and "case 12: {".
void writeCaseHead(FILE* out, int id, const char* name, bool nested)
{
    const char* stars = strFill(30, '*');
    genf(out, "%scase %d: {  // %s %s %s\n", nested ? "       " : "     ", id, stars, name, stars);
}

// Returns the message for the first clash in the order tested, or null. Classes from the sections
// are merged first, so a player class and an entity class with one identifier clash.
const char* generatedNameClash(Database& db)
{
    std::vector<const ClassDef*> classes;
    for (const DArray<ClassDef>& section : db.classes.sections)
        classes.insert(classes.end(), section.begin(), section.end());
    const char* clash = nullptr;
    if ((clash = nameClash(db.logics.members)) || (clash = nameClash(db.knowledges.members)) ||
        (clash = nameClash(classes)) || (clash = routineNameClash(db.classes)) || (clash = nameClash(db.scenarios)) ||
        (clash = spriteNameClash(db)))
        return clash;
    // Entities are compared within their own scenario; the same entity name in two scenarios is
    // accepted.
    for (ScnRep* scenario : db.scenarios)
        if ((clash = nameClash(scenario->entities)))
            return clash;
    return nullptr;
}

// Returns 1 after the complete run and 0 as soon as a step below reports failure. Files committed
// before that stay in place, so a 0 can leave a new header beside an older code source.
int generateSources(Database& db, const char* simName, GenTargets& targets)
{
    src_pool.clean(MFREE);
    // State left by an earlier run must go first: a failure flag still set would make the first
    // writtenFile return null.
    resetGenerationWarnings();
    resetGenerationFailure();
    // These steps use neither a stream nor a pass, hence nullptr and -1. They come before the
    // index and the writers, which read the database they prepare.
    for (Callee step : {Callee::CountFeatures, Callee::CountSprites, Callee::MarkModels, Callee::MarkRoads,
                        Callee::SortClasses})
        targets.call(step, nullptr, -1, -1);

    const std::string gen = genFolder(db);
    GenRun run{db, targets, withoutDb(simName)};
    const BehaviourIndex attached(db);
    // Stays in force until the function returns, so the writers run inside it; declared after the
    // index, it is destroyed before it.
    const BehaviourIndex::Scope attachedScope(attached);
    if (simulationFile(gen.c_str(), run.sim.c_str(), ".h").empty())
        return 0;
    const std::string config = cLiteral(simName);
    writeFile(gen + "/db_config.h", [&](FILE* out) { genf(out, "#include \"%s/%s.h\"\n", cLiteral(gen.c_str()), config.c_str()); });
    if (needsBrxHeader(db.networks.hla)) {
        const std::string shared = gen + "/brx_header.h";
        const std::string sim = cLiteral(run.sim.c_str());
        if (!writeFile(shared, [&](FILE* out) { writeBrxHeader(out, cLiteral(gen.c_str()), sim.c_str()); })) {
            TErrorDlg::ShowError("Code Generation", poolPrintf("Cannot write %s", shared.c_str()), 1);
            return 0;
        }
    }

    const std::string header = gen + "/" + run.sim + ".h";
    CommitChain commits;
    std::unique_ptr<SaveFile> file = writtenFile(header, [&](FILE* out) { writeHeader(run, out); });
    if (!file || !commits.add(std::move(file)))
        return 0;
    // The header's commit runs while the interface source is being written, but it has to be over
    // before parseHeader reads that path.
    file = writtenFile(gen + "/" + run.sim + "_intf.cpp", [&](FILE* out) { writeInterface(run, out); });
    if (!commits.finish())
        return 0;
    // finish() has already collected the header's result, so add() does not wait here, and the
    // interface source is committed while the header is parsed.
    const bool interfaceWritten = file && commits.add(std::move(file));
    // Runs even when the interface source failed, since the header is already in place by now.
    targets.parseHeader(header.c_str());
    if (!interfaceWritten)
        return 0;
    file = writtenFile(gen + "/" + run.sim + "_code.cpp", [&](FILE* out) { writeCode(run, out); });
    // Evaluated left to right: add() first waits for the interface commit and reports its failure,
    // then finish() waits for the code source itself.
    if (!file || !commits.add(std::move(file)) || !commits.finish())
        return 0;
    targets.call(Callee::MatlabScripts, nullptr, -1, -1);
    targets.call(Callee::GlStudioBuilds, nullptr, -1, -1);
    targets.freeTexts();
    return 1;
}

// Runs three checks before anything is written; the first that fails shows its message and ends
// the call with 0.
int Database::generate(const char* simName, CodeInsight* insight)
{
    if (const char* clash = routineNameClash(classes)) {
        TErrorDlg::ShowError("", clash, 1);
        return 0;
    }
    if (const char* error = sqlDbs.generationError()) {
        TErrorDlg::ShowError("mySQL", error, 1);
        return 0;
    }
    if (const char* error = networks.generationError()) {
        TErrorDlg::ShowError("Code Generation", error, 1);
        return 0;
    }
    DatabaseTargets targets(*this, insight);
    return generateSources(*this, simName, targets);
}

// Both passes finish for one scenario before the next begins. For scenarios A and B with passes 3
// and 4 the order is A3, A4, B3, B4; a negative secondPass is left out.
void DatabaseTargets::eachScenario(FILE* out, int pass, int secondPass)
{
    for (ScnRep* scenario : db_.scenarios) {
        scenario->generate(out, pass);
        if (secondPass >= 0)
            scenario->generate(out, secondPass);
    }
}

void DatabaseTargets::call(Callee callee, FILE* out, int pass, int secondPass)
{
    switch (callee) {
    case Callee::CountFeatures: db_.countFeatures(); break;
    case Callee::CountSprites: db_.countSprites(); break;
    case Callee::MarkModels: db_.markModels(); break;
    case Callee::MarkRoads: db_.markRoads(); break;
    case Callee::SortClasses: db_.classes.sortByDepth(); break;
    case Callee::SqlDbList: db_.sqlDbs.generate(out, pass); break;
    case Callee::Networks: db_.networks.generate(out, pass); break;
    case Callee::ViewerList: db_.viewers.generate(out, pass); break;
    case Callee::ClassList: db_.classes.generate(out, pass); break;
    case Callee::HmiText: genText(out, db_.hmi.genCode(pass)); break;
    // The pass runs, but what genCode returns is not written, and out goes unused.
    case Callee::HmiTextDropped: db_.hmi.genCode(pass); break;
    case Callee::BatchList: db_.batches.generate(out, pass); break;
    case Callee::Features: genFeatures(baseFeatures, out, pass); break;
    case Callee::Sprites: genSprites(baseSprites, out, pass); break;
    case Callee::ModelList: db_.models.generate(out, pass); break;
    case Callee::LogkList: db_.logics.generate(out, pass); break;
    case Callee::KnowList: db_.knowledges.generate(out, pass); break;
    case Callee::Scenarios: eachScenario(out, pass, secondPass); break;
    case Callee::Hmi: db_.genHmi(out, pass); break;
    case Callee::GraphList: db_.graphs.generate(out, pass); break;
    case Callee::PatternList: db_.patterns.generate(out, pass); break;
    case Callee::Ambassador: db_.networks.hla.genAmbassador(out, pass); break;
    case Callee::Stanag: db_.networks.stanag.genStanag4586(out, pass); break;
    case Callee::Navigation: db_.navigation.generate(out, pass); break;
    case Callee::Meshes:
        for (ScnRep* scenario : db_.scenarios)
            scenario->meshes.generate(out, pass);
        break;
    case Callee::Winds:
        for (ScnRep* scenario : db_.scenarios)
            scenario->winds.generate(out, pass);
        break;
    case Callee::ClearGenNames: db_.clearGenNames(); break;
    case Callee::MatlabScripts: db_.compileMFiles(); break;
    case Callee::GlStudioBuilds: {
        // The list is owned here and freed at the end of the case. The static_cast below is
        // unchecked and relies on getAll returning nothing but GlStRep objects for this kind.
        const std::unique_ptr<GfxObjList> components = db_.models.getAll(GlStRep::kType);
        for (BaseObj* component : *components)
            static_cast<GlStRep*>(component)->buildApp();
        break;
    }
    }
}

bool DatabaseTargets::holds(GenCondition condition)
{
    switch (condition) {
    case GenCondition::Always: return true;
    case GenCondition::HmiNeeded: return db_.hmiReady();
    case GenCondition::HmiNotNeeded: return !db_.hmiReady();
    case GenCondition::HasBatch: return db_.batches.members.nbElem() > 0;
    case GenCondition::FeaturesNeeded: return db_.featuresNeeded();
    case GenCondition::HlaActive: return db_.networks.hla.isActive();
    case GenCondition::KdRti: return db_.networks.hla.isActive() && db_.networks.hla.rti() == 7;
    case GenCondition::StanagActive: return db_.networks.stanag.defs.defs.nbElem() > 0;
    case GenCondition::SqlActive: return db_.sqlDbs.countActive() > 0;
    case GenCondition::MatlabKinds:
        return db_.models.countOf(46) + db_.models.countOf(105) + db_.models.countOf(106) > 0;
    case GenCondition::MapDrawing: return drawsInOpenGl(db_);
    case GenCondition::SocketsConnect: return db_.networks.lan.connectsBeforeStart();
    case GenCondition::StandaloneScenario: return db_.getStandaloneScenario() != nullptr;
    case GenCondition::OpenGlView: return db_.viewers.isOpenGlView();
    }
    return false;
}

// Without a CodeInsight the call does nothing, so generation also works with a null insight.
void DatabaseTargets::parseHeader(const char* path)
{
    if (insight_)
        insight_->parseHeader(path);
}

void DatabaseTargets::freeTexts()
{
    strFreeAll();
}
