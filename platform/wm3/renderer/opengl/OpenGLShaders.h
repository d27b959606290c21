#pragma once

namespace Wm3 {

// The GLSL 3.30 core sources of the OpenGL back end, one program per effect:
// - lit surfaces: material colours under the geometry's lights (ambient,
//   directional, point) with per-pixel fog; a geometry without normals is
//   lit with its triangles' face normals;
// - coloured line segments;
// - screen images: a texture over a screen rectangle, scaled by an alpha.
// Later effects (terrain texture combine, billboards) add a pair here and a
// program in OpenGLRenderer.
struct ShaderSource
{
    const char* m_acName;
    const char* m_acVertex;
    const char* m_acFragment;
};

extern const ShaderSource LIT_SHADER;
extern const ShaderSource LINE_SHADER;
extern const ShaderSource SCREEN_IMAGE_SHADER;

// Lights a lit surface takes; further lights on its path are left out.
const int MAX_SHADER_LIGHTS = 8;

}  // namespace Wm3
