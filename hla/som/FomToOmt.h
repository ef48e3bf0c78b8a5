#pragma once

// The merge of FOM definitions into an object model.

#include <string>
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

// The identifier of an enumerator read as text, suffixed "_2", "_3"... where an earlier
// enumerator of its type took it (a renaming that is logged); the name is then taken, and the
// answer is the taken name, held as long as the set.
const std::string& omtEnumeratorName(const char* text, std::string_view ident, const char* type,
                                     std::unordered_set<std::string>& taken);
