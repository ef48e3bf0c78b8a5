#pragma once

// The merge of FOM definitions into an object model.

#include <cstddef>
#include <memory_resource>
#include <string_view>
#include <unordered_set>

class HlaDef;
class OmtDef;

// Every data type, object class and interaction class of the definitions (null: the HLA
// manager's) becomes, or updates, the item of its kind and name in the model, with its
// members; classes are renumbered after the model's own and linked to their parents. The
// model is then completed in the definitions' format and its new items placed. Items the
// definitions do not name stay. Problems go to the GUI log and show the output pane.
void fomToOmt(OmtDef* model, HlaDef* def);

// The enumerator names one type has taken, each held by the set.
class EnumeratorNames {
public:
    // Room for about that many names, so that the set does not grow while they are taken.
    explicit EnumeratorNames(std::size_t expected);
    EnumeratorNames(const EnumeratorNames&) = delete;
    EnumeratorNames& operator=(const EnumeratorNames&) = delete;

    // The identifier of an enumerator read as text, suffixed "_2", "_3"... where an earlier
    // enumerator of its type took it (a renaming that is logged); the name is then taken. The
    // answer ends with a NUL and is held as long as the set.
    std::string_view take(const char* text, std::string_view ident, const char* type);

private:
    std::string_view hold(std::string_view name);

    std::pmr::monotonic_buffer_resource arena_;
    std::pmr::unordered_set<std::string_view> names_{&arena_};
};
