#include "database/CInterface.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "core/CharClass.h"
#include "core/Environment.h"
#include "core/Files.h"
#include "core/Preferences.h"
#include "core/Str.h"
#include "core/TokenFile.h"
#include "core/Ui.h"
#include "database/Annotation.h"
#include "database/BaseObj.h"
#include "database/ObjectRecord.h"
#include "database/TypeIds.h"
#include "database/UsrInterface.h"
#include "model/entities/ModelList.h"

namespace {

// Whether "CLASS[" stands anywhere in the line, in any case: the '['s are few, so each is
// looked at rather than each letter c.
bool holdsClassSetting(const char* line)
{
    constexpr std::string_view kClass = "class";
    auto sameLetter = [](char lower, char any) { return lower == asciiLower(any); };
    for (const char* bracket = std::strchr(line, '['); bracket; bracket = std::strchr(bracket + 1, '['))
        if (static_cast<std::size_t>(bracket - line) >= kClass.size() &&
            std::equal(kClass.begin(), kClass.end(), bracket - kClass.size(), sameLetter))
            return true;
    return false;
}

// Whether the text holds "/*" or "*/": both hold a '*', and the '*'s are few.
bool holdsBlockCommentMark(const char* text)
{
    for (const char* star = std::strchr(text, '*'); star; star = std::strchr(star + 1, '*'))
        if ((star > text && star[-1] == '/') || star[1] == '/')
            return true;
    return false;
}

// A line of a text as a text of its own: in place for a short line, as nearly every line is.
class LineCopy {
public:
    explicit LineCopy(std::string_view line)
    {
        if (line.size() < sizeof shortLine_) {
            std::memcpy(shortLine_, line.data(), line.size());
            shortLine_[line.size()] = '\0';
            text_ = shortLine_;
        } else {
            longLine_.assign(line);
            text_ = longLine_.c_str();
        }
    }
    LineCopy(const LineCopy&) = delete;
    LineCopy& operator=(const LineCopy&) = delete;

    const char* c_str() const { return text_; }

private:
    char shortLine_[256];
    std::string longLine_;
    const char* text_;
};

// A header name as annotations and components give it stays inside the include folder: it is
// relative and holds no ".." component ('\\' read as '/'); sub-folders are allowed.
bool isInsideName(const std::string& name)
{
    if (name.empty() || name.front() == '/' || (name.size() >= 2 && name[1] == ':'))
        return false;
    std::string_view rest = name;
    for (;;) {
        std::size_t slash = rest.find('/');
        if (rest.substr(0, slash) == "..")
            return false;
        if (slash == std::string_view::npos)
            return true;
        rest.remove_prefix(slash + 1);
    }
}

// "<root>/include/<header>", with ".h" added to a name without it; "" when the root is empty or
// the name would leave the include folder.
std::string headerPath(const char* root, const char* header, bool addExtension)
{
    std::string name = header ? header : "";
    for (char& c : name)
        if (c == '\\')
            c = '/';
    if (!root || !*root || !isInsideName(name))
        return {};
    if (addExtension && name.find(".h") == std::string::npos)
        name += ".h";
    return std::string(root) + "/include/" + name;
}

bool exists(const std::string& path)
{
    return !path.empty() && fileExists(path.c_str());
}

// Ascending order; ties keep their places.
int byOrder(CIntfcItem* a, CIntfcItem* b)
{
    return a->order > b->order ? 1 : 0;
}

} // namespace

bool isIncludeName(const char* header)
{
    std::string name = header ? header : "";
    for (char& c : name)
        if (c == '\\')
            c = '/';
    return isInsideName(name);
}

std::string includeHeaderPath(const char* header)
{
    return headerPath(programPreferences().runtimePath, header, false);
}

CInterface::CInterface(const char* name)
{
    items.init(nullptr, kFirstItems, 0);
    setField(className, name);
}

CInterface::CInterface(const CInterface& other)
    : applyDefaults(other.applyDefaults), owner(other.owner)
{
    items.init(nullptr, kFirstItems, 0);
    std::memcpy(summary, other.summary, sizeof summary);
    std::memcpy(className, other.className, sizeof className);
    for (CIntfcItem* each : other.items) {
        auto* copy = new CIntfcItem(*each);
        copy->owner = this;
        items.addElem(copy, MULTIPLE);
    }
}

