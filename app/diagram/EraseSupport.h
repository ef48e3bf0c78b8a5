#pragma once

// What the erase and the tree's delete commands share: the dialogs of an object that leaves the
// database are closed, with those of its items; the modified flag of what is shown.

#include <algorithm>
#include <initializer_list>
#include <set>

class Base;
class ScnRep;

// The objects a loop over a selection was offered: the loop ends at one offered twice, so an
// owner that keeps offering an object it does not let go cannot hold it.
class Offers {
public:
    bool fresh(Base* object) { return seen_.insert(object).second; }

private:
    std::set<Base*> seen_;
};

inline bool isOneOf(int kind, std::initializer_list<int> kinds)
{
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// Closes the dialogs open on the object and on the items it holds (the nodes and points of a
// logic, the contexts and rules of a knowledge, the items of a model, graph or pattern, the
// tables of a schema, the behaviours, labels and unit members of an entity).
void closeDialogsWithin(Base& object);
// The same for the scenario's entities and catalog entries.
void closeScenarioDialogs(ScnRep& scenario);
// Closes the object's dialogs and those of its items, then pushes it into the undelete store.
void keepForUndelete(Base& object);
// The number of the owner's selected items.
int selectedCount(Base& owner);
// The repository's modified flag in repository mode, else the database's.
void markModified();
// No container or list page is shown any more.
void dropDiagramOwners();
