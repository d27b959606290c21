/*
 * Draws a scene through OpenGL, keeping uploaded meshes and textures in maps keyed by their scene
 * objects. BeginScene fixes the view-projection matrix and the camera that the geometry draws read
 * until EndScene clears the camera. Draw chooses by type: a mesh uses buffers uploaded by Bind or
 * on its first draw, while particles and lines are rebuilt for each draw and sent through one
 * stream buffer, which screen images share. A texture is uploaded on first use and kept until
 * Release, so a changed picture needs a Release before it is sent again. An OpenGL context must be
 * current from construction to destruction.
 */
#include "platform/wm3/renderer/opengl/OpenGLRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <vector>

#include "base/log/Log.h"
#include "platform/wm3/image/Texture.h"
#include "platform/wm3/renderer/opengl/OpenGLShaders.h"
#include "platform/wm3/scene/AlphaState.h"
#include "platform/wm3/scene/Camera.h"
#include "platform/wm3/scene/CullState.h"
#include "platform/wm3/scene/FogState.h"
#include "platform/wm3/scene/LineBatch.h"
#include "platform/wm3/scene/MaterialState.h"
#include "platform/wm3/scene/Particles.h"
#include "platform/wm3/scene/TriMesh.h"
#include "platform/wm3/scene/ZBufferState.h"

namespace Wm3 {

namespace {

// Row-major 4x4 products: rkOut = rkA rkB.
void Multiply(const float* afA, const float* afB, float* afOut)
{
    // Entry (r, c) is row r of afA times column c of afB. Results are stored while the inputs are
    // still being read, so afOut must not overlap either of them.
    for (int r = 0; r < 4; ++r)
    {
        for (int c = 0; c < 4; ++c)
        {
            float fSum = 0.0f;
            for (int k = 0; k < 4; ++k)
                fSum += afA[4 * r + k] * afB[4 * k + c];
            afOut[4 * r + c] = fSum;
        }
    }
}

// The world-to-clip matrix of a camera, row-major: its frame's inverse, then
// its frustum (perspective or orthographic, as OpenGL's conventions have it).
void ViewProjection(const Camera& rkCamera, float* afOut)
{
    const Vector3<float> kEye = rkCamera.GetWorldLocation();
    const Vector3<float> kRight = rkCamera.GetWorldRight();
    const Vector3<float> kUp = rkCamera.GetWorldUp();
    // OpenGL's eye space looks along negative z, so the third axis of the view is the reverse of
    // the camera's direction.
    const Vector3<float> kBack = -rkCamera.GetWorldDirection();
    // The rows are the camera's axes, which inverts its rotation as long as they are orthonormal;
    // the last column moves the eye to the origin. An eye at (5, 0, 0) with right (1, 0, 0) gives
    // -5 there, and the eye itself lands on 5 - 5 = 0.
    const float afView[16] = {kRight.X(), kRight.Y(), kRight.Z(), -kRight.Dot(kEye),
                              kUp.X(),    kUp.Y(),    kUp.Z(),    -kUp.Dot(kEye),
                              kBack.X(),  kBack.Y(),  kBack.Z(),  -kBack.Dot(kEye),
                              0.0f,       0.0f,       0.0f,       1.0f};
    // The frustum must have a positive extent on each axis: r - l, t - b and f - n are divisors
    // below.
    const float l = rkCamera.GetRMin(), r = rkCamera.GetRMax();
    const float b = rkCamera.GetUMin(), t = rkCamera.GetUMax();
    const float n = rkCamera.GetDMin(), f = rkCamera.GetDMax();
    float afProjection[16] = {};
    if (rkCamera.IsPerspective())
    {
        // Depth runs from -1 at the near plane to 1 at the far one after the division by w = -z.
        // With n = 1 and f = 3, entries 10 and 11 are -2 and -3: z = -1 gives (2 - 3) / 1 = -1 and
        // z = -3 gives (6 - 3) / 3 = 1.
        afProjection[0] = 2.0f * n / (r - l);
        afProjection[2] = (r + l) / (r - l);
        afProjection[5] = 2.0f * n / (t - b);
        afProjection[6] = (t + b) / (t - b);
        afProjection[10] = -(f + n) / (f - n);
        afProjection[11] = -2.0f * f * n / (f - n);
        afProjection[14] = -1.0f;
    }
    else
    {
        // A parallel view keeps w at 1, so the offsets sit in the last column instead of the z
        // column. With n = 1 and f = 3, z = -1 gives 1 - 2 = -1 and z = -3 gives 3 - 2 = 1.
        afProjection[0] = 2.0f / (r - l);
        afProjection[3] = -(r + l) / (r - l);
        afProjection[5] = 2.0f / (t - b);
        afProjection[7] = -(t + b) / (t - b);
        afProjection[10] = -2.0f / (f - n);
        afProjection[11] = -(f + n) / (f - n);
        afProjection[15] = 1.0f;
    }
    // Points are column vectors, so the view, on the right, is applied first.
    Multiply(afProjection, afView, afOut);
}

// Sends a colour to the program in use, so rkProgram.Use() must have been called. The scale, a
// light's intensity, applies to red, green and blue and leaves alpha as it is.
void SetColor(ShaderProgram& rkProgram, const char* acName, const ColorRGBA& rkColor, float fScale = 1.0f)
{
    glUniform4f(rkProgram.Uniform(acName), rkColor.R() * fScale, rkColor.G() * fScale, rkColor.B() * fScale,
                rkColor.A());
}

// Formats other than DXT1 and DXT3 fall to DXT5, so this is to be asked for compressed images
// only; UploadTexture checks IsCompressed first.
GLenum CompressedFormat(Image::Format eFormat)
{
    switch (eFormat)
    {
    case Image::DXT1:
        return GL_COMPRESSED_RGBA_S3TC_DXT1_EXT;
    case Image::DXT3:
        return GL_COMPRESSED_RGBA_S3TC_DXT3_EXT;
    default:
        return GL_COMPRESSED_RGBA_S3TC_DXT5_EXT;
    }
}

}  // namespace

// Builds the four programs and the stream objects that particles, lines and screen images share.
// One program that fails makes the renderer invalid, but construction goes on, so the destructor
// has the same objects to free either way.
OpenGLRenderer::OpenGLRenderer(int iWidth, int iHeight)
    : m_bValid(false), m_uiStreamArray(0), m_uiStreamBuffer(0), m_afViewProjection{}
{
    SetScreenSize(iWidth, iHeight);
    m_pkLit = std::make_unique<ShaderProgram>(LIT_SHADER.m_acName, LIT_SHADER.m_acVertex, LIT_SHADER.m_acFragment);
    m_pkLine = std::make_unique<ShaderProgram>(LINE_SHADER.m_acName, LINE_SHADER.m_acVertex, LINE_SHADER.m_acFragment);
    m_pkScreenImage = std::make_unique<ShaderProgram>(SCREEN_IMAGE_SHADER.m_acName, SCREEN_IMAGE_SHADER.m_acVertex,
                                                      SCREEN_IMAGE_SHADER.m_acFragment);
    m_pkParticle = std::make_unique<ShaderProgram>(PARTICLE_SHADER.m_acName, PARTICLE_SHADER.m_acVertex,
                                                   PARTICLE_SHADER.m_acFragment);
    m_bValid = m_pkLit->IsValid() && m_pkLine->IsValid() && m_pkScreenImage->IsValid() && m_pkParticle->IsValid();
    glGenVertexArrays(1, &m_uiStreamArray);
    glGenBuffers(1, &m_uiStreamBuffer);
    // Rows are tightly packed in both directions. SaveScreenshot relies on this when it takes a
    // row to be exactly 4 * width bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    LogInfo("OpenGL renderer: %s, %s, GLSL %s", reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
            reinterpret_cast<const char*>(glGetString(GL_VERSION)),
            reinterpret_cast<const char*>(glGetString(GL_SHADING_LANGUAGE_VERSION)));
}

