// The HMI design: its record in every layout, its panels and windows, the sprite references
// resolved by the sprite managers' side, and the section closing the database's contents file.

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "DatabaseFixture.h"
#include "TestFiles.h"
#include "TestPaths.h"
#include "core/FormatVersion.h"
#include "tests/database/KeptHmi.h"
#include "tests/database/TestSupport.h"
#include "viewers/HmiRep.h"

namespace {

// Stands in for a Sprite. FakeHmi casts its address to Sprite* and back, so such a pointer can be
// compared and passed around but must not be dereferenced as a Sprite.
struct FakeSprite {
    int kind;
    int id;
    std::string name;
};

// The sprite managers' side: the sprites it holds and the kinds whose manager is loaded. The
// design only compares the sprite pointers and hands them back here.
class FakeHmi final : public HmiRep {
public:
    Sprite* findSprite(int kind, int id) override
    {
        // Counted before the search, so a miss counts too: byId is the number of lookups, not of
        // hits.
        ++byId;
        for (FakeSprite& sprite : sprites_)
            if (sprite.kind == kind && sprite.id == id)
                return asSprite(&sprite);
        return nullptr;
    }
    // Kind and name must both match: "lamp2" asked for under kind 4 finds nothing when it was
    // added under kind 3.
    Sprite* findSpriteByName(int kind, const char* name) override
    {
        ++byName;
        for (FakeSprite& sprite : sprites_)
            if (sprite.kind == kind && sprite.name == name)
                return asSprite(&sprite);
        return nullptr;
    }
    // Answers whether a kind is loaded. The pointer returned is this object's own address, good as
    // a non-null answer and not as a SpriteMgr to call.
    SpriteMgr* findManager(int kind) override
    {
        for (int loaded : managers)
            if (loaded == kind)
                return reinterpret_cast<SpriteMgr*>(this);
        return nullptr;
    }
    // The expected warnings rest on these names: kind 3 gives "Sprite Lamp id 2", and kind 9 falls
    // through to "Other SpriteMgr DLL not loaded".
    const char* kindName(int kind) override { return kind == 16 ? "GdiOsg" : kind == 3 ? "Lamp" : "Other"; }
    SptInfo referenceOf(const Sprite* sprite) const override
    {
        // Undoes the cast of asSprite, so it is valid only for pointers that this object handed
        // out.
        const auto* fake = reinterpret_cast<const FakeSprite*>(sprite);
        return {fake->kind, fake->id, fake->name};
    }

    // Makes no check for duplicates. Adding kind 3, id 1 twice gives two sprites with different
    // addresses, and the lookups answer with the first.
    Sprite* add(int kind, int id, const char* name)
    {
        sprites_.push_back({kind, id, name});
        return asSprite(&sprites_.back());
    }
    std::vector<std::string> names(const SpriteList& list) const
    {
        std::vector<std::string> found;
        for (const Sprite* sprite : list)
            found.push_back(referenceOf(sprite).name);
        return found;
    }

    // Kind 9 is absent here. A test narrows or widens the loaded kinds by assigning this before
    // the design is relinked.
    std::vector<int> managers = {3, 4, 7, 16};
    int byId = 0;
    int byName = 0;

private:
    static Sprite* asSprite(FakeSprite* sprite) { return reinterpret_cast<Sprite*>(sprite); }

