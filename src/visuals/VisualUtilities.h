#pragma once

#include "engine/core/Enum.h"
#include "engine/render/materials/PropertyBlock.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string>

namespace Torvane {

class Camera;
class ImageEffect;
class Material;
class Shader;

// Keeps its object turned as the camera is, after every frame's movement.
class DirectionCoreCamera : public Component {
public:
    Ref<Camera> cam;

    void Describe(Fields& f) override;

private:
    void LateUpdate() override;
};

// A contrast and brightness pass over everything its camera shows.
class PostEffect : public Component {
public:
    Ref<Shader> shader;
    std::string contrastName = "_Contrast", brightnessName = "_Brightness";
    float contrast = 1, brightness = 1;

    void Describe(Fields& f) override;

private:
    void WhenCreated() override;
    void WhenEnabled() override;
    void WhenDisabled() override;
    void LateUpdate() override;
    void SetProperties();

    std::unique_ptr<Material> material;
    Ref<ImageEffect> pass;
    PropertyId contrastId, brightnessId;
};

NAMED_ENUM(RayDirection, int, Forward, Down);

// Turns its object once, at its start, to face along the surface below it or in front of it.
class AutoRotation : public Component {
public:
    RayDirection rayDirection = RayDirection::Down;

    void Describe(Fields& f) override;

private:
    void WhenStarted() override;
};

} // namespace Torvane