int CInterface::readHeader(const char* header)
{
    const char* runtime = programPreferences().runtimePath;
    std::string path = headerPath(runtime, header, true);
    if (!exists(path) && currentModels) {
        if (const CompData* entry = currentModels->findEntry(kAnyType, header))
            path = headerPath(runtime, entry->header, false);
    }
    if (!exists(path))
        path = headerPath(getInstallDir(), header, true);
    if (!exists(path))
        return 0;
    char* text = readFile(path.c_str());
    parse(text);
    std::free(text);
    pickCount = 0;
    return 1;
}

void CInterface::parse(const char* text, BaseObj* definer)
{
    // A text without a block comment's mark loses nothing to the stripping, and is read as it
    // stands.
    const char* source = text ? text : "";
    std::string stripped;
    std::string_view code = source;
    if (holdsBlockCommentMark(source)) {
        stripped = strNoBlockComment(source, false);
        code = stripped;
    }
    for (CIntfcItem* each : items)
        each->parseCount = 0;
    int lines = 0;
    std::size_t at = 0;
    for (;;) {
        std::size_t marker = code.find(kAnnotationMarker, at);
        const bool annotation = marker != std::string::npos;
        if (!annotation)
            marker = code.find(kTagMarker, at);
        if (marker == std::string::npos)
            break;
        std::size_t start = code.rfind('\n', marker);
        start = start == std::string::npos ? 0 : start + 1;
        std::size_t end = std::min(code.find('\n', marker), code.size());
        const LineCopy line(code.substr(start, end - start));
        if (!annotation && strIsComment(line.c_str())) {
            at = marker + std::strlen(kTagMarker);
            continue;
        }
        ++lines;
        if (CIntfcItem* parsed = parseLine(line.c_str(), line.c_str() + (marker - start)))
            parsed->order = static_cast<int16_t>(lines);
        at = end;
    }
    for (int i = items.nbElem() - 1; i >= 0; --i)
        if (items[i]->parseCount == 0)
            items.delElem(i, -1);
    items.sort(byOrder, 0);
    pickCount = 0;
    rebuild(definer);
}

CIntfcItem* CInterface::parseLine(const char* line, const char* annotation)
{
    Declaration declared = declarationOf(line, annotation);
    if (CIntfcItem* known = declared.name[0] ? findItem(declared.name) : nullptr) {
        known->parseAnnotation(line, declared, true);
        return known;
    }
    if (holdsClassSetting(line)) {
        applyClassSetting(annotation);
        return nullptr;
    }
    CIntfcItem* added = CIntfcItem::parseDeclaration(line, declared, this);
    if (added)
        addItem(added);
    return added;
}

void CInterface::applyClassSetting(const char* annotation)
{
    const char* setting = annotationValue(annotation, "CLASS[", false);
    const char* comma = std::strchr(setting, ',');
    std::string target = trimBlanks(comma ? strGetNCopy(setting, static_cast<int>(comma - setting)) : setting);
    std::string param = trimBlanks(comma ? comma + 1 : "");
    if (!owner)
        return;
    CInterface* set = owner->find(target.c_str());
    if (!set) {
        TWarningDlg::ShowWarning("Setting", poolPrintf("Cannot find class %s in:\n CLASS[%s,%s]\n",
                                                       target.c_str(), target.c_str(), param.c_str()), 1);
        return;
    }
    CIntfcItem* item = set->findItem(param.c_str());
    if (!item) {
        TWarningDlg::ShowWarning("Setting", poolPrintf("Cannot find parameter %s in:\nCLASS[%s,%s]\n",
                                                       param.c_str(), target.c_str(), param.c_str()), 1);
        return;
    }
    const char* def = annotationValue(annotation, "DEF[");
    if (!*def)
        return;
    if (item->nested)
        item->nested->applyDefaultText(def);
    else
        item->setDefault(def);
}

CIntfcItem* CInterface::item(int index) const
{
    return index >= 0 && index < items.nbElem() ? items[index] : nullptr;
}

CIntfcItem* CInterface::findItem(const char* itemName) const
{
    for (CIntfcItem* each : items)
        if (std::strcmp(each->name, itemName) == 0)
            return each;
    return nullptr;
}

void CInterface::addItem(CIntfcItem* added)
{
    added->owner = this;
    items.addElem(added, MULTIPLE);
}