    // A deque keeps its elements in place when it grows at the end, so the pointers add has handed
    // out stay valid. A vector would move them.
    std::deque<FakeSprite> sprites_;
};

// The sprites the fixture records refer to.
void addFixtureSprites(FakeHmi& hmi)
{
    // Kind, id and name agree with the references in the fixtures, so the same sprites are found
    // whether a layout is resolved by id or by name.
    hmi.add(3, 2, "lamp2");
    hmi.add(7, 1, "label1");
    hmi.add(4, 1, "knob1");
}

// Gives the bytes saveText writes for a text. The parameter is a copy, so data() yields a writable
// buffer and the constants passed in stay untouched.
std::string block(std::string text)
{
    return written([&](FILE* file) { saveText(file, text.data()); });
}

// These default texts are compared byte for byte, so their spaces and line ends count. The window
// selector starts at panel 0, the HUD selector at -1 for none.
const char* const kWinSelector =
    "// Put here the window panel selector\n\n   qx_rtc->hmi->selectWinPanel(0); // [0..n], -1 for none\n";
const char* const kHudSelector =
    "// Put here the HUD panel selector\n\n   qx_rtc->hmi->selectHudPanel(-1); // [0..n], -1 for none\n";
const char* const kPanelVariables = "// Describe here all panel variables\n// They will be accessible using P:\n\n";
// The panel's template. A window's differs: it has no RESET case, and its first line ends in a
// space.
const char* const kPanelCallback =
    "// Callback part\n\nswitch (phase) \n{\n  case INIT: { // once\n  } break;\n\n  case RESET: { // start\n  } "
    "break;\n\n  case ON_OPEN: { // on show\n  } break;\n\n  case ON_CLOSE: { // on hidden\n  } break;\n\n  case "
    "CLEAN: { // stop\n  } break;\n}\n";

// The record as a string, used both as the expected text and as the input of a later loadBytes.
std::string saved(HmiRep& hmi)
{
    return written([&](FILE* file) { hmi.save(file); });
}

// Passes on the answer of load: 1 for a record read, 0 for one refused. With merge 0 the record
// replaces the design, with 1 it is added to it. Sprite references are not resolved yet
// afterwards; the tests call relink for that.
int loadBytes(HmiRep& hmi, const std::string& bytes, int version, int merge)
{
    FileOf file(bytes);
    return hmi.load(file, version, merge);
}

std::string code(const CodeItem& item)
{
    // A null text reads as empty, so a comparison cannot crash, but it cannot tell the two apart
    // either.
    return item.text ? item.text : "";
}

TEST(HmiRecord, ANewDesignWritesItsDefaultRecord)
{
    HmiRep hmi;
    // The title "HMI Panel" is stored with "@" for its space, 16777215 is the default colour
    // 0xFFFFFF, and the record ends in a tab after the window count of 0, without a line end.
    const std::string expected = std::string("1000\t1000\n600\t400\n50\t50\n100\t100\nHMI@Panel\n1\t0\t1\n0\t1\t0\t0\n")
                                 + "1\t3\t0.100000\n" + block(kWinSelector) + block(kHudSelector) + "1\n"
                                 + "Panel1\n***\n16777215\n" + block(kPanelVariables) + block(kPanelCallback)
                                 + "0\t0\n0\t";
    EXPECT_EQ(saved(hmi), expected);

    HmiRep again;
    // Set to the opposite of what the record holds, so that the 0 found after the load must come
    // from the file.
    again.disabled = 1;
    ASSERT_EQ(loadBytes(again, expected, kFormatVersion, 0), 1);
    EXPECT_EQ(again.disabled, 0);
    again.relink();
    EXPECT_EQ(saved(again), expected);
}

// The values expected from one fixture. A setting its version does not carry is expected at its
// default: version 240 gives the title "HMI Panel", version 241 the stored "Ops Desk".
struct OldRecord {
    int version;
    int frameWidth, frameHeight, x, y, anchorX, anchorY;
    const char* title;
    int disabled, borderless, alwaysOnTop;
    int automatic, canZoom, resizable, fullScreen;
    int cycleAt, rateIndex;
    float drawPeriod;
};

// The fixtures hold an area of 800 x 900, a runtime window of 640 x 480 at (60.7, -5.9) (60, -5 as
// integers), the desktop pair (12.6, 34.2) and, from 344, one panel "Main" with two references, from
// 373 with a window "Alarm" holding one.
const OldRecord kOldRecords[] = {
    {199, 640, 480, 50, 50, 100, 100, "HMI Panel", 0, 0, 1, 0, 1, 0, 0, 1, 3, 0.1f},
    {201, 640, 480, 50, 50, 100, 100, "HMI Panel", 1, 0, 1, 1, 1, 0, 0, 1, 3, 0.1f},
    {238, 640, 480, 50, 50, 100, 100, "HMI Panel", 0, 0, 1, 1, 0, 0, 0, 1, 3, 0.1f},
    {239, 640, 480, 50, 50, 100, 100, "HMI Panel", 0, 0, 1, 1, 0, 0, 0, 1, 3, 0.1f},
    {240, 640, 480, 50, 50, 100, 100, "HMI Panel", 1, 0, 1, 1, 0, 1, 1, 1, 3, 0.1f},
    {241, 640, 480, 60, -5, 100, 100, "Ops Desk", 0, 1, 1, 1, 0, 1, 1, 1, 3, 0.1f},
    {242, 640, 480, 60, -5, 100, 100, "Ops Desk", 1, 1, 0, 1, 0, 1, 1, 1, 3, 0.1f},
    {281, 640, 480, 60, -5, 12, 34, "Ops Desk", 0, 1, 0, 1, 0, 1, 1, 1, 3, 0.1f},
    {283, 640, 480, 60, -5, 12, 34, "Ops Desk", 0, 1, 0, 1, 0, 1, 1, 1, 3, 0.1f},
    {314, 640, 480, 60, -5, 12, 34, "Ops Desk", 1, 1, 0, 1, 0, 1, 1, 0, 5, 1.0f},
    {343, 640, 480, 60, -5, 12, 34, "Ops Desk", 0, 1, 0, 1, 0, 1, 1, 0, 5, 1.0f},
    {344, 640, 480, 60, -5, 12, 34, "Ops Desk", 0, 1, 0, 1, 0, 1, 1, 0, 5, 1.0f},
    {373, 640, 480, 60, -5, 12, 34, "Ops Desk", 0, 1, 0, 1, 0, 1, 1, 0, 5, 1.0f},
    {374, 640, 480, 60, -5, 12, 34, "Ops Desk", 0, 1, 0, 1, 0, 1, 1, 0, 5, 1.0f},
    {375, 640, 480, 60, -5, 12, 34, "Ops Desk", 0, 1, 0, 1, 0, 1, 1, 0, 5, 1.0f},
    {478, 640, 480, 60, -5, 12, 34, "Ops Desk", 1, 1, 0, 1, 0, 1, 1, 0, 5, 1.0f},
};

// Checks the plain settings straight after the load and the panels after relink, since the
// references are resolved, and a missing panel is made, only in that second step. A newer version
// adds expectations at its threshold: 344 panels, 373 windows, 374 callbacks, 375 colours, 478
// lookup by name.
TEST(HmiRecord, EveryOlderLayoutReads)
{
    for (const OldRecord& row : kOldRecords) {
        SCOPED_TRACE("version " + std::to_string(row.version));
        const int v = row.version;
        FakeHmi hmi;
        addFixtureSprites(hmi);
        GuiLogCapture log;
        ASSERT_EQ(loadBytes(hmi, fileBytes(fixturePath("/database/hmi/hmi-" + std::to_string(v) + ".txt")), v, 0), 1)
            << log.text();
        // Compared as whole vectors, so that a failure prints the values side by side. The area of
        // 800 x 900 is expected in every version, while the anchor is read from 281 on and is 100,
        // 100 before.
        EXPECT_EQ(std::vector<int>({hmi.width, hmi.height, hmi.frameWidth, hmi.frameHeight, hmi.x, hmi.y, hmi.anchorX,
                                    hmi.anchorY}),
                  std::vector<int>({800, 900, row.frameWidth, row.frameHeight, row.x, row.y, row.anchorX, row.anchorY}));
        EXPECT_STREQ(hmi.title, row.title);
        EXPECT_EQ(std::vector<int>({hmi.disabled, hmi.borderless, hmi.alwaysOnTop, hmi.automatic, hmi.canZoom,
                                    hmi.resizable, hmi.fullScreen, hmi.cycleAt, hmi.rateIndex}),
                  std::vector<int>({row.disabled, row.borderless, row.alwaysOnTop, row.automatic, row.canZoom,
                                    row.resizable, row.fullScreen, row.cycleAt, row.rateIndex}));
        EXPECT_FLOAT_EQ(hmi.drawPeriod, row.drawPeriod);
        // Older records have no panels and the load leaves the list empty. The single panel
        // asserted below then comes from relink.
        EXPECT_EQ(hmi.panels.size(), v >= 344 ? 1u : 0u);
        EXPECT_EQ(code(hmi.winSelector), v >= 344 ? "qx_rtc->hmi->selectWinPanel(1);\n" : kWinSelector);

        hmi.relink();
        ASSERT_EQ(hmi.panels.size(), 1u);
        HmiPanel& panel = *hmi.panels[0];
        // The current list is a pointer into the first panel, not a copy, so it depends on that
        // panel staying alive.
        EXPECT_EQ(hmi.currentSprites, &panel.sprites);
        if (v < 344) {
            EXPECT_STREQ(panel.name, "Panel1");
            EXPECT_EQ(code(panel.variables), kPanelVariables);
            EXPECT_EQ(code(panel.callback), kPanelCallback);
            EXPECT_TRUE(panel.sprites.empty());
            continue;
        }
        EXPECT_STREQ(panel.name, "Main");
        EXPECT_EQ(panel.description, "the main page");
        // The stored colour is read from 375 on; 344 to 374 fall back to the default.
        EXPECT_EQ(panel.colour, v >= 375 ? 32768 : 0xFFFFFF);
        EXPECT_EQ(code(panel.variables), kPanelVariables);  // "short\n" gives way to the template
        EXPECT_EQ(code(panel.callback), v >= 374 ? "// panel callback kept as it stands\n" : kPanelCallback);
        EXPECT_EQ(hmi.names(panel.sprites), std::vector<std::string>({"lamp2", "label1"}));
        // The panel refers to lamp2 and label1, and from 373 the window adds knob1.
        const int references = v >= 373 ? 3 : 2;
        // Exactly one kind of lookup may be used: version 375 must give byId 3 and byName 0,
        // version 478 the reverse. A fallback from one to the other would show up in these counts.
        EXPECT_EQ(hmi.byName, v >= 478 ? references : 0);
        EXPECT_EQ(hmi.byId, v >= 478 ? 0 : references);
        const std::string logged = log.text();
        // The capture began before the load, so this covers load and relink together: one log line
        // for a reference, and nothing else.
        EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), references) << logged;
        ASSERT_EQ(panel.windows.size(), v >= 373 ? 1u : 0u);
        if (v < 373)
            continue;
        const HmiWindow& window = *panel.windows[0];
        EXPECT_STREQ(window.name, "Alarm");
        EXPECT_EQ(std::vector<int>({window.x, window.y, window.width, window.height, window.modal, window.borderless,
                                    window.resizable, window.moveable, window.alwaysOnTop, window.disabled,
                                    window.background, window.titleBar, window.titleBarColour}),
                  std::vector<int>({300, 200, 250, 120, 0, 1, 1, 0, 1, 0, v >= 375 ? 255 : 0xFFFFFF, 0, 65280}));
        EXPECT_EQ(code(window.callback), v >= 374 ? "// window callback of the alarm\n"
                                                  : "// Callback part \n\nswitch (phase) \n{\n  case INIT: { // start\n  "
                                                    "} break;\n\n  case ON_OPEN: { // on show\n  } break;\n\n  case "
                                                    "ON_CLOSE: {\n  } break;\n\n  case CLEAN: { // stop\n  } break;\n}\n");
        EXPECT_EQ(hmi.names(window.sprites), std::vector<std::string>({"knob1"}));
    }
}

