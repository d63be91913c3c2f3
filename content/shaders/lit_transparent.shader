# The lit surface, see-through: glass and walls that the camera looks through.
queue: transparent
blend: alpha
zwrite: off
keywords: TEXTURE
default _Color: 1 1 1 0.5

[vertex]
#include "common.glsl"
uniform lowp vec4 _Color;
// Surfaces are flat, so their light is the same over each face: worked out once per vertex.
flat out mediump vec3 vAmbient;
flat out mediump float vFacing;
out lowp vec4 vAlbedo;
out highp vec2 vUV;
out highp vec4 vShadow;
out mediump float vFog;

mediump vec3 ambient(mediump vec3 n) {
    return n.y > 0.0 ? mix(tf_AmbientEquator, tf_AmbientSky, n.y) : mix(tf_AmbientEquator, tf_AmbientGround, -n.y);
}

void main() {
    highp mat4 model = tfModelMatrix();
    highp vec4 world = model * vec4(tf_Position, 1.0);
    mediump vec3 n = tfWorldNormal(model);
    vAmbient = ambient(n);
    vFacing = max(dot(n, tf_SunDir), 0.0);
    vFog = tfFogVisibility(world.xyz);
    vAlbedo = _Color * tf_Color;
    vUV = tf_UV;
    vShadow = tf_ShadowMatrix * world;
    gl_Position = tf_ViewProj * world;
}

[fragment]
precision mediump float;
#include "common.glsl"
#ifdef TEXTURE
uniform lowp sampler2D _MainTex;
#endif
flat in mediump vec3 vAmbient;
flat in mediump float vFacing;
in lowp vec4 vAlbedo;
in highp vec2 vUV;
in highp vec4 vShadow;
in mediump float vFog;
out lowp vec4 fragColor;

void main() {
    vec4 albedo = vAlbedo;
#ifdef TEXTURE
    albedo *= texture(_MainTex, vUV);
#endif
    // Faces turned away from the sun need no shadow lookup.
    float sun = vFacing > 0.0 ? vFacing * tfShadow(vShadow) : 0.0;
    vec3 color = albedo.rgb * (vAmbient + tf_SunColor * sun);
    fragColor = vec4(tfFog(color, vFog), albedo.a);
}
