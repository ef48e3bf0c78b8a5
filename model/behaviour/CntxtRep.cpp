/*
 * Implements a diagram node that holds an ordered set of rules, and the list that owns such nodes.
 * The node has two faces chosen by open: closed, it is a resizable cylinder with an entry point,
 * an exit point and a reaction; open, its rules are drawn, hit and selected in its place. A
 * pointer press goes through pointedBy, which notes the part hit in hitPart; moveTo then drags
 * that part until endDrag resets it. Rules are named after their position, so the methods that
 * add, remove or reorder them end in renumberRules. Positions and sizes are kept unscaled, while
 * the cached corners are scaled.
 */
#include "model/behaviour/CntxtRep.h"

#include <cstring>
#include <memory>

#include "core/FileLimits.h"
#include "core/Preferences.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "database/DiagramGeometry.h"
#include "database/ListNaming.h"
#include "database/MainHooks.h"
#include "database/ObjectRecord.h"
#include "database/SharedBitmap.h"
#include "database/TypeIds.h"
#include "launch/DiagramOffset.h"
#include "launch/LockIcon.h"
#include "launch/RuntimeMsg.h"
#include "model/behaviour/ArrowRep.h"
#include "model/behaviour/PointRep.h"
#include "workspace/WorkspaceState.h"

namespace {

// Colours are written 0xBBGGRR, with blue in the high byte, so blue is 0xFF0000 and yellow
// 0x00FFFF.
constexpr int kBlack = 0x000000;
constexpr int kWhite = 0xFFFFFF;
constexpr int kBlue = 0xFF0000;
constexpr int kSilver = 0xC0C0C0;
constexpr int kYellow = 0x00FFFF;
constexpr int kMagenta = 0xFF00FF;
constexpr int kHookMark = 1112;
constexpr int kMarkOffset = 3;
constexpr int kAnchorReach = 5;
constexpr int kFirstRuleY = 80;
constexpr int kRuleX = 50;
constexpr int kRuleStep = 80;
// A rule with an else part is taller and pushes the next one further down.
constexpr int kElseRuleStep = 105;

// The cast cuts toward zero: 15 at zoom 0.5 gives 7, and -15 gives -7.
int scaled(int value, float zoom)
{
    return static_cast<int>(value * zoom);
}

} // namespace

CntxtRep::CntxtRep(int px, int py, const char* text) : StateObj(kType, px, py, text)
{
    // A context keeps no exit link. The pointer is nulled so that the freed object cannot be
    // reached or deleted a second time.
    delete exitLink;
    exitLink = nullptr;
    defaultSize();
    x = px;
    y = py;
    cycleAt = 1;
    set(15);
    // The reaction needs a pointer back to the object that holds it; copyTo has to set it again
    // for a copy.
    reaction.owner = this;
}

CntxtRep::~CntxtRep()
{
    // The context owns its rules, so they are deleted along with it.
    rules.reset(MDELETE);
}

int CntxtRep::newId()
{
    StateObj::newId();
    reaction.newId();
    return id;
}

void CntxtRep::clear()
{
    // Once destruction has begun the destructor releases the rules itself, so a late call must do
    // nothing.
    if (destroying)
        return;
    rules.clean(MDELETE);
    StateObj::clear();
}

// The order is rate, state, reaction, rule count, rules. load reads the same sequence, so a change
// here needs the matching change there.
void CntxtRep::save(FILE* file)
{
    CycleRate::save(file);
    StateObj::save(file);
    reaction.save(file);
    saveNumbers(file, rules.nbElem());
    for (RuleRep* rule : rules)
        rule->save(file);
}

