#include "engine/ui/graphics/Image.h"
#include "shell/GameHubs.h"
#include "shell/scenes/LoadingManager.h"

namespace Torvane {

// The bar of the loading scene, which fills as the next scene loads.
class LoadingScreen : public Component {
public:
    void Describe(Fields& f) override { f("progressBar", progressBar); }

private:
    void Update() override {
        if (!GameLoading()) return;
        const float target = GameLoading()->LoadingProgress() / 100;
        // Eased, so that a load that finishes in one step still shows the bar filling.
        shown += (target - shown) * std::min(1.f, Time::Delta() * 8);
        progressBar->fillAmount = shown;
    }

    Ref<Image> progressBar;
    float shown = 0;
};

REGISTER(LoadingScreen);

} // namespace Torvane
