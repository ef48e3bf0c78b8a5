/*
 * Holds the batch runs, sorts them by name as they are added, and reads and writes them, either
 * inside the database stream or in a file of their own. One batch is marked as starting; it and
 * its successors are enabled, and the others are disabled. After loading, relink brings the chain,
 * the geometry and the control block into line with the batches read. For running in sequence,
 * orderByChain rearranges the list along the successor links, once breakLoops has left out the
 * links that would close a circle.
 */
#include "model/scenario/BatchList.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/Canvas.h"
#include "core/FileLimits.h"
#include "core/FormatVersion.h"
#include "core/GuiLog.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "database/Database.h"
#include "database/DiagramGeometry.h"
#include "database/FolderPath.h"
#include "database/OwnFile.h"
#include "launch/RtcBlock.h"
#include "model/scenario/BatchRep.h"
#include "workspace/WorkspaceState.h"

namespace {

constexpr const char* kPrefix = "Bat";
constexpr const char* kReadOnlyInfo = "\nBatchs are read-only!";

BatchRep* batchOf(BaseObj* object)
{
    // The cast is unchecked: it relies on the list holding BatchRep objects, as add puts them in.
    return static_cast<BatchRep*>(object);
}

// The place of a member in the list; -1 for none.
int placeOf(const GfxObjList& list, const BaseObj* member)
{
    for (int i = 0; member && i < list.nbElem(); ++i)
        if (list[i] == member)
            return i;
    return -1;
}

// Enables the batch and every batch after it along the exit links, once each.
void walkChain(BatchRep* from)
{
    std::vector<BatchRep*> seen;
    // The search in seen ends the walk on circular links: A to B to A enables both and stops.
    for (BatchRep* at = from; at && std::find(seen.begin(), seen.end(), at) == seen.end(); at = at->successor()) {
        at->disabled = 0;
        seen.push_back(at);
    }
}

} // namespace

BatchList::BatchList() : members("BatchList") {}

BatchList::~BatchList()
{
    clear();
}

// A null name is looked up as an empty one; the second argument is not used.
BaseObj* BatchList::find(const char* name, const char*)
{
    return members.find(BatchRep::kType, name ? name : "");
}

BatchRep* BatchList::create(int x, int y, const char* name)
{
    return add(new BatchRep(this, x, y, name));
}

// Gives the batch an id and, if its name is empty or held by another member, a new name. The id
// comes first because the last fallbacks contain it: with id 7 the tries are "Bat", the result of
// newName, "Bat_7" and "batch_7". Sorting may move other members, so positions taken before the
// call no longer hold.
BatchRep* BatchList::add(BatchRep* batch)
{
    if (batch->id == -1)
        batch->newId();
    auto taken = [&](const char* text) {
        BaseObj* found = find(text, nullptr);
        return found && found != batch;
    };
    if (!batch->name[0] || taken(batch->name)) {
        char numbered[Root::kNameSize + 16];
        const char* next = newName(kPrefix, nullptr);
        if (!taken(kPrefix)) {
            std::snprintf(numbered, sizeof numbered, "%s", kPrefix);
        } else if (next && !taken(next)) {
            std::snprintf(numbered, sizeof numbered, "%s", next);
        } else {
            std::snprintf(numbered, sizeof numbered, "%s_%d", kPrefix, batch->id);
            if (taken(numbered))
                std::snprintf(numbered, sizeof numbered, "batch_%d", batch->id);
        }
        batch->rename(numbered, 0);
    }
    batch->list = this;
    members.add(batch);
    members.sortByName();
    return batch;
}

void BatchList::remove(BaseObj* batch, int mode)
{
    if (!batch || !members.hasElem(batch))
        return;
    // The references are dropped while the batch still exists; the pointer is not used after
    // takeOut, which may delete it depending on mode.
    database().forget(batch);
    members.forget(batch);
    members.takeOut(batch, mode);
    refreshGeometry();
}

// Deletes from the end, so no remaining member has to move. Unlike remove, it does not update the
// control block; that waits for the next refreshGeometry.
void BatchList::clear()
{
    while (members.nbElem() > 0)
        members.removeAt(members.nbElem() - 1, MDELETE);
    locked = 0;
}

// The order is the base part, the count, then a type line before each batch. loadContents reads
// the same order, so both must change together.
void BatchList::saveContents(FILE* file)
{
    BaseList::save(file);
    saveNumbers(file, members.nbElem());
    for (BaseObj* batch : members) {
        saveNumbers(file, BatchRep::kType);
        batch->save(file);
    }
}

