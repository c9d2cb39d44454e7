// Sun, ambient light, point lights and the sun's shadow.

vec3 AmbientLight(vec3 normal) { return mix(GroundAmbient.rgb, SkyAmbient.rgb, normal.y * 0.5 + 0.5); }

// Rises quickly past the terminator, so that facets read as lit or unlit.
vec3 SunLight(vec3 normal) {
    float facing = max(dot(normal, SunDirection.xyz), 0.0);
    return SunColor.rgb * facing * (1.45 - 0.45 * facing);
}

vec3 ShadowCoordinate(vec3 world, vec3 normal) {
    float grown = 1.0 + distance(world, CameraPosition.xyz) * 0.05;
    return (ShadowMatrix * vec4(world + normal * (ShadowSettings.z * grown), 1.0)).xyz;
}

#ifdef FRAGMENT
#ifdef POINT_LIGHTS
uniform vec4 LightPositions[MAX_LIGHTS]; // w: 1 / range squared
uniform vec4 LightColors[MAX_LIGHTS];
uniform int LightCount; // how many of them reach the surface; every pixel would pay for the rest

vec3 PointLights(vec3 world, vec3 normal) {
    vec3 sum = vec3(0.0);
    for (int i = 0; i < LightCount; ++i) {
        vec3 toLight = LightPositions[i].xyz - world;
        float squared = dot(toLight, toLight) + 1e-4;
        float reach = max(1.0 - squared * LightPositions[i].w, 0.0);
        sum += LightColors[i].rgb * (reach * reach * max(dot(normal, toLight) * inversesqrt(squared) * 0.7 + 0.3, 0.0));
    }
    return sum;
}
#endif

#ifdef SHADOWS
uniform highp sampler2DShadow ShadowMap; // the near cascade on the left, the far one on the right

float SunVisibility(vec3 near) {
    vec2 fromCentre = abs(near.xy - 0.5);
    bool isNear = max(fromCentre.x, fromCentre.y) < 0.495;
    vec3 at = isNear ? near : vec3(near.xy * FarCascade.w, near.z) + FarCascade.xyz;
    fromCentre = abs(at.xy - 0.5);
    float strength = isNear ? 1.0 : clamp((0.495 - max(fromCentre.x, fromCentre.y)) * 12.0, 0.0, 1.0);
    at = vec3(at.x * 0.5 + (isNear ? 0.0 : 0.5), at.y, at.z - ShadowSettings.w * (isNear ? 1.0 : 4.0));
#if SHADOWS == 2
    vec2 texel = vec2(0.5, 1.0) * ShadowSettings.y * (isNear ? 1.0 : 0.6);
    float lit = (texture(ShadowMap, at + vec3(texel * vec2(0.0, 0.85), 0.0)) +
                 texture(ShadowMap, at + vec3(texel * vec2(-0.74, -0.43), 0.0)) +
                 texture(ShadowMap, at + vec3(texel * vec2(0.74, -0.43), 0.0))) / 3.0;
#else
    float lit = texture(ShadowMap, at);
#endif
    return 1.0 - (1.0 - lit) * strength * ShadowSettings.x;
}
#else
float SunVisibility(vec3 near) { return 1.0; }
#endif
#endif
