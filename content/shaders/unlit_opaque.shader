# Plain colour without light or blending: lamps, screens and glowing parts.
queue: geometry
blend: off
keywords: TEXTURE
default _Color: 1 1 1 1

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
    fragColor = vec4(tfFog(color.rgb, vFog), 1.0);
}
