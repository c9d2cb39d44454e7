#pragma once

#include "engine/scene/Component.h"

namespace Torvane {

class Button;
class Image;
class Label;
class PlayerClipsAndAmmoController;
class PlayerUI;

// The rounds left in the weapon's clip and its spare clips, with a reload button and the reload's progress.
class PlayerClipsAndAmmoView : public Component {
public:
    Ref<PlayerUI> playerUi;
    Ref<Label> ammoCount, clipsCount;
    Ref<Button> reloadButton;
    Ref<SceneObject> fillImageObject;
    Ref<Image> fillImage;

    void Describe(Fields& f) override;

    void Init();
    void UpdateView();
    void StartButtonFilling();

private:
    void WhenCreated() override;
    void WhenDestroyed() override;
    Routine Filling();
    float ReloadTime() const;

    Ref<PlayerClipsAndAmmoController> playerClipsAndAmmoController;
};

} // namespace Torvane
