/*
 * Spreads copies of an effect evenly round its object once, when it starts, and parents them to
 * it.
 */
#include "vfx/decorations/CreateFXAround.h"

#include "engine/content/Fields.h"
#include "engine/maths/Scalar.h"
#include "foundation/helpers/Geometry.h"

namespace Torvane {

REGISTER(CreateFXAround);

void CreateFXAround::Describe(Fields& f) {
    f("VFXpref", VFXpref);
    f("count", count);
    f("distance", distance);
}

void CreateFXAround::WhenStarted() {
    if (!VFXpref) return;
    const Vector3 centre = GetTransform()->Position();
    for (int i = 1; i <= count; ++i) {
        // Counting from 1 to `count` gives each copy its own angle: for 4 they are 1.5, 2, 2.5 and
        // 3 pi, a quarter turn apart. A count of 0 never enters the loop, so it never divides.
        const float angle = 2 * Pi / float(count) * float(i) + Pi;
        Instantiate(VFXpref, Utils::PointOnCircle(centre, angle, distance), Quaternion(), Host());
    }
}

} // namespace Torvane
