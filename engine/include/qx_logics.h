#pragma once

// The runtime classes of logics and their items.

#include "qx_scenarios.h"

class Qx_Group;

// What an item of a logic has: its logic, entity and group.
class Qx_Item : public Qx_Base {
public:
    explicit Qx_Item(int id) : Qx_Base(0, id) {}
    Qx_Logic* logic = nullptr;
    Qx_Entity* entity = nullptr;
    Qx_Group* group = nullptr;
};

class Qx_Task : public Qx_Item {
public:
    using Qx_Item::Qx_Item;
};
class Qx_State : public Qx_Item {
public:
    using Qx_Item::Qx_Item;
};
class Qx_Action : public Qx_Item {
public:
    using Qx_Item::Qx_Item;
};
class Qx_Link : public Qx_Item {
public:
    using Qx_Item::Qx_Item;
    virtual int cond() { return false; }
    virtual int accept(void*) { return true; }
    virtual int act() { return DONE; }
};
class Qx_Choice : public Qx_Item {
public:
    using Qx_Item::Qx_Item;
    virtual int cond() { return false; }
};
class Qx_Splitter : public Qx_Item {
public:
    using Qx_Item::Qx_Item;
};
class Qx_Delay : public Qx_Item {
public:
    using Qx_Item::Qx_Item;
    virtual int cond() { return false; }
    virtual int accept(void*) { return true; }
};
class Qx_Watcher : public Qx_Item {
public:
    using Qx_Item::Qx_Item;
    virtual int cond() { return false; }
};
class Qx_Synchro : public Qx_Item {
public:
    using Qx_Item::Qx_Item;
    virtual int cond() { return false; }
};
class Qx_Group : public Qx_Item {
public:
    using Qx_Item::Qx_Item;
};

class Qx_Logic : public Qx_Base {
public:
    explicit Qx_Logic(int id) : Qx_Base(0, id) {}
    Qx_Entity* entity = nullptr;
};
