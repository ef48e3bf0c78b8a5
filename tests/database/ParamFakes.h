#pragma once

// Doubles of what the parameter sets and the binder look up in other subsystems: database
// objects with nothing of their own, a model list, the installation folder.

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/Environment.h"
#include "core/MessageRecorder.h"
#include "core/Preferences.h"
#include "core/Str.h"
#include "database/BaseObj.h"
#include "model/entities/DModRep.h"
#include "model/entities/ModelList.h"
#include "tests/support/TestFiles.h"

// A kind with the diagram operations of the abstract database objects answered empty.
template <class Kind>
class Concrete : public Kind {
public:
    using Kind::Kind;
    void translate(int, int) override {}
    void moveTo(CanvasPoint) override {}
    int selectInRect(int, int, int, int) override { return 0; }
    Base* pointedBy(int, int, int) override { return nullptr; }
    BaseObj* clone() override { return nullptr; }
    void draw(Canvas*, int) override {}
    void anchorPoint(int, CanvasPoint*) override {}
    int handleAt(int, int) override { return -1; }
    void generate(FILE*, int) override {}
    PointRep* getPoint(int) override { return nullptr; }
    PointRep* addPoint(PointRep*) override { return nullptr; }
    int isPointFree(int) override { return 0; }
    void dropPoint(int) override {}
};

using PlainObject = Concrete<BaseObj>;
using FakeDataModel = Concrete<DModRep>;

// A model list that finds the objects and catalogue entries it is given; the database's list
// for its lifetime.
class FakeModelList : public ModelList {
public:
    FakeModelList() : previous_(currentModels) { currentModels = this; }
    ~FakeModelList() override { currentModels = previous_; }
    FakeModelList(const FakeModelList&) = delete;
    FakeModelList& operator=(const FakeModelList&) = delete;

    BaseObj* find(int, const char* name) override
    {
        for (BaseObj* object : objects)
            if (std::strcmp(object->name, name) == 0)
                return object;
        return nullptr;
    }
    CompData* findEntry(int, const char* name) override
    {
        for (CompData& entry : entries)
            if (std::strcmp(entry.name, name) == 0)
                return &entry;
        return nullptr;
    }

    std::vector<BaseObj*> objects;
    std::vector<CompData> entries;

private:
    ModelList* previous_;
};

// Records the messages shown, past the start-up (which would only collect warnings).
class ShownMessages : public MessageRecorder {
public:
    ShownMessages() : startedUp_(startingUp) { startingUp = 0; }
    ~ShownMessages() override { startingUp = startedUp_; }

    // The texts of the warnings shown so far.
    std::vector<std::string> warnings() const
    {
        std::vector<std::string> texts;
        for (const Message& message : messages)
            if (message.kind == "warning")
                texts.push_back(message.text);
        return texts;
    }

private:
    int startedUp_;
};

// A runtime root and an installation folder of the test's own, each with an include folder.
class HeaderFolders {
public:
    HeaderFolders()
    {
        std::filesystem::create_directories(runtime.path() + "/include");
        std::filesystem::create_directories(install.path() + "/include");
        std::snprintf(saved_, sizeof saved_, "%s", programPreferences().runtimePath);
        std::snprintf(programPreferences().runtimePath, sizeof programPreferences().runtimePath, "%s",
                      runtime.path().c_str());
        freeGlobalStrings();
    }
    ~HeaderFolders()
    {
        std::snprintf(programPreferences().runtimePath, sizeof programPreferences().runtimePath, "%s", saved_);
        freeGlobalStrings();
    }
    HeaderFolders(const HeaderFolders&) = delete;
    HeaderFolders& operator=(const HeaderFolders&) = delete;

    void runtimeHeader(const std::string& name, const std::string& text) const
    {
        put(runtime.path() + "/include/" + name, text);
    }
    void installHeader(const std::string& name, const std::string& text) const
    {
        put(install.path() + "/include/" + name, text);
    }

    TempDir runtime;
    TempDir install;
    EnvironmentValue installDir{"BRINDLEX_DIR", install.path().c_str()};

private:
    static void put(const std::string& path, const std::string& text)
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        writeBytes(path, text);
    }

    char saved_[sizeof(Preferences::runtimePath)];
};
