/*
 * Opens one validation library, calls its two entry points and keeps the records of the objects
 * bound to them. load or bindCalls sets the calls; without them the checks and notifications
 * answer 0. runModel and runPlan read owner and values from the object at the time of the call,
 * while notify uses those stored when the object was bound. Both setters start with unload, which
 * drops the records, so objects have to be bound afterwards.
 */
#include "plugins/ValidFunc.h"

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <exception>

#include "core/Files.h"
#include "core/FormatVersion.h"
#include "core/GuiLog.h"
#include "core/Paths.h"
#include "core/Preferences.h"
#include "core/TokenFile.h"
#include "database/MainHooks.h"
#include "launch/RtcBlock.h"
#include "model/behaviour/BhvRep.h"
#include "model/scenario/PlanPoint.h"
#include "plugins/PlugFunc.h"

ValidFunc::~ValidFunc()
{
    unload();
}

void ValidFunc::setKind(const char* text)
{
    if (text && !strcasecmp(text, "Plan"))
        kind = kPlan;
    else if (text && !strcasecmp(text, "Function"))
        kind = kFunction;
    else
        kind = kModel;
}

const char* ValidFunc::kindName() const
{
    // read takes the number from the file as it stands, so kind can hold a value outside these
    // three.
    switch (kind) {
    case kModel:
        return "Model";
    case kPlan:
        return "Plan";
    case kFunction:
        return "Function";
    default:
        return "???";
    }
}

int ValidFunc::load(const char* path)
{
    unload();
    status = kLoaded;
    // The folder of the path is ignored: the library comes from the validation folder. Callers
    // pass dllName itself, so part may lie inside the field that setDllName writes; setText uses
    // memmove for such an overlap.
    const char* part = fileOfPath(path ? path : "");
    if (!*part)
        return 0;
    const std::string full = libraryPath(programPreferences().validationPath, part);
    // setDllName comes first, so a missing library still leaves its file part in dllName.
    if (!setDllName(part) || !plainFilePart(part) || !fileExists(full.c_str())) {
        status = kMissing;
        logPluginFailure("Cannot find Plugin: " + full + "\n");
        return 0;
    }
    if (MainApp)
        MainApp->showSplashInfo(full.c_str(), nullptr);
    auto library = std::make_unique<DynLib>();
    if (!library->open(full)) {
        status = kLoadFailed;
        logPluginFailure("Cannot load Validation: " + full + " (Error: " + library->error() + ")\n");
        return 0;
    }
    // Kept only after a successful open; on failure the module and both calls stay null.
    module = std::move(library);
    checkCall = reinterpret_cast<CheckCall>(module->symbol(checkCallName));
    notifyCall = reinterpret_cast<NotifyCall>(module->symbol(notifyCallName));
    // Tests both names, so each missing call gets its own log line. The library stays open until
    // unload or the next load.
    for (auto [bound, call] : {std::pair{checkCall != nullptr, checkCallName}, {notifyCall != nullptr, notifyCallName}})
        if (!bound) {
            status = kNoCall;
            logPluginFailure("Cannot find Call<" + std::string(call) + "> in Validation: " + full + "\n");
        }
    return checkCall && notifyCall ? 1 : 0;
}

void ValidFunc::unload()
{
    bindings.clear();
    // Cleared before the library closes, because both point into its code.
    checkCall = nullptr;
    notifyCall = nullptr;
    if (module)
        module->close();
    module.reset();
}

void ValidFunc::bindCalls(CheckCall check, NotifyCall notify)
{
    unload();
    checkCall = check;
    notifyCall = notify;
}

int ValidFunc::save(FILE* file) const
{
    // Collects failures without stopping: the remaining fields are still written, and one failed
    // write makes the answer 0.
    int failed = saveNumbers(file, kind, whileRunning) < 0;
    for (const char* token : {name, notifyCallName, checkCallName, dllName})
        failed |= saveString(file, token) < 0;
    return failed ? 0 : 1;
}

