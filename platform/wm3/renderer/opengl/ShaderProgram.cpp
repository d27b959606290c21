/*
 * Turns a pair of GLSL sources into one linked OpenGL program and hands out its uniform locations.
 * The constructor sends both stages through Compile and links them only when both succeeded;
 * m_uiProgram stays 0 after a failure at either step. Uniform fills its table on demand, so
 * repeated calls with one name ask the driver once.
 */
#include "platform/wm3/renderer/opengl/ShaderProgram.h"

#include <vector>

#include "base/log/Log.h"

namespace Wm3 {

namespace {

// The shader object, or 0 with the compiler's message logged.
GLuint Compile(const char* acName, GLenum eKind, const char* acSource)
{
    const GLuint uiShader = glCreateShader(eKind);
    glShaderSource(uiShader, 1, &acSource, nullptr);
    glCompileShader(uiShader);
    GLint iDone = GL_FALSE;
    glGetShaderiv(uiShader, GL_COMPILE_STATUS, &iDone);
    if (iDone == GL_TRUE)
        return uiShader;
    GLint iLength = 0;
    glGetShaderiv(uiShader, GL_INFO_LOG_LENGTH, &iLength);
    // The reported length counts the closing null and may be 0; one zeroed char then still gives
    // the log call a valid, empty string.
    std::vector<char> kMessage(static_cast<size_t>(iLength > 0 ? iLength : 1), '\0');
    glGetShaderInfoLog(uiShader, static_cast<GLsizei>(kMessage.size()), nullptr, kMessage.data());
    LogError("shader %s (%s) does not compile: %s", acName, eKind == GL_VERTEX_SHADER ? "vertex" : "fragment",
             kMessage.data());
    glDeleteShader(uiShader);
    return 0;
}

}  // namespace

ShaderProgram::ShaderProgram(const char* acName, const char* acVertexSource, const char* acFragmentSource)
    : m_uiProgram(0)
{
    const GLuint uiVertex = Compile(acName, GL_VERTEX_SHADER, acVertexSource);
    // Compiled even when the vertex shader failed, so that one run logs the messages of both
    // stages.
    const GLuint uiFragment = Compile(acName, GL_FRAGMENT_SHADER, acFragmentSource);
    if (uiVertex && uiFragment)
    {
        const GLuint uiProgram = glCreateProgram();
        glAttachShader(uiProgram, uiVertex);
        glAttachShader(uiProgram, uiFragment);
        glLinkProgram(uiProgram);
        GLint iLinked = GL_FALSE;
        glGetProgramiv(uiProgram, GL_LINK_STATUS, &iLinked);
        if (iLinked == GL_TRUE)
        {
            m_uiProgram = uiProgram;
        }
        else
        {
            char acMessage[1024] = {};
            glGetProgramInfoLog(uiProgram, sizeof(acMessage), nullptr, acMessage);
            LogError("shader %s does not link: %s", acName, acMessage);
            glDeleteProgram(uiProgram);
        }
    }
    // A shader attached to a living program is only marked here, and OpenGL frees it along with
    // the program.
    if (uiVertex)
        glDeleteShader(uiVertex);
    if (uiFragment)
        glDeleteShader(uiFragment);
}

ShaderProgram::~ShaderProgram()
{
    if (m_uiProgram)
        glDeleteProgram(m_uiProgram);
}

GLint ShaderProgram::Uniform(const char* acName)
{
    const auto kFound = m_kUniforms.find(acName);
    if (kFound != m_kUniforms.end())
        return kFound->second;
    const GLint iLocation = glGetUniformLocation(m_uiProgram, acName);
    // A location of -1 is kept too, so an absent name is not looked up again.
    m_kUniforms.emplace(acName, iLocation);
    return iLocation;
}

}  // namespace Wm3
