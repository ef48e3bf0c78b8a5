#pragma once

// What the data-model tests share: a data folder with its shared folder, runtime and model
// folders with an include folder, a model list that finds what it is given, and a model that
// finds its own items.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/Preferences.h"
#include "tests/database/DiagramKinds.h"
#include "core/Str.h"
#include "database/Annotation.h"
#include "model/entities/CompRep.h"
#include "model/entities/DModRep.h"
#include "model/entities/ModelRep.h"
#include "tests/database/ParamFakes.h"
#include "tests/database/TestSupport.h"

// A model list that also finds the inheritors of a data model among its objects, and records
// whose inheritors were asked for.
class TestModels : public FakeModelList {
public:
    void findInheritors(BaseObj* base, int, KArray<BaseObj>* found) override
    {
        asked.push_back(base->name);
        for (BaseObj* object : objects)
            if (auto* model = dynamic_cast<DModRep*>(object); model && model->parent == base)
                found->addElem(object, UNIQ);
    }
    std::vector<std::string> asked;
};

// A model that finds the items it is given.
class TestModel : public ModelRep {
public:
    using ModelRep::ModelRep;
    BaseObj* find(int, const char* text) override
    {
        for (BaseObj* item : items)
            if (std::strcmp(item->name, text) == 0)
                return item;
        return nullptr;
    }
    std::vector<BaseObj*> items;
};

class DataModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(data.file("shared"));
        std::filesystem::create_directories(folders.runtime.path() + "/include");
        setField(savedModelPath_, programPreferences().modelPath);
        setField(programPreferences().modelPath, folders.runtime.path().c_str());
    }
    void TearDown() override
    {
        setField(programPreferences().modelPath, savedModelPath_);
        freeGlobalStrings();
    }

    // A header of the runtime include folder.
    void header(const std::string& name, const std::string& text) { folders.runtimeHeader(name, text); }

    // The record of a save.
    template <class Kind>
    static std::string recordOf(Kind& object)
    {
        return written([&](FILE* file) { object.save(file); });
    }

    // The record read into a fresh object of the kind; false when it did not read.
    template <class Kind>
    static bool read(Kind& object, const std::string& bytes, int version)
    {
        FileOf file(bytes);
        return object.load(file, version) != 0;
    }

    TempDir data;
    EnvironmentValue dataDir{"BRINDLEX_DATA", data.path().c_str()};
    HeaderFolders folders;
    TestModels models;
    ShownMessages messages;
    IdCounter ids{1000};

private:
    char savedModelPath_[sizeof(Preferences::modelPath)] = "";
};
