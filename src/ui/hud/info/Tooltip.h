#pragma once

#include "engine/scene/Component.h"

namespace Torvane {

class Image;
class Label;

namespace UI {

// The HUD's interaction hint: the key to press, what it does and, for an upgrade, from what to what. It is hidden
// when made; the layout's own events show it.
class Tooltip : public Component {
public:
    Ref<Label> buttonText, actionText, preButtonText, interactionText, upgradeFromText, upgradeToText;
    Ref<Image> btnImage, arrowsImage;

    void Describe(Fields& f) override;
    void DescribeOperations(Operations& op) override;

    void SetActive(bool flag);
    bool WasCalled() const { return wasCalled; }

private:
    void WhenCreated() override;

    bool wasCalled = false;
};

} // namespace UI

} // namespace Torvane