// Frees the uploads and clears each object's BoundRenderer, so that no mesh or texture that
// outlives the renderer keeps a pointer to it.
OpenGLRenderer::~OpenGLRenderer()
{
    for (auto& rkEntry : m_kMeshes)
    {
        FreeMesh(rkEntry.second);
        rkEntry.first->BoundRenderer = nullptr;
    }
    for (auto& rkEntry : m_kTextures)
    {
        glDeleteTextures(1, &rkEntry.second.m_uiName);
        rkEntry.first->BoundRenderer = nullptr;
    }
    glDeleteBuffers(1, &m_uiStreamBuffer);
    glDeleteVertexArrays(1, &m_uiStreamArray);
}

// The matrix is computed once here. A camera moved before EndScene would change the eye position
// and the particles' axes, which are read at each draw, but not the matrix. Nothing is cleared;
// that is ClearBuffers' part.
bool OpenGLRenderer::BeginScene(Camera* pkCamera)
{
    if (!pkCamera)
        return false;
    ViewProjection(*pkCamera, m_afViewProjection);
    glViewport(0, 0, GetScreenWidth(), GetScreenHeight());
    SetCamera(pkCamera);
    return true;
}

void OpenGLRenderer::EndScene()
{
    // Without a camera Draw returns at once, so geometries handed over between frames are ignored.
    SetCamera(nullptr);
}