int CntxtRep::load(FILE* file, int version)
{
    if (!CycleRate::load(file, version))
        return recordBroken(name, "the rate of a context");
    if (!StateObj::load(file, version) || !reaction.load(file, version))
        return 0;
    // Its rules name it by this type: a record of another would lose them on the next read.
    if (type != kType)
        return recordBroken(name, "the type of a context");
    int32_t count = 0;
    if (!loadCount(file, "rules", count))
        return 0;
    // Rules are gathered in a local array first, so a broken rule record ends the load before the
    // context's own rule list is touched. The rate, state and reaction have already been read by
    // then.
    DArray<RuleRep> read("CntxtRep::load");
    for (int i = 0; i < count; ++i) {
        auto rule = std::make_unique<RuleRep>(this);
        if (!rule->load(file, version))
            return 0;
        read.addElem(rule.release(), MULTIPLE);
    }
    for (RuleRep* rule : read)
        rules.addElem(rule, MULTIPLE);
    // The rules now belong to the context, so the temporary array must let go of them without
    // deleting them.
    read.clean(MKEEP);
    return 1;
}

void CntxtRep::translate(int dx, int dy)
{
    // An open context shows its rules instead of its body, so the shift is ignored.
    if (!open)
        StateObj::translate(dx, dy);
}

// x is the horizontal centre and y the top of the side lines. The order is top left, top right,
// bottom left, bottom right. With x 100, y 50, width 60, height 80 and scale 0.5 the corners are
// (35,25), (65,25), (35,65) and (65,65). The diagram offset is not included; drawing adds it.
void CntxtRep::computeCorners()
{
    const int half = width / 2;
    corners[0] = {scaled(x - half, scale), scaled(y, scale)};
    corners[1] = {scaled(x + half, scale), scaled(y, scale)};
    corners[2] = {scaled(x - half, scale), scaled(y + height, scale)};
    corners[3] = {scaled(x + half, scale), scaled(y + height, scale)};
}

void CntxtRep::moveTo(CanvasPoint point)
{
    if (locked)
        return;
    // Part 0 is the body: its middle goes to the pointer, and the entry and exit points shift by
    // the same amount. At scale 2 with height 80, the point (200,180) becomes (100,90), so x ends
    // at 100 and y at 50.
    if (hitPart == 0) {
        const int px = static_cast<int>(point.x / scale);
        const int py = static_cast<int>(point.y / scale);
        const int dx = px - x;
        const int dy = py - (y + height / 2);
        for (PointRep* point : {entry, exit})
            if (point)
                point->translate(dx, dy);
        x += dx;
        y += dy;
        return;
    }
    // This copies the corners as last computed; the resize is measured from them to the new point.
    const auto [topLeft, topRight, bottomLeft, bottomRight] = corners;
    switch (hitPart) {
    case 2:
        width -= point.x - topLeft.x;
        y += point.y - topLeft.y;
        break;
    case 3:
        width += point.x - topRight.x;
        y += point.y - topRight.y;
        break;
    case 5:
        width += bottomLeft.x - point.x;
        height += point.y - bottomLeft.y;
        break;
    case 6:
        width += point.x - bottomRight.x;
        height += point.y - bottomRight.y;
        break;
    // With hitPart at -1, or a handle that has no case above, nothing is resized.
    default: return;
    }
    // The next drag step measures from these corners, so they must follow the new size or the same
    // movement would be counted again.
    computeCorners();
}

// Takes unscaled coordinates and tries the anchors in order, so where two lie close together the
// lower number wins. Returns -1 when none is within reach.
int CntxtRep::handleAt(int px, int py)
{
    for (int handle = 1; handle <= 6; ++handle) {
        CanvasPoint at;
        anchorPoint(handle, &at);
        if (isNear(at, px, py, kAnchorReach))
            return handle;
    }
    return -1;
}

