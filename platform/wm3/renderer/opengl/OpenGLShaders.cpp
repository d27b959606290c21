/*
 * Holds the GLSL text of the four programs the renderer draws with, each entry being a name, the
 * vertex stage and then the fragment stage. Vertex inputs are tied to the numbers in the layout
 * qualifiers, so the vertex arrays must feed the same locations, while uniforms are found by name;
 * changing either means changing the C++ side too. The programs differ in the space they expect:
 * surfaces and lines arrive in model space, particles in world space and screen images in clip
 * space. Fog reaches surfaces and particles, but not lines or screen images.
 */
#include "platform/wm3/renderer/opengl/OpenGLShaders.h"

namespace Wm3 {

// Lighting is summed per vertex in world space: type 0 adds ambient only, type 1 shines along its
// direction, others from their position. The arrays hold 8 lights, so uLightCount must not exceed
// 8. Each texture stage takes the previous stage's result, while primary stays the lit colour;
// stage i reads its arguments at 3 * i + k, so stage 1 uses entries 3 to 5. The spot is centred on
// the eye in xz: scale 0.1 and offset 5 give coordinate 0.75. Spot alpha 0 drops the pixel, as the
// threshold is never below 0. Fog comes last, leaving alpha alone.
const ShaderSource LIT_SHADER = {"lit", R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV0;
layout(location = 3) in vec2 aUV1;
layout(location = 4) in vec2 aUV2;
layout(location = 5) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec3 uEye;
uniform vec4 uMaterialAmbient;
uniform vec4 uMaterialDiffuse;
uniform vec4 uMaterialSpecular;
uniform float uShininess;
uniform int uLightCount;
uniform int uLightType[8];
uniform vec4 uLightAmbient[8];
uniform vec4 uLightDiffuse[8];
uniform vec4 uLightSpecular[8];
uniform vec3 uLightPosition[8];
uniform vec3 uLightDirection[8];
uniform bool uFogEnabled;
uniform int uFogFunction;
uniform float uFogStart;
uniform float uFogEnd;
uniform float uFogDensity;
out vec3 vWorld;
out vec3 vColor;
out float vVisible;
out vec2 vUV0;
out vec2 vUV1;
out vec2 vUV2;
out vec4 vVertexColor;
// The share of the surface's own colour that the fog leaves at a distance.
float Visible(float distance)
{
    if (!uFogEnabled)
        return 1.0;
    if (uFogFunction == 0)
        return clamp((uFogEnd - distance) / max(uFogEnd - uFogStart, 1e-6), 0.0, 1.0);
    if (uFogFunction == 1)
        return exp(-uFogDensity * distance);
    return exp(-(uFogDensity * distance) * (uFogDensity * distance));
}
void main()
{
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    gl_Position = uViewProjection * world;
    vec3 toEye = normalize(uEye - vWorld);
    vec3 normal = normalize(uNormalMatrix * aNormal);
    // Surfaces are lit from whichever side is seen.
    if (dot(normal, toEye) < 0.0)
        normal = -normal;
    vec3 color = uMaterialDiffuse.rgb;
    if (uLightCount > 0)
    {
        color = vec3(0.0);
        for (int i = 0; i < uLightCount; ++i)
        {
            color += uMaterialAmbient.rgb * uLightAmbient[i].rgb;
            if (uLightType[i] == 0)
                continue;
            vec3 toLight = uLightType[i] == 1 ? -normalize(uLightDirection[i]) : normalize(uLightPosition[i] - vWorld);
            float facing = max(dot(normal, toLight), 0.0);
            color += uMaterialDiffuse.rgb * uLightDiffuse[i].rgb * facing;
            if (facing > 0.0 && uShininess > 0.0)
            {
                vec3 halfway = normalize(toLight + toEye);
                color += uMaterialSpecular.rgb * uLightSpecular[i].rgb * pow(max(dot(normal, halfway), 0.0), uShininess);
            }
        }
    }
    vColor = min(color, vec3(1.0));
    vVisible = Visible(length(uEye - vWorld));
    vUV0 = aUV0;
    vUV1 = aUV1;
    vUV2 = aUV2;
    vVertexColor = aColor;
}
)",
                                 R"(#version 330 core
in vec3 vWorld;
in vec3 vColor;
in float vVisible;
in vec2 vUV0;
in vec2 vUV1;
in vec2 vUV2;
in vec4 vVertexColor;
uniform vec3 uEye;
uniform int uTextureCount;
uniform sampler2D uTexture0;
uniform sampler2D uTexture1;
uniform sampler2D uTexture2;
// Per stage: apply mode, combine functions, and for each of the three
// arguments its source and operand (colour and alpha).
uniform int uApply[3];
uniform int uFunctionRGB[3];
uniform int uFunctionAlpha[3];
uniform int uSourceRGB[9];
uniform int uSourceAlpha[9];
uniform int uOperandRGB[9];
uniform int uOperandAlpha[9];
uniform vec4 uConstant[3];
uniform bool uSpotEnabled;
uniform sampler2D uSpot;
uniform vec3 uSpotScale;
uniform vec4 uMaterialDiffuse;
uniform bool uFogEnabled;
uniform bool uFogPerPixel;
uniform int uFogFunction;
uniform float uFogStart;
uniform float uFogEnd;
uniform float uFogDensity;
uniform vec4 uFogColor;
out vec4 oColor;
vec4 Source(int source, vec4 texel, vec4 primary, vec4 previous, vec4 constant)
{
    if (source == 0)
        return texel;
    if (source == 1)
        return primary;
    if (source == 2)
        return constant;
    return previous;
}
vec3 OperandRGB(int operand, vec4 value)
{
    if (operand == 0)
        return value.rgb;
    if (operand == 1)
        return vec3(1.0) - value.rgb;
    if (operand == 2)
        return vec3(value.a);
    return vec3(1.0 - value.a);
}
float OperandAlpha(int operand, vec4 value)
{
    return operand == 1 || operand == 3 ? 1.0 - value.a : value.a;
}
// The combine function over four channels (colour and alpha take their
// own function and arguments, each through this).
vec4 Combine(int function, vec4 a0, vec4 a1, vec4 a2)
{
    if (function == 0)
        return a0;
    if (function == 1)
        return a0 * a1;
    if (function == 2)
        return a0 + a1;
    if (function == 3)
        return a0 + a1 - vec4(0.5);
    if (function == 4)
        return a0 - a1;
    return a0 * a2 + a1 * (vec4(1.0) - a2);
}
// One texture stage laid over the previous result.
vec4 Stage(int i, vec4 texel, vec4 primary, vec4 previous)
{
    int mode = uApply[i];
    if (mode == 0)
        return texel;
    if (mode == 1)
        return vec4(mix(previous.rgb, texel.rgb, texel.a), previous.a);
    if (mode == 2)
        return previous * texel;
    if (mode == 3)
        return vec4(mix(previous.rgb, uConstant[i].rgb, texel.rgb), previous.a * texel.a);
    if (mode == 4)
        return vec4(previous.rgb + texel.rgb, previous.a * texel.a);
    vec4 rgb[3];
    vec4 alpha[3];
    for (int k = 0; k < 3; ++k)
    {
        rgb[k] = vec4(OperandRGB(uOperandRGB[3 * i + k],
                                 Source(uSourceRGB[3 * i + k], texel, primary, previous, uConstant[i])), 0.0);
        alpha[k] = vec4(OperandAlpha(uOperandAlpha[3 * i + k],
                                     Source(uSourceAlpha[3 * i + k], texel, primary, previous, uConstant[i])));
    }
    return clamp(vec4(Combine(uFunctionRGB[i], rgb[0], rgb[1], rgb[2]).rgb,
                      Combine(uFunctionAlpha[i], alpha[0], alpha[1], alpha[2]).a), 0.0, 1.0);
}
void main()
{
    vec4 primary = vec4(vColor, uMaterialDiffuse.a) * vVertexColor;
    vec4 color = primary;
    if (uTextureCount > 0)
        color = Stage(0, texture(uTexture0, vUV0), primary, color);
    if (uTextureCount > 1)
        color = Stage(1, texture(uTexture1, vUV1), primary, color);
    if (uTextureCount > 2)
        color = Stage(2, texture(uTexture2, vUV2), primary, color);
    float alpha = uTextureCount > 0 ? color.a : uMaterialDiffuse.a * vVertexColor.a;
    if (uSpotEnabled)
    {
        // Faded by the spot through a screen-door pattern, so faded things
        // need no sorting.
        vec2 offset = (vWorld - uEye).xz * uSpotScale.xz;
        float spot = texture(uSpot, vec2(0.5) + 0.5 * offset).a;
        float threshold = fract(sin(dot(floor(gl_FragCoord.xy), vec2(12.9898, 78.233))) * 43758.5453);
        if (spot <= threshold)
            discard;
    }
    float visible = vVisible;
    if (uFogEnabled && uFogPerPixel)
    {
        float distance = length(uEye - vWorld);
        if (uFogFunction == 0)
            visible = clamp((uFogEnd - distance) / max(uFogEnd - uFogStart, 1e-6), 0.0, 1.0);
        else if (uFogFunction == 1)
            visible = exp(-uFogDensity * distance);
        else
            visible = exp(-(uFogDensity * distance) * (uFogDensity * distance));
    }
    oColor = vec4(uFogEnabled ? mix(uFogColor.rgb, color.rgb, visible) : color.rgb, alpha);
}
)"};

