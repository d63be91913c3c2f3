# Particles drawn over what lies behind (smoke, dust, blood). Without a texture each particle is a soft round spot.
queue: transparent
blend: premultiplied
zwrite: off
cull: off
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
#else
    float r = length(vUV * 2.0 - 1.0);
    color.a *= 1.0 - smoothstep(0.4, 1.0, r);
#endif
    float visibility = vFog;
    fragColor = vec4(tfFog(color.rgb, vFog) * color.a, color.a);
}
