/*
 * Finds the members a view may show without looking at the whole diagram, by filing each under the
 * square cells its drawing covers. Changes are only noted when reported; the next visit brings the
 * grid up to date before it reads any cell. A member is known by a code, its list's index in the
 * high half and its position in the low half, which holds only until that list is filed again. A
 * visit marks candidates as bits, then walks the bits, so drawing follows list order whatever the
 * order in the buckets.
 */
#include "model/behaviour/ItemGrid.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "database/GfxObjList.h"
#include "model/behaviour/ArrowRep.h"
#include "model/behaviour/PointRep.h"

namespace {

// Raised by refileItemGrids; a grid that saw another count files everything anew.
unsigned gridEdits = 0;

// How many members ahead of its drawing a member's lines are asked for.
constexpr size_t kAhead = 16;

uint64_t cellKey(int64_t x, int64_t y)
{
    // The cast to 32 bits keeps the sign of a negative y out of the half that holds x: y = -1
    // fills only the low half.
    return (static_cast<uint64_t>(x) << 32) ^ static_cast<uint32_t>(y);
}

size_t listOf(uint64_t code)
{
    return static_cast<size_t>(code >> 32);
}

// Whether the bit of the position is set.
bool hasBit(const std::vector<uint64_t>& bits, size_t position)
{
    return (bits[position / 64] >> (position % 64) & 1) != 0;
}

size_t positionOf(uint64_t code)
{
    return static_cast<size_t>(code & 0xFFFFFFFFu);
}

// The last code fills the gap, so the order within a bucket is not kept; visit does not rely on
// it.
void drop(std::vector<uint64_t>& codes, uint64_t code)
{
    auto it = std::find(codes.begin(), codes.end(), code);
    if (it == codes.end())
        return;
    *it = codes.back();
    codes.pop_back();
}

} // namespace

void refileItemGrids()
{
    // Each grid compares this count with its own at its next visit, so grids need not be
    // registered anywhere.
    ++gridEdits;
}

// filed_ is sized from the member lists_, which must therefore be declared before it. The lists
// are read again at each visit and have to outlive the grid.
ItemGrid::ItemGrid(std::vector<GfxObjList*> lists) : lists_(std::move(lists)), filed_(lists_.size()) {}

void ItemGrid::moved(Base* object)
{
    // Every member is placed at the refile the next look makes anyway.
    if (refileAll_)
        return;
    // A point stands for its owner and an arrow for its source when not filed themselves. If no
    // filed member is found, everything is filed anew. Only the code is noted here; the reach is
    // worked out at the next visit, and a code noted twice does no harm.
    auto found = codeOf_.find(object);
    if (found == codeOf_.end()) {
        Base* node = nullptr;
        if (auto* point = dynamic_cast<PointRep*>(object))
            node = point->pointOwner;
        else if (auto* arrow = dynamic_cast<ArrowRep*>(object))
            node = arrow->source;
        found = node ? codeOf_.find(node) : codeOf_.end();
    }
    if (found == codeOf_.end())
        refileAll_ = true;
    else
        moved_.push_back(found->second);
}

void ItemGrid::refile()
{
    refileAll_ = true;
}

ItemGrid::Reach ItemGrid::reachOf(BaseObj* item) const
{
    Reach reach;
    // Without a known box the default reach stands, which counts as everywhere.
    if (!drawingReach(item, letter_, reach.box))
        return reach;
    const Cells cells = cellsOf(reach.box);
    // Both ends are included: cells 2 to 4 across and 1 to 1 down make 3. A drawing over too many
    // cells goes to the one common list rather than into each bucket.
    reach.everywhere = (cells.x1 - cells.x0 + 1) * (cells.y1 - cells.y0 + 1) > kMostCells;
    return reach;
}

ItemGrid::Cells ItemGrid::cellsOf(const DiagramBounds& box)
{
    // The shift rounds down, so -1 falls in cell -1, where a division would put it in cell 0 with
    // the positive side.
    return {box.x0 >> kCellShift, box.y0 >> kCellShift, box.x1 >> kCellShift, box.y1 >> kCellShift};
}

