# Plain colour without light, blended over what lies behind: effects, markers and vision cones.
# With DISTANCE_FADE the alpha falls away along the first texture coordinate (0 at the source,
# 1 at the far edge), so a cone fades with distance.
queue: transparent
blend: alpha
zwrite: off
cull: off
keywords: TEXTURE DISTANCE_FADE
default _Color: 1 1 1 1
default _FadeStart: 0.25

[vertex]
#include "common.glsl"
out mediump float vFog;
out lowp vec4 vColor;
out highp vec2 vUV;

void main() {
    highp vec4 world = tfModelMatrix() * vec4(tf_Position, 1.0);
    vFog = tfFogVisibility(world.xyz);
    vColor = tf_Color;
    vUV = tf_UV;
    gl_Position = tf_ViewProj * world;
}

[fragment]
precision mediump float;
#include "common.glsl"
uniform lowp vec4 _Color;
uniform mediump float _FadeStart;
#ifdef TEXTURE
uniform lowp sampler2D _MainTex;
#endif
in mediump float vFog;
in lowp vec4 vColor;
in highp vec2 vUV;
out lowp vec4 fragColor;

void main() {
    vec4 color = _Color * vColor;
#ifdef TEXTURE
    color *= texture(_MainTex, vUV);
#endif
#ifdef DISTANCE_FADE
    color.a *= 1.0 - smoothstep(_FadeStart, 1.0, vUV.x);
#endif
    fragColor = vec4(tfFog(color.rgb, vFog), color.a);
}