Base* CntxtRep::pointedBy(int px, int py, int mode)
{
    if (isHidden())
        return nullptr;
    // Cleared first, so that a hit on a rule, the reaction or a point leaves no part of the body
    // for moveTo to drag.
    hitPart = -1;
    if (open) {
        for (RuleRep* rule : rules)
            if (Base* hit = rule->pointedBy(px, py, mode))
                return hit;
        return nullptr;
    }
    // The reaction, points and handles lie on or near the body, so they are tried before it;
    // otherwise the body would take their clicks.
    if (Base* hit = reaction.pointedBy(px, py, mode))
        return hit;
    for (PointRep* point : {entry, exit})
        if (point)
            if (Base* hit = point->pointedBy(px, py, mode))
                return hit;
    computeCorners();
    // The anchors are unscaled, so the pointer is divided by the scale before it is compared.
    const int handle = handleAt(static_cast<int>(px / scale), static_cast<int>(py / scale));
    if (isResizeHandle(handle)) {
        hitPart = static_cast<int16_t>(handle);
        return this;
    }
    const int half = width / 2;
    // The area includes the curved caps above and below, and its borders do not count. At scale 1
    // with x 100, y 50, width 60, height 80 and a cap of 10, it accepts 71 to 129 across and 41 to
    // 139 down.
    if (px > scaled(x - half, scale) && px < scaled(x + half, scale) && py > scaled(y - cap(), scale)
        && py < scaled(y + height + cap(), scale)) {
        hitPart = 0;
        return this;
    }
    return nullptr;
}

CntxtRep* CntxtRep::clone()
{
    auto* copy = new CntxtRep(x, y, name);
    copyTo(copy);
    return copy;
}

void CntxtRep::draw(Canvas* canvas, int mode)
{
    if (isHidden())
        return;
    if (open)
        drawOpen(canvas, mode);
    else
        drawClosed(canvas, mode);
}

void CntxtRep::drawOpen(Canvas* canvas, int mode)
{
    for (RuleRep* rule : rules)
        rule->draw(canvas, mode);
    if (rules.nbElem() == 0)
        drawBanner(canvas, 100, 100, "Empty", kBlack, diagramBackground);
    canvas->setPenColor(kBlack);
    // Drawn last, so the title lies over any rule it overlaps.
    drawBanner(canvas, repositoryMode ? 230 : 160, 10, strAdd("Context: ", name), kBlue, kSilver);
}

void CntxtRep::drawClosed(Canvas* canvas, int mode)
{
    computeCorners();
    const float z = scale;
    const int dx = getDiagOffsetX();
    const int dy = getDiagOffsetY();
    const int half = width / 2;
    const int c = cap();
    // The offset is added after scaling and is therefore not zoomed: 100 at zoom 0.5 with an
    // offset of 20 gives 70.
    auto px = [&](int value) { return scaled(value, z) + dx; };
    auto py = [&](int value) { return scaled(value, z) + dy; };

    canvas->setPenWidth(highlight > 1 ? 2 : 1);
    const int colour = countdownColour(this);
    canvas->setPenColor(colour);
    canvas->setPenStyle(PenStyle::Solid);
    canvas->setBrushStyle(BrushStyle::Solid);
    canvas->setBrushColor(kWhite);
    canvas->setFontColor(colour);
    // A full ellipse for the top, two side lines and an arc for the bottom make up the cylinder.
    canvas->ellipse(px(x - half), py(y - c), px(x + half), py(y + c));
    canvas->moveTo(px(x - half), py(y));
    canvas->lineTo(px(x - half), py(y + height));
    canvas->moveTo(px(x + half), py(y));
    canvas->lineTo(px(x + half), py(y + height));
    canvas->arc(px(x - half), py(y + height - c), px(x + half), py(y + height + c), px(x - half),
                py(y + height), px(x + half), py(y + height));
    // The name is left out below zoom 1.
    if (z >= 1.0f) {
        canvas->setBrushColor(diagramBackground);
        canvas->textOut(px(x) - canvas->textWidth(name) / 2, py(y + height / 2), name);
    }
    if (mapMark || selected >= 1) {
        const SharedBitmap& handle = resourceBitmap("handle.bmp");
        canvas->setBrushColor(kYellow);
        // The corners are already scaled, so they take just the offset and must not pass through
        // px and py.
        for (const CanvasPoint& end : corners)
            canvas->drawBitmap(end.x + dx - kMarkOffset, end.y + dy - kMarkOffset, handle.path.c_str());
    }
    if (mapMark == kHookMark) {
        const SharedBitmap& hook = resourceBitmap("hook.bmp");
        canvas->setBrushColor(kMagenta);
        canvas->drawBitmap(px(x - kMarkOffset), py(y - kMarkOffset), hook.path.c_str());
        canvas->drawBitmap(px(x - kMarkOffset), py(y + height + c - kMarkOffset), hook.path.c_str());
    }
    for (PointRep* point : {entry, exit})
        if (point)
            point->draw(canvas, mode);
    if (reaction.type != 0) {
        // The reaction is placed again at the middle of the right side on each draw, which keeps
        // it attached after a move or resize.
        reaction.moveTo({x + half, y + height / 2});
        reaction.draw(canvas, mode);
    }
    if (locked)
        drawLockIcon(canvas, px(x + half - 10), py(y + 20), z);
}

