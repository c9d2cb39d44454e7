// The ground: layer colours from one picture of the whole terrain, lit half by facet and half smoothly.
#pragma feature DETAILED _Detail
#include "include/frame.glsl"
#include "include/mesh.glsl"
#include "include/lighting.glsl"
#include "include/output.glsl"

VARYING vec3 worldPosition;
VARYING vec4 smoothNormal; // w: fog
VARYING vec2 uv;
#ifdef SHADOWS
VARYING vec3 shadowCoordinate;
#endif

#ifdef VERTEX
void main() {
    worldPosition = Position + Model[3].xyz;
    smoothNormal = vec4(Normal, FogAt(worldPosition));
    uv = Uv;
#ifdef SHADOWS
    shadowCoordinate = ShadowCoordinate(worldPosition, Normal * 1.5);
#endif
    gl_Position = ViewProjection * vec4(worldPosition, 1.0);
}
#else
uniform sampler2D _MainTex;
uniform sampler2D Noise;
uniform float _Detail; // metres from the camera at which the mottling has faded out
uniform float _Facets; // = 0.65

void main() {
    vec3 facet = normalize(cross(dFdy(worldPosition), dFdx(worldPosition)));
    vec3 normal = mix(smoothNormal.xyz, facet, _Facets);
#ifdef DETAILED
    float near = max(1.0 - distance(worldPosition, CameraPosition.xyz) / _Detail, 0.0);
    vec4 grain = (textureLod(Noise, worldPosition.xz * 0.045, 0.0) - 0.5) * near;
    // Shifting the look-up frays the borders between layers; steps in the noise give painted patches.
    vec3 color = textureLod(_MainTex, uv + grain.ba * 1.6 / vec2(textureSize(_MainTex, 0)), 0.0).rgb;
    color *= 1.0 + clamp(grain.g * 2.5, -0.035, 0.035) * near + grain.b * 0.09;
#else
    vec3 color = textureLod(_MainTex, uv, 0.0).rgb;
#endif
#ifdef SHADOWS
    vec3 light = AmbientLight(normal) + SunLight(normal) * SunVisibility(shadowCoordinate);
#else
    vec3 light = AmbientLight(normal) + SunLight(normal);
#endif
#ifdef POINT_LIGHTS
    light += PointLights(worldPosition, normal);
#endif
    Finish(color * ToDisplay(light), 1.0, smoothNormal.w);
}
#endif
