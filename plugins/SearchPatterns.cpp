/*
 * Hands the file of a search path object to the scenario's feature manager of id 14 and passes
 * back that manager's answer.
 */
#include "plugins/SearchPatterns.h"

#include <string>

#include "model/behaviour/SearchPathRep.h"
#include "model/scenario/ScnRep.h"

namespace {

constexpr int kSearchPatternsId = 14;

} // namespace

int openSearchPath(ScnRep* scenario, const BaseObj* searchPath)
{
    // The type field decides, because static_cast checks nothing itself; a null or other object
    // becomes null.
    const auto* path = searchPath && searchPath->type == SearchPathRep::kType ? static_cast<const SearchPathRep*>(searchPath)
                                                                              : nullptr;
    FeatureMgr* patterns = scenario && path ? scenario->features.findManager(kSearchPatternsId) : nullptr;
    const std::string file = patterns ? path->filePath() : "";
    return file.empty() ? 0 : patterns->importFile(file.c_str());
}