// The corners must already be turned to the camera and in world space, since no model matrix is
// applied. Texture and vertex colour are multiplied in all four channels, so either can make a
// particle more transparent; without a texture the vertex colour stands alone. Fog is linear and
// touches only the colour: with start 10, end 50 and distance 20, (50 - 20) / 40 keeps 0.75 of the
// particle's own colour. The 1e-6 floor avoids dividing by zero when start and end are equal,
// which turns the fade into a hard edge at that distance.
const ShaderSource PARTICLE_SHADER = {"particle", R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uEye;
out vec2 vUV;
out vec4 vColor;
out float vDistance;
void main()
{
    vUV = aUV;
    vColor = aColor;
    vDistance = length(uEye - aPosition);
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)",
                                      R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
in float vDistance;
uniform bool uTextured;
uniform sampler2D uTexture;
uniform bool uFogEnabled;
uniform float uFogStart;
uniform float uFogEnd;
uniform vec4 uFogColor;
out vec4 oColor;
void main()
{
    vec4 color = uTextured ? vColor * texture(uTexture, vUV) : vColor;
    if (uFogEnabled)
        color.rgb = mix(uFogColor.rgb, color.rgb, clamp((uFogEnd - vDistance) / max(uFogEnd - uFogStart, 1e-6), 0.0, 1.0));
    oColor = color;
}
)"};

