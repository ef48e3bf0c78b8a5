/*
 * Reads the two routine lists, loads the chosen routines and passes checks, notifications and
 * bindings on to them. available owns the routines from the lists, offered_ owns those that offer
 * took out of it, and selected holds plain pointers into both, so routines are deselected before
 * their owners are cleared. An object finds its routine by kind and exact name; a data model also
 * finds those of its base models.
 */
#include "plugins/Validation.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/FileLimits.h"
#include "core/Files.h"
#include "core/GuiLog.h"
#include "core/Preferences.h"
#include "core/SaveFile.h"
#include "core/TokenFile.h"
#include "core/Ui.h"
#include "database/BaseObj.h"
#include "launch/WarnBox.h"
#include "model/behaviour/BhvRep.h"
#include "model/entities/DModRep.h"
#include "model/scenario/PlanPoint.h"
#include "plugins/AddOnList.h"

namespace {

// The longest message of a routine the host keeps.
constexpr std::size_t kMessageLimit = 4095;
// Bounds the walk over parent links, so even a cycle in them ends after 64 models.
constexpr int kDepthLimit = 64;

// The definition a validation routine serves: a data model, a component or a GL component's.
BaseObj* servedDefinition(BaseObj* attachment, BhvRep** behaviour)
{
    // The cast also answers null for a null attachment, so callers need no test of their own. The
    // behaviour pointer is set only on success.
    auto* attached = dynamic_cast<BhvRep*>(attachment);
    if (!attached || !attached->definition)
        return nullptr;
    const int type = attached->definition->type;
    if (type != 40 && type != 18 && type != 106)
        return nullptr;
    *behaviour = attached;
    return attached->definition;
}

// The definition's base data models, the farthest first, then the definition.
std::vector<BaseObj*> modelChain(BaseObj* definition)
{
    std::vector<BaseObj*> chain;
    for (BaseObj* model = definition; model && chain.size() < kDepthLimit;) {
        // Inserting at the front puts bases first: C with parent B with parent A gives A, B, C, so
        // the base's routine runs before the derived one's. An object that is no DModRep ends the
        // walk.
        chain.insert(chain.begin(), model);
        auto* data = dynamic_cast<DModRep*>(model);
        model = data ? data->parent : nullptr;
    }
    return chain;
}

} // namespace

int Validation::readLists()
{
    // The old selection must go first, since it points at routines that are about to be destroyed.
    clear();
    readList("validation.lst", 0);
    // Read second, so for an equal kind and name findAvailable meets the entry of validation.lst
    // first.
    readList("validation_user.lst", 1);
    return 1;
}

void Validation::readList(const char* file, int user)
{
    // A stream, not an ifstream: a missing list costs no buffer.
    FILE* in = std::fopen((std::string(programPreferences().validationPath) + "/" + file).c_str(), "rb");
    if (!in)
        return;
    std::string line;
    if (readWholeLine(in, line))
        readRoutines(in, line, file, user);
    std::fclose(in);
}

void Validation::readRoutines(FILE* in, std::string& line, const char* file, int user)
{
    version = std::atoi(line.c_str());
    int number = 0;
    while (readWholeLine(in, line)) {
        ++number;
        if (isListComment(line))
            continue;
        std::vector<std::string> columns = listFields(line);
        if (columns.empty())
            continue;
        // Lines of version 1 have no kind column. "X n c lib" becomes "Model X n c lib", so the
        // indices below fit either version.
        if (version == 1)
            columns.insert(columns.begin(), "Model");
        auto routine = std::make_unique<ValidFunc>();
        routine->userEntry = user;
        routine->setKind(columns[0].c_str());
        // Five columns are required and the sixth is optional. A text too long for its field also
        // rejects the line; reading then goes on with the next one.
        const bool fits = columns.size() >= 5 && routine->setName(columns[1].c_str())
                          && routine->setNotifyCallName(columns[2].c_str())
                          && routine->setCheckCallName(columns[3].c_str()) && routine->setDllName(columns[4].c_str());
        if (!fits) {
            const std::string text = "Error line " + std::to_string(number) + " in file: " + file + "\n";
            TErrorDlg::ShowError("Validation", text.c_str(), 1);
            continue;
        }
        routine->whileRunning = columns.size() > 5 ? std::atoi(columns[5].c_str()) : 0;
        available.push_back(std::move(routine));
    }
}

void Validation::clear()
{
    // Unloads through pointers into offered_ and available, so it has to run before those are
    // emptied.
    clearSelected();
    offered_.clear();
    available.clear();
    declined_.clear();
}

void Validation::clearSelected()
{
    // deselect shortens the list itself, so the loop takes the last entry until none is left.
    while (!selected.empty())
        deselect(selected.back());
}

