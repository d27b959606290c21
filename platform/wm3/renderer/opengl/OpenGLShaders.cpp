#include "platform/wm3/renderer/opengl/OpenGLShaders.h"

namespace Wm3 {

const ShaderSource LIT_SHADER = {"lit", R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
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
}
)",
                                 R"(#version 330 core
in vec3 vWorld;
in vec3 vColor;
in float vVisible;
uniform vec3 uEye;
uniform vec4 uMaterialDiffuse;
uniform bool uFogEnabled;
uniform bool uFogPerPixel;
uniform int uFogFunction;
uniform float uFogStart;
uniform float uFogEnd;
uniform float uFogDensity;
uniform vec4 uFogColor;
out vec4 oColor;
void main()
{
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
    oColor = vec4(uFogEnabled ? mix(uFogColor.rgb, vColor, visible) : vColor, uMaterialDiffuse.a);
}
)"};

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
