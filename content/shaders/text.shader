# Letters from the glyph atlas: its single channel is the coverage, the vertex colour the ink
# (outline quads carry the outline colour and are drawn first).
queue: transparent
blend: premultiplied
zwrite: off
cull: off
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
uniform lowp sampler2D _MainTex;
in mediump float vFog;
in lowp vec4 vColor;
in highp vec2 vUV;
out lowp vec4 fragColor;

void main() {
    vec4 ink = _Color * vColor;
    float coverage = texture(_MainTex, vUV).r * ink.a;
    fragColor = vec4(tfFog(ink.rgb, vFog) * coverage, coverage);
}
