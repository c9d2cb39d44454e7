/*
 * Names the particle settings for the field system and reads a random range from its written form.
 */
#include "engine/particles/ParticleSettings.h"

#include "engine/content/assets/Mesh.h"

namespace Torvane {

void RandomRange::ReadField(const FieldSource& source) {
    // An absent field keeps its default, such as a lifetime of 1.
    if (source.IsAbsent()) return;
    // [1, 3] arrives as x 1 and y 3, which become min and max.
    Vector2 ends;
    Torvane::ReadField(ends, source);
    *this = {ends.x, ends.y};
}

// The names are the keys of the data, so renaming one cuts off what was written under the old
// name.
void ParticleSettings::Describe(Fields& f) {
    f("duration", duration);
    f("looping", looping);
    f("delay", delay);
    f("burst", burst);
    f("rate", rate);
    f("ratePerMetre", ratePerMetre);
    f("maxParticles", maxParticles);
    f("space", space);
    f("shape", shape);
    f("radius", radius);
    f("shell", shell);
    f("coneAngle", coneAngle);
    f("mesh", mesh);
    f("lifetime", lifetime);
    f("speed", speed);
    f("size", size);
    f("rotation", rotation);
    f("spin", spin);
    f("color", color);
    f("gravity", gravity);
    f("drag", drag);
    f("orbit", orbit);
    f("colorOverLife", colorOverLife);
    f("sizeOverLife", sizeOverLife);
    f("hot", hot);
    f("sustain", sustain);
    f("facing", facing);
    f("aspect", aspect);
    f("stretch", stretch);
    f("scaleSize", scaleSize);
}

} // namespace Torvane