void OpenGLRenderer::ClearBuffers()
{
    glViewport(0, 0, GetScreenWidth(), GetScreenHeight());
    const ColorRGB& rkBackground = GetBackgroundColor();
    glClearColor(rkBackground.R(), rkBackground.G(), rkBackground.B(), 1.0f);
    // glClear leaves depth untouched while depth writes are off, and a screen image or a geometry
    // with an unwritable depth state may have left them off.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Uploads a mesh afresh even when it has buffers already, so this is the way to pass on changed
// vertices, colours or texture coordinates. Lines and particles need no preparation, as their
// draws send the data each time.
void OpenGLRenderer::Bind(Geometry* pkGeometry)
{
    if (pkGeometry && pkGeometry->GetType().IsDerived(TriMesh::TYPE))
        UploadMesh(static_cast<TriMesh*>(pkGeometry));
}

// A geometry that was never uploaded is not in the map and is left alone, null included. Erasing
// the entry makes the next draw of the mesh upload it again.
void OpenGLRenderer::Release(Geometry* pkGeometry)
{
    const auto kFound = m_kMeshes.find(pkGeometry);
    if (kFound == m_kMeshes.end())
        return;
    FreeMesh(kFound->second);
    pkGeometry->BoundRenderer = nullptr;
    m_kMeshes.erase(kFound);
}

void OpenGLRenderer::FreeMesh(MeshBuffers& rkBuffers)
{
    glDeleteBuffers(MeshBuffers::BUFFERS, rkBuffers.m_auiBuffers);
    glDeleteVertexArrays(1, &rkBuffers.m_uiArray);
    // Back to the fresh state, in which m_uiArray is 0; UploadMesh takes a nonzero name as a sign
    // that there is something to free.
    rkBuffers = MeshBuffers();
}

// Fills the mesh's vertex array and buffers, replacing older ones. It first decides which mesh
// vertex each uploaded vertex comes from (kSource), then sends each attribute in that order, so
// that positions, texture coordinates and colours stay matched even where vertices are split for
// flat shading. The result points into the map and holds until the mesh is released.
OpenGLRenderer::MeshBuffers* OpenGLRenderer::UploadMesh(TriMesh* pkMesh)
{
    MeshBuffers& rkBuffers = m_kMeshes[pkMesh];
    if (rkBuffers.m_uiArray)
        FreeMesh(rkBuffers);
    pkMesh->BoundRenderer = this;
    const std::vector<Vector3<float>>& rkVertices = pkMesh->GetVertices();
    const size_t uiVertices = rkVertices.size();
    std::vector<Vector3<float>> kNormals = pkMesh->GetNormals();
    // The mesh's vertex of each vertex uploaded: without normals every
    // triangle is flat and gets three vertices of its own carrying its face
    // normal.
    std::vector<int> kSource;
    std::vector<int> kIndices;
    if (kNormals.empty())
    {
        for (int i = 0; i < pkMesh->GetTriangleQuantity(); ++i)
        {
            Vector3<float> akCorner[3];
            pkMesh->GetModelTriangle(i, akCorner[0], akCorner[1], akCorner[2]);
            // The cross product of two edges is perpendicular to the face, and the corner order
            // decides its side: corners (0,0,0), (1,0,0), (0,1,0) give (0,0,1).
            Vector3<float> kNormal = (akCorner[1] - akCorner[0]).Cross(akCorner[2] - akCorner[0]);
            kNormal.Normalize();
            for (int k = 0; k < 3; ++k)
            {
                // The new vertex's index is the size of kSource before it is added, so the indices
                // simply run 0, 1, 2 and so on. Corner 1 of triangle 2 becomes vertex 7 and copies
                // the mesh vertex named by index entry 3 * 2 + 1 = 7. Two triangles sharing an
                // edge thus grow from four vertices to six.
                kIndices.push_back(static_cast<int>(kSource.size()));
                kSource.push_back(pkMesh->GetIndices()[static_cast<size_t>(3 * i + k)]);
                kNormals.push_back(kNormal);
            }
        }
    }
    else
    {
        // With normals the mesh's own indices serve, and kSource maps each vertex to itself so
        // that the gathering below works for both cases.
        kIndices = pkMesh->GetIndices();
        for (size_t i = 0; i < uiVertices; ++i)
            kSource.push_back(static_cast<int>(i));
    }
    // Picks a per-vertex list's values in upload order. The list must reach the highest index in
    // kSource, which is why texture coordinates and colours are checked against the vertex count
    // before they are gathered.
    auto Gather = [&kSource](const auto& rkValues) {
        std::vector<std::decay_t<decltype(rkValues[0])>> kOut;
        kOut.reserve(kSource.size());
        for (int i : kSource)
            kOut.push_back(rkValues[static_cast<size_t>(i)]);
        return kOut;
    };
    glGenVertexArrays(1, &rkBuffers.m_uiArray);
    glGenBuffers(MeshBuffers::BUFFERS, rkBuffers.m_auiBuffers);
    // The attribute settings and the index buffer binding below are recorded in the bound vertex
    // array, so DrawMesh has to bind just this array to get them back.
    glBindVertexArray(rkBuffers.m_uiArray);
    // Fills one buffer and ties it to an attribute; glVertexAttribPointer takes the buffer bound
    // at that moment. A stride of 0 means tightly packed, so the element types must hold exactly
    // iComponents floats and nothing else.
    auto Upload = [&rkBuffers](int iBuffer, GLuint uiAttribute, GLint iComponents, const void* pvData, size_t uiBytes) {
        glBindBuffer(GL_ARRAY_BUFFER, rkBuffers.m_auiBuffers[iBuffer]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiBytes), pvData, GL_STATIC_DRAW);
        glEnableVertexAttribArray(uiAttribute);
        glVertexAttribPointer(uiAttribute, iComponents, GL_FLOAT, GL_FALSE, 0, nullptr);
    };
    const std::vector<Vector3<float>> kPositions = Gather(rkVertices);
    Upload(0, 0, 3, kPositions.data(), kPositions.size() * sizeof(Vector3<float>));
    // The normals are not gathered: they were either built in upload order or belong to the
    // unchanged vertex order.
    Upload(1, 1, 3, kNormals.data(), kNormals.size() * sizeof(Vector3<float>));
    // Texture coordinates and colours of the effect, when it has one per
    // vertex; a stage without a set of its own takes the last one.
    const Effect* pkEffect = pkMesh->GetEffect();
    int iSets = 0;
    if (pkEffect)
    {
        // Counting stops at the first set without one entry per vertex, even if a later set would
        // fit. With a short second set, iSets is 1 and the later stages share set 0.
        while (iSets < std::min(pkEffect->GetUVQuantity(), MAX_SHADER_TEXTURES) &&
               pkEffect->GetUVs(iSets).size() == uiVertices)
            ++iSets;
    }
    for (int i = 0; i < MAX_SHADER_TEXTURES && iSets > 0; ++i)
    {
        const std::vector<Vector2f> kUVs = Gather(pkEffect->GetUVs(std::min(i, iSets - 1)));
        // Sets take buffers and attributes from 2 upwards and the colours take 5, so a fourth set
        // would collide with the colours.
        Upload(2 + i, static_cast<GLuint>(2 + i), 2, kUVs.data(), kUVs.size() * sizeof(Vector2f));
    }
    // DrawMesh reads this flag to know whether attribute 5 has a buffer or needs a constant
    // colour.
    rkBuffers.m_bColors = pkEffect && pkEffect->Colors.size() == uiVertices && uiVertices > 0;
    if (rkBuffers.m_bColors)
    {
        const std::vector<ColorRGBA> kColors = Gather(pkEffect->Colors);
        Upload(5, 5, 4, kColors.data(), kColors.size() * sizeof(ColorRGBA));
    }
    // The last buffer holds the indices. It is bound while the vertex array is, as the array
    // remembers the element buffer; the array is unbound afterwards so that later bindings cannot
    // change it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, rkBuffers.m_auiBuffers[MeshBuffers::BUFFERS - 1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(kIndices.size() * sizeof(int)), kIndices.data(),
                 GL_STATIC_DRAW);
    rkBuffers.m_iIndices = static_cast<GLsizei>(kIndices.size());
    glBindVertexArray(0);
    return &rkBuffers;
}

