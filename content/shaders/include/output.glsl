#ifdef FRAGMENT
out vec4 Output;

// Added light sinks into the fog; everything else takes on its colour.
void Finish(vec3 color, float alpha, float fog) {
#ifdef ADDITIVE
    Output = vec4(color, alpha * (1.0 - fog));
#else
    Output = vec4(mix(color, FogColor.rgb, fog), alpha);
#endif
}

#if defined(SCENE_DEPTH) || defined(SOFT)
uniform highp sampler2D SceneDepth;

float SceneEyeDepth() { return EyeDepth(texelFetch(SceneDepth, ivec2(gl_FragCoord.xy), 0).r); }
#endif
#endif
