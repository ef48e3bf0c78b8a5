#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "model/behaviour/NodeLook.h"

class Base;
class BaseObj;
class GfxObjList;

// A grid of square buckets over the members of a diagram's lists: each member is filed in the
// buckets its drawing reaches (drawingReach, for the letter of the view last asked about), so
// that a paint visits only the members of the buckets the view meets (reachedView), and of those
// only the ones that reach nearView or reachesFar. A member that meetsView always passes, or that
// reaches over very many buckets, is taken for every view.
//
// The grid follows its lists at each look: a list whose members or their order changed is filed
// anew, and a member reported moved (or renamed: a node's name is part of its reach) is placed
// again. Drawing may lay out a member's arrows anew, so a member drawn through the grid is
// placed again right after its drawing, while the lines its drawing read are still at hand.
class ItemGrid {
public:
    // Buckets of 256 by 256 diagram units.
    static constexpr int kCellShift = 8;
    // A member reaching over more buckets is taken for every view.
    static constexpr int64_t kMostCells = 64;

    // The lists in their drawing order; the grid neither owns nor changes them.
    explicit ItemGrid(std::vector<GfxObjList*> lists);

    // Hands each member whose drawing can meet the view to draw, once per place in its list,
    // the lists in their order and each list in its own: every member meetsView passes, and
    // some it refuses. draw answers whether it drew the member.
    void visit(const DiagramView& view, const std::function<bool(BaseObj*)>& draw);
    // The member, or the node whose point or exit arrow the object is, is placed again at the
    // next look; any other object has every list filed anew.
    void moved(Base* object);
    // Every list is filed anew at the next look.
    void refile();

    // The members filed in buckets and those taken for every view.
    int filedCount() const { return static_cast<int>(codeOf_.size()); }
    int everywhereCount() const { return static_cast<int>(everywhere_.size()); }

private:
    // A member's place: list index in the high half, position in the low half.
    using Code = uint64_t;
    // The buckets a member is filed in, corners included.
    struct Cells {
        int64_t x0;
        int64_t y0;
        int64_t x1;
        int64_t y1;
        bool operator==(const Cells&) const = default;
    };
    // Where a member's drawing reaches; a member taken for every view has none.
    struct Reach {
        DiagramBounds box{};
        bool everywhere = true;
    };
    struct Filed {
        std::vector<BaseObj*> members;  // the list as filed
        std::vector<Reach> reach;
        std::vector<uint64_t> taken;    // one bit per member taken by the look under way
    };

    void catchUp(int letter);
    void fileList(size_t list);
    void place(Code code, const Reach& reach);
    void unplace(Code code, const Reach& reach);
    Reach reachOf(BaseObj* item) const;
    static Cells cellsOf(const DiagramBounds& box);
    void take(Code code);
    // Files the member again where its drawing reaches now.
    void placeAgain(Code code);
    // Asks the memory for the lines of the members taken a few places after the one about to be
    // drawn, so that a long list is drawn at the pace of the memory's stream, not of its latency.
    static void prefetchAhead(const Filed& filed, size_t position);
    // Whether a member taken can meet the view of the look under way.
    bool mayMeet(const Reach& reach, BaseObj* member) const;

    std::vector<GfxObjList*> lists_;
    std::vector<Filed> filed_;
    std::unordered_map<uint64_t, std::vector<Code>> buckets_;
    std::vector<Code> everywhere_;
    std::unordered_map<const Base*, Code> codeOf_;
    std::vector<Code> moved_;
    DiagramView reached_{};  // the view of the look under way, as far as drawings reach
    DiagramView near_{};     // and as far as they reach without outgrowths
    int letter_ = -1;
    unsigned edits_ = 0;
    bool refileAll_ = true;
};

// Every grid files its lists anew at its next look: after an edit that may have moved anything.
void refileItemGrids();
