// Vertex-coloured surfaces under the sun. Faces are flat, so all but shadows and lamps is worked out per vertex.
#include "include/frame.glsl"
#include "include/mesh.glsl"
#include "include/lighting.glsl"
#include "include/surface.glsl"
#include "include/output.glsl"

VARYING vec4 albedo;
VARYING vec4 shade; // the light without the sun; w: fog
VARYING vec3 sun;
VARYING vec3 glow;
#ifdef SHADOWS
VARYING vec3 shadowCoordinate;
#endif
#ifdef POINT_LIGHTS
VARYING vec3 worldNormal;
#endif

#ifdef VERTEX
uniform float _Glow; // how far the surface shines in its own colour instead of taking light

void main() {
    vec3 world, normal;
    PlaceVertex(world, normal);
    PassSurface(world);
    albedo = TintedVertexColor() * _Color;
    float shine = max(_Glow, Masks.w);
    shade = vec4(mix(AmbientLight(normal), vec3(1.15), shine), FogAt(world));
    sun = SunLight(normal) * (1.0 - 0.7 * shine);
    glow = _RimColor.rgb * RimAt(world, normal) + Emission();
#ifdef SHADOWS
    shadowCoordinate = ShadowCoordinate(world, normal);
#endif
#ifdef POINT_LIGHTS
    worldNormal = normal;
#endif
}
#else
void main() {
    vec4 color = SurfaceColor(albedo);
#ifdef SHADOWS
    vec3 light = shade.rgb + sun * SunVisibility(shadowCoordinate);
#else
    vec3 light = shade.rgb + sun;
#endif
#ifdef POINT_LIGHTS
    light += PointLights(worldPosition, worldNormal);
#endif
    Finish(color.rgb * ToDisplay(light) + glow, color.a, shade.w);
}
#endif
