// The names of runtime objects: each object's own writable buffer of NAME_SIZE bytes, whether
// or not a name was ever set.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "qx_scenarios.h"

namespace {

// Checks that neither an unnamed object nor a named one hands out a shared or shorter buffer, by
// writing through the pointer getName() returns.
TEST(RuntimeName, EveryObjectWritesItsOwnBufferOfTheFullSize)
{
    Qx_Base unnamed(TT_Entity, 1);
    Qx_Base other(TT_Entity, 2);
    Qx_Base named(TT_Entity, 3);
    named.setName("Tank");
    EXPECT_STREQ(unnamed.getName(), "");

    // NAME_SIZE - 1 letters and the terminator of c_str() make exactly NAME_SIZE bytes, so the
    // copy fills the buffer to its last byte and still leaves a string that ends inside it.
    const std::string full(NAME_SIZE - 1, 'n');
    for (Qx_Base* object : {&unnamed, &named}) {
        std::memcpy(object->getName(), full.c_str(), NAME_SIZE);
        EXPECT_EQ(object->getName(), full) << object->getId();
    }
    // Nothing was written to this object, so letters here would mean that unnamed objects share
    // one buffer.
    EXPECT_STREQ(other.getName(), "");
}

TEST(RuntimeName, SetNameCutsToTheBufferAndKeepsTheNameForNone)
{
    struct Case {
        const char* first;
        const char* second;
        std::string expected;
    };
    const std::string longName(NAME_SIZE + 20, 'x');
    // A null second name keeps "Tank", while an empty one clears it. The long name of NAME_SIZE +
    // 20 letters keeps NAME_SIZE - 1, leaving room for the terminator.
    const Case cases[] = {
        {"Tank", nullptr, "Tank"},
        {nullptr, nullptr, ""},
        {"Tank", "Jeep", "Jeep"},
        {"Tank", "", ""},
        {longName.c_str(), nullptr, std::string(NAME_SIZE - 1, 'x')},
    };
    for (const Case& c : cases) {
        Qx_Base object(TT_Entity, 1);
        object.setName(c.first);
        object.setName(c.second);
        EXPECT_EQ(object.getName(), c.expected) << (c.first ? c.first : "null") << " then "
                                                << (c.second ? c.second : "null");
    }
}

TEST(RuntimeName, AnEntityFromABaseTakesItsName)
{
    Qx_Entity* base = new Qx_Entity(TT_Entity, 1);
    base->setName("Convoy");
    Qx_Entity* copy = new Qx_Entity(base);
    Qx_Entity* renamed = new Qx_Entity(base, const_cast<char*>("Lead"));
    EXPECT_STREQ(copy->getName(), "Convoy");
    EXPECT_STREQ(renamed->getName(), "Lead");
    for (Qx_Entity* entity : {base, copy, renamed})
        delete entity;
}

} // namespace
