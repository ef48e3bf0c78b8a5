// The identifier tables of the editor owners and the hint lists of the completion.

#include <algorithm>

#include "codeedit/CodeInsight.h"
#include "codeedit/InsightText.h"

namespace {

bool holdsStar(std::string_view text)
{
    return text.find('*') != std::string_view::npos;
}

// An empty prefix lets every name through, which gives a full member list; otherwise case matters.
bool startsWithPrefix(const std::string& name, std::string_view prefix)
{
    return prefix.empty() || std::string_view(name).starts_with(prefix);
}

// The expression without its first "()".
std::string withoutFirstCall(std::string_view expression)
{
    std::string text(expression);
    if (const size_t call = text.find("()"); call != std::string::npos)
        text.erase(call, 2);
    return text;
}

struct DefaultIdentifier {
    const char* name;
    const char* first;
    const char* second;
    int pointer;
};

const DefaultIdentifier kEngineObjects[] = {
    {"E", "Entity", "Qx_Entity", 0},
    {"P", "Player", "Qx_Player", 0},
    {"S", "Scenario", "Qx_Scenario", 0},
    {"qx_rtc", "Qx_RTC", nullptr, 1},
};

const DefaultIdentifier kWorldObjects[] = {
    {"T", "TerrainRep", "Qx_Terrain", 0},
    {"M", "MeshRep", "Qx_Mesh", 0},
    {"V", "RoadRep", "Qx_Road", 0},
    {"N", "Qx_Network", nullptr, 0},
    {"R", "Qx_RTC", nullptr, 0},
};

std::string_view orEmpty(const char* text)
{
    return text ? std::string_view(text) : std::string_view();
}

} // namespace

// The owner serves as a key, compared by address and not read through. Its first selection creates
// an empty table; null leaves no table current. The returned pointer survives growth of the list,
// as each window is held by unique_ptr, and ends with dropWindow or clear.
ciWindow* CodeInsight::selectWindow(const void* owner)
{
    currentWindow_ = nullptr;
    if (!owner)
        return nullptr;
    const auto found = std::find_if(windows_.begin(), windows_.end(), [owner](const auto& w) { return w->owner == owner; });
    if (found != windows_.end()) {
        currentWindow_ = found->get();
    } else {
        currentWindow_ = windows_.emplace_back(std::make_unique<ciWindow>()).get();
        currentWindow_->owner = owner;
    }
    return currentWindow_;
}

void CodeInsight::dropWindow(const void* owner)
{
    // This comes before the erase: the test reads the window's owner, and the pointer would dangle
    // once the window is freed.
    if (currentWindow_ && currentWindow_->owner == owner)
        currentWindow_ = nullptr;
    std::erase_if(windows_, [owner](const auto& w) { return w->owner == owner; });
}

// The name is the key of the table: a second add of the same name rewrites the entry in place, so
// pointers to it stay valid and see the new values. The pointer flag is taken from the argument,
// not from a '*' before the name.
ciContext* CodeInsight::addContext(std::string_view name, int kind, ciMethod* method, ciVariable* variable,
                                   ciClass* cls, int pointer)
{
    if (!currentWindow_)
        return nullptr;
    if (!name.empty() && (name[0] == '*' || name[0] == '&'))
        name.remove_prefix(1);
    auto& contexts = currentWindow_->contexts;
    auto found = std::find_if(contexts.begin(), contexts.end(), [name](const auto& c) { return c->name == name; });
    ciContext* context = found != contexts.end() ? found->get() : contexts.emplace_back(std::make_unique<ciContext>()).get();
    context->name = std::string(name);
    context->kind = kind;
    context->method = method;
    context->variable = variable;
    context->pointer = pointer;
    context->cls = cls;
    return context;
}

// An access of 0 accepts an entry of either sort. A '.' or "->" at the end of the expression
// overrides the argument, so "this->" is checked as '>' whatever the caller passed.
ciContext* CodeInsight::findContext(std::string_view expression, char access) const
{
    if (!currentWindow_)
        return nullptr;
    if (!expression.empty() && (expression[0] == '*' || expression[0] == '&'))
        expression.remove_prefix(1);
    if (expression.ends_with("."))
        access = '.';
    else if (expression.ends_with("->"))
        access = '>';
    const std::string name = normalisedName(expression);
    for (const auto& context : currentWindow_->contexts) {
        if (context->name != name)
            continue;
        // An entry with pointer set answers to '>', another to '.' or ':'. Names are unique in a
        // table, so a wrong access ends the search at once.
        if (access == 0 || (context->pointer ? access == '>' : access == '.' || access == ':'))
            return context.get();
        return nullptr;
    }
    return nullptr;
}

