#pragma once
// A test with the foundation's scripted screen service installed (and removed
// after it), for the test targets of areas above the foundation.

#include "services/ScriptedScreenApplication.h"

#include <gtest/gtest.h>
#include <memory>

struct ScriptedScreenTest : ::testing::Test {
    std::shared_ptr<TScriptedScreenApplication> screen = std::make_shared<TScriptedScreenApplication>();
    void SetUp() override { Services::Install<TScreenApplication>(screen); }
    void TearDown() override { Services::Install<TScreenApplication>(nullptr); }
};