// The product works from right to left, so a vertex goes from model to world space before the
// camera's view and projection apply; swapping the two matrices would misplace lines of any moved
// or turned batch. Colour is given per vertex and blends along the line, so a red end and a blue
// end meet in an even purple halfway when seen without perspective. There is no normal, light or
// fog input, and alpha is fixed at 1, so the vertex colours reach the output unchanged.
const ShaderSource LINE_SHADER = {"line", R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
out vec3 vColor;
void main()
{
    vColor = aColor;
    gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0);
}
)",
                                  R"(#version 330 core
in vec3 vColor;
out vec4 oColor;
void main()
{
    oColor = vec4(vColor, 1.0);
}
)"};

// Positions pass straight through as clip coordinates with w = 1, so the caller must convert
// pixels to the range -1 to 1 first: x = 200 in a picture 800 wide becomes 2 * 200 / 800 - 1 =
// -0.5. Clip y grows upwards, which matters for rectangles measured from the top. Depth is a
// constant 0, the middle of the clip range, so a depth test left on would compare the image with
// the scene. uAlpha scales only the texel's alpha, 0.5 of 0.5 giving 0.25; the colour is not
// premultiplied, so the fade shows only with source-alpha blending.
const ShaderSource SCREEN_IMAGE_SHADER = {"screen image", R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aTexCoord;
out vec2 vTexCoord;
void main()
{
    vTexCoord = aTexCoord;
    gl_Position = vec4(aPosition, 0.0, 1.0);
}
)",
                                          R"(#version 330 core
in vec2 vTexCoord;
uniform sampler2D uTexture;
uniform float uAlpha;
out vec4 oColor;
void main()
{
    vec4 texel = texture(uTexture, vTexCoord);
    oColor = vec4(texel.rgb, texel.a * uAlpha);
}
)"};

}  // namespace Wm3
