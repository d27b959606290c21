#pragma once

namespace Wm3 {

// The GLSL 3.30 core sources of the OpenGL back end, one program per effect:
// - lit surfaces: material colours under the geometry's lights (ambient,
//   directional, point), lit per vertex, with fog per vertex or per pixel
//   as the fog state asks; a mesh without normals is drawn with its
//   triangles' face normals (OpenGLRenderer gives each triangle its own
//   three vertices);
//   up to three texture stages of the geometry's effect over the lit colour
//   (each by its texture's apply mode, the combine mode evaluated as the
//   standard texture combine does), vertex colours, and the alpha of an
//   alpha spot round the camera;
// - particles: camera-facing squares of a texture times their colours,
//   with linear fog;
// - coloured line segments;
// - screen images: a texture over a screen rectangle, scaled by an alpha.
struct ShaderSource
{
    const char* m_acName;
    const char* m_acVertex;
    const char* m_acFragment;
};

extern const ShaderSource LIT_SHADER;
extern const ShaderSource PARTICLE_SHADER;
extern const ShaderSource LINE_SHADER;
extern const ShaderSource SCREEN_IMAGE_SHADER;

// Lights a lit surface takes; further lights on its path are left out.
const int MAX_SHADER_LIGHTS = 8;
// Texture stages a lit surface takes; further textures of its effect are left
// out.
const int MAX_SHADER_TEXTURES = 3;

}  // namespace Wm3