void ItemGrid::place(Code code, const Reach& reach)
{
    if (reach.everywhere) {
        everywhere_.push_back(code);
        return;
    }
    const Cells cells = cellsOf(reach.box);
    for (int64_t y = cells.y0; y <= cells.y1; ++y)
        for (int64_t x = cells.x0; x <= cells.x1; ++x)
            buckets_[cellKey(x, y)].push_back(code);
}

// Needs the very reach the code was placed with; another one would leave codes behind in the old
// cells. Emptied buckets stay in the map.
void ItemGrid::unplace(Code code, const Reach& reach)
{
    if (reach.everywhere) {
        drop(everywhere_, code);
        return;
    }
    const Cells cells = cellsOf(reach.box);
    for (int64_t y = cells.y0; y <= cells.y1; ++y)
        for (int64_t x = cells.x0; x <= cells.x1; ++x)
            drop(buckets_[cellKey(x, y)], code);
}

void ItemGrid::fileList(size_t list)
{
    Filed& filed = filed_[list];
    auto ofList = [list](Code code) { return listOf(code) == list; };
    for (auto& bucket : buckets_)
        std::erase_if(bucket.second, ofList);
    std::erase_if(everywhere_, ofList);
    // Former members may no longer exist, so they serve only as keys here. An entry that points
    // into another list is left alone.
    for (BaseObj* member : filed.members) {
        auto it = codeOf_.find(member);
        if (it != codeOf_.end() && listOf(it->second) == list)
            codeOf_.erase(it);
    }
    const GfxObjList& members = *lists_[list];
    filed.members.assign(members.begin(), members.end());
    filed.reach.clear();
    filed.reach.reserve(filed.members.size());
    // Rounded up to whole words: 64 members need one word, 65 need two.
    filed.taken.assign((filed.members.size() + 63) / 64, 0);
    codeOf_.reserve(codeOf_.size() + filed.members.size());
    for (size_t position = 0; position < filed.members.size(); ++position) {
        BaseObj* member = filed.members[position];
        const Code code = (static_cast<Code>(list) << 32) | position;
        // A member filed twice is taken for every view: a move reported for it places one of its
        // places only.
        const bool first = codeOf_.emplace(member, code).second;
        filed.reach.push_back(first ? reachOf(member) : Reach{});
        place(code, filed.reach.back());
    }
}

void ItemGrid::catchUp(int letter)
{
    if (letter != letter_ || edits_ != gridEdits || refileAll_) {
        // Set before the lists are filed, since reachOf reads the letter. Noted moves are dropped
        // below, as their codes belong to the former filing.
        letter_ = letter;
        edits_ = gridEdits;
        refileAll_ = false;
        buckets_.clear();
        everywhere_.clear();
        codeOf_.clear();
        moved_.clear();
        for (size_t list = 0; list < lists_.size(); ++list)
            fileList(list);
        return;
    }
    std::vector<bool> refiled(lists_.size(), false);
    for (size_t list = 0; list < lists_.size(); ++list) {
        const GfxObjList& members = *lists_[list];
        const std::vector<BaseObj*>& filed = filed_[list].members;
        // Compares the pointers in order, so an added, removed or reordered member is noticed
        // without being reported.
        if (!std::equal(members.begin(), members.end(), filed.begin(), filed.end())) {
            fileList(list);
            refiled[list] = true;
        }
    }
    for (Code code : moved_)
        if (!refiled[listOf(code)])
            placeAgain(code);
    moved_.clear();
}

void ItemGrid::placeAgain(Code code)
{
    Filed& filed = filed_[listOf(code)];
    Reach& reach = filed.reach[positionOf(code)];
    const Reach now = reachOf(filed.members[positionOf(code)]);
    // A move within the same cells leaves the buckets as they are, but the box is still updated
    // because take and mayMeet test it exactly.
    if (now.everywhere == reach.everywhere && (now.everywhere || cellsOf(now.box) == cellsOf(reach.box))) {
        reach = now;
        return;
    }
    unplace(code, reach);
    reach = now;
    place(code, reach);
}

