#pragma once

#include <cstdlib>
#include <optional>
#include <string>

#include "core/Str.h"
#include "database/Database.h"
#include "viewers/ViewerList.h"

// An enabled Console viewer without a source file in the database: the viewers' check before
// generation passes.
inline ViewerRep* addQuietConsole(Database& db)
{
    ViewerRep* console = db.viewers.add(new ViewerRep(200, 200, kConsoleViewer));
    console->enabled = 1;
    console->viewer->sourceFile[0] = '\0';
    return console;
}

// Sets an environment variable for the life of the object and puts the old value back.
class EnvSetting {
public:
    EnvSetting(const char* name, const std::string& value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old;
        setenv(name, value.c_str(), 1);
        freeGlobalStrings();
    }
    ~EnvSetting()
    {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
        freeGlobalStrings();
    }
    // The variable unset for the life of the object.
    explicit EnvSetting(const char* name) : EnvSetting(name, "")
    {
        unsetenv(name);
        freeGlobalStrings();
    }
    EnvSetting(const EnvSetting&) = delete;
    EnvSetting& operator=(const EnvSetting&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};
