#pragma once

#include "engine/action/Actions.h"
#include "engine/scene/Director.h"

#include <gtest/gtest.h>

namespace engine {

/// A running, empty scene, and a record of what happened in it.
class StageTest : public testing::Test {
protected:
    void SetUp() override
    {
        director().view() = {};
        director().replaceScene(stage);
        step();
    }
    void TearDown() override { director().reset(); }

    static void step(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            director().step();
    }

    Action note(const std::string& what)
    {
        return call([this, what] { record += what; });
    }

    Ref<Scene> stage = make<Scene>();
    std::string record;
};

} // namespace engine
