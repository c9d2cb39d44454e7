// A mesh in one colour: shadow casters and the outline's mask.
#include "include/frame.glsl"
#include "include/mesh.glsl"

#ifdef VERTEX
void main() {
    vec3 world, normal;
    PlaceVertex(world, normal);
    gl_Position = ViewProjection * vec4(world, 1.0);
}
#else
uniform vec4 _Color;
out vec4 Output;

void main() { Output = _Color; }
#endif