void OpenGLRenderer::Bind(Texture* pkTexture)
{
    if (pkTexture)
        UploadTexture(pkTexture);
}

// Takes off the byte count that UploadTexture added, so the statistics keep matching the textures
// held. An unknown texture changes nothing.
void OpenGLRenderer::Release(Texture* pkTexture)
{
    const auto kFound = m_kTextures.find(pkTexture);
    if (kFound == m_kTextures.end())
        return;
    glDeleteTextures(1, &kFound->second.m_uiName);
    Statistics().TextureBytes -= kFound->second.m_iBytes;
    pkTexture->BoundRenderer = nullptr;
    m_kTextures.erase(kFound);
}

// Returns the texture's upload, making it on the first call. A new upload binds the texture to the
// active unit, so callers choose the unit first or bind again afterwards. Later changes of the
// image, filter or wrap mode are not noticed while the entry exists.
OpenGLRenderer::TextureObject* OpenGLRenderer::UploadTexture(Texture* pkTexture)
{
    const auto kFound = m_kTextures.find(pkTexture);
    if (kFound != m_kTextures.end())
        return &kFound->second;
    Pointer<Image> spkImage = pkTexture->GetImage();
    if (spkImage && spkImage->IsCompressed() && !epoxy_has_gl_extension("GL_EXT_texture_compression_s3tc"))
    {
        LogError("this OpenGL has no DXT (S3TC) textures: a stand-in texture is shown");
        spkImage = Image::MakeStandIn();
    }
    if (!spkImage || spkImage->GetLevelQuantity() == 0)
        spkImage = Image::MakeStandIn();

    TextureObject& rkObject = m_kTextures[pkTexture];
    pkTexture->BoundRenderer = this;
    glGenTextures(1, &rkObject.m_uiName);
    glBindTexture(GL_TEXTURE_2D, rkObject.m_uiName);
    const int iLevels = spkImage->GetLevelQuantity();
    for (int i = 0; i < iLevels; ++i)
    {
        // Each level halves the size, but no side goes below 1: a 64 x 16 picture has level 5 at 2
        // x 1, since 16 >> 5 is 0.
        const int iWidth = std::max(spkImage->GetWidth() >> i, 1);
        const int iHeight = std::max(spkImage->GetHeight() >> i, 1);
        const std::vector<std::uint8_t>& rkLevel = spkImage->GetLevel(i);
        if (spkImage->IsCompressed())
            glCompressedTexImage2D(GL_TEXTURE_2D, i, CompressedFormat(spkImage->GetFormat()), iWidth, iHeight, 0,
                                   static_cast<GLsizei>(rkLevel.size()), rkLevel.data());
        else
            glTexImage2D(GL_TEXTURE_2D, i, GL_RGBA8, iWidth, iHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, rkLevel.data());
    }
    rkObject.m_iBytes = static_cast<long long>(spkImage->GetByteQuantity());
    bool bMipmapped = pkTexture->Mipmaps && iLevels > 1;
    // Sampling stops at the last level supplied. A chain that ends before 1 x 1 would otherwise
    // count as incomplete and could not be sampled with a mipmap filter.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, iLevels - 1);
    // A single uncompressed level gets its smaller levels made by OpenGL. The limit set above
    // would be 0 here and stop them from being made, so it goes back to OpenGL's initial 1000
    // first.
    if (pkTexture->Mipmaps && iLevels == 1 && !spkImage->IsCompressed())
    {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 1000);
        glGenerateMipmap(GL_TEXTURE_2D);
        bMipmapped = true;
        // The made levels add a third to the base level.
        rkObject.m_iBytes += rkObject.m_iBytes / 3;
    }
    const bool bLinear = pkTexture->Filter == Texture::FILTER_LINEAR;
    // A mipmap filter is chosen only when levels below the base exist and the texture asks for
    // them. Linear then blends within and between two levels, while the other filter takes the
    // nearest texel of the nearest level. Magnification has no use for smaller levels.
    const GLint iMinFilter = bMipmapped ? (bLinear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST)
                                        : (bLinear ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, iMinFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, bLinear ? GL_LINEAR : GL_NEAREST);
    const GLint iWrap = pkTexture->Wrap == Texture::WRAP_REPEAT ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, iWrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, iWrap);
    // Added after the made levels are counted, so that Release subtracts the same figure. A 256 x
    // 256 RGBA base of 262144 bytes with made levels counts as 349525.
    Statistics().TextureBytes += rkObject.m_iBytes;
    return &rkObject;
}

// Passes the geometry to the method for its type, derived types included; other types draw
// nothing. The camera check here lets those methods use GetCamera() without testing it again.
void OpenGLRenderer::Draw(Geometry* pkGeometry)
{
    if (!GetCamera() || !pkGeometry)
        return;
    if (pkGeometry->GetType().IsDerived(TriMesh::TYPE))
        DrawMesh(static_cast<TriMesh*>(pkGeometry));
    else if (pkGeometry->GetType().IsDerived(LineBatch::TYPE))
        DrawLines(static_cast<LineBatch*>(pkGeometry));
    else if (pkGeometry->GetType().IsDerived(Particles::TYPE))
        DrawParticles(static_cast<Particles*>(pkGeometry));
}