int Validation::select(ValidFunc* routine)
{
    // A selected routine is not loaded again, because load would drop its bindings.
    if (std::find(selected.begin(), selected.end(), routine) != selected.end())
        return 1;
    selected.push_back(routine);
    if (routine->load(routine->dllName))
        return 1;
    std::erase(selected, routine);
    TErrorDlg::ShowError("Error", (std::string("Cannot load Routine: ") + routine->dllName).c_str(), 0);
    return 0;
}

int Validation::deselect(ValidFunc* routine)
{
    if (!std::erase(selected, routine))
        return 0;
    routine->unload();
    return 1;
}

bool Validation::keepFileName(const char* path)
{
    // A null or empty path keeps the earlier name, so read and write can be repeated without one.
    // A path that does not fit with its terminator leaves the name unchanged.
    if (path && *path) {
        if (std::strlen(path) >= sizeof fileName)
            return false;
        std::strcpy(fileName, path);
    }
    return true;
}

// Answers -1 for a path that does not fit or a broken header, 0 when the file holds nothing to
// read, else 1.
int Validation::read(const char* path)
{
    readLists();
    // Replaces the number left by the lists. While it is -1, bindModelRoutinesOf offers available
    // routines to the user.
    version = -1;
    if (!keepFileName(path))
        return -1;
    if (!fileHoldsBytes(fileName))
        return 0;
    FILE* file = std::fopen(fileName, "r");
    int count = 0;
    long at = 0;
    // The position is taken just before the count, and countReadFits gets both, so a count it
    // rejects is treated like a broken header.
    if (!file || std::fscanf(file, "%d\n", &version) != 1 || (at = std::ftell(file)) < 0
        || std::fscanf(file, "%d\n", &count) != 1 || !countReadFits(file, "validation routines", count, at)) {
        if (file)
            std::fclose(file);
        version = -1;
        return -1;
    }
    clearSelected();
    ValidFunc record;
    // One record is reused for every entry and only carries kind and name to the search: the
    // library that gets loaded is the one named in the lists. A broken record ends the loop and
    // keeps what was selected so far.
    for (int i = 0; i < count && record.read(file, version); ++i)
        if (ValidFunc* routine = findAvailable(record.kind, record.name))
            select(routine);
    std::fclose(file);
    return 1;
}

int Validation::write(const char* path)
{
    if (!keepFileName(path) || !*fileName)
        return 0;
    SaveFile save(fileName, SaveFile::NoBackup, SaveFile::LeaveSame);
    if (!save.open())
        return 0;
    // Version, count, then one record per routine: the order in which read takes them.
    saveNumbers(save.file(), kFileVersion);
    saveNumbers(save.file(), static_cast<int>(selected.size()));
    for (const ValidFunc* routine : selected)
        routine->save(save.file());
    return save.commit() ? 1 : 0;
}

int Validation::loadErrors() const
{
    int sum = 0;
    for (const ValidFunc* routine : selected)
        sum += routine->status;
    return sum;
}

ValidFunc* Validation::find(int kind, const char* name) const
{
    return selectedOf(kind, name);
}

ValidFunc* Validation::selectedOf(int kind, const char* name) const
{
    for (ValidFunc* routine : selected)
        if (routine->kind == kind && name && !std::strcmp(routine->name, name))
            return routine;
    return nullptr;
}

ValidFunc* Validation::findAvailable(int kind, const char* name) const
{
    for (const auto& routine : available)
        if (routine->kind == kind && name && !std::strcmp(routine->name, name))
            return routine.get();
    return nullptr;
}

// Copies the text, cut at 4095 bytes, into message_, so the caller's pointer does not depend on
// the routine's memory; it holds until the next check that asks for a message. A null text keeps
// the earlier one, so the last routine that speaks wins.
void Validation::takeMessage(const char* text, const char** message)
{
    if (!message)
        return;
    if (text)
        message_.assign(text, strnlen(text, kMessageLimit));
    *message = message_.c_str();
}

int Validation::checkModel(int code, BaseObj* attachment, const char** message)
{
    BhvRep* behaviour = nullptr;
    BaseObj* definition = servedDefinition(attachment, &behaviour);
    // Reset even when no routine serves the object: the message is then null, whereas after a
    // routine that said nothing it is an empty text.
    if (message) {
        message_.clear();
        *message = nullptr;
    }
    return definition ? runModelRoutines(code, definition, behaviour, message) : 0;
}

int Validation::runModelRoutines(int code, BaseObj* definition, BhvRep* attachment, const char** message)
{
    int sum = 0;
    // The model only selects the routine by its name; each routine gets the same attachment, and
    // the answers are added up.
    for (BaseObj* model : modelChain(definition))
        if (ValidFunc* routine = selectedOf(kModel, model->name)) {
            const char* text = nullptr;
            sum += routine->runModel(code, attachment, message ? &text : nullptr);
            takeMessage(text, message);
        }
    return sum;
}