// Writes a design, reads it back to the same bytes, then merges an extended version of it into a
// design that already has a window.
TEST(HmiRecord, APanelWithTwoWindowsWritesAndReadsThemAndAMergeAddsToThePanels)
{
    FakeHmi hmi;
    Sprite* lamp = hmi.add(3, 2, "lamp2");
    Sprite* knob = hmi.add(4, 1, "knob1");
    HmiPanel& first = *hmi.panels[0];
    std::snprintf(first.name, sizeof first.name, "%s", "Main");
    first.sprites.push_back(lamp);
    std::snprintf(first.addWindow()->name, sizeof first.name, "%s", "Left");
    // This window keeps the name addWindow gave it, expected as "Win2" after the read.
    first.addWindow()->addSprite(knob);
    const std::string bytes = saved(hmi);
    // The window count shares its line with the first window's name: after the panel's reference
    // comes "2", a tab and "Left".
    EXPECT_NE(bytes.find("3\t2\tlamp2\n2\tLeft\n***\n"), std::string::npos) << bytes;
    EXPECT_NE(bytes.find("\n4\t1\tknob1\n"), std::string::npos) << bytes;

    FakeHmi read;
    read.add(3, 2, "lamp2");
    read.add(4, 1, "knob1");
    ASSERT_EQ(loadBytes(read, bytes, kFormatVersion, 0), 1);
    read.relink();
    ASSERT_EQ(read.panels.size(), 1u);
    ASSERT_EQ(read.panels[0]->windows.size(), 2u);
    EXPECT_STREQ(read.panels[0]->windows[0]->name, "Left");
    EXPECT_STREQ(read.panels[0]->windows[1]->name, "Win2");
    EXPECT_EQ(read.names(read.panels[0]->sprites), std::vector<std::string>({"lamp2"}));
    EXPECT_EQ(read.names(read.panels[0]->windows[1]->sprites), std::vector<std::string>({"knob1"}));
    // Equal bytes after a read and a second save show that names, order and references all
    // survived, including what is not checked singly above.
    EXPECT_EQ(saved(read), bytes);

    // A file of two panels merged into a design of one: the first fills the panel, whose own window
    // stays ahead of the file's, and the second is added. The drawing-window lines and the
    // selectors of the file are dropped.
    hmi.addPanel("Second")->colour = 0x123456;
    // The area and the selector are moved off their defaults so that a merge which wrongly took
    // them over would be seen: the merged design must still have width 1000 and the default
    // selector.
    hmi.setArea(333.0f, 444.0f);
    hmi.winSelector.set("   qx_rtc->hmi->selectWinPanel(1);\n", nullptr);
    FakeHmi merged;
    merged.add(3, 2, "lamp2");
    merged.add(4, 1, "knob1");
    std::snprintf(merged.panels[0]->addWindow()->name, sizeof first.name, "%s", "Own");
    ASSERT_EQ(loadBytes(merged, saved(hmi), kFormatVersion, 1), 1);
    merged.relink();
    ASSERT_EQ(merged.panels.size(), 2u);
    EXPECT_STREQ(merged.panels[0]->name, "Main");
    std::vector<std::string> windows;
    for (const auto& window : merged.panels[0]->windows)
        windows.push_back(window->name);
    EXPECT_EQ(windows, std::vector<std::string>({"Own", "Left", "Win2"}));
    // The ids match the places in the merged list, where "Own" holds place 0 and the file's
    // windows follow at 1 and 2.
    EXPECT_EQ(std::vector<int>({merged.panels[0]->windows[1]->id, merged.panels[0]->windows[2]->id}),
              std::vector<int>({1, 2}));
    EXPECT_STREQ(merged.panels[1]->name, "Second");
    EXPECT_EQ(merged.panels[1]->colour, 0x123456);
    EXPECT_EQ(merged.width, 1000);
    EXPECT_EQ(code(merged.winSelector), kWinSelector);
}

