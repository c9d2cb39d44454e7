/*
 * Binds each field of a map's recipe to the key it goes by, by handing both to a Fields visitor,
 * with steps and scatters passing that visitor on to the Region inside them.
 */
#include "baker/map/MapRecipe.h"

#include "engine/content/Fields.h"

namespace Torvane {

void Region::Describe(Fields& f) {
    f("at", at);
    f("path", path);
    f("box", box);
    f("radius", radius);
    f("fade", fade);
    f("rough", rough);
    f("outside", outside);
    f("twin", twin);
    f("slope", slope);
    f("height", height);
    f("patches", patches);
    f("strength", strength);
}

void HeightStep::Describe(Fields& f) {
    // The region gets the same visitor, so its keys stand beside "raise" and "hills" and not in a
    // record of their own; a new key here must not repeat one of them.
    region.Describe(f);
    f("raise", raise);
    f("hills", hills);
    f("wavelength", wavelength);
    f("level", level);
    f("terraces", terraces);
}

void LayerRecipe::Describe(Fields& f) {
    f("name", name);
    f("color", color);
    f("color2", color2);
    f("grass", grass);
    f("where", where);
}

void PlaceRecipe::Describe(Fields& f) {
    f("prop", prop);
    f("name", name);
    f("at", at);
    f("y", y);
    f("turn", turn);
    f("scale", scale);
    f("flatten", flatten);
    f("twin", twin);
}

void ScatterRecipe::Describe(Fields& f) {
    region.Describe(f);
    f("props", props);
    f("on", on);
    f("spacing", spacing);
    f("scale", scale);
    f("vary", vary);
}

void MapRecipe::Describe(Fields& f) {
    f("size", size);
    f("cell", cell);
    f("seed", seed);
    f("pictureSize", pictureSize);
    f("water", water);
    f("heights", heights);
    f("layers", layers);
    f("place", place);
    f("clearings", clearings);
    f("scatter", scatter);
    f("object", object);
}

} // namespace Torvane
