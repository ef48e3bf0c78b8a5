/*
 * Checks a canvas text note by itself and inside the logics, knowledge and entities that hold it:
 * its saved bytes, its box and hit testing, its drawing, and its link to a behaviour. The record
 * tests save a note to a string through recordOf, sometimes edit the bytes, then load them through
 * FileOf into a new note and compare fields or a second save. The drawing tests read positions,
 * fonts and pens back from a CanvasRecorder. The diagram scroll is state shared between tests, so
 * a test that sets it holds a DiagramScroll to reset it. The entity tests share a fixture with two
 * behaviours that labels can attach to.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/CanvasRecorder.h"
#include "core/FormatVersion.h"
#include "database/MainHooksRecorder.h"
#include "DiagramKinds.h"
#include "launch/DiagramOffset.h"
#include "map/TextRep.h"
#include "model/behaviour/EntLogkRep.h"
#include "model/behaviour/GroupRep.h"
#include "model/behaviour/KnowRep.h"
#include "model/behaviour/LogkList.h"
#include "model/behaviour/LogkRep.h"
#include "model/entities/EntRep.h"
#include "TestSupport.h"
#include "tests/database/DataFolder.h"
#include "workspace/WorkspaceState.h"

namespace {

// Returns a bare new pointer, which the callers here hand straight to a label list. The position
// goes in through the constructor, and setText then sizes the box from that corner.
TextRep* noteWith(const char* text, int x = 0, int y = 0)
{
    auto* note = new TextRep(x, y);
    note->setText(text);
    return note;
}

// Saves into a temporary file and returns all its bytes. Two notes with equal strings therefore
// agree in everything save writes, the id included, which makes this the shortest full comparison.
std::string recordOf(TextRep& note)
{
    return written([&](FILE* file) { note.save(file); });
}

// Puts the diagram scroll back after a test.
class DiagramScroll {
public:
    // Working from a destructor, the reset also happens when a failed ASSERT leaves the test
    // early. Without it the offset would shift the coordinates that later drawing tests expect.
    ~DiagramScroll() { setDiagOffset(0, 0); }
};

} // namespace

// ---------------------------------------------------------------------------------------
// The record

TEST(TextNoteRecord, TheFieldsFollowTheObjectRecord)
{
    IdCounter ids;
    TextRep note(3, 4);
    note.setText("a\n\nb");
    // The qualified call runs the base class's save alone, giving the exact prefix that the note's
    // own fields must follow.
    const std::string object = written([&](FILE* file) { note.BaseObj::save(file); });
    const std::string record = recordOf(note);
    ASSERT_EQ(record.substr(0, object.size()), object);
    // The block keeps its line feeds in the token encoding.
    EXPECT_EQ(record.substr(object.size()), "3\t4\t1\t0\n10\t0\t0\t0\nArial\n4\na\xBC" "b\xBC" "0\t0\n");

    // The extra END line is a marker: reading it right after load shows that load consumed the
    // note's record to its last byte and nothing beyond.
    TextRep back;
    FileOf file(record + "END\n");
    ASSERT_EQ(back.load(file, kFormatVersion), 1);
    EXPECT_STREQ(loadString(file), "END");
    // The empty line of "a\n\nb" is gone: the stored block is four bytes, two letters with one
    // separator byte after each, and getText ends each line with a line feed.
    EXPECT_EQ(back.getText(), "a\nb\n");
    EXPECT_EQ(back.id, note.id);
    EXPECT_EQ(recordOf(back), record);
}

// A tab is text: the note keeps it inside its line, saved and read back.
TEST(TextNoteRecord, ATabStaysInItsLine)
{
    IdCounter ids;
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    // A tab survives at the start, middle and end of a line, while leading spaces and empty lines
    // are dropped. So "a\t\tb\n\n  c" gives the two lines "a\t\tb" and "c".
    const Case cases[] = {
        {"a\tb", {"a\tb"}},
        {"x\n\tindented\nnext\t", {"x", "\tindented", "next\t"}},
        {"a\t\tb\n\n  c", {"a\t\tb", "c"}},
    };
    for (const Case& c : cases) {
        TextRep note(3, 4);
        note.setText(c.text);
        TextRep back;
        FileOf file(recordOf(note));
        ASSERT_EQ(back.load(file, kFormatVersion), 1) << c.text;
        std::vector<std::string> lines;
        for (const char* line : back.lines)
            lines.emplace_back(line);
        EXPECT_EQ(lines, c.lines) << c.text;
        EXPECT_EQ(back.maxLine, note.maxLine) << c.text;
    }
}

// A lone CR in a note's text block is a blank once saved and read again, which a line's start
// drops: the note reads it so at once, and its save reads back into the same note.
TEST(TextNoteRecord, ALoneCrIsReadAsTheBlankItsSaveGivesBack)
{
    IdCounter ids;
    struct Case {
        std::string block;
        std::vector<std::string> lines;
    };
    // A run of CRs collapses to one blank: "a\r\r" becomes "a ". At a line's start that blank is
    // dropped, so "\r\r0" reads as "0", and a line made only of CRs vanishes. The second case also
    // shows that a last line without its separator byte still counts. Its literal is split because
    // the b would otherwise be taken as part of the hex escape.
    const Case cases[] = {
        {"a\xBC\r\r0\xBC", {"a", "0"}},
        {"a\r\r\xBC" "b", {"a ", "b"}},
        {"a\xBC\r\r\xBC", {"a"}},
    };
    TextRep note(3, 4);
    note.setText("x");
    const std::string record = recordOf(note);
    // The length line and the text block of the note "x": two bytes, the letter and its separator.
    // Both are replaced together below, since the length must match the new block.
    const std::string block = "2\nx\xBC";
    const size_t at = record.find(block);
    ASSERT_NE(at, std::string::npos);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block);
        // The length is counted afresh in raw bytes, CRs included, so the first case writes 6
        // although its lines hold only two characters once read. What follows the block stays in
        // place for the reader.
        const std::string broken = record.substr(0, at) + std::to_string(c.block.size()) + "\n" + c.block
                                   + record.substr(at + block.size());
        TextRep back;
        FileOf file(broken);
        ASSERT_EQ(back.load(file, kFormatVersion), 1);
        std::vector<std::string> lines;
        for (const char* line : back.lines)
            lines.emplace_back(line);
        EXPECT_EQ(lines, c.lines);
        // A second round trip shows that the cleaned text is stable: once the CRs are resolved,
        // loading and saving again changes no byte.
        TextRep again;
        FileOf saved(recordOf(back));
        ASSERT_EQ(again.load(saved, kFormatVersion), 1);
        EXPECT_EQ(recordOf(again), recordOf(back));
    }
}

// Each owner is written, read into a new object and written again, and the two outputs must be
// equal. A note field that is lost, reordered or changed in either direction shows up as a byte
// difference, without naming the field in the test.
TEST(TextNoteRecord, EveryOwnerReadsAndWritesItsNotesToTheSameBytes)
{
    IdCounter ids;
    TempDir folder;
    struct Owner {
        const char* what;
        std::function<std::string()> write;              // the owner with two notes, written
        std::function<std::string(const std::string&)> reread;  // read back and written again
        std::string file;  // where the notes are written, when not with the owner
    };
    // One plain note of two lines and one with style, colour and perhaps an attachment, so that
    // both default and changed fields pass through each list.
    auto twoNotes = [](GfxObjList& labels, BaseObj* attached) {
        labels.add(noteWith("first line\nsecond", 10, 20));
        TextRep* other = noteWith("x", 300, 40);
        other->bold = 1;
        other->underline = 1;
        other->color = 0x0000FF;
        other->attachTo(attached);
        labels.add(other);
    };
    // Declared ahead of the knowledge and the entity because their notes point to it: locals are
    // destroyed in reverse order, so it outlives those notes.
    LogkRep logic("Guard");
    twoNotes(logic.labels, nullptr);
    KnowRep knowledge("Scout");
    twoNotes(knowledge.labels, &logic);
    EntRep entity;
    entity.copyName("Tank", 0);
    twoNotes(entity.logicLabels, &logic);
    twoNotes(entity.knowLabels, nullptr);
    twoNotes(entity.modelLabels, &knowledge);
    LogkList logics;
    logics.addLogic(new LogkRep("Alarm"));
    twoNotes(static_cast<LogkRep*>(logics.find("Alarm", nullptr))->labels, nullptr);

    const Owner owners[] = {
        {"logic inline", [&] { return written([&](FILE* f) { logic.save(f); }); },
         [](const std::string& bytes) {
             LogkRep back("");
             FileOf file(bytes);
             EXPECT_EQ(back.load(file, kFormatVersion), 1);
             EXPECT_EQ(back.labels.nbElem(), 2);
             back.resetModified();
             return written([&](FILE* f) { back.save(f); });
         },
         ""},
        {"logic in its own file", [&] { return written([&](FILE* f) { logics.save(f, folder.path().c_str()); }); },
         [&](const std::string& bytes) {
             // Read before the second save, which writes to the same path and would otherwise
             // leave only the new content to compare with itself.
             const std::string own = fileBytes(folder.path() + "/Alarm.lgk");
             EXPECT_EQ(own.substr(0, 6), "1\t490\n");
             LogkList back;
             FileOf file(bytes);
             EXPECT_EQ(back.load(file, kFormatVersion, folder.path().c_str()), 1);
             back.resetModified();
             std::string again = written([&](FILE* f) { back.save(f, folder.path().c_str()); });
             EXPECT_EQ(fileBytes(folder.path() + "/Alarm.lgk"), own);
             return again;
         },
         folder.path() + "/Alarm.lgk"},
        {"knowledge", [&] { return written([&](FILE* f) { knowledge.save(f); }); },
         [](const std::string& bytes) {
             KnowRep back("");
             FileOf file(bytes);
             EXPECT_EQ(back.load(file, kFormatVersion), 1);
             EXPECT_EQ(back.labels.nbElem(), 2);
             return written([&](FILE* f) { back.save(f); });
         },
         ""},
        {"entity", [&] { return written([&](FILE* f) { entity.save(f); }); },
         [](const std::string& bytes) {
             EntRep back;
             FileOf file(bytes);
             EXPECT_EQ(back.load(file, kFormatVersion), 1);
             // Two notes were put in each of the three lists. The sum alone would not notice a
             // note that changed lists; the byte comparison covers that.
             EXPECT_EQ(back.logicLabels.nbElem() + back.knowLabels.nbElem() + back.modelLabels.nbElem(), 6);
             return written([&](FILE* f) { back.save(f); });
         },
         ""},
    };
    for (const Owner& owner : owners) {
        SCOPED_TRACE(owner.what);
        // Has to come before the notes are looked up, because for the logic with its own file this
        // call is what creates Alarm.lgk.
        const std::string bytes = owner.write();
        const std::string notes = owner.file.empty() ? bytes : fileBytes(owner.file);
        EXPECT_NE(notes.find("first line\xBCsecond\xBC"), std::string::npos);
        EXPECT_EQ(owner.reread(bytes), bytes);
    }
}

// The attachment is the last line of the record, an id and a type. The test loads it at the
// current version, then cuts it off and loads the shorter record as the version just before
// attachments existed.
TEST(TextNoteRecord, ARecordBeforeTheAttachmentReadsNone)
{
    IdCounter ids;
    TextRep note(5, 6);
    note.setText("old");
    std::string record = recordOf(note);
    ASSERT_EQ(record.substr(record.size() - 4), "0\t0\n");
    record.replace(record.size() - 4, 4, "77\t1\n");
    TextRep current;
    FileOf file(record);
    ASSERT_EQ(current.load(file, kFormatVersion), 1);
    EXPECT_EQ(current.attachedId, 77);
    EXPECT_EQ(current.attachedType, 1);

    // Removes the five bytes of "77\t1\n" put in above, leaving a record that ends with the text
    // block.
    record.erase(record.size() - 5);
    TextRep old;
    // A leftover value, to show that loading an older record sets the attachment to none instead
    // of leaving the field as it was.
    old.attachedId = 9;
    FileOf oldFile(record + "END\n");
    ASSERT_EQ(old.load(oldFile, kVersionNoteAttachment - 1), 1);
    EXPECT_EQ(old.attachedId, 0);
    EXPECT_EQ(old.attachedType, 0);
    // If the old version still tried to read an attachment, it would eat into this marker line.
    EXPECT_STREQ(loadString(oldFile), "END");
}

// The name goes into a fixed character array, so a name of 100 characters must come back as its
// first 79. The load still succeeds, and the cut is reported in the log.
TEST(TextNoteRecord, ALongFontNameIsCutAndLogged)
{
    IdCounter ids;
    GuiLogCapture log;
    TextRep note;
    note.setText("t");
    std::string record = recordOf(note);
    // The line feeds on both sides tie the match to the whole font line, so no other text in the
    // record can be replaced by mistake.
    const std::string font = "\nArial\n";
    record.replace(record.find(font), font.size(), "\n" + std::string(100, 'F') + "\n");
    TextRep back;
    FileOf file(record);
    ASSERT_EQ(back.load(file, kFormatVersion), 1);
    EXPECT_EQ(std::string(back.fontName), std::string(79, 'F'));
    EXPECT_NE(log.text().find("cut to 79"), std::string::npos) << log.text();
}

// A count far larger than the data must make the load return 0 with no notes added and a log
// entry, for each of the two owners tried here.
TEST(TextNoteRecord, ANoteCountBeyondTheFileStopsTheReadOfEveryOwner)
{
    IdCounter ids;
    LogkRep logic("Guard");
    KnowRep knowledge("Scout");
    struct Case {
        const char* what;
        std::string bytes;
        std::function<int(FILE*)> read;
    } cases[] = {
        {"logic", written([&](FILE* f) { logic.save(f); }),
         [](FILE* file) {
             LogkRep back("");
             const int read = back.load(file, kFormatVersion);
             EXPECT_EQ(back.labels.nbElem(), 0);
             return read;
         }},
        {"knowledge", written([&](FILE* f) { knowledge.save(f); }),
         [](FILE* file) {
             KnowRep back("");
             const int read = back.load(file, kFormatVersion);
             EXPECT_EQ(back.labels.nbElem(), 0);
             return read;
         }},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        GuiLogCapture log;
        // The note count is the last but one line of a logic and the last of a knowledge.
        const size_t at = c.bytes.rfind(c.what == std::string("logic") ? "0\n0\n" : "0\n");
        // Only the first matched digit is replaced, so the tail "0\n0\n" of a logic becomes
        // "900000\n0\n" and its last line stays intact.
        c.bytes.replace(at, 1, "900000");
        FileOf file(c.bytes);
        EXPECT_EQ(c.read(file), 0);
        EXPECT_NE(log.text().find("<stream>:"), std::string::npos) << log.text();
    }
}

// ---------------------------------------------------------------------------------------
// Geometry

TEST(TextNoteGeometry, TheBoxFollowsTheTextAndMovesCentredOnThePoint)
{
    IdCounter ids;
    TextRep note(0, 0);
    note.setText("ab\ncde");
    // The box comes from the text: the longest line has three characters at 8 units each, giving
    // 24, and two lines at 18 units each give 36.
    EXPECT_EQ(note.textLength, 11);
    EXPECT_EQ(note.maxLine, 3);
    EXPECT_EQ(note.x1, 24);
    EXPECT_EQ(note.y1, 36);

    // The point becomes the centre: with half sizes 12 and 18 the box runs from 50-12=38 to 62
    // across and from 50-18=32 to 68 down.
    note.moveTo({50, 50});
    EXPECT_EQ((std::vector<int>{note.x0, note.y0, note.x1, note.y1}), (std::vector<int>{38, 32, 62, 68}));
    CanvasPoint half{-1, -1};
    note.halfSize(0, &half);
    EXPECT_EQ(half, (CanvasPoint{12, 18}));
    // With 1 as the first argument the output point is not written, so a caller has to give it a
    // value beforehand.
    CanvasPoint untouched{7, 7};
    note.halfSize(1, &untouched);
    EXPECT_EQ(untouched, (CanvasPoint{7, 7}));

    note.translate(2, -2);
    EXPECT_EQ((std::vector<int>{note.x0, note.y0, note.x1, note.y1}), (std::vector<int>{40, 30, 64, 66}));
}

// The box here runs from 38 to 62 and from 32 to 68. A point on an edge misses, and a selection
// rectangle that shares the left and top edges does not take the note; it must reach past them.
// Each hit test also rewrites hitPart: 0 on a hit, -1 on a miss.
TEST(TextNoteGeometry, HitsAndSelectionAreStrictlyInside)
{
    IdCounter ids;
    TextRep note(38, 32);
    note.setText("ab\ncde");
    note.hitPart = 5;
    EXPECT_EQ(note.pointedBy(39, 33, 0), &note);
    EXPECT_EQ(note.hitPart, 0);
    EXPECT_EQ(note.pointedBy(38, 32, 0), nullptr);
    EXPECT_EQ(note.hitPart, -1);
    EXPECT_EQ(note.pointedBy(62, 50, 0), nullptr);

    EXPECT_EQ(note.selectInRect(38, 32, 63, 69), 0);
    EXPECT_EQ(note.selected, 0);
    EXPECT_EQ(note.selectInRect(37, 31, 63, 69), 1);
    EXPECT_EQ(note.selected, 1);
}

// Null text empties the lines and the length but leaves the corners alone, so the note keeps the
// 24 by 36 box of its former text.
TEST(TextNoteGeometry, WithoutTextTheBoxOfTheLastTextStays)
{
    IdCounter ids;
    TextRep note(0, 0);
    note.setText("ab\ncde");
    note.setText(nullptr);
    EXPECT_EQ(note.lines.nbElem(), 0);
    EXPECT_EQ(note.textLength, 0);
    EXPECT_EQ(note.getText(), "");
    EXPECT_EQ(note.x1, 24);
    EXPECT_EQ(note.y1, 36);
}

// The clone has its own copy of the line strings, shown by comparing pointers, but shares the
// attached object. The fields are set away from their defaults first, so that one the clone forgot
// would differ.
TEST(TextNoteGeometry, ACloneCopiesEveryFieldUnderAFreshId)
{
    IdCounter ids;
    LogkRep logic("Guard");
    TextRep note(10, 20);
    note.setText("one\ntwo");
    note.charset = 238;
    note.color = 0x123456;
    std::snprintf(note.fontName, sizeof note.fontName, "Courier");
    note.size = 12;
    note.bold = note.italic = note.underline = 1;
    note.attachTo(&logic);
    // clone returns a new object that the caller must delete, hence the unique_ptr.
    std::unique_ptr<TextRep> copy(note.clone());
    EXPECT_NE(copy->id, note.id);
    EXPECT_NE(copy->lines[0], note.lines[0]);
    EXPECT_EQ(copy->getText(), "one\ntwo\n");
    EXPECT_EQ((std::vector<int>{copy->charset, copy->color, copy->size, copy->bold, copy->italic, copy->underline,
                                copy->x0, copy->y0, copy->x1, copy->y1, copy->textLength, copy->maxLine,
                                copy->attachedId, copy->attachedType}),
              (std::vector<int>{238, 0x123456, 12, 1, 1, 1, 10, 20, note.x1, note.y1, note.textLength, 3,
                                logic.id, 1}));
    EXPECT_STREQ(copy->fontName, "Courier");
    EXPECT_EQ(copy->attached, &logic);
}

// ---------------------------------------------------------------------------------------
// Drawing

TEST(TextNoteDraw, LinesInTheNoteFontOnTheBackgroundAndTheFontGivenBack)
{
    IdCounter ids;
    DiagramScroll scroll;
    TextRep note(10, 20);
    note.setText("ab\ncde");
    note.bold = 1;
    note.color = 0x00FF00;
    CanvasRecorder canvas;
    // Kept to check that drawing puts the canvas font back, as whatever is drawn next would
    // otherwise inherit the note's font.
    const CanvasFont before = canvas.font();
    // The scale applies to position and font alike: (10, 20) becomes (15, 30) and size 10 becomes
    // 15. The second line lands 30 lower, and the note remembers the scale it was drawn with.
    note.drawScaled(&canvas, 1.5f);
    const auto texts = canvas.callsOf("textOut");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].args, (std::vector<int>{15, 30}));
    EXPECT_EQ(texts[1].args, (std::vector<int>{15, 60}));
    EXPECT_EQ(texts[1].text, "cde");
    EXPECT_EQ(texts[0].state.fontSize, 15);
    EXPECT_EQ(texts[0].state.fontName, "Arial");
    EXPECT_EQ(texts[0].state.fontStyle, FontBold);
    EXPECT_EQ(texts[0].state.fontColor, 0x00FF00);
    EXPECT_EQ(texts[0].state.brushColor, diagramBackground);
    EXPECT_TRUE(canvas.callsOf("rectangle").empty());
    EXPECT_EQ(canvas.font(), before);
    EXPECT_EQ(note.scale, 1.5f);
}

// Scrolling by (100, 50) moves the text from (10, 20) to (110, 70). The frame lies 5 units outside
// the box on each side: the left edge is 110-5=105 and the right edge 110+16+5=131, as "ab" is 16
// wide. After drawing, the note's own coordinates must be unscrolled again, or each redraw would
// push it further.
TEST(TextNoteDraw, ASelectedNoteIsFramedAndAScrolledOneMovesBack)
{
    IdCounter ids;
    DiagramScroll scroll;
    TextRep note(10, 20);
    note.setText("ab");
    note.select(1);
    setDiagOffset(100, 50);
    CanvasRecorder canvas;
    note.drawScaled(&canvas, 1.0f);
    const auto frames = canvas.callsOf("rectangle");
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].args, (std::vector<int>{105, 65, 131, 93}));
    EXPECT_EQ(frames[0].state.penColor, 0xFF0000);
    EXPECT_EQ(frames[0].state.penStyle, PenStyle::Dash);
    EXPECT_EQ(canvas.callsOf("textOut")[0].args, (std::vector<int>{110, 70}));
    EXPECT_EQ((std::vector<int>{note.x0, note.y0}), (std::vector<int>{10, 20}));
}

// Both notes draw onto the same recorder, so one check for no calls at the end covers the note
// without lines and the note inside a closed group.
TEST(TextNoteDraw, NothingForAHiddenNoteOrOneWithoutLines)
{
    IdCounter ids;
    CanvasRecorder canvas;
    TextRep empty(0, 0);
    empty.drawScaled(&canvas, 1.0f);
    LogkRep logic("Guard");
    auto* group = static_cast<GroupRep*>(logic.newItem(GroupRep::kType, 100, 100, "Inner"));
    ASSERT_NE(group, nullptr);
    BaseObj* hidden = logic.newItem(TextRep::kType, 0, 0, nullptr);
    static_cast<TextRep*>(hidden)->setText("inside");
    // The folder name matches the group's name, and that group is not open, so the note is neither
    // drawn nor found by a point just inside the corner where it was created.
    hidden->setFolder("Inner");
    hidden->draw(&canvas, 1);
    EXPECT_TRUE(canvas.calls().empty());
    EXPECT_EQ(hidden->pointedBy(2, 2, 0), nullptr);
}

// ---------------------------------------------------------------------------------------
// The entity's labels

class EntityLabels : public ::testing::Test {
protected:
    // Puts the focus on logics, which newLabel needs here to choose a list, and gives the entity
    // two behaviours with ids of their own, so that a label can be seen to follow one and not the
    // other.
    void SetUp() override
    {
        hooks.focusOnLogics = 1;
        entity.copyName("Tank", 0);
        patrol = new EntLogkRep(&entity);
        patrol->setName("Patrol");
        patrol->newId();
        entity.logics.add(patrol);
        other = new EntLogkRep(&entity);
        other->setName("Other");
        other->newId();
        entity.logics.add(other);
    }

    // Members are built in this order and destroyed in reverse, so the id counter and the hooks
    // exist before the entity and outlast it.
    IdCounter ids;
    MainHooksRecorder hooks;
    EntRep entity;
    EntLogkRep* patrol = nullptr;
    EntLogkRep* other = nullptr;
};

// A label takes its attachment and folder name from the behaviour open at its creation, and is
// drawn and hit only while that behaviour is open. When the focus leaves logics, newLabel returns
// null, so callers have to check its result.
TEST_F(EntityLabels, ANewLabelGoesToTheShownKindAttachedToTheShownBehaviour)
{
    entity.setOpen(EntLogkRep::kLogicKind, patrol);
    TextRep* label = entity.newLabel(20, 20, "hello");
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(entity.logicLabels.hasElem(label));
    EXPECT_EQ(entity.knowLabels.nbElem(), 0);
    EXPECT_EQ(label->holder, &entity);
    EXPECT_EQ(label->attached, patrol);
    EXPECT_STREQ(label->folder, "Patrol");

    CanvasRecorder canvas;
    entity.draw(&canvas, 1);
    EXPECT_EQ(canvas.texts().back(), "hello");
    EXPECT_EQ(entity.pointedBy(22, 22, 0), label);

    entity.setOpen(EntLogkRep::kLogicKind, other);
    canvas.clear();
    entity.draw(&canvas, 1);
    // The emptiness test comes first because back() on an empty container is undefined.
    EXPECT_TRUE(canvas.texts().empty() || canvas.texts().back() != "hello");
    EXPECT_EQ(entity.pointedBy(22, 22, 0), nullptr);

    hooks.focusOnLogics = 0;
    EXPECT_EQ(entity.newLabel(0, 0, "none"), nullptr);
}

// Only the id and type of the attached object are in the file. The pointer is checked after
// fixAfterLoad and must lead to the behaviour inside the reloaded entity, not to the original
// patrol, though both have the same id.
TEST_F(EntityLabels, AfterAReloadTheLabelFindsItsBehaviourByTypeAndId)
{
    entity.setOpen(EntLogkRep::kLogicKind, patrol);
    entity.newLabel(20, 20, "hello");
    const std::string bytes = written([&](FILE* f) { entity.save(f); });
    EntRep back;
    FileOf file(bytes);
    ASSERT_EQ(back.load(file, kFormatVersion), 1);
    back.fixAfterLoad();
    ASSERT_EQ(back.logicLabels.nbElem(), 1);
    auto* label = static_cast<TextRep*>(back.logicLabels[0]);
    EXPECT_EQ(label->holder, &back);
    ASSERT_NE(label->attached, nullptr);
    EXPECT_EQ(label->attached->id, patrol->id);
    EXPECT_EQ(label->attached, back.findById(EntLogkRep::kLogicKind, patrol->id));
}

// When no object matches, relink leaves the pointer null but keeps the stored id and type, so a
// save does not lose the reference. The last ten bytes compared are exactly "424242\t15\n".
TEST_F(EntityLabels, ALabelWhoseObjectIsGoneKeepsItsReference)
{
    TextRep label(0, 0);
    label.attachedId = 424242;
    label.attachedType = 15;
    label.holder = &entity;
    label.relink(nullptr);
    EXPECT_EQ(label.attached, nullptr);
    EXPECT_EQ(recordOf(label).substr(recordOf(label).size() - 10), "424242\t15\n");
}

// Nothing is open when the labels are made, so they start unattached. Grouping attaches the
// selected one to the group and gives it the group's name as folder; the unselected one stays as
// it was.
TEST_F(EntityLabels, GroupingAndUngroupingCarryTheSelectedLabels)
{
    TextRep* picked = entity.newLabel(10, 10, "picked");
    TextRep* left = entity.newLabel(100, 100, "left");
    ASSERT_NE(picked, nullptr);
    picked->select(1);
    patrol->select(1);
    auto* group = new EntLogkRep(&entity);
    group->setName("Pair");
    entity.groupSelected(group);
    EXPECT_EQ(picked->attached, group);
    EXPECT_STREQ(picked->folder, "Pair");
    EXPECT_EQ(left->attached, nullptr);

    // The group sits at the top level, so moving its labels up leaves them with neither an
    // attached object nor a folder.
    entity.moveLabelsUp(group);
    EXPECT_EQ(picked->attached, nullptr);
    EXPECT_EQ(picked->folder, nullptr);

    entity.removeBhv(patrol, MDELETE);
    // Attached again first, since moving up had cleared the link; otherwise the check after
    // removing the behaviour would pass without proving anything.
    picked->attachTo(other);
    entity.removeBhv(other, MDELETE);
    EXPECT_EQ(picked->attached, nullptr);
}

// The same point is tried before and after the group is opened: the adopted note is hidden while
// the group is closed and can be hit once it is open, which shows that the group's state decides
// and not the position.
TEST(LogicNotes, AGroupTakesItsSelectedNotesAlong)
{
    IdCounter ids;
    LogkRep logic("Guard");
    BaseObj* task = logic.newItem(5, 100, 100, "Start");
    BaseObj* note = logic.newItem(TextRep::kType, 120, 120, nullptr);
    static_cast<TextRep*>(note)->setText("why");
    // Clears whatever selection creating the items may have left, so that adoptSelected works on
    // exactly the two items selected next.
    logic.unselect();
    task->select(1);
    note->select(1);
    auto* group = static_cast<GroupRep*>(logic.newItem(GroupRep::kType, 100, 100, "Pair"));
    group->adoptSelected();
    EXPECT_TRUE(group->members.hasElem(note));
    EXPECT_STREQ(note->folder, "Pair");
    EXPECT_EQ(note->pointedBy(125, 125, 0), nullptr);
    logic.openGroup(group);
    EXPECT_EQ(note->pointedBy(125, 125, 0), note);
}
