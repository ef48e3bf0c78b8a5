/*
 * Turns the text of a MATLAB function into a function name and two lists of typed parameters. The
 * text comes from mfileText, loses its comments in plainText, and is read by parseInterface, which
 * sets funcName and rebuilds outputs and inputs from the declarations section. When that section
 * is too short, or on request, defaultInterface first writes one from the function line. The type
 * and name queries answer from these lists, so they reflect the last parse, while checkErrors
 * reads the text anew. Copies and loaded components have empty lists until parseInterface runs,
 * for example through resetModified.
 */
#include "model/entities/MFilRep.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/FileLimits.h"
#include "core/Files.h"
#include "core/FormatVersion.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "database/SqlExchange.h"

namespace {

// Both lines are MATLAB comments, so the sample function is gone after plainText and an untouched
// component has no function name.
const char* const kMethodsText =
    "% Load an existing MFile or write a matlab function:\n% function f = fact(n)\n\n";
const char* const kDeclarationsText =
    "// Specify here the type of each parameter:\n// ie: function f = fact(a,b)\n"
    "// return f scalar, vector, matrix, struct or string\n// a scalar, vector, matrix, struct or string\n"
    "// b ...\n\n";
constexpr int kShortestDefinition = 5;
constexpr int kShortestFunction = 10;
constexpr const char* kNoParam = "???";

std::string withoutMatlabComments(const std::string& text)
{
    return strRemoveFromKey(text.c_str(), "%");
}

std::string token(int n, const char* text)
{
    // A missing token becomes an empty string, since a std::string must not be built from null.
    const char* found = strGetNthToken(n, text);
    return found ? found : "";
}

std::string lowered(const std::string& text)
{
    return strLower(text.c_str());
}

// The fields of a list between two brackets, each followed by " scalar" on a line of its own.
void addScalarLines(std::string& out, const std::string& list, const char* prefix)
{
    FArray<char> fields("MFilRep::defaultInterface");
    strExplodeTo(list.c_str(), ',', fields);
    for (char* field : fields)
        out += std::string(prefix) + strTrimRight(field, '\t') + " scalar\n";
}

// The function line of the text: its continuation lines joined, in lower case; "" for none.
std::string functionLine(const std::string& text)
{
    FArray<char> split("MFilRep::functionLine");
    strSplitLines(text.c_str(), split);
    std::vector<std::string> lines;
    for (const char* line : split)
        lines.emplace_back(line);
    // Written as i + 1 < size because size - 1 would wrap for an empty text. A last line ending in
    // "..." has nothing to join and stays as it is.
    for (size_t i = 0; i + 1 < lines.size();) {
        std::string end = lowered(lines[i]);
        // Trailing blanks and a carriage return are ignored, so "..." is also recognised before a
        // Windows line end.
        while (!end.empty() && (end.back() == ' ' || end.back() == '\t' || end.back() == '\r'))
            end.pop_back();
        if (!end.ends_with("...")) {
            ++i;
            continue;
        }
        // Joins "function f = fact(a, ..." and "b)" into "function f = fact(a, b)". The index
        // stays put, so the joined line is tested again and may continue further.
        lines[i].erase(lines[i].find("..."), 3);
        lines[i] += lines[i + 1];
        lines.erase(lines.begin() + static_cast<long>(i) + 1);
    }
    for (const std::string& line : lines)
        if (lowered(line).find("function") != std::string::npos)
            return lowered(line);
    return "";
}

// The kind test of the type mapping: equality ignoring case, or containment for "string".
bool kindIs(const MFilParam* param, const char* kind)
{
    return param && strSame(param->kind, kind);
}

const char* mappedType(const MFilParam* param, bool reference, bool output)
{
    // A matrix is typed by direction: as an input it shares the vector type, as an output it
    // becomes Table<double>. A null parameter fails each test and ends as "double", and so does an
    // unknown kind.
    if (MFilRep::isVector(param) || (!output && MFilRep::isMatrix(param)))
        return reference ? "std::vector<double>&" : "std::vector<double>";
    if (MFilRep::isMatrix(param))
        return reference ? "Table<double>&" : "Table<double>";
    if (MFilRep::isStruct(param))
        return reference ? "mwArray&" : "mwArray";
    if (MFilRep::isString(param))
        return "char*";
    return "double";
}

} // namespace

MFilRep::MFilRep(int px, int py, const char* text) : DModRep(kType, px, py, text)
{
    Root::setName(defaultPrefix());
    defaultSize();
}

MFilRep::MFilRep(MFilRep* source) : DModRep(kType, nullptr)
{
    // The source fills this object through its own virtual copyInto. The dynamic_cast there
    // succeeds because the base part is already built when this body runs.
    if (source)
        source->copyInto(this);
}

MFilRep::~MFilRep()
{
    clearParams();
}