void ItemGrid::take(Code code)
{
    Filed& filed = filed_[listOf(code)];
    const size_t position = positionOf(code);
    // Sharing a cell does not mean meeting the view, so the box is tested as well. A member found
    // through several cells sets the same bit again; position 70 is bit 6 of word 1.
    const Reach& reach = filed.reach[position];
    if (reach.everywhere || reach.box.meets(reached_, 0))
        filed.taken[position / 64] |= uint64_t{1} << (position % 64);
}

bool ItemGrid::mayMeet(const Reach& reach, BaseObj* member) const
{
    // The member itself is consulted last, only when its filed reach does not settle the matter.
    return reach.everywhere || reach.box.meets(near_, 0) || reachesFar(member);
}

void ItemGrid::prefetchAhead(const Filed& filed, size_t position)
{
    // A member's own lines first, its exit arrow's once the member's have come in.
    auto taken = [&filed](size_t next) { return next < filed.members.size() && hasBit(filed.taken, next); };
    // At position 10 this asks for member 26 itself and for the exit arrow of member 18, which was
    // asked for eight positions earlier.
    if (taken(position + kAhead))
        prefetchItem(filed.members[position + kAhead]);
    if (taken(position + kAhead / 2))
        prefetchExitArrow(filed.members[position + kAhead / 2]);
}

void ItemGrid::visit(const DiagramView& view, const std::function<bool(BaseObj*)>& draw)
{
    catchUp(view.letter);
    reached_ = reachedView(view);
    near_ = nearView(view);
    for (Code code : everywhere_)
        take(code);
    const Cells shown = cellsOf({reached_.x0, reached_.y0, reached_.x1, reached_.y1});
    const int64_t shownCells = (shown.x1 - shown.x0 + 1) * (shown.y1 - shown.y0 + 1);
    // With 100 cells shown and 40 buckets, for instance, going through the reaches replaces 100
    // lookups. Members filed everywhere were taken above.
    if (shownCells > static_cast<int64_t>(buckets_.size())) {
        // A view over every bucket: the members filed in buckets in their lists' order, which
        // reads their reaches in a row rather than the buckets one by one.
        for (size_t list = 0; list < filed_.size(); ++list) {
            const Filed& filed = filed_[list];
            for (size_t position = 0; position < filed.reach.size(); ++position)
                if (!filed.reach[position].everywhere)
                    take((static_cast<Code>(list) << 32) | position);
        }
    } else {
        for (int64_t y = shown.y0; y <= shown.y1; ++y)
            for (int64_t x = shown.x0; x <= shown.x1; ++x)
                if (auto bucket = buckets_.find(cellKey(x, y)); bucket != buckets_.end())
                    for (Code code : bucket->second)
                        take(code);
    }
    // The bits give the members in list order, each once.
    for (size_t list = 0; list < filed_.size(); ++list) {
        Filed& filed = filed_[list];
        for (size_t word = 0; word < filed.taken.size(); ++word) {
            // Works on a copy of the word, clearing its lowest set bit each round: 1100 in binary
            // gives positions 2 and 3. The word itself stays whole for prefetchAhead.
            for (uint64_t bits = filed.taken[word]; bits != 0; bits &= bits - 1) {
                const size_t position = word * 64 + static_cast<size_t>(std::countr_zero(bits));
                prefetchAhead(filed, position);
                BaseObj* member = filed.members[position];
                // When draw returns true the member's reach is worked out again; this changes
                // buckets, not the bits being walked.
                if (mayMeet(filed.reach[position], member) && draw(member))
                    placeAgain((static_cast<Code>(list) << 32) | position);
            }
            // The next visit only adds bits, so each word has to be left at zero.
            filed.taken[word] = 0;
        }
    }
}
