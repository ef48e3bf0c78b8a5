// The entries of logics, knowledge, contexts and the diagram items in the written document.

#include <algorithm>
#include <ostream>
#include <vector>

#include "codegen/DocShapes.h"
#include "model/behaviour/ArrowRep.h"
#include "model/behaviour/CntxtRep.h"
#include "model/behaviour/KnowRep.h"
#include "model/behaviour/LogkRep.h"

namespace {

// A null and an empty folder both count as ungrouped. Items with a folder are passed over, and
// LogkRep::describe writes the groups' own entries after these lists.
void writeUngrouped(std::ostream& out, GfxObjList& items)
{
    for (BaseObj* item : items)
        if (!item->folder || !*item->folder)
            item->describe(out);
}

const char* nameOr(const Base* object, const char* none)
{
    return object ? object->name : none;
}

// The groups whose entries are being written, outermost first: a group that holds itself
// through its members is not entered again.
std::vector<const GroupRep*>& groupsBeingWritten()
{
    // One list serves all nested describe() calls, which is how an inner group can see the outer
    // ones. It is created on first use and is empty again when the outermost group is finished.
    static std::vector<const GroupRep*> writing;
    return writing;
}

// Puts a group on the list for as long as the object lives. If A holds B and B holds A, the list
// grows to A, B; the second A is found there, entered() is false and its entry is skipped.
class GroupWriting {
public:
    explicit GroupWriting(const GroupRep* group) : group_(group)
    {
        auto& writing = groupsBeingWritten();
        entered_ = std::find(writing.begin(), writing.end(), group) == writing.end();
        if (entered_)
            writing.push_back(group);
    }
    ~GroupWriting()
    {
        // Only a guard that pushed may pop, otherwise a refused group would remove the entry of
        // the group around it. Guards are locals and end in reverse order, so the last element is
        // this guard's own.
        if (entered_)
            groupsBeingWritten().pop_back();
    }
    GroupWriting(const GroupWriting&) = delete;
    GroupWriting& operator=(const GroupWriting&) = delete;
    bool entered() const { return entered_; }

private:
    const GroupRep* group_;
    bool entered_ = false;
};

// The member kinds in the order a group writes them after the members with entry points.
constexpr int kMemberOrder[] = {5, 70, 6, 8, 9, 10, 11, 13, 73, 7};

} // namespace

// While a group is open, the logic's entry is its title and that group alone. Otherwise the
// ungrouped items come kind by kind in the order of the list below, and the groups last.
void LogkRep::describe(std::ostream& out)
{
    out << "Logic <" << name << ">\n";
    if (GroupRep* open = getOpenGroup()) {
        open->describe(out);
        return;
    }
    for (ItemList* list : std::initializer_list<ItemList*>{&tasks, &states, &actions, &links, &choices,
                                                           &synchros, &splitters, &delays, &watchers})
        writeUngrouped(out, list->items);
    groups.items.describeAll(out);
}

void KnowRep::describe(std::ostream& out)
{
    writeHead(out, "Knowledge", *this);
    writeDescription(out, *this);
    reaction.describe(out);
    out << "\n";
}

void CntxtRep::describe(std::ostream& out)
{
    writeHead(out, "Context", *this);
    writePointEntry(out, *this, kEntryPoint);
    writePointEntry(out, *this, kExitPoint);
    writeDescription(out, *this);
    writeEntryOf(out, exitLink);
    reaction.describe(out);
    out << "\n";
}

void ActnRep::describe(std::ostream& out)
{
    writeHead(out, "Action", *this);
    writePointEntry(out, *this, kEntryPoint);
    writeCodeComments(out, code[kMethods].text);
    if (desc.text)
        out << desc.text << "\n";
    writeEntryOf(out, exitLink);
    writeEntryOf(out, delay);
    out << "\n";
}

// Writes no heading, because a choice puts "If YES: " or "If NO: " on the same line first. Without
// a target the reaction follows directly on that line.
void ArrowRep::describe(std::ostream& out)
{
    if (target)
        out << "Then activate: " << target->name << "\n";
    reaction.describe(out);
    out << "\n";
}

void ChoiceRep::describe(std::ostream& out)
{
    writeHead(out, "Choice", *this);
    writePointEntry(out, *this, kEntryPoint);
    writeDescription(out, *this);
    if (yes) {
        out << "If YES: ";
        yes->describe(out);
    }
    if (no) {
        out << "If NO: ";
        no->describe(out);
    }
    out << "\n";
}

void DelayRep::describe(std::ostream& out)
{
    writeHead(out, "Delay", *this);
    writePointEntry(out, *this, kEntryPoint);
    out << "Reaction: \n";
    describeTrigger(out);
    writeDescription(out, *this);
    writeEntryOf(out, exitLink);
    out << "\n";
}

void LinkRep::describe(std::ostream& out)
{
    writeHead(out, "Transition", *this);
    describeTrigger(out);
    out << "From: " << nameOr(source, "???") << " To: " << nameOr(target, "???") << "\n";
    writeDescription(out, *this);
    reaction.describe(out);
    out << "\n";
}

void GroupRep::describe(std::ostream& out)
{
    // The guard must be a named local: it has to stay alive through writeMembers(), where nested
    // groups are described. It also comes before any output, so a refused group leaves no
    // half-written heading.
    const GroupWriting writing(this);
    if (!writing.entered())
        return;
    out << "++++ Group <" << name << ">: ";
    writePointEntry(out, *this, kEntryPoint);
    writePointEntry(out, *this, kExitPoint);
    writeDescription(out, *this);
    out << "\n";
    writeMembers(out);
    out << "++++++++++++++++\n";
}

// Members with an entry point come first, in their stored order, then the rest by kMemberOrder. A
// member without an entry point whose type is not in that table gets no entry, so a new kind has
// to be added there.
void GroupRep::writeMembers(std::ostream& out)
{
    // Marks are cleared first because they stay on the members after a run; a leftover 1 would
    // drop a member from the next document.
    for (BaseObj* member : members)
        member->mark = 0;
    for (BaseObj* member : members)
        if (member->getPoint(kEntryPoint)) {
            member->describe(out);
            member->mark = 1;
        }
    for (int type : kMemberOrder)
        writeMembersOfType(out, type);
}

// The mark keeps a member from being written twice. One of type 5 with an entry point is written
// and marked by the first loop of writeMembers, so it is passed over when the table reaches 5.
void GroupRep::writeMembersOfType(std::ostream& out, int memberType)
{
    for (BaseObj* member : members)
        if (member->type == memberType && !member->mark) {
            member->describe(out);
            member->mark = 1;
        }
}
