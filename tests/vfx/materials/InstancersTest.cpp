/*
 * Renders a plate and reads the picture back to see what the instancers, the vertex repainter and
 * SingleMaterial do to it. Add puts the plate under test at the centre, and ExpectCentre compares
 * its colour while making sure that the neighbour, which starts with the same material, is still
 * white. The checks without renderers read the components' fields instead.
 */
#include "vfx/materials/Instancers.h"

#include "engine/render/materials/Texture.h"
#include "support/LogGuard.h"
#include "support/RenderStage.h"

namespace Torvane {

namespace {

class Instancers : public RenderStage {
protected:
    // A plate at the centre with these further components, beside one that shares its material.
    Ref<SceneObject> Add(const std::string& components) {
        // Spawned inactive and switched on once the mesh is set, so that the components start with
        // vertices to draw and paint.
        const Ref<SceneObject> object = world.Spawn(R"({"active": false, "scale": 2, "components": {
            "MeshRenderer": {"materials": ["@materials/unlit"]}, )" +
                                                    components + "}}");
        object->FindComponent<MeshRenderer>()->SetMesh(&square);
        object->SetActive(true);
        return object;
    }

    void ExpectCentre(Color color) {
        const Screenshot shot;
        EXPECT_THAT(shot.AtWorld({}), LooksLike(color));
        EXPECT_THAT(shot.AtWorld({5, 0, 0}), LooksLike(Colors::White));
    }

    Ref<MeshRenderer> neighbour = AddPlate({5, 0, 0}, 2);
};

} // namespace

TEST_F(Instancers, ColourOneObjectAmongThoseThatShareAMaterial) {
    for (const std::string kind : {"GpuColorInstancer", "MainColorInstancer", "PropertyColorInstancer"}) {
        SCOPED_TRACE(kind);
        // The null entry has to be passed over without stopping the colour from reaching the
        // plate.
        const auto object = Add('"' + kind + R"(": {"color": "#FF0000", "renderers": [null, "."]})");
        ExpectCentre(Colors::Red);
        object->FindComponent<ColorInstancerBase>()->SetColor(Colors::Blue);
        ExpectCentre(Colors::Blue);
        // The Gpu kind leaves the shared material in place, while the other two give the object a
        // material of its own.
        EXPECT_EQ(object->FindComponent<Renderer>()->GetMaterial() == neighbour->GetMaterial(),
                  kind.starts_with("Gpu"));
        // Cleared at once, or the next kind's plate would share the centre with this one.
        object->DestroyNow();
    }
}

TEST_F(Instancers, SetANumber) {
    for (const std::string kind : {"GpuPropertyInstancer", "PropertyInstancer"}) {
        SCOPED_TRACE(kind);
        const auto object = Add('"' + kind + R"(": {"propertyName": "_Dissolve", "value": 1, "renderers": ["."]})");
        ExpectCentre(Colors::Black);
        object->FindComponent<PropertyInstancerBase>()->SetValue(0);
        ExpectCentre(Colors::White);
        object->DestroyNow();
    }
}

TEST_F(Instancers, SetATexture) {
    // Outlives the picture taken in ExpectCentre, since the instancer is handed a bare pointer.
    Texture green;
    green.Create(1, 1, {0, 255, 0, 255});
    Add(R"("GpuTextureInstancer": {"propertyName": "_MainTex", "renderers": ["."]})")
        ->FindComponent<TextureInstancerBase>()
        ->SetTexture(&green);
    ExpectCentre(Colors::Green);
}

TEST_F(Instancers, WithoutRenderersAValueIsNeitherShownNorKept) {
    const auto colour = world.Spawn(R"({"components": {"GpuColorInstancer": {"color": "#FF0000"}}})")
                            ->FindComponent<ColorInstancerBase>();
    colour->SetColor(Colors::Blue);
    EXPECT_EQ(colour->color, Colors::Red);
    for (const std::string kind : {"GpuPropertyInstancer", "PropertyInstancer"}) {
        const auto number = world.Spawn(R"({"components": {")" + kind + R"(": {"value": 0.25}}})")
                                ->FindComponent<PropertyInstancerBase>();
        number->SetValue(0.75f);
        EXPECT_EQ(number->value, 0.25f) << kind;
    }
}

TEST_F(Instancers, TheRepainterMultipliesIntoItsOwnMesh) {
    Add(R"("VertexColorRepainter": {"color": "#FFFF00", "meshFilters": ["."]},
           "VertexColorRepainter#again": {"color": "#00FFFF", "meshFilters": ["."]})");
    // White times yellow (1, 1, 0) times cyan (0, 1, 1) leaves (0, 1, 0), so green shows that the
    // second painter multiplied into the first one's result instead of replacing it.
    ExpectCentre(Colors::Green);
    EXPECT_EQ(CountLogged("[Vertex painter] 4 vertex painted."), 2);
}

TEST_F(Instancers, ASingleMaterialStartsCutOff) {
    Add(R"("SingleMaterial": {})");
    ExpectCentre(Colors::Black);
}

} // namespace Torvane
