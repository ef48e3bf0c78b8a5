/*
 * Keeps the live watchers in one shared list, joined on construction and left on destruction.
 */
#include "navigation/rnav/RNavItemWatcher.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<RNavItemWatcher*>& watchers()
{
    static std::vector<RNavItemWatcher*> all;
    return all;
}

} // namespace

RNavItemWatcher::RNavItemWatcher()
{
    watchers().push_back(this);
}

RNavItemWatcher::~RNavItemWatcher()
{
    std::erase(watchers(), this);
}

void RNavItemWatcher::notifyDeleted(const void* item)
{
    // Iterates over a copy, since an answer may create or destroy watchers and so change the live
    // list.
    const std::vector<RNavItemWatcher*> told = watchers();
    for (RNavItemWatcher* watcher : told)
        if (std::find(watchers().begin(), watchers().end(), watcher) != watchers().end())
            watcher->itemDeleted(item);
}
