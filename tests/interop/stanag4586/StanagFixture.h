#pragma once

// The database's STANAG 4586 manager with a generation folder of the test's own: definitions and
// messages made in place or imported from the fixtures, the passes run in the driver's order.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "codegen/GenFailure.h"
#include "core/Environment.h"
#include "interop/stanag4586/StnDef.h"
#include "interop/stanag4586/StnMsg.h"
#include "interop/stanag4586/StnMsgList.h"
#include "tests/codegen/GenRows.h"
#include "tests/database/DatabaseFixture.h"
#include "tests/launch/GenTestSupport.h"

// The passes of one generation, in the order the driver and the network glue give them.
inline const std::vector<int> kDriverPasses = {45, 0, 92, 1, 39, 111, 2, 40, 3};

// The folders of Qt's Core headers.
inline std::vector<std::string> qtIncludeFolders()
{
    std::vector<std::string> folders;
    std::string all = testPath("QT_INCLUDE");
    for (size_t start = 0, bar = 0; start < all.size(); start = bar + 1) {
        bar = all.find('|', start);
        if (bar == std::string::npos)
            bar = all.size();
        folders.push_back(all.substr(start, bar - start));
    }
    return folders;
}

inline StnField stnField(const char* name, int type, int size = 4, bool isUnsigned = false, const char* description = "")
{
    StnField field;
    std::snprintf(field.name, sizeof field.name, "%s", name);
    field.type = static_cast<int16_t>(type);
    field.size = static_cast<int16_t>(size);
    field.isUnsigned = isUnsigned;
    field.description = description;
    return field;
}

// The database's own manager, of edition 2.
class StanagFixture : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // The database's clearing took the folders' options.
        setField(folders.db.options.simPath, folders.sim.path());
        setField(folders.db.options.simName, "demo");
        manager.link.edition = 2;
        resetGenerationFailure();
    }
    void TearDown() override
    {
        resetGenerationFailure();
        DatabaseTest::TearDown();
    }

    StnDef* addDef(const char* name, int msgType, std::vector<StnField> fields = {})
    {
        StnDef* def = manager.defs.newDef(0, 0, name);
        def->msgType = msgType;
        def->fields = std::move(fields);
        return def;
    }
    StnMsg* addMsg(const char* name, int mode, StnDef* def, bool disabled = false)
    {
        auto* msg = new StnMsg(0, 0, name);
        msg->setMode(mode);
        msg->def = def;
        msg->disabled = disabled;
        msg->newId();
        manager.add(msg);
        return msg;
    }
    void addName(StnNameTable& table, int value, const char* name)
    {
        StnName entry;
        entry.value = value;
        std::snprintf(entry.name, sizeof entry.name, "%s", name);
        table.push_back(entry);
    }
    int import(const char* file)
    {
        return manager.defs.importFile(fixturePath(std::string("/interop/stanag4586/") + file).c_str());
    }

    std::string headerFolder(int edition) const { return folders.gen() + "/4586/ed" + std::to_string(edition); }
    std::string header(const char* file) const
    {
        return fileBytes(headerFolder(manager.link.edition) + "/" + file);
    }
    // What the definitions' header writer puts into the stream of each pass.
    std::string headerPasses()
    {
        std::string out;
        for (int pass : kDriverPasses)
            out += written([&](FILE* file) { manager.defs.genHeaders(file, pass); });
        return out;
    }

    GenFolders folders;
    StnMsgList& manager = folders.db.networks.stanag;
};
