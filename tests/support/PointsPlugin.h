#pragma once

// The example feature plug-in TestPoints ("Points", manager id 1) copied into the Feature folder
// of the installation getInstallDir() names and loaded; the managers it makes here leave the
// scenario features they were added to and go back to its dataClean.

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "core/Environment.h"
#include "plugins/AddOnList.h"
#include "plugins/BaseSprites.h"
#include "plugins/ScnFeatures.h"
#include "plugins/sdk/FeatureMgr.h"

class PointsPlugin {
public:
    PointsPlugin()
    {
        const std::string folder = std::string(getInstallDir()) + "/Feature";
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(testPath("TEST_FEATURES", "/libTestPointsM.so"), folder + "/libTestPointsM.so",
                                   std::filesystem::copy_options::overwrite_existing);
        AddOnCfg entry;
        entry.enabled = 1;
        std::strcpy(entry.Name, "Points");
        std::strcpy(entry.DLL, "TestPoints");
        std::string errorText;
        loaded_ = loadFeatureDll(definitions_, entry, errorText) == -98;  // no drawing library here
    }
    ~PointsPlugin()
    {
        for (FeatureMgr* manager : made_) {
            if (addedTo_)
                std::erase(addedTo_->managers, manager);
            definitions_.definitions.at(0)->dataClean(manager);
        }
    }
    PointsPlugin(const PointsPlugin&) = delete;
    PointsPlugin& operator=(const PointsPlugin&) = delete;

    bool loaded() const { return loaded_; }
    // A manager holding one point of each name, the i-th at (10 i, 20 i), added to the features
    // given.
    FeatureMgr* manager(const std::vector<std::string>& names, ScnFeatures* to = nullptr)
    {
        auto* made = static_cast<FeatureMgr*>(definitions_.definitions.at(0)->dataFactory("Points", nullptr, nullptr));
        made_.push_back(made);
        for (std::size_t i = 0; i < names.size(); ++i) {
            made->newFeature("point", 1);
            Feature* point = made->features[made->features.nbElem() - 1];
            point->copyName(names[i].c_str(), 0);
            point->attrA = static_cast<int>(10 * i);
            point->attrB = static_cast<int>(20 * i);
        }
        if (to) {
            addedTo_ = to;
            to->addManager(made);
        }
        return made;
    }

private:
    BaseFeatures definitions_;
    std::vector<FeatureMgr*> made_;
    ScnFeatures* addedTo_ = nullptr;
    bool loaded_ = false;
};
