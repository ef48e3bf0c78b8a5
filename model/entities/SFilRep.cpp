/*
 * Ties a Simulink component to what lies on disk: save and load add two paths and the solver to
 * the base record, while the sources, root ports and model name are gathered from the code folder
 * and the model file. The path setters collect nothing themselves, so collectSources has to run
 * after a path changes, as copyInto and resetModified make it do. It lists the sources, then has
 * readModel parse the model file line by line. checkErrors judges the name found by that last
 * reading.
 */
#include "model/entities/SFilRep.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>

#include "core/FileLimits.h"
#include "core/Files.h"
#include "core/FormatVersion.h"
#include "core/GuiLog.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "database/SqlExchange.h"

namespace {

const char* const kInputCode = "// Inputs: I:inp0 = 17 or E:dyn->getSpeed() or...\n// Parameters: $$param = ...\n\n";
const char* const kOutputCode = "// ie. E:dyn->setSpeed(O:out0) or...\n// Parameters: $$param = ...\n\n";
// Marks a port count not read yet; 0 cannot serve, since a model may have no root inputs or
// outputs.
constexpr int kUnknownCount = -1;

bool isWordChar(char c)
{
    // The cast keeps a byte above 127 from reaching isalnum as a negative number, which has
    // undefined behaviour.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// A name, optionally followed by "=" and a value of word characters.
bool isDefine(const std::string& word)
{
    // RT=1 splits into the name RT and the value 1; without an equals sign substr takes the whole
    // word as the name. RT= fails for its empty value, 2X for its leading digit, and A=B=C because
    // only the first sign splits, leaving B=C as the value.
    const size_t equals = word.find('=');
    const std::string nameOf = word.substr(0, equals);
    if (nameOf.empty() || std::isdigit(static_cast<unsigned char>(nameOf[0])) ||
        !std::all_of(nameOf.begin(), nameOf.end(), isWordChar))
        return false;
    if (equals == std::string::npos)
        return true;
    const std::string value = word.substr(equals + 1);
    return !value.empty() && std::all_of(value.begin(), value.end(), isWordChar);
}

// The text between the first two double quotes of the line; "" without them.
std::string quoted(const char* line)
{
    const char* open = std::strchr(line, '"');
    const char* close = open ? std::strchr(open + 1, '"') : nullptr;
    return close ? std::string(open + 1, close) : "";
}

int secondNumber(const char* line)
{
    const char* count = strGetNthToken(2, line);
    return count ? std::atoi(count) : kUnknownCount;
}

} // namespace

SFilRep::SFilRep(int px, int py, const char* text) : CompRep(kType, px, py, text)
{
    defaultSize();
}

SFilRep::SFilRep(SFilRep* source) : CompRep(kType)
{
    // The dynamic_cast in copyInto succeeds on this object because its bases and fields are
    // already constructed when the constructor body runs.
    if (source)
        source->copyInto(this);
}

SFilRep::~SFilRep() = default;

// ---------------------------------------------------------------------------------------
// Record and exchange file

void SFilRep::save(FILE* file)
{
    CompRep::save(file);
    saveString(file, modelFile);
    saveString(file, codeDir);
    saveNumbers(file, solver);
}

int SFilRep::load(FILE* file, int version)
{
    if (!CompRep::load(file, version))
        return 0;
    setModelFile(loadString(file));
    setCodeDir(loadString(file));
    // An older record holds no solver, so the field keeps its value, kOde4 in a new component.
    // Records before kVersionSolverNone count from 0 for ode5, with no number for none: a stored 1
    // becomes 2, kOde4.
    if (version >= kVersionSimulinkSolver) {
        if (loadNumbers(file, solver) != 1)
            return readFailure(file, "the solver of a Simulink component");
        if (version < kVersionSolverNone)
            ++solver;
    }
    return 1;
}

int SFilRep::exportFile(const char* path)
{
    return exportTo(exchangePath(path, "slk"));
}

int SFilRep::importFile(const char* path)
{
    return importFrom(exchangePath(path, "slk"));
}

BaseObj* SFilRep::clone()
{
    return new SFilRep(this);
}

void SFilRep::copyInto(DModRep* target)
{
    CompRep::copyInto(target);
    auto* other = dynamic_cast<SFilRep*>(target);
    if (!other)
        return;
    std::memcpy(other->modelFile, modelFile, sizeof modelFile);
    std::memcpy(other->codeDir, codeDir, sizeof codeDir);
    std::memcpy(other->modelName, modelName, sizeof modelName);
    other->solver = solver;
    other->id = -1;
    // The target scans the disk itself instead of taking over the lists, so it gets port objects
    // of its own and the folder's present files.
    other->collectSources();
}

void SFilRep::setModelFile(const char* path)
{
    setItemField(modelFile, path, name, "model file");
}

void SFilRep::setCodeDir(const char* path)
{
    setItemField(codeDir, path, name, "code folder");
}

void SFilRep::resetModified()
{
    BaseObj::resetModified();
    collectSources();
}

// ---------------------------------------------------------------------------------------
// Texts and box

const char* SFilRep::defaultMethods()
{
    return kInputCode;
}

const char* SFilRep::defaultClasses()
{
    return kOutputCode;
}

void SFilRep::defaultSize()
{
    width = kWidth;
    height = kHeight;
    updateRect(1.0f);
}

void SFilRep::draw(Canvas* canvas, int mode)
{
    drawIconBox(canvas, mode, "simulink.bmp", true);
}

// ---------------------------------------------------------------------------------------
// The code folder and the model file

void SFilRep::addSources(const char* pattern)
{
    std::unique_ptr<FArray<char>> found(listFiles(codeDir, pattern, false));
    if (!found)
        return;
    for (const char* entry : *found) {
        const std::string path = std::string(codeDir) + "/" + entry;
        // hasSource keeps a name that both patterns match from entering twice; the disk tests drop
        // a folder named like a source.
        if (std::strchr(entry, '~') || hasSource(entry) || dirExists(path.c_str()) || !fileExists(path.c_str()))
            continue;
        sources.emplace_back(entry);
    }
}

void SFilRep::collectSources()
{
    sources.clear();
    if (codeDir[0]) {
        addSources(".cpp");
        addSources(".c");
    }
    readModel();
}

int SFilRep::hasSource(const char* fileName) const
{
    return fileName && std::find(sources.begin(), sources.end(), fileName) != sources.end();
}

void SFilRep::addPort(DArray<SFilPort>& ports, const char* line)
{
    auto port = std::make_unique<SFilPort>();
    setItemField(port->name, quoted(line).c_str(), name, "port name");
    ports.addElem(port.release(), MULTIPLE);
}

// Tracks its place with flags, not by counting braces. The interface section is tested before
// blocks, and the model's name is taken only outside both. Without a readable file the name and
// ports stay cleared.
void SFilRep::readModel()
{
    modelName[0] = '\0';
    inports.clean(MDELETE);
    outports.clean(MDELETE);
    FILE* file = modelFile[0] ? std::fopen(modelFile, "r") : nullptr;
    if (!file)
        return;
    bool inInterface = false;
    bool inBlock = false;
    bool inModel = false;
    bool input = false;
    bool output = false;
    int inCount = kUnknownCount;
    int outCount = kUnknownCount;
    char line[kLineSize];
    while (readBoundedLine(file, line, sizeof line)) {
        // A line begins with a word when only blanks and tabs precede it.
        const char* start = line + std::strspn(line, " \t");
        auto begins = [start](const char* word) { return std::strncmp(start, word, std::strlen(word)) == 0; };
        if (begins("GraphicalInterface")) {
            inInterface = true;
        } else if (begins("Block")) {
            inBlock = true;
        } else if (begins("Model")) {
            inModel = true;
        } else if (inInterface) {
            // With both counts read as 1, the brace after the inport finds 1 and 0 ports, so the
            // section stays open; the brace after the outport finds 1 and 1 and closes it. The
            // section's own brace is then read by the tests further down, where it has no effect
            // outside a block.
            if (begins("}")) {
                input = output = false;
                // The brace of an inner port block leaves the section open.
                if (inCount != kUnknownCount && outCount != kUnknownCount && inCount <= inports.nbElem() &&
                    outCount <= outports.nbElem())
                    inInterface = false;
            } else if (begins("NumRootInports")) {
                inCount = secondNumber(line);
            } else if (begins("NumRootOutports")) {
                outCount = secondNumber(line);
            } else if (begins("Inport")) {
                input = true;
            } else if (begins("Outport")) {
                output = true;
            } else if (begins("Name")) {
                if (input)
                    addPort(inports, line);
                else if (output)
                    addPort(outports, line);
            }
        } else if (inBlock) {
            // Until a closing brace the lines of a block are passed over, or its Name could be
            // taken for the model's.
            if (begins("}")) {
                inBlock = false;
                input = output = false;
            }
        } else if (inModel && !modelName[0] && begins("Name")) {
            setItemField(modelName, quoted(line).c_str(), name, "model name");
        }
    }
    std::fclose(file);
}

std::vector<std::string> SFilRep::defines() const
{
    std::vector<std::string> words;
    const std::string path = std::string(codeDir) + "/defines.txt";
    // Without a code folder the path would be /defines.txt at the root, so an empty folder is
    // turned away before the disk is asked.
    if (!codeDir[0] || !fileExists(path.c_str()))
        return words;
    // The buffer is released with std::free, not delete, so readFile has to return one that malloc
    // gave.
    std::unique_ptr<char, decltype(&std::free)> text(readFile(path.c_str()), &std::free);
    const char* cursor = text.get();
    while (cursor && *cursor) {
        cursor += std::strspn(cursor, " \t\r\n\f\v");
        const size_t length = std::strcspn(cursor, " \t\r\n\f\v");
        if (length == 0)
            break;
        std::string word(cursor, length);
        cursor += length;
        if (isDefine(word))
            words.push_back(std::move(word));
        else
            guiLogPrintf("%s: the word <%s> is no define and was left out\n", path.c_str(), word.c_str());
    }
    return words;
}

const char* SFilRep::solverFile() const
{
    // Indexed by the Solver enumeration, whose order it must keep: 2, kOde4, gives ode4.c. A
    // loaded number outside the table counts as no solver.
    static const char* const kFiles[] = {nullptr, "ode5.c", "ode4.c", "ode3.c", "ode2.c", "ode1.c", "ode14x.c"};
    return solver >= 0 && solver < static_cast<int>(std::size(kFiles)) ? kFiles[solver] : nullptr;
}

// ---------------------------------------------------------------------------------------
// Checks

const char* SFilRep::checkErrors()
{
    // The first test that fails gives the text. The model name dates from the last readModel, so a
    // model file that has vanished since still passes here and is caught by the last test.
    if (!modelName[0])
        return strAdd("Model Name missing for\nSimulink: ", name);
    if (!modelFile[0])
        return strAdd("Specify a Model for\nSimulink: ", name);
    if (!codeDir[0])
        return strAdd("Specify a Directory for\nSimulink RTW code: ", name);
    if (!fileExists(modelFile))
        return strAdd("Model not found for\nSimulink: ", name);
    return nullptr;
}

// ---------------------------------------------------------------------------------------
// The list

SFilList::SFilList() : DModList("SFilList") {}

DModRep* SFilList::make(int x, int y, const char* name) const
{
    return new SFilRep(x, y, name);
}
