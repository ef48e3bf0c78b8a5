#pragma once

// One application for a GL test program, made once the GL drivers are kept loaded.

#include <gtest/gtest.h>

#include <QApplication>

#include <memory>

#include "GlDrivers.h"

class GlApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        keepGlDriversLoaded();
        app_ = std::make_unique<QApplication>(argc_, argv_);
    }
    void TearDown() override { app_.reset(); }

private:
    int argc_ = 1;
    char name_[9] = "gl_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

[[maybe_unused]] inline ::testing::Environment* const glApplication =
    ::testing::AddGlobalTestEnvironment(new GlApplicationEnvironment);