// The GdiOsg limit holds for a single list, not for the whole design: the panel's own sprites and
// those of each window are counted apart.
TEST(HmiRecord, OneGdiOsgAListAndAMovedSpriteStandsInOneListOnly)
{
    FakeHmi hmi;
    Sprite* osg[] = {hmi.add(16, 1, "osg1"), hmi.add(16, 2, "osg2"), hmi.add(16, 3, "osg3"), hmi.add(16, 4, "osg4")};
    HmiPanel& panel = *hmi.panels[0];
    HmiWindow* one = panel.addWindow();
    HmiWindow* two = panel.addWindow();
    EXPECT_EQ(hmi.checkGdiOsg(), nullptr);

    panel.sprites = {osg[0], osg[1]};
    one->addSprite(osg[2]);
    two->addSprite(osg[3]);
    // The panel holds two and each window one, so the panel is the one reported.
    EXPECT_STREQ(hmi.checkGdiOsg(), "HmiPanel Panel1can only have one GdiOsg!");

    panel.sprites = {osg[0]};
    one->clearSprites();
    two->addSprite(osg[1]);
    // Now the panel has one, the first window none and the second window osg4 and osg2. The
    // panel's single sprite is accepted and the second window is named.
    EXPECT_STREQ(hmi.checkGdiOsg(), "HmiWindow Win2can only have one GdiOsg!");

    two->clearSprites();
    Sprite* lamp = hmi.add(3, 1, "lamp1");
    panel.sprites = {lamp};
    panel.moveSprite(one, lamp);
    EXPECT_TRUE(panel.sprites.empty());
    EXPECT_EQ(hmi.names(one->sprites), std::vector<std::string>({"lamp1"}));
    // The sprite is in the other window by now, so moveSprite has to look through the windows as
    // well as the panel's own list before adding it to the target.
    panel.moveSprite(two, lamp);
    EXPECT_TRUE(one->sprites.empty());
    // The index counts from 1; 0 means the sprite is not in the list, as the last check uses it.
    EXPECT_EQ(two->indexOfSprite(lamp), 1);
    // A null target means the panel itself. The repeated call shows that moving a sprite to where
    // it already is does not add it twice.
    panel.moveSprite(nullptr, lamp);
    panel.moveSprite(nullptr, lamp);
    EXPECT_EQ(hmi.names(panel.sprites), std::vector<std::string>({"lamp1"}));
    EXPECT_EQ(two->indexOfSprite(lamp), 0);
}