// A null owner keeps the current table. An unknown class leaves the entries untouched; a known one
// enters its members and then "this", which setDefaultContext reads, so this call comes first when
// both are used.
void CodeInsight::setContextClass(const char* className, const char* secondName, const void* owner)
{
    if (owner)
        selectWindow(owner);
    ciClass* cls = findClass(orEmpty(className), orEmpty(secondName));
    if (!cls)
        return;
    addClassContexts(cls);
    addContext("this", 0, nullptr, nullptr, cls, 1);
}

void CodeInsight::addClassContexts(const ciClass* cls)
{
    visitClassAndBases(cls, [this](const ciClass& each) {
        // A variable whose type is no known class is left out, while a method below is entered
        // even then, with a null class. The star may sit on either text: type "Door" with name
        // "*next" gives the entry "next" with pointer set.
        for (const auto& variable : each.variables)
            if (ciClass* type = findClass(variable->type))
                addContext(variable->name, 2, nullptr, variable.get(), type,
                           holdsStar(variable->type) || holdsStar(variable->name));
        for (const auto& method : each.methods)
            addContext(method->name, 1, method.get(), nullptr, findClass(method->type), holdsStar(method->type));
        return false;
    });
}

void CodeInsight::setDefaultContext()
{
    for (const DefaultIdentifier& object : kEngineObjects)
        addContext(object.name, 0, nullptr, nullptr, findClass(object.first, orEmpty(object.second)), object.pointer);
    // When the table knows "this", the names L, K and G stand for its class; without it L and K
    // fall back to classes of their own, and G to none.
    const ciContext* self = findContext("this", 0);
    if (self && self->pointer) {
        ciClass* cls = self->cls;
        for (const char* name : {"L", "K", "G"})
            addContext(name, 0, nullptr, nullptr, cls, 0);
    } else {
        addContext("L", 0, nullptr, nullptr, findClass("Qx_Logic"), 0);
        addContext("K", 0, nullptr, nullptr, findClass("Qx_Knowledge"), 0);
        addContext("G", 0, nullptr, nullptr, nullptr, 0);
    }
    for (const DefaultIdentifier& object : kWorldObjects)
        addContext(object.name, 0, nullptr, nullptr, findClass(object.first, orEmpty(object.second)), object.pointer);
}

// Reads a line such as "Door* d" and enters d as an object of Door. The answer is null for a blank
// or comment line, an unknown class, a missing name or when no table is current.
ciContext* CodeInsight::declare(std::string_view line)
{
    const std::string_view code = withoutLeadingBlanks(line);
    if (code.empty() || code.starts_with("//") || code.starts_with("/*"))
        return nullptr;
    size_t at = 0;
    std::string type = token(line, at);
    const std::string identifier = token(line, at);
    bool pointer = holdsStar(type) || holdsStar(identifier);
    // A template is looked up by the name before '<', and its pointer flag comes from the text
    // between '<' and the next '=' or ';'. In "Ref<Door> d = *p;" that text is "<Door> d ", so the
    // star of the initializer does not count.
    if (type.find('<') != std::string::npos && type.find('>') != std::string::npos) {
        type.resize(type.find('<'));
        const size_t open = line.find('<');
        size_t end = line.find('=', open);
        if (end == std::string_view::npos)
            end = line.find(';', open);
        pointer = line.substr(open, end == std::string_view::npos ? end : end - open).find('*') != std::string_view::npos;
    }
    ciClass* cls = findClass(type);
    if (!cls || identifier.empty())
        return nullptr;
    // A name already in the table keeps its kind, method and variable; the new declaration changes
    // its class and pointer flag.
    ciContext* context = findContext(identifier, 0);
    if (!context)
        context = addContext(identifier, 0, nullptr, nullptr, nullptr, 0);
    if (context) {
        context->cls = cls;
        context->pointer = pointer;
    }
    return context;
}

// Stores a whole chain, such as "E.door", under one name, so that a later findContext needs no
// walk over the classes. Null means an unknown type, no current table or a name already there,
// whose entry is not overwritten.
ciContext* CodeInsight::addReachedContext(std::string_view expression, int kind, ciMethod* method,
                                          ciVariable* variable, const std::string& type)
{
    ciClass* cls = findClass(type);
    if (!cls)
        return nullptr;
    const std::string name = normalisedName(withoutFirstCall(expression));
    if (findContext(name, 0))
        return nullptr;
    return addContext(name, kind, method, variable, cls, holdsStar(type));
}

