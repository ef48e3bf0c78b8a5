#pragma once

// One validation routine: a check call and a notify call of a shared object of the validation
// folder, through which outside code checks and draws for the objects bound to it.

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "plugins/DynLib.h"
#include "plugins/sdk/brx_plugin.h"

class BhvRep;
class PlanPoint;

// One object bound to a routine: its owning entity, its parameter set (a plan point's hook)
// and the object itself.
struct CValid {
    void* owner = nullptr;
    void* values = nullptr;
    BhvRep* attachment = nullptr;
    PlanPoint* planPoint = nullptr;
};

class ValidFunc {
public:
    using CheckCall = BrxValidCheck;
    using NotifyCall = BrxValidNotify;
    // The kinds, saved in the ".vld" record.
    static constexpr int kModel = 38;
    static constexpr int kPlan = 93;
    static constexpr int kFunction = 134;
    // The load statuses, added up by the set's loadErrors.
    static constexpr int kLoaded = 0;
    static constexpr int kMissing = 1;
    static constexpr int kLoadFailed = 2;
    static constexpr int kNoCall = 3;

    ValidFunc() = default;
    ~ValidFunc();
    ValidFunc(const ValidFunc&) = delete;
    ValidFunc& operator=(const ValidFunc&) = delete;

    // 93 for "Plan", 134 for "Function" (any case), else 38.
    void setKind(const char* text);
    // "Model", "Plan", "Function" or "???".
    const char* kindName() const;
    // Copies the text into the field; false, the field unchanged, when it does not fit.
    bool setName(const char* text) { return setText(name, text); }
    bool setNotifyCallName(const char* text) { return setText(notifyCallName, text); }
    bool setCheckCallName(const char* text) { return setText(checkCallName, text); }
    bool setDllName(const char* text) { return setText(dllName, text); }

    // Binds both calls from "<validation folder>/<file part of path>" (".dll" looked up as
    // ".so"): 1 when both are bound, else 0 with status and one GUI-log line per failure.
    int load(const char* path);
    // Drops every binding, releases the library and both calls; status stays.
    void unload();
    // In-process calls in place of a library's (tests): no module; unload clears them.
    void bindCalls(CheckCall check, NotifyCall notify);

    // The ".vld" record: "%d\t%d\n" kind and whileRunning, then the four names; 1 written.
    int save(FILE* file) const;
    // The record as written by the file's version; 0 at a broken record.
    int read(FILE* file, int version);

    // The check call on the object's owning entity and parameter set; 0 when unbound.
    int runModel(int code, BhvRep* attachment, void* argument) const;
    int runPlan(int code, PlanPoint* point, void* argument) const;
    // The notify call once per binding with its owner and values: 1, or 0 when unbound.
    int notify(void* context, int code) const;
    // The notify call itself: its answer, 0 when unbound or when it throws.
    int callNotify(void* context, void* first, void* second, int code) const;

    // A record for the object: 0 when one exists already, or while the simulation runs or is
    // paused and whileRunning is 0. Without an owner the object's owning entity is taken.
    int bindAttachment(BhvRep* attachment, void* owner);
    int bindPlanPoint(PlanPoint* point, void* owner);
    void unbindAttachment(const BhvRep* attachment);
    void unbindPlanPoint(const PlanPoint* point);

    int kind = kModel;
    int userEntry = 0;
    int whileRunning = 0;
    char name[80] = "";
    char notifyCallName[80] = "";
    char checkCallName[80] = "";
    char dllName[256] = "";
    NotifyCall notifyCall = nullptr;
    CheckCall checkCall = nullptr;
    std::vector<CValid> bindings;
    std::unique_ptr<DynLib> module;
    int status = kLoaded;

private:
    template <std::size_t N>
    static bool setText(char (&field)[N], const char* text)
    {
        const std::size_t length = text ? std::strlen(text) : 0;
        if (length >= N)
            return false;
        std::memmove(field, text ? text : "", length + 1);
        return true;
    }
    int check(int code, void* owner, void* values, void* argument) const;
    int bind(const CValid& record);
    void unbind(const void* attachment, const void* point);
    void logCallError(const char* call, const char* what) const;
};