// Covers both ways in, setRect and the file. Cut to 16 bits, 40000 would become -25536 and 70000
// would become 4464; clamping gives 32767 for both.
TEST(HmiRecord, SixteenBitValuesAreClampedNeverWrapped)
{
    HmiRep hmi;
    HmiWindow& window = *hmi.panels[0]->addWindow();
    window.setRect(40000, -40000, 70000, 12);
    EXPECT_EQ(std::vector<int>({window.x, window.y, window.width, window.height}),
              std::vector<int>({32767, -32768, 32767, 12}));
    std::string bytes = saved(hmi);
    // The flag line of a new window, starting with modal and borderless. These two are replaced by
    // 99999 and -99999 and must read as 32767 and -32768.
    const std::string flags = "1\t0\t0\t1\t0\t0\n";
    ASSERT_NE(bytes.find(flags), std::string::npos) << bytes;
    bytes.replace(bytes.find(flags), flags.size(), "99999\t-99999\t0\t1\t0\t0\n");
    ASSERT_EQ(loadBytes(hmi, bytes, kFormatVersion, 0), 1);
    // Fetched anew, because the load with merge 0 replaced the panels; the window reference taken
    // above belongs to the design before it.
    const HmiWindow& read = *hmi.panels[0]->windows[0];
    EXPECT_EQ(std::vector<int>({read.x, read.y, read.modal, read.borderless}),
              std::vector<int>({32767, -32768, 32767, -32768}));
}

