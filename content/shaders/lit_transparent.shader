# The lit surface, see-through: glass and walls that the camera looks through.
queue: transparent
blend: alpha
zwrite: off
keywords: TEXTURE
default _Color: 1 1 1 0.5

[vertex]
#include "common.glsl"
out highp vec3 vWorld;
out lowp vec4 vColor;
out highp vec2 vUV;
out highp vec4 vShadow;

void main() {
    highp vec4 world = tfModelMatrix() * vec4(tf_Position, 1.0);
    vWorld = world.xyz;
    vColor = tf_Color;
    vUV = tf_UV;
    vShadow = tf_ShadowMatrix * world;
    gl_Position = tf_ViewProj * world;
}

[fragment]
precision mediump float;
#include "common.glsl"
uniform lowp vec4 _Color;
#ifdef TEXTURE
uniform lowp sampler2D _MainTex;
#endif
in highp vec3 vWorld;
in lowp vec4 vColor;
in highp vec2 vUV;
in highp vec4 vShadow;
out lowp vec4 fragColor;

void main() {
    vec3 n = tfFaceNormal(vWorld);
    vec4 albedo = _Color * vColor;
#ifdef TEXTURE
    albedo *= texture(_MainTex, vUV);
#endif
    float facing = max(dot(n, tf_SunDir), 0.0);
    vec3 light = tfAmbient(n) + tf_SunColor * facing * tfShadow(vShadow);
    fragColor = vec4(tfFog(albedo.rgb * light, vWorld), albedo.a);
}