int Validation::runPlanRoutine(int code, PlanPoint* point, const char** message)
{
    ValidFunc* routine = point ? selectedOf(kPlan, point->name) : nullptr;
    if (message) {
        message_.clear();
        *message = nullptr;
    }
    if (!routine)
        return 0;
    const char* text = nullptr;
    const int answer = routine->runPlan(code, point, message ? &text : nullptr);
    takeMessage(text, message);
    return answer;
}

int Validation::notifyAll(void* context, int code) const
{
    int count = 0;
    // Loops over a copy, so a routine that changes the selection during its call does not upset
    // the iteration.
    for (const ValidFunc* routine : std::vector<ValidFunc*>(selected))
        count += routine->notify(context, code);
    return count;
}

int Validation::bindModelRoutines(BaseObj* attachment, void* owner)
{
    BhvRep* behaviour = nullptr;
    BaseObj* definition = servedDefinition(attachment, &behaviour);
    return definition ? bindModelRoutinesOf(definition, behaviour, owner) : 0;
}

int Validation::bindModelRoutinesOf(BaseObj* definition, BhvRep* attachment, void* owner)
{
    int count = 0;
    for (BaseObj* model : modelChain(definition)) {
        if (ValidFunc* routine = selectedOf(kModel, model->name)) {
            // The result is not looked at: an object that was already bound counts as well.
            routine->bindAttachment(attachment, owner);
            ++count;
        } else if (version == -1) {
            count += offer(model->name, attachment);
        }
    }
    return count;
}

int Validation::offer(const char* name, BhvRep* attachment)
{
    // Refusals are remembered per attachment and name, so the user is not asked twice about the
    // same pair. clear and forgetAttachment drop them.
    const std::pair<const BhvRep*, std::string> asked{attachment, name};
    if (std::find(declined_.begin(), declined_.end(), asked) != declined_.end())
        return 0;
    for (auto it = available.begin(); it != available.end(); ++it) {
        ValidFunc* routine = it->get();
        if (routine->kind != kModel || std::strcmp(routine->name, name))
            continue;
        if (TQuestionDlg::AskQuestion("Validation", "Add Validation Routine:", routine->name) != 1) {
            declined_.push_back(asked);
            return 0;
        }
        if (routine->load(routine->dllName)) {
            // Ownership moves before the erase, which would otherwise destroy the routine that
            // selected is about to point at. The iterator is invalid afterwards, but the function
            // returns without using it.
            offered_.push_back(std::move(*it));
            available.erase(it);
            selected.push_back(routine);
            routine->bindAttachment(attachment, nullptr);
            return 1;
        }
        // After a failed load the search goes on, so another entry of the same name can still be
        // offered.
        if (guiLog) {
            guiLogPrintf("Cannot add Validation Routine: %s (%s)!\n", routine->name, routine->dllName);
            WarnBox::show();
        }
    }
    return 0;
}

bool Validation::forgetAttachment(BaseObj* attachment)
{
    auto* behaviour = dynamic_cast<BhvRep*>(attachment);
    if (!behaviour)
        return false;
    for (ValidFunc* routine : selected)
        routine->unbindAttachment(behaviour);
    // Refusals are keyed by address, so a later object at the same address would inherit them.
    std::erase_if(declined_, [behaviour](const auto& asked) { return asked.first == behaviour; });
    return true;
}

// Every selected routine drops the object's records, also one named otherwise since it was bound:
// no binding outlives its object. The answer counts the routines named like it.
int Validation::unbindModelRoutines(BaseObj* attachment)
{
    if (!forgetAttachment(attachment))
        return 0;
    BhvRep* served = nullptr;
    BaseObj* definition = servedDefinition(attachment, &served);
    int count = 0;
    for (BaseObj* model : definition ? modelChain(definition) : std::vector<BaseObj*>())
        count += selectedOf(kModel, model->name) != nullptr;
    return count;
}

int Validation::bindPlanRoutine(PlanPoint* point, void* owner)
{
    ValidFunc* routine = point ? selectedOf(kPlan, point->name) : nullptr;
    if (!routine)
        return 0;
    routine->bindPlanPoint(point, owner);
    return 1;
}

int Validation::unbindPlanRoutine(PlanPoint* point)
{
    if (!point)
        return 0;
    // Asks each selected routine, because the point may have been bound under another name; the
    // answer goes by its present name.
    for (ValidFunc* routine : selected)
        routine->unbindPlanPoint(point);
    return selectedOf(kPlan, point->name) ? 1 : 0;
}

void Validation::clearBindings()
{
    // Only the records go: the routines stay selected and loaded, unlike after clearSelected.
    for (ValidFunc* routine : selected)
        routine->bindings.clear();
}

int Validation::onRuntimeEvent(const void*, const void*, const void*)
{
    return 1;
}
