#pragma once

#include "engine/maths/Color.h"
#include "engine/maths/Curve.h"
#include "vfx/materials/RendererList.h"
#include "vfx/outline/OutlineBase.h"

#include <string>

namespace Torvane {

class ActorMaterialController;

// An actor's outline: its selected rim, or its own rim again.
class ActorMaterialOutline : public OutlineBase {
public:
    void Describe(Fields& f) override;
    void SetOutline(bool turnOn) override;

private:
    Ref<ActorMaterialController> materialController;
};

// An outline that is a change in the colour of its renderers' rim light.
class RimOutline : public OutlineBase {
public:
    void Describe(Fields& f) override;
    void OnValidate() override;
    void SetOutline(bool turnOn) override;

protected:
    RendererList renderers;
    PropertyBlock block;
    PropertyId rimPowerId;

private:
    std::string rimPowerName = "_RimPower", rimColorName = "_RimColor";
    PropertyId rimColorId;
    Color rimOnColor = Colors::White, rimOffColor = Colors::Clear;
};

// Changes the rim's power as well.
class BottleMaterialOutline : public RimOutline {
public:
    void Describe(Fields& f) override;
    void SetOutline(bool turnOn) override;

private:
    void WhenCreated() override;

    float rimOnPower = 1, rimOffPower = 0;
};

// A rim of constant power on something that also glows.
class GlowingRimOutline : public RimOutline {
public:
    void Describe(Fields& f) override;
    void OnValidate() override;

protected:
    void StartGlowing(float power);

    PropertyId emissionPowerId;

private:
    std::string emissionPowerName = "_EmissionPower", emissionColorName = "_EmissionColor";
    Color emissionColor = Colors::White;
    float rimPower = 1;
};

class RuneMaterialOutline : public GlowingRimOutline {
public:
    void Describe(Fields& f) override;

private:
    void WhenCreated() override { StartGlowing(emissionPower); }

    float emissionPower = 0;
};

// Its glow goes out when the chest opens.
class ChestMaterialFadeOut : public GlowingRimOutline {
public:
    void Describe(Fields& f) override;
    void FadeOutEmission(float duration);

private:
    void WhenCreated() override;
    Routine FadeEmission(float duration);

    Curve emissionFadeOutCurve;
    RoutineHandle fade;
};

// An outline that is a change of one colour property.
class ColorOutlineInstancer : public OutlineBase {
public:
    void Describe(Fields& f) override;
    void OnValidate() override { propertyId = propertyName; }
    void SetOutline(bool turnOn) override;

private:
    void WhenCreated() override;

    std::string propertyName = "_Color";
    PropertyId propertyId;
    Color regularColor = Colors::White, outlineColor = Colors::White;
    RendererList renderers;
    RendererList outlinedRenderers; // these turn black
    PropertyBlock block;
};

} // namespace Torvane
