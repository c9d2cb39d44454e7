// Surfaces that take no light: particles, trails, lines, shields, the damage zone's wall.
#include "include/frame.glsl"
#include "include/mesh.glsl"
#include "include/surface.glsl"
#include "include/output.glsl"

VARYING vec4 albedo;
VARYING float fog;

#ifdef VERTEX
uniform float _Fog; // = 1
uniform float _Brightness; // = 0: lights a surface up, as the zone's wall when the camera comes near

void main() {
    vec3 world, normal;
    PlaceVertex(world, normal);
    PassSurface(world);
    albedo = TintedVertexColor() * _Color;
    float rim = min(RimAt(world, normal), 1.0);
    albedo = mix(albedo, vec4(_RimColor.rgb, VertexColor.a * Tint.a), rim) + vec4(Emission(), 0.0);
    albedo = vec4(albedo.rgb * (1.0 + 0.6 * _Brightness), min(1.0, albedo.a * (1.0 + 1.2 * _Brightness)));
    fog = FogAt(world) * _Fog;
}
#else
uniform float _Softness; // metres over which it fades in front of what lies behind it

void main() {
    vec4 color = SurfaceColor(albedo);
#ifdef SOFT
    float eyeDepth = dot(worldPosition - CameraPosition.xyz, CameraForward.xyz);
    color.a *= clamp((SceneEyeDepth() - eyeDepth) / _Softness, 0.0, 1.0);
#endif
    Finish(color.rgb, color.a, fog);
}
#endif