int ValidFunc::read(FILE* file, int version)
{
    // Defaults for older files: before kVersionValidKind neither number is stored, from then on
    // the kind alone, and from kVersionValidRunning both on one line.
    kind = kModel;
    whileRunning = 0;
    if (version >= kVersionValidRunning && std::fscanf(file, "%d\t%d\n", &kind, &whileRunning) != 2)
        return 0;
    if (version >= kVersionValidKind && version < kVersionValidRunning && std::fscanf(file, "%d\n", &kind) != 1)
        return 0;
    // The &= form reads all four strings even when one does not fit, so the file position still
    // ends up behind the record.
    bool fits = setName(loadString(file));
    fits &= setNotifyCallName(loadString(file));
    fits &= setCheckCallName(loadString(file));
    fits &= setDllName(loadString(file));
    return fits ? 1 : 0;
}

void ValidFunc::logCallError(const char* call, const char* what) const
{
    guiLogPrintf("Error in Call<%s> of Validation: %s (%s)\n", call, dllName, what);
}

int ValidFunc::check(int code, void* owner, void* values, void* argument) const
{
    if (!checkCall)
        return 0;
    // An exception from library code ends here as a log line and the answer 0, so a caller looping
    // over several routines goes on.
    try {
        return checkCall(code, owner, values, argument);
    } catch (const std::exception& error) {
        logCallError(checkCallName, error.what());
    } catch (...) {
        logCallError(checkCallName, "unknown exception");
    }
    return 0;
}

int ValidFunc::callNotify(void* context, void* first, void* second, int code) const
{
    if (!notifyCall)
        return 0;
    try {
        return notifyCall(context, first, second, code);
    } catch (const std::exception& error) {
        logCallError(notifyCallName, error.what());
    } catch (...) {
        logCallError(notifyCallName, "unknown exception");
    }
    return 0;
}

int ValidFunc::runModel(int code, BhvRep* attachment, void* argument) const
{
    if (!attachment)
        return 0;
    return check(code, attachment->entity, attachment->getInterface(), argument);
}

int ValidFunc::runPlan(int code, PlanPoint* point, void* argument) const
{
    if (!point)
        return 0;
    return check(code, point->entity, point->hook, argument);
}

int ValidFunc::notify(void* context, int code) const
{
    if (!notifyCall)
        return 0;
    // A copy: a call may bind or unbind objects.
    const std::vector<CValid> records = bindings;
    for (const CValid& record : records)
        callNotify(context, record.owner, record.values, code);
    return 1;
}

int ValidFunc::bind(const CValid& record)
{
    if (!whileRunning && simulationActive())
        return 0;
    // Each record has one of the two pointers null, so an attachment and a plan point never match.
    // Owner and values are not compared: binding again with another owner keeps the first record.
    const bool bound = std::any_of(bindings.begin(), bindings.end(), [&](const CValid& other) {
        return other.attachment == record.attachment && other.planPoint == record.planPoint;
    });
    if (bound)
        return 0;
    bindings.push_back(record);
    return 1;
}

int ValidFunc::bindAttachment(BhvRep* attachment, void* owner)
{
    if (!attachment)
        return 0;
    return bind({owner ? owner : attachment->entity, attachment->getInterface(), attachment, nullptr});
}

int ValidFunc::bindPlanPoint(PlanPoint* point, void* owner)
{
    if (!point)
        return 0;
    return bind({owner ? owner : point->entity, point->hook, nullptr, point});
}

void ValidFunc::unbind(const void* attachment, const void* point)
{
    // The null tests are essential: unbinding an attachment passes a null point, which would
    // otherwise match every attachment record.
    std::erase_if(bindings, [&](const CValid& record) {
        return (attachment && record.attachment == attachment) || (point && record.planPoint == point);
    });
}

void ValidFunc::unbindAttachment(const BhvRep* attachment)
{
    unbind(attachment, nullptr);
}

void ValidFunc::unbindPlanPoint(const PlanPoint* point)
{
    unbind(nullptr, point);
}