// Sets blending, depth and culling in full for each geometry, because OpenGL keeps its state from
// one draw to the next and a setting left out would be inherited from whatever was drawn before.
void OpenGLRenderer::ApplyStates(const Geometry& rkGeometry)
{
    // Default-constructed states stand in where no state is in effect for the geometry. They are
    // made on first use and shared by later draws.
    static const AlphaState s_kAlpha;
    static const ZBufferState s_kZBuffer;
    static const CullState s_kCull;
    const auto* pkAlpha = static_cast<const AlphaState*>(rkGeometry.GetEffectiveState(GlobalState::ALPHA));
    const auto* pkZBuffer = static_cast<const ZBufferState*>(rkGeometry.GetEffectiveState(GlobalState::ZBUFFER));
    const auto* pkCull = static_cast<const CullState*>(rkGeometry.GetEffectiveState(GlobalState::CULL));
    const AlphaState& rkAlpha = pkAlpha ? *pkAlpha : s_kAlpha;
    const ZBufferState& rkZBuffer = pkZBuffer ? *pkZBuffer : s_kZBuffer;
    const CullState& rkCull = pkCull ? *pkCull : s_kCull;
    if (rkAlpha.BlendEnabled)
    {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    else
    {
        glDisable(GL_BLEND);
    }
    if (rkZBuffer.Enabled)
    {
        glEnable(GL_DEPTH_TEST);
        // Equal depths pass, so a surface drawn again at exactly the same depth shows over the
        // first one.
        glDepthFunc(GL_LEQUAL);
    }
    else
    {
        glDisable(GL_DEPTH_TEST);
    }
    // With the depth test disabled OpenGL writes no depth either, so Writable has an effect only
    // together with Enabled.
    glDepthMask(rkZBuffer.Writable ? GL_TRUE : GL_FALSE);
    if (rkCull.Enabled)
    {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        // Back faces are the ones dropped; FrontCCW decides which winding counts as front.
        glFrontFace(rkCull.FrontCCW ? GL_CCW : GL_CW);
    }
    else
    {
        glDisable(GL_CULL_FACE);
    }
}

// Combines rotation, uniform scale and translation into one row-major matrix. With no rotation,
// scale 2 and translation (5, 0, 0), the point (1, 0, 0) goes to (7, 0, 0). The program must be in
// use, since glUniform calls act on the current one.
void OpenGLRenderer::SetModelMatrix(ShaderProgram& rkProgram, const Geometry& rkGeometry)
{
    const Matrix3<float>& rkRotate = rkGeometry.World.GetRotate();
    const Vector3<float>& rkTranslate = rkGeometry.World.GetTranslate();
    const float fScale = rkGeometry.World.GetUniformScale();
    const float afModel[16] = {rkRotate[0] * fScale, rkRotate[1] * fScale, rkRotate[2] * fScale, rkTranslate.X(),
                               rkRotate[3] * fScale, rkRotate[4] * fScale, rkRotate[5] * fScale, rkTranslate.Y(),
                               rkRotate[6] * fScale, rkRotate[7] * fScale, rkRotate[8] * fScale, rkTranslate.Z(),
                               0.0f,                 0.0f,                 0.0f,                 1.0f};
    // GL_TRUE has OpenGL transpose the matrices, which are stored by rows here and by columns
    // there.
    glUniformMatrix4fv(rkProgram.Uniform("uModel"), 1, GL_TRUE, afModel);
    glUniformMatrix4fv(rkProgram.Uniform("uViewProjection"), 1, GL_TRUE, m_afViewProjection);
}

// Draws from the uploaded buffers, uploading only if the mesh has none. Program uniforms keep
// their values between draws, so the material, light, fog and texture settings are sent again for
// each mesh.
void OpenGLRenderer::DrawMesh(TriMesh* pkMesh)
{
    const auto kFound = m_kMeshes.find(pkMesh);
    const MeshBuffers* pkBuffers = kFound != m_kMeshes.end() ? &kFound->second : UploadMesh(pkMesh);
    if (pkBuffers->m_iIndices == 0)
        return;
    ApplyStates(*pkMesh);
    ShaderProgram& rkProgram = *m_pkLit;
    rkProgram.Use();
    SetModelMatrix(rkProgram, *pkMesh);
    // Normals take the rotation alone: a uniform scale changes their length but not their
    // direction, and a translation does not concern them.
    float afNormal[9];
    for (int i = 0; i < 9; ++i)
        afNormal[i] = pkMesh->World.GetRotate()[i];
    glUniformMatrix3fv(rkProgram.Uniform("uNormalMatrix"), 1, GL_TRUE, afNormal);
    const Vector3<float> kEye = GetCamera()->GetWorldLocation();
    glUniform3f(rkProgram.Uniform("uEye"), kEye.X(), kEye.Y(), kEye.Z());

    static const MaterialState s_kMaterial;
    const auto* pkMaterial = static_cast<const MaterialState*>(pkMesh->GetEffectiveState(GlobalState::MATERIAL));
    const MaterialState& rkMaterial = pkMaterial ? *pkMaterial : s_kMaterial;
    SetColor(rkProgram, "uMaterialAmbient", rkMaterial.Ambient);
    SetColor(rkProgram, "uMaterialDiffuse", rkMaterial.Diffuse);
    SetColor(rkProgram, "uMaterialSpecular", rkMaterial.Specular);
    glUniform1f(rkProgram.Uniform("uShininess"), rkMaterial.Shininess);

    // Lights beyond the shader's array size are ignored, in the order the mesh lists them.
    const int iLights = std::min(pkMesh->GetEffectiveLightQuantity(), MAX_SHADER_LIGHTS);
    glUniform1i(rkProgram.Uniform("uLightCount"), iLights);
    for (int i = 0; i < iLights; ++i)
    {
        const Light& rkLight = *pkMesh->GetEffectiveLight(i);
        const std::string kIndex = "[" + std::to_string(i) + "]";
        glUniform1i(rkProgram.Uniform(("uLightType" + kIndex).c_str()), static_cast<int>(rkLight.Type));
        SetColor(rkProgram, ("uLightAmbient" + kIndex).c_str(), rkLight.Ambient, rkLight.Intensity);
        SetColor(rkProgram, ("uLightDiffuse" + kIndex).c_str(), rkLight.Diffuse, rkLight.Intensity);
        SetColor(rkProgram, ("uLightSpecular" + kIndex).c_str(), rkLight.Specular, rkLight.Intensity);
        glUniform3f(rkProgram.Uniform(("uLightPosition" + kIndex).c_str()), rkLight.Position.X(),
                    rkLight.Position.Y(), rkLight.Position.Z());
        glUniform3f(rkProgram.Uniform(("uLightDirection" + kIndex).c_str()), rkLight.Direction.X(),
                    rkLight.Direction.Y(), rkLight.Direction.Z());
    }

    const auto* pkFog = static_cast<const FogState*>(pkMesh->GetEffectiveState(GlobalState::FOG));
    const bool bFog = pkFog && pkFog->Enabled;
    glUniform1i(rkProgram.Uniform("uFogEnabled"), bFog ? 1 : 0);
    // With fog off the other fog uniforms keep old values, which is why the flag is sent in either
    // case.
    if (bFog)
    {
        glUniform1i(rkProgram.Uniform("uFogPerPixel"), pkFog->ApplyFunction == FogState::AF_PER_PIXEL ? 1 : 0);
        glUniform1i(rkProgram.Uniform("uFogFunction"), static_cast<int>(pkFog->DensityFunction));
        glUniform1f(rkProgram.Uniform("uFogStart"), pkFog->Start);
        glUniform1f(rkProgram.Uniform("uFogEnd"), pkFog->End);
        glUniform1f(rkProgram.Uniform("uFogDensity"), pkFog->Density);
        SetColor(rkProgram, "uFogColor", pkFog->Color);
    }

    SetTextureStages(rkProgram, *pkMesh);
    glBindVertexArray(pkBuffers->m_uiArray);
    // Without a colour buffer attribute 5 is disabled in the vertex array and the shader reads
    // this constant. It is context state rather than part of the array, so it is set for each such
    // draw.
    if (!pkBuffers->m_bColors)
        glVertexAttrib4f(5, 1.0f, 1.0f, 1.0f, 1.0f);
    glDrawElements(GL_TRIANGLES, pkBuffers->m_iIndices, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    Statistics().DrawCalls += 1;
    // Three indices make a triangle: 36 indices count as 12.
    Statistics().Triangles += pkBuffers->m_iIndices / 3;
}

// Binds the effect's textures to units 0 upwards with their combine settings, then the alpha
// spot's texture to the unit after the last stage. The stage count is 0 without an effect or
// without texture coordinates, even when the effect has textures.
void OpenGLRenderer::SetTextureStages(ShaderProgram& rkProgram, const Geometry& rkGeometry)
{
    const Effect* pkEffect = rkGeometry.GetEffect();
    const int iStages = pkEffect && pkEffect->GetUVQuantity() > 0
                            ? std::min(pkEffect->GetTextureQuantity(), MAX_SHADER_TEXTURES)
                            : 0;
    glUniform1i(rkProgram.Uniform("uTextureCount"), iStages);
    for (int i = 0; i < iStages; ++i)
    {
        Texture* pkTexture = pkEffect->GetTexture(i);
        const std::string kIndex = "[" + std::to_string(i) + "]";
        // The unit is chosen before UploadTexture runs, because a first upload binds the texture
        // to the active unit and would otherwise displace another stage's texture.
        glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + i));
        glBindTexture(GL_TEXTURE_2D, UploadTexture(pkTexture)->m_uiName);
        glUniform1i(rkProgram.Uniform(("uTexture" + std::to_string(i)).c_str()), i);
        glUniform1i(rkProgram.Uniform(("uApply" + kIndex).c_str()), pkTexture->Apply);
        glUniform1i(rkProgram.Uniform(("uFunctionRGB" + kIndex).c_str()), pkTexture->CombineFuncRGB);
        glUniform1i(rkProgram.Uniform(("uFunctionAlpha" + kIndex).c_str()), pkTexture->CombineFuncAlpha);
        const GLint aiSourceRGB[3] = {pkTexture->CombineSrcRGB[0], pkTexture->CombineSrcRGB[1],
                                      pkTexture->CombineSrcRGB[2]};
        const GLint aiSourceAlpha[3] = {pkTexture->CombineSrcAlpha[0], pkTexture->CombineSrcAlpha[1],
                                        pkTexture->CombineSrcAlpha[2]};
        const GLint aiOperandRGB[3] = {pkTexture->CombineOpRGB[0], pkTexture->CombineOpRGB[1],
                                       pkTexture->CombineOpRGB[2]};
        const GLint aiOperandAlpha[3] = {pkTexture->CombineOpAlpha[0], pkTexture->CombineOpAlpha[1],
                                         pkTexture->CombineOpAlpha[2]};
        // The sources and operands of the stages lie in flat arrays, three to a stage, so stage 1
        // fills elements 3 to 5, starting at "[3]".
        const std::string kFirst = "[" + std::to_string(3 * i) + "]";
        glUniform1iv(rkProgram.Uniform(("uSourceRGB" + kFirst).c_str()), 3, aiSourceRGB);
        glUniform1iv(rkProgram.Uniform(("uSourceAlpha" + kFirst).c_str()), 3, aiSourceAlpha);
        glUniform1iv(rkProgram.Uniform(("uOperandRGB" + kFirst).c_str()), 3, aiOperandRGB);
        glUniform1iv(rkProgram.Uniform(("uOperandAlpha" + kFirst).c_str()), 3, aiOperandAlpha);
        SetColor(rkProgram, ("uConstant" + kIndex).c_str(), pkTexture->BlendColor);
    }
    const AlphaSpotEffect* pkSpot = rkGeometry.GetEffectiveAlphaSpot();
    Texture* pkSpotTexture = pkSpot ? pkSpot->GetTexture(0) : nullptr;
    glUniform1i(rkProgram.Uniform("uSpotEnabled"), pkSpotTexture ? 1 : 0);
    if (pkSpotTexture)
    {
        // Unit MAX_SHADER_TEXTURES is one past the last stage's unit, so the spot never displaces
        // a stage texture.
        glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + MAX_SHADER_TEXTURES));
        glBindTexture(GL_TEXTURE_2D, UploadTexture(pkSpotTexture)->m_uiName);
        glUniform1i(rkProgram.Uniform("uSpot"), MAX_SHADER_TEXTURES);
        glUniform3f(rkProgram.Uniform("uSpotScale"), pkSpot->Scale.X(), pkSpot->Scale.Y(), pkSpot->Scale.Z());
    }
    // Back to unit 0, so that uploads made outside this method bind there.
    glActiveTexture(GL_TEXTURE0);
}

