#pragma once

// Helpers of the SQL section's tests: a password folder of the test's own, pattern names, and
// small schemas built in code.

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <set>
#include <string>

#include "TestPaths.h"
#include "core/Ui.h"
#include "database/Base.h"
#include "database/SqlDbRep.h"
#include "database/TableRep.h"
#include "database/TypeIds.h"
#include "TestFiles.h"

// Points the user's settings folder at a temporary one for the time of a test.
class PasswordHome {
public:
    PasswordHome()
    {
        const char* old = std::getenv("XDG_CONFIG_HOME");
        hadOld_ = old != nullptr;
        old_ = old ? old : "";
        setenv("XDG_CONFIG_HOME", dir_.path().c_str(), 1);
    }
    ~PasswordHome()
    {
        if (hadOld_)
            setenv("XDG_CONFIG_HOME", old_.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
    }
    PasswordHome(const PasswordHome&) = delete;
    PasswordHome& operator=(const PasswordHome&) = delete;

    std::string file() const { return dir_.path() + "/brindlex/sql_passwords"; }

private:
    TempDir dir_;
    std::string old_;
    bool hadOld_ = false;
};

// The workstation past its start-up, so that questions are asked and errors wait, for the time
// of a test.
class Running {
public:
    Running() : saved_(startingUp) { startingUp = 0; }
    ~Running() { startingUp = saved_; }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

private:
    int saved_;
};

// The pattern names a test gives the SQL section.
class PatternNames : public NameScope {
public:
    PatternNames(std::initializer_list<const char*> names) : names_(names.begin(), names.end()) {}
    int holdsName(int type, const char* name) const override { return type == 98 && names_.count(name); }

private:
    std::set<std::string> names_;
};

struct NewColumn {
    const char* name;
    const char* type = "INT";
    int primaryKey = 0;
    const char* relTable = nullptr;
    const char* relColumn = nullptr;
};

// A table of the schema with the given columns.
inline TableRep* addTable(SqlDbRep& schema, const char* name, int x, int y,
                          std::initializer_list<NewColumn> columns)
{
    TableRep* table = schema.newTable(TableRep::kType, x, y, name);
    for (const NewColumn& wanted : columns) {
        TColumn* column = table->newColumn();
        column->setName(wanted.name);
        column->setType(wanted.type);
        column->primaryKey = static_cast<int16_t>(wanted.primaryKey);
        column->setRelation(wanted.relTable, wanted.relColumn);
        table->addColumn(column);
    }
    return table;
}

inline std::string sqlFixture(const char* name)
{
    return fixturePath() + "/database/sql/" + name;
}
