// The entries of the behaviour nodes, points, attachments, batches and formations in the
// written document, and the trigger and reaction texts they embed.

#include <cstring>
#include <ostream>

#include "codegen/DocShapes.h"
#include "core/Str.h"
#include "model/behaviour/ArrowRep.h"
#include "model/behaviour/BhvRep.h"
#include "model/behaviour/FormPattern.h"
#include "model/behaviour/PointRep.h"
#include "model/behaviour/SplitRep.h"
#include "model/behaviour/StateRep.h"
#include "model/behaviour/SyncRep.h"
#include "model/behaviour/TaskRep.h"
#include "model/behaviour/WatchRep.h"
#include "model/scenario/BatchRep.h"

// Nothing is written for an object without a description, not even a line break; the callers end
// their lines themselves.
void writeDescription(std::ostream& out, const Base& object)
{
    if (object.desc.text)
        out << object.desc.text;
}

// Of the code, just the text that follows "///" reaches the document. Code without such comments
// adds nothing, so users decide line by line what is published.
void writeCodeComments(std::ostream& out, const char* code)
{
    if (code)
        out << strCollectAfter(code, "///");
}

// Accepts null, so that nodes can pass an optional link or point without a test of their own.
void writeEntryOf(std::ostream& out, Base* object)
{
    if (object)
        object->describe(out);
}

void writePointEntry(std::ostream& out, BaseObj& object, int kind)
{
    writeEntryOf(out, object.getPoint(kind));
}

// No line break follows the name, so what the caller writes next continues the same line.
void writeHead(std::ostream& out, const char* label, const Base& object)
{
    out << label << " <" << object.name << ">: ";
}

namespace {

// "on Events: a,b" or "on Event: a", then what the acceptance code says.
void writeNames(std::ostream& out, const char* several, const char* one, const char* names,
                const CodeItem& acceptance)
{
    // A comma is what tells several names from one: "start,stop" is written as "on Events:
    // start,stop". Null names are written as an empty text.
    const char* text = names ? names : "";
    out << (std::strchr(text, ',') ? several : one) << text << "\n";
    if (acceptance.text) {
        out << "only if:\n";
        writeCodeComments(out, acceptance.text);
    }
}

} // namespace

void TriggerRep::describeTrigger(std::ostream& out) const
{
    // The tests are independent, not alternatives, so a trigger with a time, a reaction and a
    // condition writes all three, in this order. A random delay of 2 to 5 gives "between 2 and 5".
    const char* absolute = absoluteTime == 1 ? "(absolute)" : "";
    if (timeKind == kFixedTime)
        out << "at " << time << absolute << "\n";
    if (timeKind == kRandomDelay)
        out << "between " << randomMin << " and " << randomMax << absolute << "\n";
    if (reactionKind == kOnEvent)
        writeNames(out, "on Events: ", "on Event: ", reactNames, validation);
    if (reactionKind == kOnFact)
        writeNames(out, "on Facts: ", "on Fact: ", reactNames, validation);
    if (conditionKind == kOnCondition) {
        // A condition without a label gets no heading, but its code comments are still written.
        if (label[0])
            out << "on Condition " << label << ":\n";
        writeCodeComments(out, condition.text);
    }
}

void ReactRep::describe(std::ostream& out)
{
    // Type 0 stands for no reaction. The text has no line break, so PointRep and BhvRep add one
    // after it.
    if (type != 0)
        out << "send Event (" << eventName << ")";
}

void PointRep::describe(std::ostream& out)
{
    // A disabled point leaves no trace, so the entry of its node simply goes on with the next
    // part.
    if (disabled)
        return;
    out << (type == kEntryPoint ? "Activated " : "Deactivated ");
    // A point that acts at start has no trigger to explain, so describeTrigger is skipped.
    if (timeKind == kOnStart)
        out << "at Start\n";
    else
        describeTrigger(out);
    writeDescription(out, *this);
    reaction.describe(out);
    out << "\n";
}

void TaskRep::describe(std::ostream& out)
{
    writeHead(out, "Task", *this);
    out << "running at " << CycleRate::text() << " - ";
    // The entry point comes before the exit point, so activation is told before deactivation.
    writePointEntry(out, *this, kEntryPoint);
    writePointEntry(out, *this, kExitPoint);
    writeCodeComments(out, code[kMethods].text);
    writeDescription(out, *this);
    out << "\n";
}

void StateRep::describe(std::ostream& out)
{
    writeHead(out, "State", *this);
    writePointEntry(out, *this, kEntryPoint);
    // A state has its description labelled as its result, and the label is dropped along with a
    // missing description.
    if (desc.text)
        out << "Result: " << desc.text;
    out << "\n";
}

void SyncRep::describe(std::ostream& out)
{
    out << "Synchro " << name << ": ";
    writePointEntry(out, *this, kEntryPoint);
    writeDescription(out, *this);
    out << "\n"
        << "wait for: \n";
    // The inputs are listed by name alone. Describing them in full would repeat entries that
    // belong to other nodes.
    for (BaseObj* input : inputs)
        out << "   " << input->name << "\n";
    writeEntryOf(out, exitLink);
    arrival.describe(out);
}

void SplitRep::describe(std::ostream& out)
{
    writeHead(out, "Splitter", *this);
    writePointEntry(out, *this, kEntryPoint);
    writeDescription(out, *this);
    // Both exits are optional, and the right one is written first.
    writeEntryOf(out, right);
    writeEntryOf(out, left);
    out << "\n";
}

void WatchRep::describe(std::ostream& out)
{
    writeHead(out, "Watch", *this);
    out << "running at " << CycleRate::text() << " - ";
    writeCodeComments(out, code[kMethods].text);
    writeDescription(out, *this);
    out << "\n";
}

void BhvRep::describe(std::ostream& out)
{
    out << "Behavior <" << name << "> ";
    writePointEntry(out, *this, kEntryPoint);
    writePointEntry(out, *this, kExitPoint);
    writeDescription(out, *this);
    // The exit link and the reaction come after the behaviour's own description, as they tell what
    // happens once it ends.
    writeEntryOf(out, exitLink);
    reaction.describe(out);
    out << "\n";
}

void BatchRep::describe(std::ostream& out)
{
    writeHead(out, "Batch", *this);
    writeDescription(out, *this);
    out << "\n";
}

void FormPattern::describe(std::ostream& out)
{
    writeHead(out, "Formation", *this);
    writeDescription(out, *this);
    out << "\n";
}
