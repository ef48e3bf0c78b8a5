#pragma once

#include <cstdio>

#include "model/behaviour/BaseBhv.h"

class UsrInterface;

// An attached behaviour with the entity's values for its definition's parameter sets: kept in
// step with the definition, renamed as an identifier unique at its level, checked, and copied
// deep (the clipboard, entity copies) or sharing the sets (the run-time players).
class BhvRep : public BaseBhv {
public:
    // The copy modes of the kinds' copy constructors.
    static constexpr int kDeepCopy = 1112;
    static constexpr int kSharedCopy = 1113;

    // Without kind or sets: the start of a copy.
    BhvRep();
    // A behaviour of the kind for the entity, with empty sets of its own.
    BhvRep(int type, EntRep* owningEntity);
    ~BhvRep() override;

    // New ids for the node and the reaction; a lost definition is looked for by name.
    int newId() override;
    // The behaviour record, then the sets, rebuilt first from a definition it has.
    void save(FILE* file) override;
    // The record of any version; the shape is recomputed at zoom 1.
    int load(FILE* file, int version) override;
    // The name made an identifier; with check, refused (0) when taken at its level.
    int rename(const char* text, int check) override;
    // The node's answer, else the reaction while it is selected.
    Base* getSelected() override;
    // The end of a drag of the exit link's start or end; 1.
    int refresh() override;
    // Takes the definition's sets (a clone) or builds its own from it, then the definition.
    int refresh(BaseObj* object);
    // The sets are named after the definition and brought in step with it.
    void updateInterface() override;
    // A forgotten definition leaves no definition and empty sets.
    void forget(Base* object) override;
    const char* checkErrors() override;
    // Every pass to the entry point, then the exit point; the entity's setUserData() line of
    // the definition and its parameter sets (59); a model's component accessor in the Player
    // (81) or Entity (82) class, once per name and class.
    void generate(FILE* out, int pass) override;
    // The object's entry of the written document.
    void describe(std::ostream& out) override;
    int isPointFree(int kind) override;
    UsrInterface* getInterface() override { return userInterface; }
    const char* defaultCallback() override;
    // Run start commits the edited values, run stop drops them.
    void runStart() override;
    void runDetach() override;
    // The node or a point, else the behaviour when its definition has that type and id.
    BaseObj* findById(int filter, int objectId) override;
    BaseObj* findByIdOnly(int objectId) override;

    // The shape points at a zoom.
    virtual void computeShape(float zoom) = 0;
    // Finds a lost definition again by the kind's own search; quiet puts the message in the
    // output pane. Nothing here.
    virtual void repairLink(int quiet);
    virtual void copyDeepTo(BhvRep* target);
    virtual void copySharedTo(BhvRep* target);

    // Links the behaviour after the entity file is read, then starts it.
    void linkAndAttach(EntRep* owningEntity);
    // The behaviour when it is of the kind and bears the name, in the folder when one is given
    // (case ignored; an empty folder is the top level); else null.
    BaseObj* matches(int kind, const char* text, const char* inFolder);
    // For a model: the definition or one of its bases bears the name.
    int isModelOf(const char* text) const;
    // One holder less of the sets; the last one deletes them.
    void releaseUserInterface();
    // The class (the first for an empty name) holds more than index items.
    int hasParameter(const char* className, int index) const;

    UsrInterface* userInterface = nullptr;

protected:
    // The diagram pen, whose colour it returns: grey when disabled, red in error outside the
    // repository, else the selection, group and highlight colours; a model also shows its
    // inactive and waiting states.
    int setBehaviourPen(Canvas* canvas, bool modelStates);
    // The definition looked up again by name, else by the name cut at its last '_'.
    int relinkThrough(BaseObj* (*lookup)(const char* text));

private:
    int loadOldRecord(FILE* file, int version);
    const char* missingDefinition() const;
    void endStartDrag();
    void endEndDrag();
    // The copy's sets, points and reaction are its own, it has no entity and no history.
    void finishCopy(BhvRep* target);
};
