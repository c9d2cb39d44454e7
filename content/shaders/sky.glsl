// A gradient from the fog's colour up to the zenith, a sun, and drifting clouds. `_Blend` turns it into a second sky.
#include "include/frame.glsl"

// The view's ray, and its level part turned with the clouds. Both change linearly across the screen, so the corners
// work them out for every pixel, which only scales them to unit length.
VARYING vec3 toward;
VARYING vec2 turned;

#ifdef VERTEX
uniform float _Rotation;

// One triangle that covers the target, at the far plane.
void main() {
    vec2 p = vec2(gl_VertexID & 2, (gl_VertexID << 1) & 2) * 2.0 - 1.0;
    gl_Position = vec4(p, 1.0, 1.0);
    toward = CameraForward.xyz + CameraRight.xyz * p.x + CameraUp.xyz * p.y;
    float turn = radians(_Rotation);
    turned = mat2(cos(turn), sin(turn), -sin(turn), cos(turn)) * toward.xz;
}
#else
out vec4 Output;
uniform sampler2D Noise;
uniform vec4 _Color; // = 0.5 0.5 0.5 1
uniform float _Brightness; // = 1
uniform float _Blend;
uniform vec4 _ZenithColor; // = 0.2 0.46 0.88 1
uniform vec4 _HorizonColor; // = 0.56 0.78 0.97 1
uniform vec4 _BlendZenithColor; // = 0.13 0.12 0.36 1
uniform vec4 _BlendHorizonColor; // = 0.93 0.55 0.42 1
uniform vec4 _CloudColor; // = 1 0.99 0.96 1
uniform float _CloudCover; // = 0.45
uniform float _Haze; // = 1

void main() {
    float unit = inversesqrt(dot(toward, toward));
    vec3 ray = toward * unit;
    float height = max(ray.y, 0.0);
    vec3 horizon = mix(_HorizonColor.rgb, _BlendHorizonColor.rgb, _Blend);
    vec3 color = mix(horizon, mix(_ZenithColor.rgb, _BlendZenithColor.rgb, _Blend), min(sqrt(height) * 1.25, 1.0));

    float toSun = max(dot(ray, SunDirection.xyz), 0.0);
    float halo = toSun * toSun;
    halo *= halo;
    color += SunColor.rgb * (halo * halo * 0.16 + 0.0012 / (1.003 - toSun) + smoothstep(0.9988, 0.9992, toSun));

    vec2 level = turned * unit;
    vec2 at = level / (height + 0.22) * 0.17 + TIME * vec2(0.0016, 0.0007);
    float density = textureLod(Noise, at, 0.0).r;
    float above = textureLod(Noise, at - level * 0.016, 0.0).r;
    float edge = 1.0 - _CloudCover * 0.9;
    float cloud = smoothstep(edge, edge + 0.06, density) * smoothstep(0.02, 0.16, height);
    float lit = clamp(0.72 + (density - above) * 3.0 - (density - edge) * 0.5, 0.0, 1.0);
    color = mix(color, _CloudColor.rgb * mix(horizon * 0.5 + 0.42, vec3(1.0), lit), cloud * _CloudColor.a);

    // A grey `_Color` leaves the sky as it is.
    color *= _Color.rgb * 2.0 * _Brightness;
    float haze = 1.0 - min(height * 5.0, 1.0);
    Output = vec4(mix(color, FogColor.rgb, haze * haze * _Haze), 1.0);
}
#endif
