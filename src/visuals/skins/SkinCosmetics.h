#pragma once

#include "engine/maths/Color.h"
#include "engine/render/materials/PropertyBlock.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace Torvane {

class Material;
class Renderer;
class Skin;

// Writes colours into the property blocks of a skin's meshes, every frame, so that changes show at once; on a
// dedicated instance it does nothing. Each renderer keeps the other values of its block.
class SkinDye : public Component {
protected:
    struct Channel {
        PropertyId id;
        Color color;
    };

    // The shader properties and their colours, now.
    virtual std::vector<Channel> Channels() const = 0;

private:
    void WhenCreated() override;
    void Update() override { Apply(); }
    void Apply();

    Ref<Skin> skin;
};

// Dyes the parts of a skin's meshes that their masks leave to it.
class SkinColorCustomizator : public SkinDye {
public:
    std::string colorRName = "_ColorR", colorGName = "_ColorG", colorBName = "_ColorB";
    Color colorR = Colors::White, colorG = Colors::White, colorB = Colors::White;

    void Describe(Fields& f) override;

private:
    std::vector<Channel> Channels() const override;
};

// A colour given as hue, saturation and value, bright beyond white when it is HDR.
Color HsvToColor(float hue, float saturation, float value, bool hdr);

// The same for a face's four channels, whose colours are written as hue, saturation and value.
class FaceColorCustomizator : public SkinDye {
public:
    std::string colorRName = "_ColorR", colorGName = "_ColorG", colorBName = "_ColorB", colorAName = "_ColorA";
    float hueR = 0, saturationR = 0, valueR = 1;
    bool hdrR = false;
    float hueG = 0, saturationG = 0, valueG = 1;
    bool hdrG = false;
    float hueB = 0, saturationB = 0, valueB = 1;
    bool hdrB = false;
    float hueA = 0, saturationA = 0, valueA = 1;
    bool hdrA = false;

    void Describe(Fields& f) override;

private:
    std::vector<Channel> Channels() const override;
};

// Which set of parts the authored skin shows. Authoring data: nothing changes it in play.
class SkinVariants : public Component {
public:
    struct SkinVariant {
        std::vector<Ref<SceneObject>> objects;
        void Describe(Fields& f) { f("objects", objects); }
    };

    int index = 0;
    std::vector<SkinVariant> variants;

    void Describe(Fields& f) override;
};

// Which of its materials the authored skin's renderers carry. Authoring data as well.
class SkinColorSchemas : public Component {
public:
    int index = 0;
    std::vector<Ref<Material>> colorShemas;
    std::vector<Ref<Renderer>> renderers;

    void Describe(Fields& f) override;
};

// Turns a previewed skin while the pointer drags it, from a press on the skin, and puts it back when it is hidden.
class SkinDrag : public Component {
public:
    float angleX = 10;

    void Describe(Fields& f) override { f("angleX", angleX); }

private:
    void WhenStarted() override;
    void Update() override;
    void WhenDisabled() override;
    bool IsUnderPointer() const;

    Quaternion startRotation;
    bool started = false, dragging = false;
};

} // namespace Torvane
