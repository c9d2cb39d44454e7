// Blades that sway, take the light of the ground under them, and sink into it with distance.
#include "include/frame.glsl"
#include "include/mesh.glsl"
#include "include/lighting.glsl"
#include "include/output.glsl"

VARYING vec4 shade; // w: fog
VARYING vec3 sunlit;
#ifdef SHADOWS
VARYING vec3 shadowCoordinate;
#endif

#ifdef VERTEX
uniform float _Range; // = 30

// Uv.y is the vertex's height above its root.
void main() {
    vec3 world = Position + Model[3].xyz;
    float grown = clamp((1.0 - distance(world, CameraPosition.xyz) / _Range) * 3.0, 0.0, 1.0);
    float gust = sin(TIME * 2.1 + world.x * 0.5 + world.z * 0.35);
    world += vec3(gust * 0.2, grown - 1.0, gust * 0.12) * Uv.y;
    vec3 ambient = AmbientLight(Normal);
    shade = vec4(VertexColor.rgb * ToDisplay(ambient), FogAt(world));
    sunlit = VertexColor.rgb * ToDisplay(ambient + SunLight(Normal));
#ifdef SHADOWS
    shadowCoordinate = ShadowCoordinate(world, Normal * 1.5);
#endif
    gl_Position = ViewProjection * vec4(world, 1.0);
}
#else
void main() {
#ifdef SHADOWS
    Finish(mix(shade.rgb, sunlit, SunVisibility(shadowCoordinate)), 1.0, shade.w);
#else
    Finish(sunlit, 1.0, shade.w);
#endif
}
#endif
