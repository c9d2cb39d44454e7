// Water that deepens in colour, foams at the shore, and mirrors sky and sun.
#define SCENE_DEPTH
#include "include/frame.glsl"
#include "include/mesh.glsl"
#include "include/output.glsl"

VARYING vec3 worldPosition;

#ifdef VERTEX
void main() {
    worldPosition = (Model * vec4(Position, 1.0)).xyz;
    gl_Position = ViewProjection * vec4(worldPosition, 1.0);
}
#else
uniform sampler2D Noise;
uniform vec4 _Color; // = 0.09 0.42 0.66 0.96
uniform vec4 _ShallowColor; // = 0.3 0.82 0.8 0.45
uniform vec4 _FoamColor; // = 1 1 1 0.85
uniform float _Depth; // = 3.5

void main() {
    vec3 toCamera = CameraPosition.xyz - worldPosition;
    float range = length(toCamera);
    vec3 view = toCamera / range;
    float eyeDepth = -dot(toCamera, CameraForward.xyz);
    float depth = (SceneEyeDepth() - eyeDepth) * mix(abs(toCamera.y) / eyeDepth, 1.0, CameraForward.w);

    vec4 swell = textureLod(Noise, worldPosition.xz * 0.013 + TIME * vec2(0.004, 0.003), 0.0);
    vec4 ripple = textureLod(Noise, worldPosition.zx * 0.037 - TIME * vec2(0.011, 0.006), 0.0);
    float near = 1.0 / (1.0 + range * 0.012);
    vec3 normal = normalize(vec3((swell.gb + ripple.gb - 1.0) * 0.35 * near, 1.0).xzy);

    vec4 color = mix(_ShallowColor, _Color, sqrt(clamp(depth / _Depth, 0.0, 1.0)));
    float grazing = 1.0 - max(dot(normal, view), 0.0);
    grazing *= grazing;
    float shore = 1.0 - clamp(depth * 1.6, 0.0, 1.0);
    float waves = shore * (0.75 + 0.3 * sin(depth * 17.0 + TIME * 1.7 + swell.r * 9.0)) + (ripple.g - 0.5) * 0.35;
    float crests = (1.0 - smoothstep(0.0, 0.035, abs(swell.g + ripple.g - 1.22))) * 0.22 * near;
    color = mix(color, vec4(_FoamColor.rgb, 1.0), max(smoothstep(0.56, 0.62, waves), crests) * _FoamColor.a);
    color.rgb *= ToDisplay(SkyAmbient.rgb + SunColor.rgb * SunDirection.y);
    color.rgb = mix(color.rgb, FogColor.rgb, grazing * grazing * 0.4);
    color.rgb += SunColor.rgb * smoothstep(0.994, 0.998, dot(normal, normalize(view + SunDirection.xyz))) * 0.5;

    float fog = clamp((range - FogRange.x) * FogRange.y, 0.0, 1.0);
    Finish(color.rgb, mix(color.a * clamp(depth * 25.0, 0.0, 1.0), 1.0, fog), fog);
}
#endif
