#pragma once

#include "engine/platform/Setting.h"
#include "engine/scene/Scene.h"
#include "foundation/tuning/RemoteSettingsLinker.h"
#include "shell/GameManager.h"
#include "shell/data/GameData.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace Torvane {

// A test world with the shipped hub and game data, once the built-in remote settings have loaded.
class TestGame : public TestWorld {
public:
    // `beforeStart` can replace content, or set preferences and settings.
    explicit TestGame(const std::function<void(TestWorld&)>& beforeStart = {}) {
        Settings::Set("settings.built_in", "true");
        if (beforeStart) beforeStart(*this);
        Instantiate(Load<SceneObject>("shell/hub"));
        EXPECT_TRUE(StepUntilAnswered(RemoteSettingsLinker::HasLoaded));
    }

    GameManager& Hub() const { return *GameManager::instance; }

    // Loads this settings document, as if it had been served.
    static void Tune(const std::string& document) { RemoteSettingsLinker::OnRemoteSettingsLoaded(document); }
};

} // namespace Torvane
