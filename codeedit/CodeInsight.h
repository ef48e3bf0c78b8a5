#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class Preferences;
struct ciClass;

// A method of a class, or a global function when it has no owner.
struct ciMethod {
    std::string name;
    // The return type, at most kMaxTypeLength characters; empty for constructors and destructors.
    std::string type;
    // One text per argument as written, type and name together.
    std::vector<std::string> arguments;
    ciClass* owner = nullptr;
};

struct ciVariable {
    std::string name;
    std::string type;
    ciClass* owner = nullptr;
};

struct ciClass {
    std::string name;
    std::string file;
    // The base names, each followed by ','.
    std::string baseList;
    std::vector<ciClass*> bases;
    std::vector<std::unique_ptr<ciMethod>> methods;
    std::vector<std::unique_ptr<ciVariable>> variables;
};

// Visits the class, then its bases depth first in their order, each class once however often
// the bases name it (a class may list itself), down to kMaxBaseDepth levels; stops at the first
// visit that answers true, and answers whether one did.
bool visitClassAndBases(const ciClass* cls, const std::function<bool(const ciClass&)>& visit);

// One identifier of an editor owner's table: an object of a class (kind 0), the result of a
// method (kind 1) or a member variable (kind 2).
struct ciContext {
    std::string name;
    int kind = 0;
    ciMethod* method = nullptr;
    ciVariable* variable = nullptr;
    // Members follow "->" when set, '.' or ':' when not.
    int pointer = 0;
    ciClass* cls = nullptr;
};

// The identifier table of one editor owner (a dialog): all its editors share it.
struct ciWindow {
    const void* owner = nullptr;
    std::vector<std::unique_ptr<ciContext>> contexts;
};

// One entry of a hint list: a method (kind 1), a variable (kind 2) or an argument list (kind 5).
struct ciDef {
    std::string text;
    ciMethod* method = nullptr;
    ciVariable* variable = nullptr;
    int kind = 0;
};

// The code-insight engine: the keywords the code editor colours, the classes and global
// functions of the runtime (cinside.db) and of the parsed headers, the identifier table of each
// editor owner and the hint lists of the completion.
class CodeInsight {
public:
    static constexpr size_t kMaxTypeLength = 79;
    static constexpr size_t kMaxHintLength = 199;

    // The preferences' code-insight and code-colouring flags gate the loading; none: both on.
    explicit CodeInsight(const Preferences* preferences = nullptr) : preferences_(preferences) {}
    CodeInsight(const CodeInsight&) = delete;
    CodeInsight& operator=(const CodeInsight&) = delete;

    // Reads the installation's "Data/Resource/cinside.def", the keywords of its
    // "Data/Resource/keywords.txt" when colouring is on and the runtime classes of its
    // "Data/Resource/cinside.db"; 0, with nothing read, when cinside.def is missing or code
    // insight is off. A load replaces what the last one read.
    int load();
    // Forgets everything read, as when the database is closed; load reads it again.
    void reset();
    // Adds the classes and global functions of a C++ header; 0 when code insight is off or the
    // header does not open. A class already known keeps its first definition.
    int parseHeader(const char* path);
    // Empties the classes, the functions, every identifier table and the hint list.
    void clear();
    // Whether the word is one of the keywords exactly (case matters).
    bool isKeyword(const std::string& word) const;

    // Lookups. A class by the name cut before its first '*' or '&', then by the alias of that
    // name ("Qx_Player" in any case stands for "Qx_Entity"), then the same for the second name; a method by the name cut before '(' and a variable by its name,
    // in the class and then in its bases depth first.
    ciClass* findClass(std::string_view name, std::string_view second = {}) const;
    static ciMethod* findMethod(const ciClass* cls, std::string_view name);
    static ciVariable* findVariable(const ciClass* cls, std::string_view name);
    // Resolves the base list and sorts the members by name.
    void finishClass(ciClass& cls) const;

    // The tokens of header and code text.
    static std::string token(std::string_view text, size_t& at);
    static std::string nthToken(std::string_view text, int n);
    static std::string wordBefore(std::string_view text, std::string_view mark);
    static std::string wordBeforeLast(std::string_view text, std::string_view mark);

    // Identifier tables; every operation below acts on the current one and finds nothing
    // without one.
    ciWindow* selectWindow(const void* owner);
    // Forgets the owner's table, as when its dialog goes.
    void dropWindow(const void* owner);
    ciWindow* currentWindow() const { return currentWindow_; }
    ciContext* addContext(std::string_view name, int kind, ciMethod* method, ciVariable* variable, ciClass* cls,
                          int pointer);
    ciContext* findContext(std::string_view expression, char access) const;
    void setContextClass(const char* className, const char* secondName, const void* owner);
    void setDefaultContext();
    ciContext* declare(std::string_view line);
    ciContext* addMethodContext(std::string_view expression, ciMethod* method);
    ciContext* addVariableContext(std::string_view expression, ciVariable* variable);
    ciContext* resolveChain(std::string_view expression);

    // Hint lists: each empties the last one and answers the new one.
    const std::vector<ciDef>& membersFor(const ciContext* context, std::string_view prefix);
    const std::vector<ciDef>& membersOf(const ciClass* cls, std::string_view prefix);
    const std::vector<ciDef>& methodSignatures(const ciMethod* method);
    const std::vector<ciDef>& functionSignatures(std::string_view name);
    const std::vector<ciDef>& hints() const { return hints_; }

    // Runs when clear frees what the completion of the editors may still point at; the key
    // stops it.
    void watchClear(const void* key, std::function<void()> cleared);
    void unwatchClear(const void* key);
    // Expires when the engine goes, for watchers that may outlive it.
    std::weak_ptr<void> lifetime() const { return lifetime_; }

    std::vector<std::string> definitions;
    std::vector<std::string> keywords;
    std::vector<std::unique_ptr<ciClass>> classes;
    std::vector<std::unique_ptr<ciMethod>> functions;

private:
    class HeaderParser;
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    bool readDefinitions(const std::string& path);
    void readKeywords(const std::string& path);
    bool readRuntimeClasses(FILE* file);
    void addClass(std::unique_ptr<ciClass> cls);
    ciClass* findExactly(std::string_view name) const;
    void addClassContexts(const ciClass* cls);
    void addMembers(const ciClass* cls, std::string_view prefix);
    void addSignatures(const ciClass* cls, const std::string& name);
    ciContext* addReachedContext(std::string_view expression, int kind, ciMethod* method, ciVariable* variable,
                                 const std::string& type);

    const Preferences* preferences_;
    std::unordered_map<std::string, ciClass*, NameHash, std::equal_to<>> classIndex_;
    std::vector<std::unique_ptr<ciWindow>> windows_;
    ciWindow* currentWindow_ = nullptr;
    std::vector<ciDef> hints_;
    std::vector<std::pair<const void*, std::function<void()>>> clearWatchers_;
    std::shared_ptr<void> lifetime_ = std::make_shared<int>(0);
};
