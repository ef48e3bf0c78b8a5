#pragma once

// The database's set of validation routines: the routines the two list files of the validation
// folder offer, the database's selection of them (its ".vld" file), and the operations through
// which the workstation has its objects checked, drawn for and bound by name.

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "plugins/ValidFunc.h"

class BaseObj;
class PlanPoint;

class Validation {
public:
    static constexpr int kModel = ValidFunc::kModel;
    static constexpr int kPlan = ValidFunc::kPlan;
    static constexpr int kFunction = ValidFunc::kFunction;
    // The version write gives the ".vld" file.
    static constexpr int kFileVersion = 490;

    Validation() = default;
    ~Validation() { clear(); }
    Validation(const Validation&) = delete;
    Validation& operator=(const Validation&) = delete;

    // Both list files rebuild available, the selection dropped; 1.
    int readLists();
    // Deselects every routine, then deletes every available one.
    void clear();
    void clearSelected();
    // Appends and loads the routine; 0, with "Cannot load Routine: ", when it does not load.
    int select(ValidFunc* routine);
    // Takes the routine out of selected and unloads it; 1 when it was selected.
    int deselect(ValidFunc* routine);
    // The ".vld" file (a non-empty path is kept in fileName): 1 read, 0 when it is missing or
    // empty (no selection, version -1), -1 when it is there and cannot be read.
    int read(const char* path);
    // 1 written, replacing the file only when every write succeeded; 0 otherwise.
    int write(const char* path);
    // The sum of the selected routines' load statuses.
    int loadErrors() const;
    ValidFunc* find(int kind, const char* name) const;
    ValidFunc* findAvailable(int kind, const char* name) const;

    // The Model routines of the attachment's definition and its bases, bases first: the sum of
    // their answers; 0 for anything but an attachment of a data model or component. With a
    // message, a routine's text is copied at once and *message points at the copy.
    int checkModel(int code, BaseObj* attachment, const char** message);
    // The first selected Plan routine named like the point; its answer, else 0.
    int runPlanRoutine(int code, PlanPoint* point, const char** message);
    // The notify call of every selected routine; how many had one.
    int notifyAll(void* context, int code) const;
    int bindModelRoutines(BaseObj* attachment, void* owner);
    // Every selected routine drops the attachment; the answer counts the routines of its
    // definition's chain, which it reads.
    int unbindModelRoutines(BaseObj* attachment);
    // Every selected routine drops the attachment, its definition not read (an entity's
    // definitions may be gone when it is cleared); false for no behaviour.
    bool forgetAttachment(BaseObj* attachment);
    int bindPlanRoutine(PlanPoint* point, void* owner);
    int unbindPlanRoutine(PlanPoint* point);
    // Drops every selected routine's bindings.
    void clearBindings();
    // The simulation's events of code 1006: nothing to do; 1.
    int onRuntimeEvent(const void* event, const void* data, const void* argument);

    std::vector<ValidFunc*> selected;
    std::vector<std::unique_ptr<ValidFunc>> available;
    int version = -1;
    char fileName[256] = "";

private:
    void readList(const char* file, int user);
    // The routines of a list file after its first line, which holds the version.
    void readRoutines(FILE* in, std::string& line, const char* file, int user);
    // The selected routine of the kind and name.
    ValidFunc* selectedOf(int kind, const char* name) const;
    int runModelRoutines(int code, BaseObj* definition, BhvRep* attachment, const char** message);
    int bindModelRoutinesOf(BaseObj* definition, BhvRep* attachment, void* owner);
    // The offer of an available routine named like the definition, without a ".vld" file.
    int offer(const char* name, BhvRep* attachment);
    bool keepFileName(const char* path);
    // The routine's text, copied, for the caller's message pointer.
    void takeMessage(const char* text, const char** message);

    // The routines the offer moved out of available: selected only, owned here.
    std::vector<std::unique_ptr<ValidFunc>> offered_;
    // The attachments whose offer of a name was answered No: not asked again.
    std::vector<std::pair<const BhvRep*, std::string>> declined_;
    std::string message_;
};
