#pragma once

// What holds a navigation item's record from outside the database (an item window) is told when
// the database deletes the item, by a removal, a clear or a reload: the records have no ids, so
// a holder must not touch the record again.

class RNavItemWatcher {
public:
    // The item is about to be deleted.
    virtual void itemDeleted(const void* item) = 0;

    // Every watcher alive is told; one deleted by another's answer is not told any more.
    static void notifyDeleted(const void* item);

protected:
    RNavItemWatcher();
    ~RNavItemWatcher();
    RNavItemWatcher(const RNavItemWatcher&) = delete;
    RNavItemWatcher& operator=(const RNavItemWatcher&) = delete;
};