// Draws each active particle as a square of two triangles facing the camera. The corners are
// computed in world space here, so the program gets no model matrix.
void OpenGLRenderer::DrawParticles(Particles* pkParticles)
{
    // ActiveQuantity may exceed the particles that exist; the smaller number guards the position
    // and size lookups.
    const int iQuantity = std::min(pkParticles->ActiveQuantity, pkParticles->GetQuantity());
    if (iQuantity <= 0)
        return;
    const Camera& rkCamera = *GetCamera();
    // Half axes, as the corners run from -1 to 1: a particle of size 4 reaches 2 to each side of
    // its centre and is 4 wide.
    const Vector3<float> kRight = rkCamera.GetWorldRight() * 0.5f;
    const Vector3<float> kUp = rkCamera.GetWorldUp() * 0.5f;
    const Effect* pkEffect = pkParticles->GetEffect();
    // Too few colours for the active particles means that none is used and the particles are
    // white.
    const bool bColors = pkEffect && static_cast<int>(pkEffect->Colors.size()) >= iQuantity;
    static const float s_afCorner[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
    std::vector<float> kVertices;
    kVertices.reserve(static_cast<size_t>(iQuantity) * 6 * 9);
    const float fScale = pkParticles->World.GetUniformScale();
    for (int i = 0; i < iQuantity; ++i)
    {
        const Vector3<float> kCentre = pkParticles->World.ApplyForward(pkParticles->Positions[static_cast<size_t>(i)]);
        const float fSize = pkParticles->Sizes[static_cast<size_t>(i)] * fScale;
        const ColorRGBA kColor = bColors ? pkEffect->Colors[static_cast<size_t>(i)] : ColorRGBA(1, 1, 1, 1);
        for (const auto& rafCorner : s_afCorner)
        {
            const Vector3<float> kPoint = kCentre + (kRight * rafCorner[0] + kUp * rafCorner[1]) * fSize;
            // Nine floats a vertex: position, texture coordinates, colour. The v coordinate is
            // turned over so that 0 is at the top: corner (-1, -1), bottom left, gets (0, 1) and
            // corner (1, 1) gets (1, 0).
            kVertices.insert(kVertices.end(), {kPoint.X(), kPoint.Y(), kPoint.Z(), 0.5f + 0.5f * rafCorner[0],
                                               0.5f - 0.5f * rafCorner[1], kColor.R(), kColor.G(), kColor.B(),
                                               kColor.A()});
        }
    }
    ApplyStates(*pkParticles);
    // After ApplyStates, which may have enabled culling: the squares are to show whatever winding
    // the cull state takes as front.
    glDisable(GL_CULL_FACE);
    ShaderProgram& rkProgram = *m_pkParticle;
    rkProgram.Use();
    glUniformMatrix4fv(rkProgram.Uniform("uViewProjection"), 1, GL_TRUE, m_afViewProjection);
    const Vector3<float> kEye = rkCamera.GetWorldLocation();
    glUniform3f(rkProgram.Uniform("uEye"), kEye.X(), kEye.Y(), kEye.Z());
    Texture* pkTexture = pkEffect ? pkEffect->GetTexture(0) : nullptr;
    glUniform1i(rkProgram.Uniform("uTextured"), pkTexture ? 1 : 0);
    if (pkTexture)
    {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, UploadTexture(pkTexture)->m_uiName);
        glUniform1i(rkProgram.Uniform("uTexture"), 0);
    }
    const auto* pkFog = static_cast<const FogState*>(pkParticles->GetEffectiveState(GlobalState::FOG));
    const bool bFog = pkFog && pkFog->Enabled;
    glUniform1i(rkProgram.Uniform("uFogEnabled"), bFog ? 1 : 0);
    if (bFog)
    {
        glUniform1f(rkProgram.Uniform("uFogStart"), pkFog->Start);
        glUniform1f(rkProgram.Uniform("uFogEnd"), pkFog->End);
        SetColor(rkProgram, "uFogColor", pkFog->Color);
    }
    glBindVertexArray(m_uiStreamArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_uiStreamBuffer);
    // The whole buffer is replaced at each draw, so its size follows the particle count and
    // nothing from an earlier draw remains.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kVertices.size() * sizeof(float)), kVertices.data(),
                 GL_STREAM_DRAW);
    // One vertex is 36 bytes, with the texture coordinates at byte 12 and the colour at byte 20.
    const GLsizei iStride = 9 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, iStride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, iStride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, iStride, reinterpret_cast<void*>(5 * sizeof(float)));
    glDrawArrays(GL_TRIANGLES, 0, 6 * iQuantity);
    // Lines and screen images use the same vertex array but set up attributes 0 and 1 only. Left
    // enabled, attribute 2 would go on reading their buffer with this layout.
    glDisableVertexAttribArray(2);
    glBindVertexArray(0);
    Statistics().DrawCalls += 1;
    Statistics().Triangles += 2 * iQuantity;
}