ciContext* CodeInsight::addMethodContext(std::string_view expression, ciMethod* method)
{
    return method ? addReachedContext(expression, 1, method, nullptr, method->type) : nullptr;
}

ciContext* CodeInsight::addVariableContext(std::string_view expression, ciVariable* variable)
{
    return variable ? addReachedContext(expression, 2, nullptr, variable, variable->type) : nullptr;
}

// Walks the chain from a known object and enters each step whose type is a known class:
// "E.owner()->name" gives the parts E, owner and name, and the entries "E.owner" and
// "E.owner.name". The answer is the entry of the first part, not of the last.
ciContext* CodeInsight::resolveChain(std::string_view expression)
{
    std::string text = withoutFirstCall(expression);
    std::vector<std::string> parts;
    // Every separator becomes dots: "->" shrinks to one, and "::" gives two, whose empty part is
    // dropped below.
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == ':' || (text[i] == '-' && i + 1 < text.size() && text[i + 1] == '>'))
            text.replace(i, text[i] == ':' ? 1 : 2, ".");
    for (std::string_view rest = text; !rest.empty();) {
        const size_t dot = std::min(rest.find('.'), rest.size());
        const std::string_view part = withoutLeadingBlanks(rest.substr(0, dot));
        if (!part.empty())
            parts.emplace_back(part);
        // The last part has no dot after it, so the count is capped: remove_prefix past the end is
        // undefined.
        rest.remove_prefix(std::min(dot + 1, rest.size()));
    }
    ciContext* first = parts.empty() ? nullptr : findContext(parts[0], 0);
    if (!first || first->kind != 0 || !first->cls)
        return first;
    const ciClass* cls = first->cls;
    std::string chain = parts[0];
    for (size_t i = 1; i < parts.size() && cls; ++i) {
        chain += "." + parts[i];
        if (ciMethod* method = findMethod(cls, parts[i])) {
            addMethodContext(chain, method);
            cls = findClass(method->type);
        } else if (ciVariable* variable = findVariable(cls, parts[i])) {
            addVariableContext(chain, variable);
            cls = findClass(variable->type);
        }
    }
    return first;
}

// Hint lists

const std::vector<ciDef>& CodeInsight::membersOf(const ciClass* cls, std::string_view prefix)
{
    hints_.clear();
    if (cls)
        addMembers(cls, prefix);
    return hints_;
}

void CodeInsight::addMembers(const ciClass* cls, std::string_view prefix)
{
    visitClassAndBases(cls, [this, prefix](const ciClass& each) {
        for (const auto& method : each.methods)
            if (startsWithPrefix(method->name, prefix))
                hints_.push_back({methodHint(*method), method.get(), nullptr, 1});
        for (const auto& variable : each.variables)
            if (startsWithPrefix(variable->name, prefix))
                hints_.push_back({variableHint(*variable), nullptr, variable.get(), 2});
        return false;
    });
}

const std::vector<ciDef>& CodeInsight::membersFor(const ciContext* context, std::string_view prefix)
{
    if (!context)
        return membersOf(nullptr, prefix);
    const std::string* type = context->kind == 1 && context->method     ? &context->method->type
                              : context->kind == 2 && context->variable ? &context->variable->type
                                                                        : nullptr;
    // With an empty prefix, the type of a method or variable entry is looked up anew, so a class
    // added since the entry was made is found. Otherwise the class stored in the entry is used.
    if (context->kind == 0 || !prefix.empty() || !type)
        return membersOf(context->cls, prefix);
    return membersOf(findClass(*type), {});
}

const std::vector<ciDef>& CodeInsight::methodSignatures(const ciMethod* method)
{
    hints_.clear();
    // The search starts at the method's owner, so overloads in that class and its bases are
    // listed, but not those of classes derived from it. A global function has no owner and gives
    // an empty list.
    if (method && method->owner)
        addSignatures(method->owner, method->name);
    return hints_;
}

void CodeInsight::addSignatures(const ciClass* cls, const std::string& name)
{
    visitClassAndBases(cls, [this, &name](const ciClass& each) {
        // Overloads without arguments add no entry, unlike in functionSignatures.
        for (const auto& method : each.methods)
            if (method->name == name && !method->arguments.empty())
                hints_.push_back({argumentsHint(*method), method.get(), nullptr, 5});
        return false;
    });
}

const std::vector<ciDef>& CodeInsight::functionSignatures(std::string_view name)
{
    hints_.clear();
    const std::string_view wanted = withoutLeadingBlanks(name.substr(0, name.find('(')));
    for (const auto& function : functions)
        if (function->name == wanted)
            hints_.push_back({argumentsHint(*function), function.get(), nullptr, 5});
    return hints_;
}