CIntfcItem* CInterface::findOrAddItem(const char* itemName, const char* itemValue)
{
    if (CIntfcItem* found = findItem(itemName))
        return found;
    auto* added = new CIntfcItem(itemName, itemValue);
    addItem(added);
    return added;
}

int CInterface::setValue(const char* itemName, const char* text)
{
    CIntfcItem* found = findItem(itemName);
    if (!found)
        return 0;
    found->setValue(text);
    return 1;
}

int CInterface::setDefault(const char* itemName, const char* text)
{
    CIntfcItem* found = findItem(itemName);
    if (!found) {
        TWarningDlg::ShowWarning("Default", poolPrintf("Cannot find variable <%s> in class <%s>\n",
                                                       itemName, className), 1);
        return 0;
    }
    found->setDefault(text);
    return 1;
}

void CInterface::clearValues(bool deep)
{
    for (CIntfcItem* each : items) {
        each->value[0] = 0;
        if (deep && each->nested)
            each->nested->clearValues();
    }
}

void CInterface::reset()
{
    pickCount = 0;
    for (CIntfcItem* each : items)
        each->pickCount = 0;
}

const char* CInterface::firstError()
{
    for (CIntfcItem* each : items)
        if (const char* message = each->checkValue(each->value, sizeof each->value))
            return message;
    return nullptr;
}

void CInterface::commit()
{
    for (CIntfcItem* each : items)
        each->commit();
}

void CInterface::revert()
{
    for (CIntfcItem* each : items)
        each->revert();
}

void CInterface::ensureLabels()
{
    for (CIntfcItem* each : items)
        each->ensureLabel();
}

const char* CInterface::valuesText()
{
    std::string shown;
    for (CIntfcItem* each : items) {
        const char* text = each->value[0] ? each->value : each->defaultValue;
        if (!each->display || !*text)
            continue;
        if (!shown.empty())
            shown += ", ";
        shown += text;
    }
    setField(summary, shown.empty() ? "" : ("[" + shown + "]").c_str());
    return summary;
}

char* CInterface::fullName() const
{
    return owner ? strAdd(owner->path(), className) : strGetCopy(className);
}

void CInterface::rebuild(BaseObj* definer)
{
    if (!currentModels)
        return;
    BaseObj* model = definer;
    if (!model && owner && owner->name[0])
        model = currentModels->find(kAnyType, owner->name);
    if (!model)
        model = currentModels->find(kAnyType, className);
    if (!model)
        return;
    UsrInterface* own = model->getInterface();
    CInterface* source = own ? own->find(className) : nullptr;
    for (CIntfcItem* each : items) {
        const CIntfcItem* other = source && source != this ? source->findItem(each->name) : nullptr;
        if (other)
            each->takeDefault(other);
        if (each->nested && each->defaultValue[0])
            each->nested->applyDefaultText(each->defaultValue);
    }
}

void CInterface::takeDefaults(const CInterface* other)
{
    for (CIntfcItem* each : items) {
        if (const CIntfcItem* same = other->findItem(each->name))
            each->takeDefault(same);
        if (each->nested && each->defaultValue[0])
            each->nested->applyDefaultText(each->defaultValue);
    }
}

CIntfcItem* CInterface::findPath(const char* setPath)
{
    const char* rest = pathBelow(setPath, className);
    if (!rest)
        return nullptr;
    for (CIntfcItem* each : items)
        if (CIntfcItem* found = each->findPath(rest))
            return found;
    return nullptr;
}

void CInterface::save(FILE* file)
{
    applyDefaults = std::strcmp(className, "LinearDyn") != 0 && std::strcmp(className, "LinearCtrl") != 0;
    saveString(file, className);
    saveNumbers(file, items.nbElem());
    for (CIntfcItem* each : items)
        each->save(file);
}

int CInterface::load(FILE* file, int version)
{
    setField(className, loadString(file));
    int count = 0;
    if (loadNumbers(file, count) != 1 || !countFits(file, count))
        return recordBroken(className, "the number of parameters");
    for (int i = 0; i < count; ++i) {
        if (std::feof(file))
            return recordBroken(className, "another parameter");
        auto* read = new CIntfcItem();
        read->owner = this;
        if (!read->load(file, version)) {
            delete read;
            return 0;
        }
        items.addElem(read, MULTIPLE);
    }
    pickCount = 0;
    return 1;
}
