#pragma once

#include <epoxy/gl.h>

#include <map>
#include <memory>

#include "platform/wm3/renderer/Renderer.h"
#include "platform/wm3/renderer/opengl/ShaderProgram.h"

namespace Wm3 {

class LineBatch;
class Particles;
class TriMesh;

// The OpenGL 3.3 core back end. It needs the context current on the thread
// that makes it and calls it (the main thread), for as long as it lives.
//
// Triangle meshes get their vertex buffers on Bind (or on first drawing) and
// keep them until Release, the geometry's end or the renderer's; binding a
// mesh again uploads it again. Line batches are uploaded at each drawing
// (debug lines change every frame). Textures are uploaded on Bind or first
// drawing, with mipmaps made or taken from the image, and freed alike.
//
// States: the nearest alpha, z-buffer, cull, fog and material states on a
// geometry's path from the root (the defaults of each state's class where
// none is set) and up to MAX_SHADER_LIGHTS of its lights, lit per vertex;
// a mesh without normals is drawn flat, each triangle with its face normal.
// Without lights a surface shows its material's diffuse colour. Up to
// MAX_SHADER_TEXTURES textures of a mesh's effect are laid over it as
// texture stages (with the effect's coordinate sets and vertex colours),
// and an alpha spot above it fades it round the camera. Particles are drawn
// as camera-facing squares streamed at each drawing.
class OpenGLRenderer : public Renderer
{
public:
    // The picture is iWidth x iHeight pixels. IsValid is false (logged) when
    // a shader does not build.
    OpenGLRenderer(int iWidth, int iHeight);
    ~OpenGLRenderer() override;

    bool IsValid() const { return m_bValid; }

    // 2: draws with shader programs.
    int GetType() const override { return 2; }

    using Renderer::Bind;
    using Renderer::Release;

    bool BeginScene(Camera* pkCamera) override;
    void EndScene() override;
    void Draw(Geometry* pkGeometry) override;
    void Bind(Geometry* pkGeometry) override;
    void Release(Geometry* pkGeometry) override;
    void Bind(Texture* pkTexture) override;
    void Release(Texture* pkTexture) override;
    void ClearBuffers() override;
    void DrawScreenImage(Texture* pkTexture, const ScreenRectangle& rkRectangle, float fAlpha) override;
    bool SaveScreenshot(const char* acPath) override;
    // Waits until OpenGL has done everything asked of it.
    void FinishPendingWork() override;
    bool IsLoadingFinished() const override { return true; }
    void ProcessLoading() override {}

private:
    struct MeshBuffers
    {
        // Positions, normals, three coordinate sets, colours, indices.
        static constexpr int BUFFERS = 7;
        GLuint m_uiArray = 0;
        GLuint m_auiBuffers[BUFFERS] = {};
        GLsizei m_iIndices = 0;
        bool m_bColors = false;
    };

    struct TextureObject
    {
        GLuint m_uiName = 0;
        long long m_iBytes = 0;
    };

    MeshBuffers* UploadMesh(TriMesh* pkMesh);
    TextureObject* UploadTexture(Texture* pkTexture);
    void FreeMesh(MeshBuffers& rkBuffers);
    void ApplyStates(const Geometry& rkGeometry);
    void DrawMesh(TriMesh* pkMesh);
    void DrawLines(LineBatch* pkLines);
    void DrawParticles(Particles* pkParticles);
    // The effect's texture stages and the alpha spot over the geometry.
    void SetTextureStages(ShaderProgram& rkProgram, const Geometry& rkGeometry);
    void SetModelMatrix(ShaderProgram& rkProgram, const Geometry& rkGeometry);

    bool m_bValid;
    std::unique_ptr<ShaderProgram> m_pkLit;
    std::unique_ptr<ShaderProgram> m_pkLine;
    std::unique_ptr<ShaderProgram> m_pkScreenImage;
    std::unique_ptr<ShaderProgram> m_pkParticle;
    std::map<Geometry*, MeshBuffers> m_kMeshes;
    std::map<Texture*, TextureObject> m_kTextures;
    // Streamed vertices of line batches and screen images.
    GLuint m_uiStreamArray;
    GLuint m_uiStreamBuffer;
    float m_afViewProjection[16];
};

}  // namespace Wm3
