#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/widgets/Selectable.h"

#include <vector>

namespace Torvane {

class Graphic;

namespace MainMenu {

// A hint that shows while its element is selected.
class Tooltip : public Component {
public:
    void Describe(Fields& f) override;
    virtual void Show();
    virtual void Hide();

protected:
    void WhenStarted() override;

private:
    void FadeTo(float alpha);

    std::vector<Ref<Graphic>> targetGraphics;
};

} // namespace MainMenu

// Shows its tooltip while it is selected.
class TooltipableElement : public Selectable {
public:
    void Describe(Fields& f) override;
    void OnSelect() override;
    void OnDeselect() override;

private:
    Ref<MainMenu::Tooltip> tooltip;
};

} // namespace Torvane
