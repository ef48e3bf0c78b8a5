#pragma once

// The behaviours attached to the entities of every scenario, filed by the definition they are
// made from: one pass over the scenarios instead of one per definition asked about; and the
// identifiers the logics' names give.

#include <cstddef>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class BaseBhv;
class BaseObj;
class Database;

class BehaviourIndex {
public:
    // The scenarios' entities, catalog entries and players, each behaviour once, in the order
    // a scan of the scenarios meets them.
    explicit BehaviourIndex(Database& db);

    // The behaviours made from the definition of a kind (1 logic, 28 knowledge, 18 or 40
    // model); none for another kind.
    const std::vector<BaseBhv*>& users(const BaseObj* definition, int kind) const;
    // Whether a logic's name gives the identifier (strToIdentStem).
    bool logicNamed(const char* ident) const { return logicIdents_.count(ident) != 0; }

    // While one lives, writeUserCodeBlocks reads it instead of scanning the scenarios.
    class Scope {
    public:
        explicit Scope(const BehaviourIndex& index);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        const BehaviourIndex* outer_;
    };
    // The index of the innermost scope; null outside one.
    static const BehaviourIndex* current();

private:
    // The entity list a kind's behaviours live in: logics, knowledge or models.
    enum class List { Logics, Knowledge, Models, None };
    static List listOf(int kind);
    struct Key {
        List list;
        const BaseObj* definition;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    std::unordered_map<Key, std::vector<BaseBhv*>, KeyHash> users_;
    std::unordered_set<std::string> logicIdents_;
};