// Gives unscaled positions: 1 is the top centre, 4 the lowest point of the bottom cap, and 2, 3, 5
// and 6 the corners in the order of computeCorners. Any other handle leaves out unchanged.
void CntxtRep::anchorPoint(int handle, CanvasPoint* out)
{
    const int half = width / 2;
    switch (handle) {
    case 1: *out = {x, y}; break;
    case 2: *out = {x - half, y}; break;
    case 3: *out = {x + half, y}; break;
    case 4: *out = {x, y + height + cap()}; break;
    case 5: *out = {x - half, y + height}; break;
    case 6: *out = {x + half, y + height}; break;
    default: break;
    }
}

Base* CntxtRep::getSelected()
{
    if (open) {
        for (RuleRep* rule : rules)
            if (rule->selected >= 1)
                return rule;
        return nullptr;
    }
    if (Base* found = StateObj::getSelected())
        return found;
    return reaction.getSelected();
}

// Unlike getSelected, this looks through the rules even while the context is closed. An open
// context with no selected rule answers with itself when its type is accepted.
Base* CntxtRep::getSelectedOfType(int filter)
{
    if (filter == RuleRep::kType || filter == kAnyType)
        for (RuleRep* rule : rules)
            if (rule->selected >= 1)
                return rule;
    if (filter == kType || filter == kAnyType) {
        if (open)
            return this;
        if (Base* found = StateObj::getSelectedOfType(filter))
            return found;
    }
    return reaction.getSelectedOfType(filter);
}

void CntxtRep::select(int n)
{
    StateObj::select(n);
    reaction.select(n);
}

// Restores the pointers from the points and rules back to this context, then rebuilds the rule
// names and positions and drops the rule selection.
void CntxtRep::resetModified()
{
    StateObj::resetModified();
    for (PointRep* point : {entry, exit})
        if (point)
            point->setOwner(this, 0);
    for (RuleRep* rule : rules)
        rule->relink(this);
    renumberRules();
    unselectRules();
}

// Cuts the back pointers while the rules stay in the list; resetModified sets them again through
// relink.
void CntxtRep::unlinkOwners()
{
    for (RuleRep* rule : rules)
        rule->context = nullptr;
}

// The first message found is returned, rules in list order before the reaction.
const char* CntxtRep::checkErrors()
{
    for (RuleRep* rule : rules)
        if (const char* message = rule->checkErrors())
            return message;
    return reaction.checkErrors();
}

int CntxtRep::findText(const char* search, const char* replacement, int replace, int byName,
                       KArray<Root>* result)
{
    int hits = StateObj::findText(search, replacement, replace, byName, result);
    hits += reaction.findText(search, replacement, replace, byName, result);
    for (RuleRep* rule : rules)
        hits += rule->findText(search, replacement, replace, byName, result);
    return hits;
}

const char* CntxtRep::defaultCondition()
{
    // For a context Start owned by Pump the last line reads "Context|Pump_Ctx_Start::method(...".
    // Without an owner the part before "_Ctx_" is empty.
    return strAdd3(strAdd3("// Declare here all your logic methods\n// Do not forget to write Context|",
                           ownerKnowledge ? ownerKnowledge->name : "", "_Ctx_"),
                   name, "::method(...\n\n");
}

const char* CntxtRep::defaultLocalData()
{
    return strGetCopy("// Declare here your context data and methods\n\n"
                      "// Methods section:\npublic:\n\nprotected:\n\nprivate:\n\n\n"
                      "// Data section:\npublic:\n\nprotected:\n\nprivate:\n\n");
}

