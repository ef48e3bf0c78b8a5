#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "launch/RuntimeMsg.h"

namespace {

TEST(RuntimeMsgFields, TextsAreCutToTheirFieldsAndAlwaysTerminated)
{
    struct Case {
        void (RuntimeMsg::*set)(const char*);
        char* (*field)(RuntimeMsg&);
        size_t size;
    };
    const Case cases[] = {
        {&RuntimeMsg::setBehaviour, [](RuntimeMsg& r) { return r.behaviour; }, sizeof RuntimeMsg::behaviour},
        {&RuntimeMsg::setName, [](RuntimeMsg& r) { return r.name; }, sizeof RuntimeMsg::name},
        {&RuntimeMsg::setSecondName, [](RuntimeMsg& r) { return r.secondName; }, sizeof RuntimeMsg::secondName},
        {&RuntimeMsg::setText, [](RuntimeMsg& r) { return r.text; }, sizeof RuntimeMsg::text},
        {&RuntimeMsg::setFolder, [](RuntimeMsg& r) { return r.folder; }, sizeof RuntimeMsg::folder},
    };
    for (const Case& c : cases) {
        RuntimeMsg record;
        const std::string exact(c.size - 1, 'a');
        (record.*c.set)(exact.c_str());
        EXPECT_EQ(std::string(c.field(record)), exact);
        (record.*c.set)((exact + "bcd").c_str());
        EXPECT_EQ(std::string(c.field(record)), exact) << c.size;
        (record.*c.set)(nullptr);
        EXPECT_STREQ(c.field(record), "");
    }
}

TEST(RuntimeMsgFields, ARecordAboutANode)
{
    RuntimeMsg record("G1::G2", "T1", 5, 9);
    EXPECT_STREQ(record.folder, "G1::G2");
    EXPECT_STREQ(record.name, "T1");
    EXPECT_EQ(record.type, 5);
    EXPECT_EQ(record.code, 9);
    EXPECT_EQ(record.kind, 0);
    EXPECT_EQ(record.update, 0);
    RuntimeMsg top(nullptr, nullptr, 1, 0);
    EXPECT_STREQ(top.folder, "");
    EXPECT_STREQ(top.name, "");
}

}  // namespace