// For the tests that go through the database. folder() maps the file names of the saved "Demo" to
// their bytes, so two saves can be compared in one step.
class HmiDatabaseTest : public DatabaseTest {
protected:
    // The contents file and the catalog; the options file is not the HMI's.
    std::map<std::string, std::string> folder() const
    {
        auto files = folderBytes(dbs_.file("Demo"));
        files.erase("Demo.opt");
        return files;
    }
};

// Tells two faults apart: kind 3 is loaded but lacks id 2, which gives "Cannot find", while kind 9
// has no manager, which gives "not loaded". Either way the reference leaves its list.
TEST_F(HmiDatabaseTest, MissingSpritesAndManagersAreWarnedAboutAndShortCodeGetsItsTemplate)
{
    FakeHmi hmi;
    hmi.add(3, 1, "lamp1");
    hmi.managers = {3};
    HmiPanel& panel = *hmi.panels[0];
    HmiWindow& window = *panel.addWindow();
    panel.sprites = {hmi.add(3, 2, "gone"), hmi.add(9, 1, "field1")};
    window.sprites = {hmi.add(9, 2, "field2"), hmi.add(3, 1, "lamp1")};
    // These 7 characters give way to the template, while the 10 of "int kept;\n" stay.
    panel.variables.set("int a;\n", nullptr);
    panel.callback.set("int kept;\n", nullptr);
    window.variables.set("short\n", nullptr);
    const std::string bytes = saved(hmi);

    FakeHmi read;
    // The reading side holds lamp1 alone, so "gone" cannot be resolved although its kind is
    // loaded.
    read.add(3, 1, "lamp1");
    read.managers = {3};
    ASSERT_EQ(loadBytes(read, bytes, kFormatVersion, 0), 1);
    // Started after the load, so the exact text expected below is what relink alone logs.
    GuiLogCapture log;
    EXPECT_EQ(db.locked, 0);
    read.relink();
    // The lock was still off after the load; relink sets it on meeting a reference whose manager
    // is not loaded.
    EXPECT_EQ(db.locked, 1);
    EXPECT_EQ(shown("warning"), std::vector<std::string>({"HmiWindow|Cannot find Sprite Lamp id 2",
                                                           "HmiPanel|Other SpriteMgr DLL not loaded.\nDatabase cannot be saved",
                                                           "HmiWindow|Other sprite DLL not loaded.\nDatabase cannot be saved"}));
    // The warning window logs each warning; the window's two and the missing sprite once more.
    EXPECT_EQ(log.text(), "Warning HmiWindow: Cannot find Sprite Lamp id 2\nCannot find Sprite Lamp id 2\n"
                          "Warning HmiPanel: Other SpriteMgr DLL not loaded.\nDatabase cannot be saved\n"
                          "Warning HmiWindow: Other sprite DLL not loaded.\nDatabase cannot be saved\n"
                          "Other sprite DLL not loaded.\nDatabase cannot be saved\n");
    // The panel loses both of its references and the window one of two, so a later save would no
    // longer write them. That is why the database is locked.
    EXPECT_TRUE(read.panels[0]->sprites.empty());
    EXPECT_EQ(read.names(read.panels[0]->windows[0]->sprites), std::vector<std::string>({"lamp1"}));
    EXPECT_EQ(code(read.panels[0]->variables), kPanelVariables);
    EXPECT_EQ(code(read.panels[0]->callback), "int kept;\n");
    EXPECT_EQ(code(read.panels[0]->windows[0]->variables),
              "// Describe here all panel variables\n// They will be accessible using W:\n\n");
}