void MFilRep::clearParams()
{
    outputs.clean(MDELETE);
    inputs.clean(MDELETE);
}

// ---------------------------------------------------------------------------------------
// Record and exchange file

void MFilRep::save(FILE* file)
{
    // The order here is the file format: load must read the base record, the flag, the path and
    // the function name in the same sequence.
    DModRep::save(file);
    saveNumbers(file, matlabOnly);
    saveString(file, mfile);
    saveString(file, funcName);
}

int MFilRep::load(FILE* file, int version)
{
    if (!DModRep::load(file, version))
        return 0;
    // Older files lack these fields, so reading them without the version test would consume
    // whatever follows the record.
    if (version >= kVersionMFileFields) {
        if (loadNumbers(file, matlabOnly) != 1)
            return readFailure(file, "the Matlab Only flag of an M-file");
        if (onlySpaceLeft(file))
            return readFailure(file, "the M-file path of an M-file");
        setItemField(mfile, loadString(file), name, "M-file");
    }
    // The name is found again by the parse.
    if (version >= kVersionMFileFuncName) {
        if (onlySpaceLeft(file))
            return readFailure(file, "the function name of an M-file");
        // Read only to move past the field; the value is dropped.
        loadString(file);
    }
    return 1;
}

int MFilRep::exportFile(const char* path)
{
    return exportTo(exchangePath(path, "mtl"));
}

int MFilRep::importFile(const char* path)
{
    return importFrom(exchangePath(path, "mtl"));
}

BaseObj* MFilRep::clone()
{
    return new MFilRep(this);
}

void MFilRep::copyInto(DModRep* target)
{
    DModRep::copyInto(target);
    // A target of another type receives the base fields only. The parameter lists are not copied,
    // so each object owns and deletes its own.
    auto* other = dynamic_cast<MFilRep*>(target);
    if (!other)
        return;
    other->matlabOnly = matlabOnly;
    std::memcpy(other->mfile, mfile, sizeof mfile);
    std::memcpy(other->funcName, funcName, sizeof funcName);
    other->id = -1;
}

int MFilRep::setMFile(const char* path)
{
    // A copy is needed because the field is overwritten next. The comparison uses the path as
    // stored, after any cut.
    const std::string before = mfile;
    setItemField(mfile, path, name, "M-file");
    return before != mfile;
}

void MFilRep::resetModified()
{
    BaseObj::resetModified();
    parseInterface(false);
}

// ---------------------------------------------------------------------------------------
// Texts

std::string MFilRep::mfileText()
{
    if (!mfile[0])
        return code[kMethods].text ? code[kMethods].text : defaultMethods();
    // The buffer from readFile is released with free, not delete, hence the custom deleter.
    std::unique_ptr<char, decltype(&std::free)> text(readFile(mfile), &std::free);
    return text ? text.get() : "";
}

std::string MFilRep::plainText()
{
    return withoutMatlabComments(mfileText());
}

const char* MFilRep::getCode2()
{
    // The text is a temporary that ends with this statement, so a copy is returned.
    return strGetCopy(mfileText().c_str());
}

const char* MFilRep::defaultMethods()
{
    return kMethodsText;
}

const char* MFilRep::defaultClasses()
{
    return kDeclarationsText;
}

void MFilRep::defaultSize()
{
    width = kWidth;
    height = kHeight;
    updateRect(1.0f);
}

void MFilRep::draw(Canvas* canvas, int mode)
{
    drawIconBox(canvas, mode, "matlab.bmp", false);
}

// ---------------------------------------------------------------------------------------
// Interface

std::string MFilRep::defaultInterface()
{
    std::string out = kDeclarationsText;
    const std::string line = functionLine(plainText());
    const size_t at = line.find("function");
    if (at == std::string::npos)
        return out;
    // Searched from the keyword on, so an equals sign before it does not count. Without one the
    // function returns nothing and only its parameters are listed.
    const size_t equals = line.find('=', at);
    if (equals == std::string::npos) {
        addScalarLines(out, strGetBetween(line.c_str() + at, '(', ')', false), "");
        return out;
    }
    const size_t start = at + std::strlen("function ");
    // For "function f = fact(n)" start is 9 and equals 11, so one character, "f", is taken. The
    // test keeps the unsigned length from wrapping when the equals sign stands at or before start.
    const std::string results = equals > start ? line.substr(start, equals - 1 - start) : "";
    if (results.find('[') != std::string::npos)
        addScalarLines(out, strGetBetween(results.c_str(), '[', ']', false), "return ");
    else
        out += "return " + results + " scalar\n";
    // Starts at the equals sign, so the brackets found are those of the parameters.
    addScalarLines(out, strGetBetween(line.c_str() + equals, '(', ')', false), "");
    return out;
}