// Without a folder the batches go into the given stream. With one, the stream gets just the file
// name and the batches go to that file in the folder; load makes the same distinction.
void BatchList::save(FILE* file, const char* folder)
{
    if (!folder) {
        saveContents(file);
        return;
    }
    saveString(file, kFileName);
    const std::string target = pathInside(folder, kFileName);
    OwnFile out(target);
    const bool written = !target.empty() && out.write(BatchRep::kType, [this](FILE* list) { saveContents(list); });
    if (!written) {
        database().addInfo(kReadOnlyInfo);
        return;
    }
    fileTime = out.time();
    // Write permission is taken away after the writing is done, so a locked list leaves a
    // read-only file behind.
    if (locked && !out.locked())
        std::filesystem::permissions(target, std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
}

int BatchList::load(FILE* file, int version, const char* folder)
{
    clear();
    if (!folder)
        return loadContents(file, version, true);
    char listName[Root::kNameSize];
    std::snprintf(listName, sizeof listName, "%s", loadString(file));
    const std::string source = pathInside(folder, listName);
    if (source.empty()) {
        guiLogPrintf("Cannot read the batch runs: <%s> is not a file of the database folder\n", listName);
        return 0;
    }
    std::error_code error;
    // A file that does not exist counts as an empty list, not as a failure; the list was cleared
    // above.
    if (!std::filesystem::exists(source, error))
        return 1;
    // Only a regular file is opened, so a directory of that name ends in the message below.
    FILE* in = std::filesystem::is_regular_file(source, error) ? std::fopen(source.c_str(), "r") : nullptr;
    if (!in) {
        guiLogPrintf("Cannot read the batch runs: <%s> cannot be opened\n", source.c_str());
        return 0;
    }
    int kind = 0;
    int fileVersion = 0;
    int read = 0;
    // The file carries its own version, and that one, not the version passed in, decides how its
    // batches are read.
    if (loadNumbers(in, kind, fileVersion) != 2)
        readFailure(in, "the type and version line of the batch runs");
    else if (fileVersion > kFormatVersion)
        guiLogPrintf("%s: version %d of the batch runs is newer than this program\n", streamPlace(in).c_str(),
                     fileVersion);
    else
        read = loadContents(in, fileVersion, true);
    std::fclose(in);
    // path changes only after a complete read. A failure part way through clears the list, so no
    // half-read set of batches remains.
    if (read) {
        std::free(path);
        path = strAlloc(source.c_str());
    }
    else
        clear();
    return read;
}

// Writes the count and the batches without the base part; loadTemplate therefore passes false for
// withLock.
void BatchList::saveTemplate(FILE* file)
{
    saveNumbers(file, members.nbElem());
    for (BaseObj* batch : members) {
        saveNumbers(file, BatchRep::kType);
        batch->save(file);
    }
}

int BatchList::loadTemplate(FILE* file, int version)
{
    clear();
    return loadContents(file, version, false);
}

int BatchList::loadContents(FILE* file, int version, bool withLock)
{
    if (withLock && !BaseList::load(file, version))
        return readFailure(file, "the lock word of the batch runs");
    int32_t count = 0;
    if (!loadCount(file, "batch runs", count))
        return 0;
    for (int i = 0; i < count; ++i) {
        int kind = 0;
        if (loadNumbers(file, kind) != 1)
            return readFailure(file, "the type line of a batch run");
        // The batch joins the list only after it has loaded, so a failed one can simply be deleted
        // here, and add sees the name and id read from the file when it looks for duplicates.
        auto* batch = new BatchRep(this, 0, 0, nullptr);
        if (!batch->load(file, version)) {
            delete batch;
            return readFailure(file, "a batch run");
        }
        add(batch);
    }
    return 1;
}

// Meant for after loading: the chain is recomputed before the geometry, so that the geometry is
// computed with the enabled states already settled.
void BatchList::relink()
{
    for (BaseObj* batch : members)
        batch->resetModified();
    members.sortByName();
    recomputeChain();
    refreshGeometry();
}

void BatchList::refreshGeometry()
{
    for (BaseObj* batch : members)
        batchOf(batch)->computeGeometry(batch->scale);
    // The control block learns whether a starting batch exists, so this must run again whenever
    // that may have changed.
    controlBlock().setInt32(rtc::kBatch, startingBatch() ? 1 : 0);
}

BatchRep* BatchList::startingBatch() const
{
    // If several batches are marked, the first in list order wins; setActive then leaves just that
    // one marked.
    for (BaseObj* batch : members)
        if (batchOf(batch)->starting)
            return batchOf(batch);
    return nullptr;
}

BatchRep* BatchList::runningBatch() const
{
    for (BaseObj* batch : members)
        if (batchOf(batch)->running > 0)
            return batchOf(batch);
    return nullptr;
}

// All batches are disabled before the chain is walked; enabling within the same loop would be
// undone when a later member is reached. With A linked to B and C apart, making A active enables A
// and B. Null leaves all disabled and none starting.
void BatchList::setActive(BatchRep* active)
{
    for (BaseObj* batch : members) {
        batchOf(batch)->disabled = 1;
        batchOf(batch)->starting = batch == active ? 1 : 0;
    }
    walkChain(active);
}

int BatchList::recomputeChain()
{
    setActive(startingBatch());
    return 1;
}

void BatchList::unselectAll()
{
    for (BaseObj* batch : members)
        batch->unselect();
}

BatchRep* BatchList::firstWithError()
{
    for (BaseObj* batch : members)
        if (batch->checkErrors())
            return batchOf(batch);
    return nullptr;
}

BatchRep* BatchList::firstWithWarning()
{
    for (BaseObj* batch : members)
        if (batch->checkWarnings())
            return batchOf(batch);
    return nullptr;
}

const char* BatchList::checkErrors()
{
    BatchRep* batch = firstWithError();
    // The check runs a second time on the batch found, this time for its message; null means no
    // batch has an error.
    return batch ? batch->checkErrors() : nullptr;
}

const char* BatchList::checkWarnings()
{
    BatchRep* batch = firstWithWarning();
    return batch ? batch->checkWarnings() : nullptr;
}

// next runs parallel to members: next[i] is the successor of members[i]. Links are cut in this
// vector alone, and the batches keep theirs.
void BatchList::breakLoops(std::vector<BatchRep*>& next) const
{
    // Gives -1 for a null link and for a batch outside the list, so both end a walk.
    auto indexOf = [this](BatchRep* batch) { return placeOf(members, batch); };
    // Follows the links from a batch until one comes back to a batch already met: that link
    // counts as absent.
    auto cutLoopFrom = [&](int from) {
        std::vector<int> walk;
        for (int at = from; at != -1; at = indexOf(next[at])) {
            const int target = indexOf(next[at]);
            // Entered before the search, so that a batch linked to itself is found too. For A to B
            // to C to B the walk is 0, 1, 2 and the target 1 is met: B and C are named and the
            // link of C is cut.
            walk.push_back(at);
            auto met = std::find(walk.begin(), walk.end(), target);
            if (met == walk.end())
                continue;
            std::string names;
            for (auto member = met; member != walk.end(); ++member)
                names += std::string(names.empty() ? "<" : ", <") + members[*member]->name + ">";
            guiLogPrintf("Batches %s form a loop: the link from <%s> to <%s> is left out of their order\n",
                         names.c_str(), members[at]->name, members[target]->name);
            next[at] = nullptr;
            return;
        }
    };
    // The starting batch goes first so that it stays ahead in its loop. For A to B to C to A
    // starting at B, the link from A to B is cut, leaving B, C, A; a walk from A would cut C to A
    // instead.
    if (BatchRep* start = startingBatch())
        cutLoopFrom(indexOf(start));
    for (int i = 0; i < members.nbElem(); ++i) {
        int at = indexOf(next[i]);
        // The step limit ends a walk that runs into a loop without i in it; that loop is cut when
        // i reaches one of its own members.
        for (int steps = 0; at != -1 && at != i && steps < members.nbElem(); ++steps)
            at = indexOf(next[at]);
        if (at == i)
            cutLoopFrom(i);
    }
}

void BatchList::orderByChain()
{
    std::vector<BatchRep*> next;
    for (BaseObj* batch : members)
        next.push_back(batchOf(batch)->successor());
    breakLoops(next);
    // Links are kept by batch, not by position, because the exchanges below change the positions.
    std::vector<std::pair<BaseObj*, BatchRep*>> links;
    for (int i = 0; i < members.nbElem(); ++i)
        links.emplace_back(members[i], next[i]);
    auto successorOf = [&links](BaseObj* batch) {
        for (const auto& [from, to] : links)
            if (from == batch)
                return to;
        return static_cast<BatchRep*>(nullptr);
    };
    // Without loops every exchange lessens the pairs that stand against the links: the scan ends.
    for (bool moved = true; moved;) {
        moved = false;
        for (int i = 0; i < members.nbElem() && !moved; ++i) {
            BatchRep* after = successorOf(members[i]);
            const int j = placeOf(members, after);
            // A successor standing before its batch is exchanged with it and the scan starts
            // again. With A, B, C and a link from C to A, the swap gives C, B, A. The next sort by
            // name, in add or relink, undoes this order.
            if (j != -1 && j < i) {
                members.swap(i, j);
                moved = true;
            }
        }
    }
}

void BatchList::draw(Canvas* canvas, int mode)
{
    // An empty list still draws a banner, so the diagram does not appear blank.
    if (members.nbElem() == 0) {
        drawBanner(canvas, 100, 100, "Empty", 0, diagramBackground);
        return;
    }
    members.draw(canvas, mode);
}
