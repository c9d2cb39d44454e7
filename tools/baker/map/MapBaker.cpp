/*
 * Bakes a map recipe into a terrain file, an object template, a navigation mesh and a picture. The
 * landscape and the scenery are completed first, in a fixed order, and the four outputs are then
 * drawn from them. The template refers to the terrain and navigation files by the map's id, so
 * those names have to match the endings `BakeMap` writes.
 */
#include "baker/BakeJob.h"
#include "baker/map/Landscape.h"
#include "baker/map/Scenery.h"
#include "baker/model/Variables.h"
#include "baker/picture/Rasteriser.h"
#include "engine/navigation/NavMeshBuilder.h"

namespace Torvane {
namespace {

constexpr float WadingDepth = 1.3f, DeepWater = 5;

Data Triple(Vector3 v) { return Data::List{v.x, v.y, v.z}; }

Data PropObject(const PlacedProp& prop) {
    Data object = Data::Record{{"base", prop.kind->id},
                               {"position", Triple(prop.position)},
                               {"rotation", Triple({0, prop.turn, 0})},
                               {"scale", Triple(prop.scale)}};
    if (prop.kind->hasRenderer)
        object["components"]["MeshRenderer"] =
            Data::Record{{"static", true}, {"tint", Triple({prop.tint.r, prop.tint.g, prop.tint.b})}};
    return object;
}

Data MapTemplate(const std::string& id, const MapRecipe& recipe, const Landscape& land, const Scenery& scenery) {
    const Data terrain = Data::Record{{"data", "@" + id + "_terrain"}};
    Data map;
    map["components"]["NavGround"]["mesh"] = "@" + id + "_navigation";
    map["children"]["Terrain"] = Data::Record{{"layer", "Terrain"},
                                              {"position", Triple(land.Origin())},
                                              {"components", Data::Record{{"Terrain", terrain},
                                                                          {"TerrainCollider", Data::Record()},
                                                                          {"TerrainRenderer", terrain},
                                                                          {"TerrainCatcher", Data::Record()}}}};
    if (recipe.water) {
        Data& water = map["children"]["Water"] =
            Data::Record{{"layer", "Water"}, {"position", Triple({0, *recipe.water, 0})}};
        water["components"]["WaterRenderer"]["size"] = recipe.size;
    }
    Data::Record props;
    for (const PlacedProp& prop : scenery.Props()) props.push_back({prop.name, PropObject(prop)});
    map["children"]["Props"]["children"] = std::move(props);
    // Merged last, so that the recipe's own object is applied to the complete template, props
    // included.
    if (!recipe.object.IsNull()) map.Merge(recipe.object);
    return map;
}

std::vector<uint8_t> MapNavigation(const MapRecipe& recipe, const Faces& ground, const Scenery& scenery) {
    std::vector<Vector3> triangles;
    // Leaves out ground that is too deep to wade, judging each triangle by its centre: with water
    // at 2, only centres above 0.7 count. Props are added below whatever their depth.
    for (const Face& face : ground)
        if (!recipe.water || face.Center().y > *recipe.water - WadingDepth)
            for (const Corner& corner : face.corners) triangles.push_back(corner.position);
    for (const PlacedProp& prop : scenery.Props()) {
        // Collision faces are in the prop's own space, whereas the ground is already in world
        // coordinates.
        const Matrix4 matrix = prop.Matrix();
        for (const Face& face : prop.kind->collision)
            for (const Corner& corner : face.corners) triangles.push_back(MultiplyPoint(matrix, corner.position));
    }
    return BuildNavMesh(triangles);
}

// Seen from above, with +z at the top and +x on the right.
void WriteMapPicture(BakeJob& job, const MapRecipe& recipe, Faces ground, const Scenery& scenery) {
    constexpr Color Shallows{0.36f, 0.76f, 0.8f}, Deeps{0.12f, 0.38f, 0.62f};
    // Scales the map to run from -1 to 1 about its centre: with a size of 200, a point at x = 100
    // lands on 1.
    const Matrix4 view = ComposeMatrix({}, Inverse(Euler(90, 0, 0)), Vector3(2 / recipe.size));
    Rasteriser rasteriser(recipe.pictureSize);
    rasteriser.Draw(ground, view);
    for (const PlacedProp& prop : scenery.Props()) rasteriser.Draw(prop.kind->visible, view * prop.Matrix());
    if (recipe.water) {
        // Turns this function's own copy of the ground into a flat sheet of water and draws it
        // over the same view.
        for (Face& face : ground)
            for (Corner& corner : face.corners) {
                // Has to come before the corner is raised to the surface, as the colour depends on
                // the depth. Water at 2 over ground at -0.5 is 2.5 deep, halfway from `Shallows`
                // to `Deeps`.
                corner.color = Lerp(Shallows, Deeps, (*recipe.water - corner.position.y) / DeepWater);
                corner.position.y = *recipe.water;
                corner.normal = Directions::Up;
            }
        rasteriser.Draw(ground, view);
    }
    rasteriser.WritePng(job.Output("_picture.png"));
}

void BakeMap(BakeJob& job) {
    const auto recipe = job.ReadRecipe<MapRecipe>();
    Landscape land(recipe);
    Scenery scenery(job, recipe, land);
    scenery.Place();
    // Lays the colours that `Shade` darkens and the layers that `LayerAt` reads, so anything that
    // uses those has to come later.
    land.Paint(recipe.layers, Variables::Palette(job));
    scenery.Scatter();
    scenery.ShadeGround();

    land.Finished().Write(job.Output("_terrain.terrain"));
    job.Write(".json", MapTemplate(job.Id(), recipe, land, scenery).ToJson());
    // Taken after shading, because the corners copy the ground's colours and the picture shows
    // them. The navigation mesh reads these faces before the picture takes them over.
    Faces ground = land.Triangles();
    const std::vector<uint8_t> navigation = MapNavigation(recipe, ground, scenery);
    job.Write("_navigation.navmesh", {reinterpret_cast<const char*>(navigation.data()), navigation.size()});
    WriteMapPicture(job, recipe, std::move(ground), scenery);
}

} // namespace

// A source "a.map.json" makes "a_terrain.terrain", "a.json", "a_navigation.navmesh" and
// "a_picture.png".
REGISTER_SOURCE_KIND(".map.json", BakeMap);

} // namespace Torvane
