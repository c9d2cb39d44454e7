// What every shader knows of the view that is being drawn. Matches FrameUniforms in the engine.
layout(std140) uniform Frame {
    mat4 ViewProjection;
    mat4 ShadowMatrix;     // world to the near cascade, 0..1
    vec4 FarCascade;       // near cascade to far cascade: offset, scale
    vec4 ShadowSettings;   // strength, texel size, normal offset, depth bias
    vec4 CameraPosition;   // w: time in seconds
    vec4 CameraRight;      // the three span the view at depth 1
    vec4 CameraUp;
    vec4 CameraForward;    // w: 1 when orthographic
    vec4 DepthSettings;    // near, far, 1 / width, 1 / height
    vec4 SunDirection;     // towards the sun
    vec4 SunColor;
    vec4 SkyAmbient;
    vec4 GroundAmbient;
    vec4 FogColor;
    vec4 FogRange;         // start, 1 / length
};

#define TIME CameraPosition.w

// Colours are authored and blended for the display; light adds up in their squares.
vec3 ToLinear(vec3 color) { return color * color; }
vec3 ToDisplay(vec3 light) { return sqrt(light); }

float FogAt(vec3 world) { return clamp((distance(world, CameraPosition.xyz) - FogRange.x) * FogRange.y, 0.0, 1.0); }

// The distance along the view of a value from the depth buffer.
float EyeDepth(float depth) {
    float near = DepthSettings.x, far = DepthSettings.y;
    return mix(near * far / (far - depth * (far - near)), mix(near, far, depth), CameraForward.w);
}

// The point at a given distance along the view, under a screen position in 0..1.
vec3 WorldAt(vec2 screen, float eyeDepth) {
    vec2 p = screen * 2.0 - 1.0;
    vec3 across = CameraRight.xyz * p.x + CameraUp.xyz * p.y;
    return CameraPosition.xyz + CameraForward.xyz * eyeDepth + across * mix(eyeDepth, 1.0, CameraForward.w);
}
