/*
 * Drives the logic, knowledge and model behaviours of an entity, from shape, hit test, drag and
 * drawing to refresh, copies, names, repair, saved records and link drags. Drawing is checked
 * through a CanvasRecorder, which keeps the pen, brush and font in force with each call. Records
 * are written to a string, in places edited as text to give them an older layout or to break them,
 * and loaded again through a FileOf. Behaviours are built on the fixture's entity, and attached to
 * its lists where a test needs names or lookups. Tests that change the repository mode or the
 * database's lists put them back.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TextPane.h"
#include "core/CanvasRecorder.h"
#include "core/FileLimits.h"
#include "core/Preferences.h"
#include "database/CInterface.h"
#include "database/SharedBitmap.h"
#include "database/TypeIds.h"
#include "database/UsrInterface.h"
#include "model/behaviour/ArrowRep.h"
#include "model/behaviour/EntBhvtRep.h"
#include "model/behaviour/EntLogkRep.h"
#include "model/behaviour/EntModlRep.h"
#include "model/behaviour/KnowRep.h"
#include "model/behaviour/LogkRep.h"
#include "model/behaviour/PointRep.h"
#include "../../database/DataFolder.h"
#include "../../database/DiagramKinds.h"
#include "../../database/ParamFakes.h"
#include "../../database/TestSupport.h"
#include "../entities/EntityFixture.h"

namespace {

constexpr int kLogic = BaseBhv::kLogicKind;
constexpr int kKnow = BaseBhv::kKnowledgeKind;
constexpr int kModel = BaseBhv::kModelKind;

std::vector<int> flat(const CanvasPoint* points, int count)
{
    std::vector<int> out;
    for (int i = 0; i < count; ++i) {
        out.push_back(points[i].x);
        out.push_back(points[i].y);
    }
    return out;
}

std::vector<int> at(CanvasPoint p)
{
    return {p.x, p.y};
}

std::string recordOf(Root& object)
{
    return written([&](FILE* f) { object.save(f); });
}

// The record as files before version 138 held it: the id and type of each named object share
// their line with its word and lock, and the colour 0x00FF00 is not written.
std::string olderRecord(std::string record, std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        const size_t line = record.find(std::string("\n") + name + "\n");
        EXPECT_NE(line, std::string::npos) << name;
        // Here line is the newline before the name, so adding the name's length and 2 gives the
        // start of the id line; for M1 that is line + 4. Turning the newline that ends the id line
        // into a tab joins the next line on.
        const size_t idEnd = record.find('\n', line + std::strlen(name) + 2);
        record[idEnd] = '\t';
    }
    const size_t colour = record.find("\n65280\n");
    EXPECT_NE(colour, std::string::npos);
    // 65280 is 0x00FF00 in decimal. The newline before it stays and the five digits with their own
    // newline go, 6 characters, so callers must have given the object that colour.
    record.erase(colour + 1, 6);
    return record;
}

// A parameter set of one class holding the items, named after the class.
UsrInterface* setsOf(Root* object, const char* className, std::initializer_list<const char*> items)
{
    // The caller stores the new sets in an object. A behaviour is built with sets of its own, so
    // those are deleted before the result takes their place.
    auto* sets = new UsrInterface(object, className);
    auto* set = new CInterface(className);
    for (const char* item : items)
        set->findOrAddItem(item, "1");
    sets->add(set);
    return sets;
}

// A model library that notes the kinds it is asked for and finds its objects by kind and name.
class KindedModels : public FakeModelList {
public:
    BaseObj* find(int kind, const char* name) override
    {
        asked.push_back(kind);
        for (BaseObj* object : objects)
            if ((kind == kAnyType || object->type == kind) && std::strcmp(object->name, name) == 0)
                return object;
        return nullptr;
    }
    std::vector<int> asked;
};

} // namespace

// A new behaviour stands at 200, 200, and the expected coordinates are worked out from there
// unless a test moves it.
class AttachedTest : public EntityTest {
protected:
    void SetUp() override
    {
        EntityTest::SetUp();
        entity.copyName("E1", 0);
    }
    void TearDown() override
    {
        // The database outlasts the fixture, so a logic or knowledge left in its lists could be
        // found by a later test's lookups.
        database().logics.members.clear();
        database().knowledges.members.clear();
        EntityTest::TearDown();
    }

    template <class Kind>
    Kind* attach(const char* text, EntRep& owner)
    {
        auto* behaviour = new Kind(&owner);
        behaviour->setName(text);
        // The behaviour needs an id other than -1: outside a run checkErrors() turns down one that
        // has -1.
        behaviour->id = ids.next++;
        owner.bhvList(Kind::kType)->add(behaviour);
        return behaviour;
    }
    template <class Kind>
    Kind* attach(const char* text)
    {
        return attach<Kind>(text, entity);
    }

    // A logic of the database that behaviours are made from.
    PlainObject patrol{1, "Patrol"};
    IdCounter ids;
    // Declared last and so destroyed first, while patrol, which its behaviours may have as their
    // definition, still exists.
    EntRep entity;
};

// ---------------------------------------------------------------------------------------
// Shapes

TEST_F(AttachedTest, ShapesAnchorsAndDefaultSizes)
{
    auto* logic = attach<EntLogkRep>("L1");
    logic->computeShape(1.0f);
    // A logic is centred on x and y, and its width 50 and height 20 are half sizes: top 200 - 20,
    // left 200 - 50, then bottom and right, and the top again to close the outline. Anchors are
    // counted from 1 in that order.
    EXPECT_EQ(flat(logic->points.data(), 5), (std::vector<int>{200, 180, 150, 200, 200, 220, 250, 200, 200, 180}));
    EXPECT_EQ(logic->pointedBy(220, 200, 0), logic);
    EXPECT_EQ(logic->hitPart, 0);
    // This point is inside the shape as well, yet within a few units of the top corner at 200,
    // 180, and there the anchor wins over the body.
    EXPECT_EQ(logic->pointedBy(203, 185, 0), logic);
    EXPECT_EQ(logic->hitPart, 1);
    EXPECT_EQ(logic->pointedBy(260, 230, 0), nullptr);
    logic->addPoint(new PointRep(0, 0, kEntryPoint, logic));
    logic->addPoint(new PointRep(0, 0, kExitPoint, logic));
    // The points move from 0, 0 to 5 units outside the left and right corners and 40 above or
    // below them: 150 - 5 and 200 - 40 for the entry, 250 + 5 and 200 + 40 for the exit. A free
    // link end hangs 40 below the bottom: 220 + 40.
    logic->defaultSize();
    EXPECT_EQ(logic->entry->x, 145);
    EXPECT_EQ(logic->entry->y, 160);
    EXPECT_EQ(logic->exit->x, 255);
    EXPECT_EQ(logic->exit->y, 240);
    EXPECT_EQ(at(logic->exitLink->end), (std::vector<int>{200, 260}));
    EXPECT_EQ(logic->exitLink->sourceAnchor, 3);
    EXPECT_EQ(logic->exitLink->atEnd, ArrowRep::kDone);

    auto* knowledge = attach<EntKnowRep>("K1");
    knowledge->x = knowledge->y = 100;
    knowledge->addPoint(new PointRep(0, 0, kEntryPoint, knowledge));
    knowledge->addPoint(new PointRep(0, 0, kExitPoint, knowledge));
    knowledge->defaultSize();
    knowledge->computeShape(1.0f);
    // Here x and y are the top middle, and width 80 and height 36 are whole sizes: the sides are
    // at 100 - 40 and 100 + 40, with their ends 6 above the top and bottom points, at 94 and 130.
    // The bottom is the fourth point, hence link anchor 4.
    EXPECT_EQ(flat(knowledge->points.data(), 7),
              (std::vector<int>{100, 100, 60, 94, 60, 130, 100, 136, 140, 130, 140, 94, 100, 100}));
    EXPECT_EQ(knowledge->entry->x, 55);
    EXPECT_EQ(knowledge->entry->y, 54);
    EXPECT_EQ(knowledge->exit->x, 145);
    EXPECT_EQ(knowledge->exit->y, 170);
    EXPECT_EQ(at(knowledge->exitLink->end), (std::vector<int>{100, 176}));
    EXPECT_EQ(knowledge->exitLink->sourceAnchor, 4);

    auto* model = attach<EntModlRep>("M1");
    model->x = model->y = 100;
    model->computeShape(1.0f);
    // A model is centred on x and y with whole sizes, 100 by 60, so it reaches 50 and 30 each way.
    // The rounded corners are a third of the sides: 100 / 3 = 33 and 60 / 3 = 20.
    EXPECT_EQ((std::vector<int>{model->left, model->top, model->right, model->bottom, model->cornerWidth,
                                model->cornerHeight}),
              (std::vector<int>{50, 70, 150, 130, 33, 20}));
    EXPECT_EQ(model->exitLink, nullptr);
    EXPECT_EQ(static_cast<int32_t>(model->colour), -1);
    EXPECT_EQ(model->pointedBy(100, 100, 0), model);
    EXPECT_EQ(model->pointedBy(148, 128, 0), model) << "a resize corner";
    EXPECT_EQ(model->hitPart, 5);

    EntBhvtRep tree(&entity);
    for (CanvasPoint p : {CanvasPoint{200, 200}, CanvasPoint{0, 0}}) {
        EXPECT_EQ(tree.pointedBy(p.x, p.y, kAnyType), nullptr);
        EXPECT_EQ(tree.handleAt(p.x, p.y), -1);
    }
}

TEST_F(AttachedTest, AHiddenBehaviourIsNotHit)
{
    auto* group = attach<EntLogkRep>("G");
    group->makeGroup();
    auto* member = attach<EntLogkRep>("A");
    group->add(member);
    EXPECT_EQ(member->pointedBy(200, 200, 0), nullptr) << "the top level is shown";
    entity.setOpen(kLogic, group);
    EXPECT_EQ(member->pointedBy(200, 200, 0), member);
}

TEST_F(AttachedTest, DragsMoveOrResizeByTheGrabbedPart)
{
    // A logic's sizes are halves, so its top pulled to 170 gives 200 - 170 = 30. A knowledge adds
    // half its old width to the pointer's distance, 40 + 50 = 90, and its height is 240 - 200 + 6
    // = 46. A model holds the opposite corner: with 150, 170 fixed and the pointer at 270, 250 it
    // becomes 120 by 80, centred on 210, 210.
    struct Case {
        int kind, part;
        CanvasPoint to;
        int x, y, width, height;
    } cases[] = {
        {kLogic, 0, {250, 260}, 250, 260, 50, 20},   // the body: the centre goes to the pointer
        {kLogic, 1, {200, 170}, 200, 200, 50, 30},   // top
        {kLogic, 2, {120, 200}, 200, 200, 80, 20},   // left
        {kLogic, 3, {200, 240}, 200, 200, 50, 40},   // bottom
        {kLogic, 4, {180, 200}, 200, 200, 5, 20},    // right, never below 5
        {kKnow, 0, {100, 100}, 100, 82, 80, 36},     // the body: the pointer is the middle
        {kKnow, 5, {250, 240}, 200, 200, 90, 46},    // lower right
        {kModel, 0, {300, 320}, 300, 320, 100, 60},  // the body
        {kModel, 5, {270, 250}, 210, 210, 120, 80},  // bottom-right, the top-left corner stays
        {kModel, 1, {130, 150}, 190, 190, 120, 80},  // top-left, the bottom-right corner stays
    };
    for (const Case& c : cases) {
        std::unique_ptr<BhvRep> b;
        if (c.kind == kLogic)
            b = std::make_unique<EntLogkRep>(&entity);
        else if (c.kind == kKnow)
            b = std::make_unique<EntKnowRep>(&entity);
        else
            b = std::make_unique<EntModlRep>(&entity);
        b->hitPart = static_cast<int16_t>(c.part);
        b->moveTo(c.to);
        EXPECT_EQ((std::vector<int>{b->x, b->y, b->width, b->height}), (std::vector<int>{c.x, c.y, c.width, c.height}))
            << c.kind << " part " << c.part;
    }
    EntLogkRep logic(&entity);
    logic.hitPart = 3;
    logic.moveTo({200, 240});
    EXPECT_EQ(at(logic.exitLink->end), (std::vector<int>{200, 280})) << "a free end follows the bottom";
    logic.locked = 1;
    logic.hitPart = 0;
    logic.moveTo({0, 0});
    EXPECT_EQ(logic.x, 200) << "a locked behaviour moves nothing";
}

TEST_F(AttachedTest, ModelsAreRubberBandedWhenInsideAndOfferASelectedReaction)
{
    EntModlRep model(&entity);
    model.x = model.y = 100;
    // The model covers 50, 70 to 150, 130, so this rectangle clears it by 1 on each side; in the
    // second one the left edges coincide at 50, and that is not enough.
    EXPECT_EQ(model.selectInRect(49, 69, 151, 131), 1);
    EXPECT_EQ(model.selected, 1);
    model.select(0);
    EXPECT_EQ(model.selectInRect(50, 69, 151, 131), 0) << "strictly inside";

    EntLogkRep logic(&entity);
    logic.reaction.setName("alarm");
    logic.reaction.type = ReactRep::kEventReaction;
    EXPECT_EQ(logic.getSelected(), nullptr) << "a reaction that is not selected";
    logic.reaction.selected = 1;
    EXPECT_EQ(logic.getSelected(), &logic.reaction);
}

// ---------------------------------------------------------------------------------------
// Drawing

TEST_F(AttachedTest, LogicAndKnowledgePens)
{
    const int length = programPreferences().highlightFade;
    // The first condition that holds picks the pen: disabled, then a missing definition, then
    // selection, then highlight. In the repository a missing definition is no error. A highlight
    // also widens the line to 2, for a selected behaviour too, but not for a disabled one or one
    // in error.
    struct Case {
        const char* what;
        int disabled, noDefinition, repository, selected, group, highlight;
        int pen, width;
    } cases[] = {
        {"disabled", 1, 1, 0, 1, 0, 3, 0x808080, 1},
        {"in error", 0, 1, 0, 1, 0, 3, 0x0000FF, 1},
        {"in error in the repository, selected", 0, 1, 1, 1, 0, 3, 0xFF0000, 2},
        {"selected", 0, 0, 0, 1, 0, 0, 0xFF0000, 1},
        {"plain", 0, 0, 0, 0, 0, 0, 0x000000, 1},
        {"a highlighted group", 0, 0, 0, 0, 1, 1, 0xFF00FF, 2},
        {"at the highlight length", 0, 0, 0, 0, 0, length, 0xFF00FF, 2},
        {"in the upper half", 0, 0, 0, 0, 0, length - 2, 0x0080FF, 2},
        {"in the lower half", 0, 0, 0, 0, 0, 2, 0x008000, 2},
    };
    for (int kind : {kLogic, kKnow}) {
        for (const Case& c : cases) {
            std::unique_ptr<OutlineBhv> b;
            if (kind == kLogic)
                b = std::make_unique<EntLogkRep>(&entity);
            else
                b = std::make_unique<EntKnowRep>(&entity);
            b->setName("B1");
            b->id = 7;
            if (!c.noDefinition)
                b->setDefinition(&patrol);
            if (c.group)
                b->makeGroup();
            b->disabled = c.disabled;
            b->selected = static_cast<int16_t>(c.selected);
            b->highlight = static_cast<int16_t>(c.highlight);
            repositoryMode = c.repository;
            CanvasRecorder canvas;
            b->drawScaled(&canvas, 1.0f);
            // The shadow of a group, the shape, then the exit link's head.
            const std::vector<CanvasRecorder::Call> polygons = canvas.callsOf("polygon");
            ASSERT_GE(polygons.size(), c.group ? 2u : 1u) << c.what;
            const CanvasRecorder::Call& shape = polygons[c.group ? 1 : 0];
            EXPECT_EQ(shape.args, flat(b->points.data(), kind == kLogic ? 5 : 7));
            EXPECT_EQ(shape.state.penColor, c.pen) << c.what << " " << kind;
            EXPECT_EQ(shape.state.penWidth, c.width) << c.what << " " << kind;
            if (c.group) {
                std::vector<int> shadow = shape.args;
                // Even places hold x and odd ones y, so the shadow lies 3 right and 6 down: the
                // corner 200, 180 becomes 203, 186.
                for (size_t i = 0; i < shadow.size(); ++i)
                    shadow[i] += i % 2 ? 6 : 3;
                EXPECT_EQ(polygons[0].args, shadow);
                EXPECT_EQ(polygons[0].state.penColor, 0x808080);
                EXPECT_EQ(polygons[0].state.brushColor, 0x808080);
            }
        }
    }
    repositoryMode = 0;
}

TEST_F(AttachedTest, NamesMarksAndIcons)
{
    DataFolder data({"handle.bmp", "hook.bmp"});
    for (const char* mark : {"lock.bmp", "freeze.bmp"})
        std::filesystem::copy_file(data.resource("handle.bmp"), data.resource(mark));
    lookForMissingBitmaps();
    auto* logic = attach<EntLogkRep>("L1");
    auto* knowledge = attach<EntKnowRep>("K1");
    knowledge->x = knowledge->y = 100;
    // The name's place follows the scaled box: 200 at zoom 0.75 is 150, less the same 7 and 8. An
    // empty list means that no text is drawn, as at 0.5. A knowledge's name is placed from its
    // side points at y 94 and half its height, 18.
    struct Case {
        OutlineBhv* b;
        float zoom;
        std::vector<int> name;
    } cases[] = {
        {logic, 1.0f, {200 - 7, 200 - 8}},
        {logic, 0.75f, {150 - 7, 150 - 8}},
        {logic, 0.5f, {}},
        {knowledge, 1.0f, {100 - 7, 94 + 18 - 3}},
    };
    for (const Case& c : cases) {
        CanvasRecorder canvas;
        c.b->drawScaled(&canvas, c.zoom);
        const std::vector<CanvasRecorder::Call> texts = canvas.callsOf("textOut");
        if (c.name.empty()) {
            EXPECT_TRUE(texts.empty()) << c.zoom;
            continue;
        }
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts[0].text, c.b->name);
        EXPECT_EQ(texts[0].args, c.name) << c.b->name << " " << c.zoom;
        EXPECT_EQ(texts[0].state.fontStyle, FontPlain);
    }

    logic->disabled = 1;
    logic->selected = 1;
    logic->locked = 1;
    logic->frozen = 1;
    CanvasRecorder canvas;
    logic->drawScaled(&canvas, 1.0f);
    EXPECT_EQ(canvas.callsOf("textOut")[0].state.fontStyle, FontStrikeOut);
    std::vector<std::vector<int>> handles;
    std::vector<int> lock;
    std::vector<int> freeze;
    for (const CanvasRecorder::Call& call : canvas.callsOf("drawBitmap")) {
        if (call.text == data.resource("handle.bmp"))
            handles.push_back(call.args);
        if (call.text == data.resource("lock.bmp"))
            lock = call.args;
        if (call.text == data.resource("freeze.bmp"))
            freeze = call.args;
    }
    // Handles are drawn from 3 units up and left of the anchors, in anchor order: the top corner
    // 200, 180 gives 197, 177.
    EXPECT_EQ(handles, (std::vector<std::vector<int>>{{197, 177}, {147, 197}, {197, 217}, {247, 197}}));
    EXPECT_EQ(lock, (std::vector<int>{230, 200}));
    // This is 5 left of and 7 above the right corner at 250, 200; the knowledge below has the same
    // shift from its bottom point 100, 136, which gives 95, 129.
    EXPECT_EQ(freeze, (std::vector<int>{245, 193}));

    knowledge->locked = 1;
    knowledge->frozen = 1;
    CanvasRecorder icons;
    knowledge->drawScaled(&icons, 1.0f);
    std::vector<std::vector<int>> places;
    for (const CanvasRecorder::Call& call : icons.callsOf("drawBitmap"))
        places.push_back(call.args);
    EXPECT_EQ(places, (std::vector<std::vector<int>>{{95, 129}, {130, 110}})) << "frozen at point 3, the lock inside";

    // The logic is still selected, so the count would be 6 with its four handles; in these run
    // states the handles are left out.
    for (int32_t state : {4, 6}) {
        setRun(state);
        CanvasRecorder running;
        logic->drawScaled(&running, 1.0f);
        EXPECT_EQ(running.callsOf("drawBitmap").size(), 2u) << "the lock and freeze icons only, state " << state;
    }
}

TEST_F(AttachedTest, ModelBrushesAndPens)
{
    FakeDataModel component(18, "Nav");
    FakeDataModel simulink(105, "Nav");
    FakeDataModel glStudio(106, "Nav");
    FakeDataModel dataModel(40, "Nav");
    // Colour 0 is a colour like another and is painted as 0; kColourByKind leaves the choice to
    // the definition's type. Without a definition the brush is 0x0000FF, even in the repository
    // mode set below.
    struct Case {
        BaseObj* definition;
        uint32_t colour;
        int brush;
    } cases[] = {
        {&component, EntModlRep::kColourByKind, 0xCCFFFF}, {&simulink, EntModlRep::kColourByKind, 0x1D86EF},
        {&glStudio, EntModlRep::kColourByKind, 0xDBFBDF}, {&dataModel, EntModlRep::kColourByKind, 0xFFFFFF},
        {nullptr, EntModlRep::kColourByKind, 0x0000FF},   {&component, 0, 0},
        {&component, 0x123456, 0x123456},
    };
    auto* model = attach<EntModlRep>("M1");
    repositoryMode = 1;
    for (const Case& c : cases) {
        model->definition = c.definition;
        model->colour = c.colour;
        CanvasRecorder canvas;
        model->drawScaled(&canvas, 1.0f);
        ASSERT_EQ(canvas.callsOf("roundRect").size(), 1u);
        EXPECT_EQ(canvas.callsOf("roundRect")[0].state.brushColor, c.brush) << c.colour;
    }
    model->definition = &component;
    // Waiting wins over a highlight, and a highlight wins over inactive. A draw that shows the
    // highlight uses up one step, 4 to 3, whereas the waiting model keeps its 3.
    struct Pen {
        int inactive, waiting, highlight;
        int pen;
        int16_t highlightAfter;
    } pens[] = {{1, 0, 0, 0x808080, 0}, {1, 0, 4, 0x0080FF, 3}, {0, 1, 3, 0x80A080, 3}, {0, 0, 0, 0, 0}};
    for (const Pen& p : pens) {
        model->inactiveAtStart = p.inactive;
        model->waiting = p.waiting;
        model->highlight = static_cast<int16_t>(p.highlight);
        CanvasRecorder canvas;
        model->drawScaled(&canvas, 1.0f);
        EXPECT_EQ(canvas.callsOf("roundRect")[0].state.penColor, p.pen) << p.inactive << p.waiting << p.highlight;
        EXPECT_EQ(model->highlight, p.highlightAfter);
    }
    repositoryMode = 0;
}

TEST_F(AttachedTest, ModelLabelsByZoomAndSize)
{
    auto* model = attach<EntModlRep>("M1");
    model->x = model->y = 100;
    CanvasRecorder small;
    model->drawScaled(&small, 0.8f);
    ASSERT_EQ(small.texts(), (std::vector<std::string>{"M1"}));
    // The box is scaled first, its left, top and bottom going from 50, 70, 130 to 40, 56, 104. At
    // this zoom the name stands alone, 10 in from the left and halfway down.
    EXPECT_EQ(small.callsOf("textOut")[0].args, (std::vector<int>{40 + 10, (56 + 104) / 2}));

    // Height 260 around y 200 puts the top at 70. The line is drawn 30 below it and 2 in from
    // either side, with the heading above the line at 70 + 10 and the name below it at 100 + 8.
    model->height = 260;
    model->y = 200;
    CanvasRecorder full;
    model->drawScaled(&full, 1.0f);
    EXPECT_EQ(full.callsOf("moveTo")[0].args, (std::vector<int>{52, 100}));
    EXPECT_EQ(full.callsOf("lineTo")[0].args, (std::vector<int>{148, 100}));
    const std::vector<CanvasRecorder::Call> texts = full.callsOf("textOut");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "???");
    EXPECT_EQ(texts[0].args, (std::vector<int>{64, 80}));
    EXPECT_EQ(texts[0].state.fontColor, 0xFF0000);
    EXPECT_EQ(texts[1].text, "M1");
    EXPECT_EQ(texts[1].args, (std::vector<int>{64, 108}));

    // The heading gives the model that owns the definition, Radar, and not the definition's own
    // name, Nav.
    FakeDataModel owner(38, "Radar");
    FakeDataModel part(18, "Nav");
    part.ownerModel = &owner;
    model->definition = &part;
    CanvasRecorder named;
    model->drawScaled(&named, 1.0f);
    EXPECT_EQ(named.texts()[0], "Radar");
}

TEST_F(AttachedTest, OldModelRecordsTakeTheDefaultSizeAndTheColourByKind)
{
    EntModlRep source(&entity);
    source.setName("M1");
    source.width = 140;
    source.colour = 0x00FF00;
    const std::string record = recordOf(source);
    // Before version 129 the disabled flag stands alone.
    std::string older = olderRecord(record, {"M1", "???"});
    const size_t flags = older.find("\nNULL\n0\t0\n");
    ASSERT_NE(flags, std::string::npos);
    // The 10 characters are the NULL line of the absent definition and the line with both flags;
    // the replacement keeps the first flag.
    older.replace(flags, 10, "\nNULL\n0\n");
    // The size counts from version 89 and the colour from 407; earlier versions fall back to 100
    // by 60 and to -1, the colour by kind. The source's height was left at 60, so the width of 140
    // is what tells 88 from 89.
    struct Case {
        int version, width, height;
        int32_t colour;
    } cases[] = {{88, 100, 60, -1}, {89, 140, 60, -1}, {406, 140, 60, -1}, {407, 140, 60, 0x00FF00}};
    for (const Case& c : cases) {
        EntModlRep read(&entity);
        FileOf file(c.version < 138 ? older : record);
        ASSERT_TRUE(read.load(file, c.version)) << c.version;
        EXPECT_EQ(read.width, c.width) << c.version;
        EXPECT_EQ(read.height, c.height) << c.version;
        EXPECT_EQ(static_cast<int32_t>(read.colour), c.colour) << c.version;
    }
}

// ---------------------------------------------------------------------------------------
// Refresh, copies, run start and stop

TEST_F(AttachedTest, RefreshTakesOrBuildsTheParameterSets)
{
    FakeDataModel radar(40, "Radar");
    radar.usrInterface = setsOf(&radar, "Radar", {"range"});
    auto* model = attach<EntModlRep>("M1");
    // The definition has no set of this name, so merging old and new sets instead of replacing
    // them would show below.
    model->userInterface->add(new CInterface("Own"));
    model->refresh(&radar);
    EXPECT_EQ(model->definition, &radar);
    ASSERT_NE(model->userInterface, radar.usrInterface);
    // Rebuilt from the definition: its owner, its sets and items, none of the old sets.
    EXPECT_EQ(model->userInterface->object, model);
    EXPECT_EQ(model->userInterface->find("Own"), nullptr);
    EXPECT_EQ(model->userInterface->sets.nbElem(), radar.usrInterface->sets.nbElem());
    ASSERT_NE(model->userInterface->find("Radar"), nullptr);
    ASSERT_EQ(model->userInterface->find("Radar")->items.nbElem(), 1);
    EXPECT_STREQ(model->userInterface->find("Radar")->items[0]->name, "range");

    auto* logic = attach<EntLogkRep>("L1");
    logic->userInterface->add(new CInterface("Kept"));
    logic->userInterface->find("Kept")->findOrAddItem("speed", "3");
    UsrInterface* built = logic->userInterface;
    logic->refresh(&patrol);
    EXPECT_EQ(logic->userInterface, built) << "a definition offering none: the own sets are rebuilt";
    EXPECT_STREQ(logic->userInterface->find("Kept")->items[0]->value, "3");

    logic->releaseUserInterface();
    logic->refresh(&patrol);
    EXPECT_NE(logic->userInterface, nullptr) << "sets to build from the definition";

    // In a run the definition changes but the sets stay the same object, so the values in use are
    // not replaced under it.
    setRun(4);
    UsrInterface* running = model->userInterface;
    FakeDataModel sonar(40, "Sonar");
    sonar.usrInterface = setsOf(&sonar, "Sonar", {"depth"});
    model->refresh(&sonar);
    EXPECT_EQ(model->definition, &sonar);
    EXPECT_EQ(model->userInterface, running) << "only the link while running";

    model->forget(&sonar);
    EXPECT_EQ(model->definition, nullptr);
    EXPECT_EQ(model->userInterface->sets.nbElem(), 0);
}

TEST_F(AttachedTest, DeepAndSharedCopies)
{
    auto* source = attach<EntLogkRep>("L1");
    source->setDefinition(&patrol);
    delete source->userInterface;
    source->userInterface = setsOf(source, "L1", {"speed"});
    source->addPoint(new PointRep(0, 0, kEntryPoint, source));
    source->addPoint(new PointRep(0, 0, kExitPoint, source));
    source->setCode1("int callback;");
    source->entry->setCode1("int entry;");
    RuntimeMsg record(nullptr, "L1", 0, 1);
    source->addMonitorRecord(&record);

    // The clone stands free, with id -1 and no entity, and is the caller's to delete. It shares
    // the definition, while its sets, reaction and points are its own and refer back to it, not to
    // the source.
    std::unique_ptr<EntLogkRep> deep(source->clone());
    EXPECT_EQ(deep->type, kLogic);
    EXPECT_EQ(deep->id, -1);
    EXPECT_EQ(deep->entity, nullptr);
    EXPECT_EQ(deep->definition, &patrol);
    EXPECT_TRUE(deep->monitorRecords.empty());
    ASSERT_NE(deep->userInterface, source->userInterface);
    EXPECT_EQ(deep->userInterface->object, deep.get());
    EXPECT_EQ(deep->userInterface->find("L1")->items.nbElem(), 1);
    EXPECT_EQ(deep->reaction.owner, deep.get());
    ASSERT_NE(deep->entry, nullptr);
    EXPECT_NE(deep->entry, source->entry);
    EXPECT_EQ(deep->entry->pointOwner, deep.get());
    EXPECT_EQ(flat(deep->points.data(), 5), flat(source->points.data(), 5));

    setRun(4);
    // A copy made for the run holds the source's sets instead of copying them, and shareCount
    // counts the holders beyond the first: 1 with the copy, 0 again once it is deleted. The
    // callback code is not taken along, nor that of the entry point.
    auto* shared = source->runtimeClone();
    EXPECT_STREQ(shared->name, "L1") << "the name the run's records give";
    EXPECT_EQ(shared->userInterface, source->userInterface);
    EXPECT_EQ(source->userInterface->shareCount, 1);
    EXPECT_EQ(shared->id, -1);
    EXPECT_EQ(shared->entity, nullptr);
    EXPECT_EQ(shared->code[BaseCode::kCallback].text, nullptr);
    EXPECT_EQ(shared->entry->code[BaseCode::kCallback].text, nullptr);
    EXPECT_TRUE(shared->monitorRecords.empty());
    delete shared;
    EXPECT_EQ(source->userInterface->shareCount, 0) << "released by the copy, kept by the source";
    EXPECT_EQ(source->userInterface->find("L1")->items.nbElem(), 1);
}

TEST_F(AttachedTest, RunStartCommitsAndRunStopReverts)
{
    auto* logic = attach<EntLogkRep>("L1");
    delete logic->userInterface;
    logic->userInterface = setsOf(logic, "L1", {"speed"});
    CIntfcItem* speed = logic->userInterface->find("L1")->items[0];
    // runStart() takes the value of that moment, 5, as the one to come back to; the 9 set
    // afterwards is dropped by runDetach(), which also clears frozen.
    speed->setValue("5");
    logic->runStart();
    speed->setValue("9");
    logic->frozen = 1;
    logic->runDetach();
    EXPECT_STREQ(speed->value, "5");
    EXPECT_EQ(logic->frozen, 0);

    logic->releaseUserInterface();
    logic->runStart();
    logic->runDetach();
    EXPECT_EQ(logic->userInterface, nullptr);
}

// ---------------------------------------------------------------------------------------
// Names, checks and lookups

TEST_F(AttachedTest, RenamesAreIdentifiersUniqueAtTheirLevel)
{
    // T and U share the top level, A and B the group G. A name must be unique within its level, so
    // B may become my_logic although T already is, and U may not.
    auto* top = attach<EntLogkRep>("T");
    auto* other = attach<EntLogkRep>("U");
    auto* group = attach<EntLogkRep>("G");
    group->makeGroup();
    auto* a = attach<EntLogkRep>("A");
    auto* b = attach<EntLogkRep>("B");
    group->add(a);
    group->add(b);
    EXPECT_EQ(top->rename("my logic", 1), 1);
    EXPECT_STREQ(top->name, "my_logic");
    EXPECT_EQ(b->rename("A", 1), 0);
    EXPECT_STREQ(b->name, "B");
    EXPECT_EQ(b->rename("my_logic", 1), 1);
    EXPECT_STREQ(b->name, "my_logic");
    EXPECT_EQ(other->rename("my_logic", 1), 0);
    EXPECT_STREQ(other->name, "U");
    // The second argument turns the uniqueness check on. With 0 the duplicate goes through and U
    // becomes my_logic, as the last line confirms; the empty name in between returns 1 and changes
    // nothing.
    EXPECT_EQ(other->rename("my_logic", 0), 1);
    EXPECT_EQ(other->rename("", 1), 1);
    EXPECT_STREQ(other->name, "my_logic");
}

TEST_F(AttachedTest, ErrorChecks)
{
    // Outside a run an id of -1 fails even with a definition, while the group with that id passes
    // in state 4. With a real id a group is judged by its name and needs no definition; a
    // behaviour that is no group needs one.
    struct Case {
        const char* name;
        int objectId, group, definition, state;
        const char* message;
    } cases[] = {
        {"B1", -1, 0, 1, 0, "Fix the database and retry!"},
        {"G1", -1, 1, 0, 4, nullptr},
        {"a?b", 5, 1, 0, 0, "E1: <a?b> Group behavior name error!"},
        {"G1", 5, 1, 0, 0, nullptr},
        {"B1", 5, 0, 0, 0, "E1: Behavior <B1>\nCannot find object reference!"},
        {"B1", 5, 0, 1, 0, nullptr},
    };
    for (const Case& c : cases) {
        setRun(c.state);
        EntLogkRep b(&entity);
        // As a file holds it: a name typed in would have lost its '?'.
        b.copyName(c.name, 0);
        b.id = c.objectId;
        if (c.group)
            b.makeGroup();
        if (c.definition)
            b.setDefinition(&patrol);
        const char* message = b.checkErrors();
        EXPECT_STREQ(message, c.message) << c.name << " " << c.objectId;
    }
    EntLogkRep b(&entity);
    b.id = 5;
    b.setDefinition(&patrol);
    b.reaction.setName("alarm");
    b.reaction.scope = 0;
    EXPECT_STREQ(b.checkErrors(), "Invalid Scope!") << "the reaction's check";
}

TEST_F(AttachedTest, CallbacksLookupsAndParameters)
{
    EntLogkRep logic(&entity);
    EntKnowRep knowledge(&entity);
    EntModlRep model(&entity);
    const std::string head = "// Put here whatever code that will set values\n// to the associated ";
    EXPECT_EQ(logic.defaultCallback(), head + "Logics.\n\n");
    EXPECT_EQ(knowledge.defaultCallback(), head + "Knowledge.\n\n");
    EXPECT_EQ(model.defaultCallback(), head + "Model.\n\n");

    auto* group = attach<EntLogkRep>("Grp");
    group->makeGroup();
    auto* member = attach<EntLogkRep>("A");
    group->add(member);
    auto* top = attach<EntLogkRep>("B");
    // The group's name is compared without regard to case: Grp matches grp here and GRP in the
    // entity's find(). A null group accepts a member of any group, while a null name finds
    // nothing.
    EXPECT_EQ(member->matches(kLogic, "A", "grp"), member);
    EXPECT_EQ(member->matches(kLogic, "A", "Other"), nullptr);
    EXPECT_EQ(member->matches(kLogic, "A", nullptr), member);
    EXPECT_EQ(member->matches(kKnow, "A", nullptr), nullptr);
    EXPECT_EQ(top->matches(kLogic, "B", ""), top);
    EXPECT_EQ(top->matches(kLogic, nullptr, nullptr), nullptr);
    EXPECT_EQ(entity.find(kLogic, "A", "GRP", nullptr), member);

    FakeDataModel base(40, "Sensor");
    FakeDataModel radar(40, "Radar");
    radar.parent = &base;
    model.definition = &radar;
    EXPECT_TRUE(model.isModelOf("Radar"));
    EXPECT_TRUE(model.isModelOf("Sensor"));
    EXPECT_FALSE(model.isModelOf("Sonar"));
    logic.definition = &radar;
    EXPECT_FALSE(logic.isModelOf("Radar")) << "models only";

    delete model.userInterface;
    model.userInterface = setsOf(&model, "Radar", {"range"});
    // The second argument is the item's index. The one set has one item, so 0 is the last valid
    // index and both 1 and -1 are out of range; an empty name asks for no particular set.
    EXPECT_TRUE(model.hasParameter("", 0));
    EXPECT_TRUE(model.hasParameter("Radar", 0));
    EXPECT_FALSE(model.hasParameter("Radar", 1));
    EXPECT_FALSE(model.hasParameter("Radar", -1));
    EXPECT_FALSE(model.hasParameter("Sonar", 0));
}

// ---------------------------------------------------------------------------------------
// Relink and repair

TEST_F(AttachedTest, NewIdsFindALostLogicByItsName)
{
    LogkRep* patrolLogic = new LogkRep("Patrol");
    database().logics.members.add(patrolLogic);
    // The name carries a number after the logic's own, and the lookup has to see past the _17 to
    // find Patrol.
    auto* lost = attach<EntLogkRep>("Patrol_17");
    lost->newId();
    EXPECT_EQ(lost->definition, nullptr) << "outside a scenario";

    ScnRep scenario;
    // newId() looks the logic up for an entity that is in a scenario. This one is a local, so the
    // entity's pointer to it is cleared before it goes out of scope.
    entity.scenario = &scenario;
    lost->newId();
    EXPECT_EQ(lost->definition, patrolLogic);
    entity.scenario = nullptr;
    database().logics.members.remove(patrolLogic, MDELETE);
}

TEST_F(AttachedTest, RepairFindsAModelOfTheNameAndReportsIt)
{
    for (int quiet : {1, 0}) {
        KindedModels library;
        FakeDataModel nav(40, "Nav");
        library.objects.push_back(&nav);
        TextPane pane;
        WarnBox::init(&pane);
        ShownMessages shown;
        EntModlRep model(&entity);
        model.setName("Nav");
        model.repairLink(quiet);
        // The kinds are tried one after another; nav has type 40, the fourth asked for, so the
        // first three lookups come back empty. The size is checked first because the next line
        // reads four entries.
        ASSERT_GE(library.asked.size(), 4u);
        EXPECT_EQ(std::vector<int>(library.asked.begin(), library.asked.begin() + 4), (std::vector<int>{18, 105, 106, 40}));
        EXPECT_EQ(model.definition, &nav);
        if (quiet) {
            EXPECT_NE(pane.text().find("E1 models: Broken link fixed! "), std::string::npos) << pane.text();
            EXPECT_TRUE(shown.messages.empty());
        } else {
            ASSERT_EQ(shown.messages.size(), 1u);
            EXPECT_EQ(shown.messages[0].title, "Nav");
            EXPECT_EQ(shown.messages[0].text, "E1 models:\nBroken link fixed!\n");
        }
        library.asked.clear();
        model.repairLink(quiet);
        EXPECT_TRUE(library.asked.empty()) << "it has its definition";
        // The local pane is about to be destroyed, so warnings are pointed back at pane_ before
        // this turn of the loop ends.
        WarnBox::init(&pane_);
    }
}

// ---------------------------------------------------------------------------------------
// Records

TEST_F(AttachedTest, RecordsRoundTripForEveryKind)
{
    EntLogkRep member(&entity);
    member.setName("M");
    member.id = 77;
    auto fill = [&member](BhvRep* b) {
        b->setName("B1");
        b->makeGroup();
        b->add(&member);
        b->inactiveAtStart = 1;
        delete b->userInterface;
        b->userInterface = setsOf(b, "B1", {"speed", "range"});
    };
    std::unique_ptr<BhvRep> sources[] = {std::make_unique<EntLogkRep>(&entity), std::make_unique<EntKnowRep>(&entity),
                                         std::make_unique<EntModlRep>(&entity)};
    for (std::unique_ptr<BhvRep>& source : sources) {
        fill(source.get());
        const std::string record = recordOf(*source);
        std::unique_ptr<BhvRep> read;
        if (source->type == kLogic)
            read = std::make_unique<EntLogkRep>(&entity);
        else if (source->type == kKnow)
            read = std::make_unique<EntKnowRep>(&entity);
        else
            read = std::make_unique<EntModlRep>(&entity);
        // The 42 stands for whatever follows in a file: reading it next shows that the load
        // stopped exactly at the end of its own record.
        FileOf file(record + "42\n");
        ASSERT_TRUE(read->load(file, 490)) << source->type;
        EXPECT_EQ(read->inactiveAtStart, 1);
        EXPECT_EQ(read->userInterface->find("B1")->items.nbElem(), 2);
        EXPECT_EQ(recordOf(*read), record) << source->type;
        int32_t next = 0;
        EXPECT_EQ(loadNumbers(file, next), 1);
        EXPECT_EQ(next, 42);
        // The member is a local that the three sources hold in turn, so it is taken out of one
        // group before it joins the next.
        source->removeMember(&member);
    }
}

TEST_F(AttachedTest, BrokenRecordsAreRefused)
{
    EntLogkRep source(&entity);
    source.setName("L1");
    source.setDefinition(&patrol);
    delete source.userInterface;
    source.userInterface = setsOf(&source, "L1", {"speed"});
    const std::string record = recordOf(source);
    const size_t definition = record.find("\nPatrol\n");
    ASSERT_NE(definition, std::string::npos);
    std::string badFlags = record;
    // The search starts at the definition, so the same lines earlier in the record are passed
    // over. Adding 3 skips the line with the 1, and the 4 characters after it, both flags and
    // their line end, become letters.
    badFlags.replace(record.find("\n1\n0\t0\n", definition) + 3, 4, "x\ty\n");
    std::string badMembers = record;
    badMembers.replace(record.find("\n0\n0\nPatrol\n"), 3, "\n99\n");
    // The searched text has 8 characters, so definition + 8 cuts right after the line with the
    // name Patrol and leaves the definition without its type. The last case loses just the final 4
    // characters.
    const std::string cases[] = {"", record.substr(0, definition), record.substr(0, definition + 8), badFlags,
                                 badMembers, record.substr(0, record.size() - 4)};
    for (const std::string& bytes : cases) {
        EntLogkRep read(&entity);
        FileOf file(bytes);
        EXPECT_EQ(read.load(file, 490), 0) << bytes.size();
        // The first file has already been read from, so the load as version 82 gets a fresh one
        // over the same bytes.
        FileOf old(bytes);
        EXPECT_EQ(read.load(old, 82), 0) << bytes.size();
    }
}

// A box as far and as large as a diagram's values may make it puts its exit point, its far
// anchor, its exit link's start and the place its reaction is drawn at past those values: the
// record it saves reads back.
TEST_F(AttachedTest, APointALinkAndAReactionPlacedByABoxAsLargeAsMayBeReadBack)
{
    auto* large = attach<EntLogkRep>("Large");
    large->x = kMaxDiagramValue - 1;
    large->y = 50;
    large->addPoint(new PointRep(0, 0, kExitPoint, large));
    large->defaultSize();
    ASSERT_GT(large->exit->x, kMaxDiagramValue);
    large->width = large->height = kMaxDiagramValue - 1;
    // Anchor 3 is the bottom, so with y 50 the link starts at 50 + kMaxDiagramValue - 1, which is
    // 49 past the limit.
    large->exitLink->setSource(large, 3);
    large->reaction.type = ReactRep::kEventReaction;
    large->reaction.setName("alarm");
    CanvasRecorder canvas;
    // Drawing is what gives the reaction its place, so it comes before the checks and the save.
    large->drawScaled(&canvas, 1.0f);
    ASSERT_GT(large->exitLink->start.y, kMaxDiagramValue);
    ASSERT_GT(large->reaction.x, kMaxDiagramValue);
    const std::string record = recordOf(*large);
    EntLogkRep read(&entity);
    FileOf file(record);
    ASSERT_TRUE(read.load(file, 490));
    EXPECT_EQ(recordOf(read), record);
}

TEST_F(AttachedTest, LoadsRecomputeTheShapeAtZoomOne)
{
    EntLogkRep source(&entity);
    source.x = 300;
    const std::string record = recordOf(source);
    EntLogkRep read(&entity);
    // Left at zoom 2 the top corner would stand at 600, 360; the load has to work the outline out
    // again from the centre 300, 200 at zoom 1, which gives 300, 180.
    read.scale = 2.0f;
    read.computeShape(2.0f);
    FileOf file(record);
    ASSERT_TRUE(read.load(file, 490));
    EXPECT_EQ(at(read.points[0]), (std::vector<int>{300, 180}));
}

TEST_F(AttachedTest, AnOldRecordHoldsTheSetsBeforeTheDefinition)
{
    for (const char* definitionLine : {"NULL\n", "SGP4\n39\n"}) {
        EntModlRep source(&entity);
        source.setName("Nav");
        source.colour = 0x00FF00;
        UsrInterface sets(nullptr, "Nav");
        // The old layout is written piece by piece: the state, the reaction, the sets, then the
        // definition and a single flag, the disabled one. A definition takes two lines, name and
        // type; the lack of one is the line NULL.
        const std::string record = olderRecord(written([&](FILE* f) {
            source.StateObj::save(f);
            source.reaction.save(f);
            sets.save(f);
            std::fputs(definitionLine, f);
            std::fputs("1\n", f);
        }), {"Nav", "???"});
        EntModlRep read(&entity);
        FileOf file(record + "42\n");
        ASSERT_TRUE(read.load(file, 82)) << definitionLine;
        EXPECT_EQ(read.disabled, 1);
        EXPECT_EQ(read.inactiveAtStart, 0);
        EXPECT_EQ(read.parentGroup, nullptr);
        EXPECT_FALSE(read.isGroup());
        if (definitionLine[0] == 'S') {
            EXPECT_STREQ(read.pendingDefinition(), "SGP4") << "no name correction";
            EXPECT_EQ(read.definitionType, 39);
        } else {
            EXPECT_EQ(read.pendingDefinition(), nullptr);
        }
        int32_t next = 0;
        EXPECT_EQ(loadNumbers(file, next), 1);
        EXPECT_EQ(next, 42);
    }
}

TEST_F(AttachedTest, SaveWritesTheSetsRebuiltFromTheDefinition)
{
    auto* logic = attach<EntLogkRep>("L1");
    logic->refresh(&patrol);
    EXPECT_EQ(recordOf(*logic).find("legs"), std::string::npos);
    // The declaration adds the parameter legs after the refresh. No second refresh follows, so
    // finding it in the record shows that the save itself rebuilt the sets.
    patrol.setCode3("int legs; //&& DEF[3]\n");
    const std::string record = recordOf(*logic);
    EXPECT_NE(record.find("legs"), std::string::npos) << record;
    EntLogkRep read(&entity);
    FileOf file(record);
    ASSERT_TRUE(read.load(file, 490));
    ASSERT_NE(read.userInterface->find("Patrol"), nullptr);
    EXPECT_NE(read.userInterface->find("Patrol")->findItem("legs"), nullptr);
}

TEST_F(AttachedTest, SaveWritesTheSetsAsTheyAreWithoutADefinition)
{
    auto* logic = attach<EntLogkRep>("L1");
    delete logic->userInterface;
    logic->userInterface = setsOf(logic, "Kept", {"speed"});
    EXPECT_NE(recordOf(*logic).find("speed"), std::string::npos) << "a lost definition keeps the values";

    // With no sets at all the save still has to write a place for them, or the load would take the
    // lines that follow for sets. Read back they are an empty object and not null.
    logic->releaseUserInterface();
    EntLogkRep read(&entity);
    FileOf file(recordOf(*logic));
    ASSERT_TRUE(read.load(file, 490)) << "no sets write an empty record";
    EXPECT_EQ(read.userInterface->sets.nbElem(), 0);
}

// ---------------------------------------------------------------------------------------
// The end of a link drag

TEST_F(AttachedTest, TheEndOfAStartDragReanchorsTheLink)
{
    // The anchor found at the link's start is taken: 150, 200 is the logic's left corner, number
    // 2. A start at 0, 0 is near none, so the link falls back to the bottom, 3 for a logic and 4
    // for a knowledge.
    struct Case {
        int kind;
        CanvasPoint start;
        int anchor;
    } cases[] = {{kLogic, {0, 0}, 3}, {kKnow, {0, 0}, 4}, {kLogic, {150, 200}, 2}};
    for (const Case& c : cases) {
        std::unique_ptr<OutlineBhv> b;
        if (c.kind == kLogic)
            b = std::make_unique<EntLogkRep>(&entity);
        else
            b = std::make_unique<EntKnowRep>(&entity);
        // The link is loosened from its source first, so the anchor checked below was set by
        // refresh(). The start handle in hitPart tells it which end was dragged.
        b->exitLink->setSource(nullptr, -1);
        b->exitLink->start = c.start;
        b->exitLink->hitPart = Spline::kStartHandle;
        b->hitPart = 10;
        EXPECT_EQ(b->refresh(), 1);
        EXPECT_EQ(b->exitLink->sourceAnchor, c.anchor) << c.kind << " " << c.start.x;
        EXPECT_EQ(b->hitPart, -1);
    }
}

TEST_F(AttachedTest, TheEndOfAnEndDragAttachesOrFreesTheLink)
{
    auto* source = attach<EntLogkRep>("S");
    auto* target = attach<EntLogkRep>("T");
    target->x = 400;
    target->computeShape(1.0f);
    auto* group = attach<EntLogkRep>("G");
    group->makeGroup();
    auto* hidden = attach<EntLogkRep>("H");
    group->add(hidden);
    hidden->x = 600;
    hidden->computeShape(1.0f);
    // With G open the top level is hidden from hits, T included. refresh() has to search the level
    // of S, which owns the dragged link, and then restore G.
    entity.setOpen(kLogic, group);

    ArrowRep* link = source->exitLink;
    link->end = {400, 180};  // T's top anchor
    link->hitPart = Spline::kEndHandle;
    EXPECT_EQ(source->refresh(), 1);
    EXPECT_EQ(link->target, target);
    EXPECT_EQ(link->targetAnchor, 1);
    EXPECT_EQ(link->atEnd, ArrowRep::kConnected);
    EXPECT_EQ(link->hitPart, -1);
    EXPECT_EQ(entity.getOpenBhv(kLogic), group) << "the open group is put back";

    // H is in the open group and has its top corner here, so a search of the open level would hit
    // it. S is at the top level, so the link drops its target and is left with a free end.
    link->end = {600, 180};  // a behaviour of another group
    link->hitPart = Spline::kEndHandle;
    link->immediate = 1;
    source->refresh();
    EXPECT_EQ(link->target, nullptr);
    EXPECT_EQ(link->atEnd, ArrowRep::kDone);
    EXPECT_EQ(link->immediate, 0);
}