void MFilRep::addParam(DArray<MFilParam>& list, const char* paramName, const char* kind)
{
    auto param = std::make_unique<MFilParam>();
    // The member name is the component's own and goes along with the field's description;
    // paramName is the value stored.
    setItemField(param->name, paramName, name, "parameter name");
    setItemField(param->kind, lowered(kind).c_str(), name, "parameter kind");
    // The list takes over ownership here; clearParams deletes the parameter later.
    list.addElem(param.release(), MULTIPLE);
}

void MFilRep::parseInterface(bool force)
{
    const std::string text = plainText();
    const size_t at = text.find("function");
    std::string found;
    if (at != std::string::npos) {
        const char* start = text.c_str() + at;
        // Looks for the equals sign on the function's line only, so an assignment in the body is
        // not taken for it.
        const char* equals = strFindOnLine("=", start, true);
        found = equals ? token(1, equals + 1) : token(1, start + std::strlen("function"));
    }
    setItemField(funcName, found.c_str(), name, "function name");

    std::string definition = strNoComment(getCode3(), false);
    // Replacing the definition discards kinds edited by hand: a parameter declared "vector" comes
    // back as "scalar".
    if (force || definition.size() < kShortestDefinition) {
        setCode3(defaultInterface().c_str());
        definition = strNoComment(getCode3(), false);
    }
    // Deletes the old parameters, so pointers obtained earlier from outputName or inputName are no
    // longer valid.
    clearParams();
    FArray<char> entries("MFilRep::parseInterface");
    strExplodeTo(definition.c_str(), '\n', entries);
    for (const char* entry : entries) {
        const char* start = entry + std::strspn(entry, " ");
        const std::string first = token(1, start);
        if (std::strncmp(start, "...", 3) == 0 || first.empty())
            continue;
        // "n scalar" becomes an input named n, while "return f scalar" becomes an output named f.
        // The keyword matches in either case.
        if (!strSame(first.c_str(), "return")) {
            addParam(inputs, first.c_str(), token(2, start).c_str());
            continue;
        }
        // With two words, as in "return scalar", the second is the kind and the value is named
        // "ret".
        if (strWordCount(start) == 2)
            addParam(outputs, "ret", token(2, start).c_str());
        else
            addParam(outputs, token(2, start).c_str(), token(3, start).c_str());
    }
}

const char* MFilRep::outputName(int i) const
{
    return i >= 0 && i < outputs.nbElem() ? outputs[i]->name : kNoParam;
}

const char* MFilRep::inputName(int i) const
{
    return i >= 0 && i < inputs.nbElem() ? inputs[i]->name : kNoParam;
}

const char* MFilRep::outputType(int i, bool reference) const
{
    // An index out of range is passed on as null, which mappedType answers with "double".
    return mappedType(i >= 0 && i < outputs.nbElem() ? outputs[i] : nullptr, reference, true);
}

const char* MFilRep::inputType(int i, bool reference) const
{
    return mappedType(i >= 0 && i < inputs.nbElem() ? inputs[i] : nullptr, reference, false);
}

bool MFilRep::isScalar(const MFilParam* param)
{
    return kindIs(param, "scalar");
}

bool MFilRep::isString(const MFilParam* param)
{
    // Containment, unlike the other kinds, so "strings" counts as a string too.
    return param && strFind("string", param->kind, false);
}

bool MFilRep::isVector(const MFilParam* param)
{
    return kindIs(param, "vector");
}

bool MFilRep::isMatrix(const MFilParam* param)
{
    return kindIs(param, "matrix");
}

bool MFilRep::isStruct(const MFilParam* param)
{
    return kindIs(param, "struct");
}

// ---------------------------------------------------------------------------------------
// Checks

const char* MFilRep::checkErrors()
{
    if (disabled)
        return nullptr;
    // Tested before the text is read, because mfileText would otherwise fall back to the methods
    // section.
    if (!mfile[0])
        return strAdd("Specify an M-file for\nMatlab function: ", name);
    const std::string text = lowered(plainText());
    const int functions = strCount(text.c_str(), "function");
    if (functions == 0)
        return strAdd("Function term missing for\nMatlab function: ", name);
    if (functions > 1)
        return strAdd("Only one function per M-File for\nMatlab function: ", name);
    // "function" alone has 8 characters, so a text of 8 or 9 has no room for a definition.
    if (text.size() < kShortestFunction)
        return strAdd("Wrong or empty definition for\nMatlab function: ", name);
    if (!fileExists(mfile))
        return strAdd("M-file not found for\nMatlab function: ", name);
    return nullptr;
}

// ---------------------------------------------------------------------------------------
// The list

MFilList::MFilList() : DModList("MFilList") {}

DModRep* MFilList::make(int x, int y, const char* name) const
{
    return new MFilRep(x, y, name);
}