const char* CntxtRep::defaultIncludes()
{
    return strGetCopy("// Declare here #include, #define and typedef\n\n");
}

void CntxtRep::unselect()
{
    unselectRules();
    select(0);
}

void CntxtRep::fade()
{
    StateObj::fade();
    // Each call takes one step off a rule's highlight, and the test stops it at zero. A rule set
    // to 3 by rtEnter is dark again after three calls.
    for (RuleRep* rule : rules)
        if (rule->highlight)
            --rule->highlight;
}

// The names are the positions written by renumberRules, so "2" finds the second rule. Returns null
// when no name matches.
RuleRep* CntxtRep::ruleNamed(const char* text) const
{
    for (RuleRep* rule : rules)
        if (std::strcmp(rule->name, text) == 0)
            return rule;
    return nullptr;
}

int CntxtRep::rtEnter(const RuntimeMsg* record)
{
    if (int answer = StateObj::rtEnter(record))
        return answer;
    if (record->type != RuleRep::kType)
        return 0;
    // An unknown rule name lights nothing, yet the record still counts as answered.
    if (RuleRep* rule = ruleNamed(record->name))
        rule->highlight = static_cast<int16_t>(programPreferences().highlightFade);
    return record->code;
}

int CntxtRep::rtLeave(const RuntimeMsg* record)
{
    // Rule records are settled here before the base sees them. Leaving the context itself goes
    // through fade, which dims its rules too.
    if (record->type == RuleRep::kType) {
        if (RuleRep* rule = ruleNamed(record->name); rule && rule->highlight)
            --rule->highlight;
        return record->code;
    }
    if (record->type == kType && std::strcmp(record->name, name) == 0) {
        fade();
        return record->code;
    }
    return StateObj::rtLeave(record);
}

void CntxtRep::defaultSize()
{
    width = 60;
    height = 80;
}

// Returns null for any type but a rule's. The new rule goes to the end and belongs to the context.
RuleRep* CntxtRep::newRule(int ruleType, const char* text)
{
    if (ruleType != RuleRep::kType)
        return nullptr;
    auto* rule = new RuleRep(this);
    rule->newId();
    rule->setName(text);
    rules.addElem(rule, MULTIPLE);
    renumberRules();
    return rule;
}

void CntxtRep::addRule(RuleRep* rule)
{
    if (!rule)
        return;
    rules.addElem(rule, UNIQ);
    rule->context = this;
    // A pasted copy has no id yet.
    if (rule->id == -1)
        rule->newId();
    renumberRules();
}

void CntxtRep::removeRule(RuleRep* rule, int mode)
{
    rules.delItem(rule, mode, 0);
    renumberRules();
}

// Compares pointers, not names, and returns -1 for a rule that is not in this context.
int CntxtRep::ruleIndex(const RuleRep* rule) const
{
    for (int i = 0; i < rules.nbElem(); ++i)
        if (rules[i] == rule)
            return i;
    return -1;
}

void CntxtRep::moveRuleUp(RuleRep* rule)
{
    const int at = ruleIndex(rule);
    // This leaves the first rule where it is and also rejects the -1 of a rule not found.
    if (at > 0)
        rules.swap(at, at - 1);
    renumberRules();
}

void CntxtRep::moveRuleDown(RuleRep* rule)
{
    const int at = ruleIndex(rule);
    // Both tests are needed: a rule not found gives -1, and -1 + 1 would pass the upper bound in a
    // list that is not empty.
    if (at >= 0 && at + 1 < rules.nbElem())
        rules.swap(at, at + 1);
    renumberRules();
}

// Rewrites the names and stacks the rules from the top. For three rules of which the second has an
// else, the names are 1, 2 and 3 and the heights 80, 160 and 265. It must run after any change of
// order.
void CntxtRep::renumberRules()
{
    int ruleY = kFirstRuleY;
    int place = 0;
    for (RuleRep* rule : rules) {
        rule->copyName(std::to_string(++place).c_str(), 0);
        rule->setPos(kRuleX, ruleY);
        ruleY += rule->hasElse() ? kElseRuleStep : kRuleStep;
    }
}