// Saves, clears, opens and saves again, once for each packaging. The second save must reproduce
// the first in every compared file.
TEST_F(HmiDatabaseTest, TheSectionOpensAndSavesToTheSameBytes)
{
    for (int oneFile : {1, 0}) {
        SCOPED_TRACE(oneFile ? "One File" : "Multiple Files");
        KeptHmi kept(db.hmi);
        programPreferences().oneFilePackaging = oneFile;
        reset();
        addScenario("Scn");
        db.networks.afterLoad();
        HmiWindow* window = db.hmi.panels[0]->addWindow();
        window->setRect(10, 20, 300, 200);
        db.hmi.disabled = 1;
        ASSERT_EQ(db.save(dbs_.path().c_str(), "Demo"), 1);
        const auto first = folder();
        const std::string contents = first.at("Demo.db");
        // The first flag is the reverse of disabled: a new design writes 1 there, and with
        // disabled set to 1 it is 0.
        EXPECT_NE(contents.find("\n1000\t1000\n600\t400\n50\t50\n100\t100\nHMI@Panel\n0\t0\t1\n"), std::string::npos);

        reset();
        // Drops the added window and the disabled flag, so that the values checked after the open
        // can only come from the file.
        db.hmi.reset();
        ASSERT_EQ(db.open(dbs_.path().c_str(), "Demo"), 1);
        EXPECT_EQ(db.hmi.disabled, 1);
        ASSERT_EQ(db.hmi.panels.size(), 1u);
        EXPECT_EQ(db.hmi.panels[0]->windows.size(), 1u);
        EXPECT_EQ(db.locked, 0);
        ASSERT_EQ(db.save(dbs_.path().c_str(), "Demo"), 1);
        EXPECT_EQ(folder(), first);
    }
}