// Sends each line as two vertices of six floats, position then colour, both ends in the line's one
// colour. The points stay in model space and the program applies the model matrix. The attributes
// are described anew, since the shared vertex array may still hold another draw's layout.
void OpenGLRenderer::DrawLines(LineBatch* pkLines)
{
    const int iLines = pkLines->GetLineQuantity();
    if (iLines == 0)
        return;
    std::vector<float> kVertices;
    kVertices.reserve(static_cast<size_t>(12 * iLines));
    for (int i = 0; i < iLines; ++i)
    {
        Vector3<float> kStart, kEnd;
        ColorRGB kColor;
        pkLines->GetLine(i, kStart, kEnd, kColor);
        for (const Vector3<float>* pkPoint : {&kStart, &kEnd})
            kVertices.insert(kVertices.end(),
                             {pkPoint->X(), pkPoint->Y(), pkPoint->Z(), kColor.R(), kColor.G(), kColor.B()});
    }
    ApplyStates(*pkLines);
    glDisable(GL_CULL_FACE);
    m_pkLine->Use();
    SetModelMatrix(*m_pkLine, *pkLines);
    glBindVertexArray(m_uiStreamArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_uiStreamBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kVertices.size() * sizeof(float)), kVertices.data(),
                 GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
    glDrawArrays(GL_LINES, 0, 2 * iLines);
    glBindVertexArray(0);
    // Lines add a draw call but no triangles.
    Statistics().DrawCalls += 1;
}