void CntxtRep::fitRules()
{
    // The width is 0 while there is no main application object.
    const int width = MainApp ? MainApp->diagramControlWidth() : 0;
    for (RuleRep* rule : rules)
        rule->fitTo(width);
}

void CntxtRep::unselectRules()
{
    for (RuleRep* rule : rules)
        rule->select(0);
}

int CntxtRep::endDrag()
{
    for (RuleRep* rule : rules)
        rule->endDrag();
    hitPart = -1;
    return 1;
}

void CntxtRep::copyTo(CntxtRep* other)
{
    // Copying onto itself must stop here, since the target's rules are deleted below before the
    // source's are cloned.
    if (!other || other == this)
        return;
    copyStateTo(other);
    reaction.copyTo(&other->reaction);
    // Set after the reaction is copied, so that the copy's reaction refers to the copy and not to
    // this context.
    other->reaction.owner = other;
    CycleRate::copyTo(*other);
    other->open = open;
    std::memcpy(other->corners, corners, sizeof corners);
    // -1 means no id yet; the copy must not share the original's.
    other->id = -1;
    other->rules.clean(MDELETE);
    for (RuleRep* rule : rules) {
        RuleRep* copy = rule->clone();
        // Each rule is cloned, so the two contexts share none, and the clone must point to its new
        // context.
        copy->context = other;
        other->rules.addElem(copy, MULTIPLE);
    }
}

CntxtList::~CntxtList()
{
    clean();
}

BaseObj* CntxtList::find(const char* text, const char*)
{
    return members.find(CntxtRep::kType, text);
}

CntxtRep* CntxtList::newContext(BaseObj* knowledge, int px, int py, const char* text)
{
    auto* context = new CntxtRep(px, py, text);
    context->setOwnerKnowledge(knowledge);
    return add(context);
}

CntxtRep* CntxtList::add(CntxtRep* context)
{
    if (!context)
        return nullptr;
    // The predicate reports whether a name is already taken by another context; finding the
    // context itself is no clash.
    admitToList(context, this, [&](const char* text) {
        BaseObj* found = find(text, nullptr);
        return found && found != context;
    });
    members.add(context);
    members.sortByName();
    return context;
}

// Takes in all the contexts or none. They are added in file order, without the name check and
// sorting done by add.
int CntxtList::load(FILE* file, int version)
{
    int32_t count = 0;
    if (!loadCount(file, "contexts", count))
        return 0;
    GfxObjList read("CntxtList::load");
    for (int i = 0; i < count; ++i) {
        auto context = std::make_unique<CntxtRep>(0, 0, "");
        if (!context->load(file, version)) {
            // The failing context is freed by its unique_ptr; those read before it have been
            // released to the list and must be deleted here.
            for (BaseObj* done : read)
                delete done;
            return 0;
        }
        read.add(context.release());
    }
    for (BaseObj* context : read)
        members.add(context);
    return 1;
}

void CntxtList::copyTo(CntxtList* other)
{
    // The target is emptied first, so it must be a different list from this one.
    other->clean();
    for (BaseObj* member : members)
        other->members.add(static_cast<CntxtRep*>(member)->clone());
}

void CntxtList::setOwner(BaseObj* knowledge)
{
    members.setOwnerKnowledge(knowledge);
}

void CntxtList::closeAll()
{
    for (BaseObj* member : members) {
        auto* context = static_cast<CntxtRep*>(member);
        context->open = 0;
        // getSelectedOfType finds selected rules in closed contexts too, so closing has to drop
        // their selection.
        context->unselectRules();
    }
}

void CntxtList::unselectAll()
{
    for (BaseObj* member : members)
        member->unselect();
}

void CntxtList::clean()
{
    // Removes from the end and reads the count again each turn, so the index stays valid while the
    // list shrinks. Each context is deleted as it leaves.
    while (members.nbElem() > 0)
        members.removeAt(members.nbElem() - 1, MDELETE);
}