TEST_F(HmiDatabaseTest, AReferenceWithoutItsManagerLocksTheDatabaseAndTheSaveAsksFirst)
{
    KeptHmi kept(db.hmi);
    addScenario("Scn");
    ASSERT_EQ(db.save(dbs_.path().c_str(), "Demo"), 1);
    const std::string path = dbFile("Demo", "Demo.db");
    std::string bytes = fileBytes(path);
    // The end of a design without sprite references and windows. As the design closes the contents
    // file, these are also the last bytes of the file, which the next check makes sure of before
    // they are replaced.
    const std::string empty = "0\t0\n0\t";
    ASSERT_TRUE(bytes.ends_with(empty)) << bytes;
    // The second number is the reference count. It becomes 1, followed by a line for kind 3, id 2,
    // whose manager is not loaded in this test.
    bytes.replace(bytes.size() - empty.size(), empty.size(), "0\t1\n3\t2\tlamp2\n0\t");
    writeBytes(path, bytes);

    reset();
    ASSERT_EQ(db.open(dbs_.path().c_str(), "Demo"), 1);
    EXPECT_EQ(db.locked, 1);
    EXPECT_EQ(shown("warning").size(), 1u);
    // The scripted answer 0 declines the question, so the file must keep its bytes.
    messages.script({{0, 0}});
    db.save(dbs_.path().c_str(), "Demo");
    EXPECT_EQ(fileBytes(path), bytes);
    ASSERT_EQ(messages.of("question").size(), 1u);
    EXPECT_EQ(messages.of("question")[0].text, "Database is locked.\nDo you want to save it anyway ?\n(some data/sprites may be lost)?");
    // The answer 1 goes ahead. The file then differs, because the unresolved reference has left
    // the panel's list.
    messages.script({{1, 0}});
    ASSERT_EQ(db.save(dbs_.path().c_str(), "Demo"), 1);
    EXPECT_NE(fileBytes(path), bytes);
}

// Breaks a good record in one place at a time. The load must answer 0, log the path, line and
// reason, and leave the design as it was, even though the lines before the fault were readable.
TEST_F(HmiDatabaseTest, HostileRecordsStopTheReadNamingFileAndLineAndKeepNothing)
{
    FakeHmi source;
    // The window puts "1\tWin1" into the record, the text three of the cases replace.
    source.panels[0]->addWindow();
    const std::string good = saved(source);
    const std::string windows = "0\t0\n1\tWin1";
    struct Case {
        const char* what;
        std::string from, to;
        int lineAfter;  // the line of the fault, counted from the replaced text's
        const char* message;
    };
    // The count of 900 is refused against what is left of the file, so its fault is on the count's
    // own line. The long name and the window count of -1 are faults one line further down.
    const Case cases[] = {
        {"sprite count beyond the file", windows, "0\t900\n3\t1\tlamp1\n1\tWin1", 0, "900 HMI sprite references cannot fit"},
        {"name of 300 characters", windows, "0\t1\n3\t1\t" + std::string(300, 'n') + "\n1\tWin1", 1,
         "cannot read an HMI sprite reference: its name is longer than 79 characters"},
        {"window count of -1", windows, "0\t0\n-1\tWin1", 1, "the number of HMI windows is negative (-1)"},
        {"period that is no number", "\n1\t3\t0.100000\n", "\n1\t3\tfast\n", 0, "cannot read the draw rate of the HMI design"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes = good;
        const size_t at = bytes.find(c.from);
        ASSERT_NE(at, std::string::npos);
        bytes.replace(at, c.from.size(), c.to);
        const long line = std::count(bytes.begin(), bytes.begin() + static_cast<long>(at) + (c.from[0] == '\n'), '\n') + 1 + c.lineAfter;
        const std::string path = dbs_.file("hostile.hmi");
        writeBytes(path, bytes);
        FakeHmi hmi;
        // Differs from the record's 1000 and "HMI Panel". Both stand ahead of the faults in the
        // file, so a load that stored values as it read them would overwrite these.
        hmi.setArea(333.0f, 444.0f);
        std::snprintf(hmi.title, sizeof hmi.title, "%s", "Kept");
        GuiLogCapture log;
        // Opened from a real path, since the expected message begins with it.
        FILE* file = std::fopen(path.c_str(), "rb");
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(hmi.load(file, kFormatVersion, 0), 0);
        std::fclose(file);
        EXPECT_NE(log.text().find(path + ":" + std::to_string(line) + ": " + c.message), std::string::npos) << log.text();
        EXPECT_EQ(hmi.width, 333);
        EXPECT_STREQ(hmi.title, "Kept");
        ASSERT_EQ(hmi.panels.size(), 1u);
        EXPECT_TRUE(hmi.panels[0]->windows.empty());
    }
}

}  // namespace
