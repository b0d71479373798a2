#pragma once

#include "engine/core/Paths.h"
#include "simulation/Configs.h"
#include "support/TestEnvironment.h"
#include "support/TestResources.h"

#include <gtest/gtest.h>

namespace rs::test {

// A game with three small levels and user data in a temporary folder.
class DisplayTest : public testing::Test {
protected:
    void SetUp() override
    {
        engine::Paths::SetUserDataDir(data.Path());
        resources.SetLevels(3, THREE_TOWN_LEVEL);
        sim::Configs::UseResourceRoot(resources.Root());
    }
    TempDir data;
    TestResources resources;
};

} // namespace rs::test
