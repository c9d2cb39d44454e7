#pragma once

#include "debug/DebugWindow.h"
#include "engine/maths/Color.h"
#include "engine/scene/Component.h"
#include "foundation/ids/Scenes.h"

#include <array>
#include <deque>
#include <string_view>

namespace Torvane {

// Loads scenes one at a time, always by way of the Loading scene. Around each load it asks the servers to bear with
// this client's silence. While the Loading scene shows, it prints the load's progress in the middle of the screen.
class LoadingManager : public Component, public IOnGuiInvokable {
public:
    // The scenes that are no maps.
    static constexpr std::array serviceScenes{Scenes::Loading, Scenes::Login, Scenes::MainMenu, Scenes::GameResult,
                                              Scenes::InstanceServer};

    void Describe(Fields& f) override;

    // Waits its turn behind a running load, unless that is of the same scene.
    void LoadScene(Scenes scene);

    bool IsSceneLoading() const { return loadingRoutine.IsRunning(); }
    // In percent.
    float LoadingProgress() const { return progress; }
    Scenes CurrentScene() const { return currentScene; }
    Scenes CurrentLoadingScene() const { return currentLoadingScene; }
    // Where the application will be once the running load and all waiting ones are done.
    Scenes FinalScene() const;

    // Only while the Loading scene is current: elsewhere the figure would be a stale "100.00%" over the menus and the
    // battle.
    bool DrawGui() const override;
    // "57.25%".
    void OnGui() override;

private:
    void WhenCreated() override;
    void SetCurrentScene(Scenes scene);
    void Update() override;
    Routine LoadThroughLoadingScene(Scenes scene);
    template <class Client> Routine SetPaused(Ref<Client> client, std::string server, bool paused);
    Routine SetServersPaused(bool paused);
    std::string Line(std::string_view format, Scenes scene = {}) const;

    float progress = 0;
    Scenes currentScene = Scenes::Loading, currentLoadingScene = Scenes::Loading;
    Color debugLogColor = Colors::Yellow;
    RoutineHandle loadingRoutine;
    std::deque<Scenes> waitingScenes;
};

} // namespace Torvane