// Works without a camera, since the corners are computed directly in clip space. The picture size
// must be positive because it is a divisor. Blending, depth and culling are set here without
// ApplyStates and stay set, which later geometry draws undo through their own states.
void OpenGLRenderer::DrawScreenImage(Texture* pkTexture, const ScreenRectangle& rkRectangle, float fAlpha)
{
    if (!pkTexture || GetScreenWidth() <= 0 || GetScreenHeight() <= 0)
        return;
    const TextureObject* pkObject = UploadTexture(pkTexture);
    const float fW = static_cast<float>(GetScreenWidth());
    const float fH = static_cast<float>(GetScreenHeight());
    // Pixels counted from the top left become the range -1 to 1 with y upwards. On an 800 x 600
    // picture, X = 200 and Width = 400 give -0.5 and 0.5; Y = 150 and Height = 300 give 0.5 and
    // -0.5.
    const float fX0 = rkRectangle.X / fW * 2.0f - 1.0f;
    const float fX1 = (rkRectangle.X + rkRectangle.Width) / fW * 2.0f - 1.0f;
    const float fY0 = 1.0f - rkRectangle.Y / fH * 2.0f;
    const float fY1 = 1.0f - (rkRectangle.Y + rkRectangle.Height) / fH * 2.0f;
    // The strip order is top left, bottom left, top right, bottom right, so the two triangles
    // share the diagonal between the middle two corners.
    const float afVertices[16] = {fX0, fY0, rkRectangle.U0, rkRectangle.V0, fX0, fY1, rkRectangle.U0, rkRectangle.V1,
                                  fX1, fY0, rkRectangle.U1, rkRectangle.V0, fX1, fY1, rkRectangle.U1, rkRectangle.V1};
    glViewport(0, 0, GetScreenWidth(), GetScreenHeight());
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    m_pkScreenImage->Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, pkObject->m_uiName);
    glUniform1i(m_pkScreenImage->Uniform("uTexture"), 0);
    glUniform1f(m_pkScreenImage->Uniform("uAlpha"), std::clamp(fAlpha, 0.0f, 1.0f));
    glBindVertexArray(m_uiStreamArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_uiStreamBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(afVertices), afVertices, GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), reinterpret_cast<void*>(2 * sizeof(float)));
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindVertexArray(0);
    Statistics().DrawCalls += 1;
}

// Reads the back buffer, so it has to run after drawing and before the buffers are swapped, when
// its contents become undefined.
bool OpenGLRenderer::SaveScreenshot(const char* acPath)
{
    const int iWidth = GetScreenWidth();
    const int iHeight = GetScreenHeight();
    if (iWidth <= 0 || iHeight <= 0 || !acPath)
        return false;
    std::vector<std::uint8_t> kPixels(static_cast<size_t>(4 * iWidth * iHeight));
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, iWidth, iHeight, GL_RGBA, GL_UNSIGNED_BYTE, kPixels.data());
    // OpenGL's rows run from the bottom; the picture is opaque.
    std::vector<std::uint8_t> kRows(kPixels.size());
    const size_t uiRow = static_cast<size_t>(4 * iWidth);
    // Row 0 of the picture is the last row read: with a height of 3, rows 0, 1, 2 come from 2, 1,
    // 0.
    for (int r = 0; r < iHeight; ++r)
        std::copy_n(&kPixels[static_cast<size_t>(iHeight - 1 - r) * uiRow], uiRow, &kRows[static_cast<size_t>(r) * uiRow]);
    // Alpha is each fourth byte, from 3 on. Blending may have left other values there, which would
    // make parts of the PNG transparent.
    for (size_t i = 3; i < kRows.size(); i += 4)
        kRows[i] = 255;
    // The surface uses the pixels of kRows without copying them, so kRows must live until the
    // surface is freed.
    SDL_Surface* pkSurface =
        SDL_CreateRGBSurfaceWithFormatFrom(kRows.data(), iWidth, iHeight, 32, static_cast<int>(uiRow), SDL_PIXELFORMAT_RGBA32);
    const bool bSaved = pkSurface && IMG_SavePNG(pkSurface, acPath) == 0;
    if (!bSaved)
        LogError("screenshot %s could not be written: %s", acPath, SDL_GetError());
    else
        LogInfo("screenshot %s written", acPath);
    SDL_FreeSurface(pkSurface);
    return bSaved;
}

// Blocks until OpenGL has carried out the commands issued so far.
void OpenGLRenderer::FinishPendingWork()
{
    glFinish();
}

}  // namespace Wm3
