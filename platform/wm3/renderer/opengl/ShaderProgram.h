#pragma once

#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

namespace Wm3 {

// One linked GLSL program of a vertex and a fragment shader, with its
// uniform locations looked up once each. Needs a current OpenGL context.
class ShaderProgram
{
public:
    // Compiles and links; on failure IsValid is false and the compiler's
    // message is logged with acName.
    ShaderProgram(const char* acName, const char* acVertexSource, const char* acFragmentSource);
    ~ShaderProgram();

    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    bool IsValid() const { return m_uiProgram != 0; }
    void Use() const { glUseProgram(m_uiProgram); }
    // The location of a uniform (-1 when the program has none of that name,
    // which OpenGL then ignores).
    GLint Uniform(const char* acName);

private:
    GLuint m_uiProgram;
    std::unordered_map<std::string, GLint> m_kUniforms;
};

}  // namespace Wm3
