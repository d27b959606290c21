/*
 * Builds the scenery under a race's scene root and keeps it in step with the camera. InitScene
 * sets the fog and then, if the effects level has vegetation and the terrain mesh exists, builds
 * colliders, maps, vegetation grids and eco systems. SetupTerrainTexturing and CreateParticles
 * work on the same context and do not need InitScene to have got that far. The grids and the
 * particle system borrow colliders and maps as plain pointers, so this class owns those and the
 * destructor detaches its nodes from the root before they go. Update and SetOverlayAlpha then
 * change the finished scenery while the race runs.
 */
#include "bx/race/RaceScenery.h"

#include "base/log/Log.h"
#include "bx/app/BxAppConfig.h"
#include "bx/race/SceneryAmounts.h"
#include "platform/arbor/mode/StateLoading.h"
#include "platform/arbor/scenery/EcoBillboardsGroup.h"
#include "platform/arbor/scenery/EcoCompoundsGroup.h"
#include "platform/arbor/scenery/EcoSystem.h"
#include "platform/arbor/scenery/FileImageDefinition.h"
#include "platform/arbor/scenery/ParticleForce.h"
#include "platform/wm3/object/DynamicCast.h"
#include "platform/wm3/renderer/Renderer.h"
#include "platform/wm3/scene/AlphaSpotEffect.h"
#include "platform/wm3/scene/AlphaState.h"
#include "platform/wm3/scene/BillboardNode.h"
#include "platform/wm3/scene/FogState.h"
#include "platform/wm3/scene/TriMesh.h"
#include "platform/wm3/scene/ZBufferState.h"

namespace {

const char* const kTerrainMapName = "terrainmap_shape";
const char* const kTrackMeshNames[2] = {"track0Shape", "track1Shape"};
// Used twice: as the spot texture of the vegetation and eco systems, and as the alpha picture of
// the dust.
const char* const kAlphaSpotFile = "textures\\alphaspot.png";
const char* const kDustFile = "textures\\dust.dds";

// Instances' places are drawn again this often before one is given up.
constexpr int kPlacementTries = 2;

// Gives the spot effect the same scale on all three axes.
Wm3::Vector3f Spread(float fK)
{
    return Wm3::Vector3f(fK, fK, fK);
}

}  // namespace

RaceScenery::RaceScenery() = default;

// A null root means that neither InitScene nor CreateParticles got as far as attaching anything.
// The members are destroyed after this body in reverse order of declaration, so the grids go
// before the maps and colliders they were given.
RaceScenery::~RaceScenery()
{
    if (!m_spkSceneRoot)
        return;
    m_spkSceneRoot->DetachChild(m_spkVegetationRoot);
    for (const std::unique_ptr<Wm3::EcoGrid>& rkGrid : m_kEcoGrids)
        m_spkSceneRoot->DetachChild(rkGrid->GetNode());
    m_spkSceneRoot->DetachChild(m_spkParticles);
}

// Answers null when no image can be made from the files. The callers test for that and leave out
// the spot effect or the dust.
Wm3::Pointer<Wm3::Texture> RaceScenery::LoadTexture(const Context& rkContext, const char* acFile,
                                                    const char* acAlphaFile) const
{
    Wm3::Pointer<Wm3::Image> spkImage = Wm3::FileImageDefinition(acFile, acAlphaFile).CreateImage(rkContext.m_pkFiles);
    return spkImage ? new Wm3::Texture(spkImage) : nullptr;
}

// The fog is set before the effects level is looked at, so each level has it. Both early returns
// after it, for a level without vegetation and for a missing terrain mesh, also skip the eco
// systems.
void RaceScenery::InitScene(const Context& rkContext)
{
    Wm3::Node* pkRoot = rkContext.m_pkSceneRoot;
    if (!pkRoot)
        return;
    // Kept for the destructor, which needs the root to take the nodes out again.
    m_spkSceneRoot = pkRoot;
    const float fViewDistance = rkContext.m_fViewDistance;
    Wm3::Pointer<Wm3::Texture> spkSpot = LoadTexture(rkContext, "", kAlphaSpotFile);

    Wm3::FogState* pkFog = new Wm3::FogState;
    pkFog->Enabled = true;
    // The fog thickens linearly over the last stretch of the view and is complete 2 units before
    // its end. A view distance of 200 gives a start of 160 and an end of 198, so geometry is fully
    // fogged before it reaches the view distance.
    pkFog->Start = fViewDistance - 40.0f;
    pkFog->End = fViewDistance - 2.0f;
    pkFog->Density = 1.0f;
    pkFog->Color = Wm3::ColorRGBA(0.31f, 0.38f, 0.22f, 1.0f);
    pkFog->DensityFunction = Wm3::FogState::DF_LINEAR;
    pkFog->ApplyFunction = Wm3::FogState::AF_PER_VERTEX;
    pkRoot->SetGlobalState(pkFog);

    const SceneryAmounts kAmounts = SceneryAmounts::Of(rkContext.m_iEffectsLevel);
    if (!kAmounts.m_bVegetation)
        return;
    Wm3::TriMesh* pkTerrain = Wm3::DynamicCast<Wm3::TriMesh>(pkRoot->GetObjectByName(kTerrainMapName));
    if (!pkTerrain)
    {
        Wm3::LogError("missing terrain map %s", kTerrainMapName);
        return;
    }
    // Both colliders are members because the grids, and later the particle system, receive them as
    // plain pointers.
    m_pkTrackCollider = std::make_unique<WorldCollider>(rkContext.m_pkTrackWorld);
    m_pkEnvironmentCollider = std::make_unique<WorldCollider>(rkContext.m_pkEnvironmentWorld);

    m_spkVegetationRoot = new Wm3::Node(1, 1);
    m_spkVegetationRoot->SetName("VegetationRoot");
    const Wm3::TArray<Wm3::String> kNone;
    Wm3::Object* pkVegetation = rkContext.m_pkLoading ? rkContext.m_pkLoading->GetObject("scene/veg", 0) : nullptr;
    Wm3::Node* pkPrototypes =
        pkVegetation ? Wm3::DynamicCast<Wm3::Node>(pkVegetation->GetObjectByName("reproot")) : nullptr;
    // Missing prototypes cost only the vegetation grids. The root node is still attached below and
    // the eco systems are still created.
    if (!pkPrototypes)
        Wm3::LogError("missing vegetation prototypes: no node \"reproot\" in scene/veg");
    else
        pkPrototypes->Bind(rkContext.m_pkRenderer, rkContext.m_pkSoundRenderer);
    // Both maps are laid over the terrain mesh and kept as members, since the grids hold on to
    // them by plain pointer. Only this one decides whether grids are built; the shade map is
    // handed on without a check.
    m_pkVegetationMap = std::make_unique<Wm3::FeatureMap>(rkContext.m_kTextureDirectory + "veg.png",
                                                          rkContext.m_pkFiles, pkTerrain);
    m_pkShadeMap = std::make_unique<Wm3::FeatureMap>(rkContext.m_kTextureDirectory + "groundshademap.jpg",
                                                     rkContext.m_pkFiles, pkTerrain);
    if (pkPrototypes && m_pkVegetationMap->IsValid())
    {
        struct GridSettings
        {
            int m_iDensity;
            float m_fRange;
            float m_fSpot;
            // A reference to the member itself, so that filling a table row in the loop sets
            // m_pkVegGridA or m_pkVegGridB.
            std::unique_ptr<Wm3::VegGrid>& m_rpkGrid;
        };
        // Grid A reaches half the view distance and grid B a fifth of it, each with a spot scale
        // of one over twice its range. For a view distance of 200, A has range 100 and scale
        // 0.005, and B has range 40 and scale 0.0125.
        GridSettings akGrids[2] = {{kAmounts.m_iDensityA, fViewDistance * 0.5f, 1.0f / fViewDistance, m_pkVegGridA},
                                   {kAmounts.m_iDensityB, fViewDistance / 5.0f, 1.0f / (fViewDistance / 2.5f),
                                    m_pkVegGridB}};
        for (GridSettings& rkGrid : akGrids)
        {
            // A density of zero switches the grid off. Its pointer stays null, which Update allows
            // for.
            if (rkGrid.m_iDensity <= 0)
                continue;
            rkGrid.m_rpkGrid = std::make_unique<Wm3::VegGrid>(pkPrototypes, m_pkTrackCollider.get(),
                                                               m_pkEnvironmentCollider.get(), m_pkVegetationMap.get(),
                                                               m_pkShadeMap.get(), rkGrid.m_iDensity, rkGrid.m_fRange);
            if (spkSpot)
                rkGrid.m_rpkGrid->GetNode()->SetEffect(new Wm3::AlphaSpotEffect(spkSpot, Spread(rkGrid.m_fSpot)));
            rkGrid.m_rpkGrid->Bind(rkContext.m_pkRenderer, rkContext.m_pkSoundRenderer);
            m_spkVegetationRoot->AttachChild(rkGrid.m_rpkGrid->GetNode());
        }
    }
    else if (pkPrototypes)
        Wm3::LogError("no vegetation without its map %sveg.png",
                      static_cast<const char*>(rkContext.m_kTextureDirectory));
    pkRoot->AttachChild(m_spkVegetationRoot);
    // Runs after the vegetation root is attached, so that the child count used as the starting
    // insert position includes it.
    CreateEcoSystems(rkContext, pkTerrain, spkSpot);
}

// Each eco system goes through the same steps: read its settings, load its model, make its groups,
// spread them over its map, and put the resulting node into the scene root with a grid over it. A
// system without settings is skipped and the others go on.
void RaceScenery::CreateEcoSystems(const Context& rkContext, Wm3::TriMesh*, Wm3::Texture* pkSpot)
{
    if (!rkContext.m_pkAppConfig)
        return;
    Wm3::Node* pkRoot = rkContext.m_pkSceneRoot;
    const float fViewDistance = rkContext.m_fViewDistance;
    const Wm3::TArray<Wm3::String> kIds = rkContext.m_pkAppConfig->GetEcoSystemIds(rkContext.m_iTrack);
    for (int i = 0; i < kIds.GetQuantity(); ++i)
    {
        Wm3::String kType, kModelFile, kMap, kMapMesh;
        // The insert position starts as the root's current child count, taken anew for each
        // system, so nodes inserted by earlier systems are counted.
        int iMinimum = 0, iMaximum = 0, iInsertPosition = pkRoot->GetQuantity();
        float fInstanceArea = 0.0f;
        if (!rkContext.m_pkAppConfig->GetEcoSystem(rkContext.m_iTrack, kIds[i], kType, iMinimum, iMaximum,
                                                   fInstanceArea, kModelFile, kMap, kMapMesh, iInsertPosition))
        {
            Wm3::LogError("eco system %s has no settings: it is left out", static_cast<const char*>(kIds[i]));
            continue;
        }
        Wm3::LogDebug("Initializing ecosystem %s", static_cast<const char*>(kIds[i]));
        Wm3::EcoSystem kSystem(kIds[i]);
        const Wm3::TArray<Wm3::String> kNone;
        Wm3::Node* pkModel = rkContext.m_pkLoading
                                 ? Wm3::DynamicCast<Wm3::Node>(rkContext.m_pkLoading->GetSpatial(kModelFile, kNone))
                                 : nullptr;
        // Brings the model's transforms up to date before the groups are initialised from it.
        if (pkModel)
            pkModel->UpdateGS(-Wm3::Mathd::MAX_REAL, true);
        else
            Wm3::LogError("eco system %s has no model %s: it stays empty", static_cast<const char*>(kIds[i]),
                          static_cast<const char*>(kModelFile));
        Wm3::TArray<TiXmlElement*> kGroups;
        rkContext.m_pkAppConfig->GetEcoSystemGroups(rkContext.m_iTrack, kIds[i], kGroups);
        // The type belongs to the whole system, so an unknown type is logged once for each group
        // and the system ends up with no groups.
        for (int g = 0; g < kGroups.GetQuantity(); ++g)
        {
            std::unique_ptr<Wm3::EcoGroup> pkGroup;
            if (kType == "billboards")
                pkGroup = std::make_unique<Wm3::EcoBillboardsGroup>();
            else if (kType == "compounds")
                pkGroup = std::make_unique<Wm3::EcoCompoundsGroup>();
            else
            {
                Wm3::LogError("RaceMode::InitScene: unknown eco group type: %s", static_cast<const char*>(kType));
                continue;
            }
            // All groups of a system draw from that system's one random generator, so their order
            // affects the numbers each one gets.
            pkGroup->Init(kGroups[g], pkModel, kSystem.GetRandom());
            kSystem.RegisterEcoGroup(std::move(pkGroup));
        }
        // The map is local to this pass. It serves the population below, and the grid is given
        // only its world size and offset.
        Wm3::FeatureMap kEcoMap(kMap, rkContext.m_pkFiles,
                                Wm3::DynamicCast<Wm3::TriMesh>(pkRoot->GetObjectByName(kMapMesh)));
        kEcoMap.CalculateDistribution();
        // The effects level and the configured minimum and maximum together give the number of
        // instances asked for.
        const int iPopulation = SceneryAmounts::Population(rkContext.m_iEffectsLevel, iMinimum, iMaximum);
        Wm3::Pointer<Wm3::Node> spkNode =
            kSystem.Populate(iPopulation, &kEcoMap, m_pkEnvironmentCollider.get(), fInstanceArea, kPlacementTries);
        spkNode->UpdateGS(-Wm3::Mathd::MAX_REAL, true);
        spkNode->Bind(rkContext.m_pkRenderer, rkContext.m_pkSoundRenderer);
        // The spot scale is one over the view distance, the same as for vegetation grid A.
        if (pkSpot)
            spkNode->SetEffect(new Wm3::AlphaSpotEffect(pkSpot, Spread(1.0f / fViewDistance)));
        const bool bBillboards = kType == "billboards";
        // Update looks under this node for the billboards it has to turn.
        if (bBillboards)
            m_spkBillboardRoot = spkNode;
        m_kEcoGrids.push_back(std::make_unique<Wm3::EcoGrid>(spkNode, spkNode, kEcoMap.GetWorldSize(),
                                                             kEcoMap.GetWorldOffset(), kType != "fanflags",
                                                             bBillboards, fViewDistance));
        pkRoot->InsertChild(iInsertPosition, spkNode);
    }
}

// Texture 1 of each track mesh becomes the first overlay and, in fancy mode, texture 2 the second.
// A mesh that is missing or has fewer than two textures is left as it is, and the other one is
// still set up.
void RaceScenery::SetupTerrainTexturing(const Context& rkContext)
{
    // Cleared before any return, so that a repeated call leaves no overlay of an earlier one
    // behind for a mesh that is skipped this time.
    for (int i = 0; i < 2; ++i)
    {
        m_aspkFirstOverlay[i] = nullptr;
        m_aspkSecondOverlay[i] = nullptr;
    }
    if (!rkContext.m_pkSceneRoot)
        return;
    // One reason is enough for simple texturing: no renderer, a renderer of type 1, or an effects
    // level without fancy texturing.
    const bool bSimple = !rkContext.m_pkRenderer || rkContext.m_pkRenderer->GetType() == 1 ||
                         !SceneryAmounts::Of(rkContext.m_iEffectsLevel).m_bFancyTexturing;
    Wm3::LogInfo(bSimple ? "switching to simple texturing" : "switching to fancy texturing");
    for (int i = 0; i < 2; ++i)
    {
        Wm3::Geometry* pkMesh =
            Wm3::DynamicCast<Wm3::Geometry>(rkContext.m_pkSceneRoot->GetObjectByName(kTrackMeshNames[i]));
        Wm3::Effect* pkEffect = pkMesh ? pkMesh->GetEffect() : nullptr;
        if (!pkEffect || pkEffect->GetTextureQuantity() < 2)
        {
            Wm3::LogError("track mesh %s has no overlay texture: it is drawn as it is", kTrackMeshNames[i]);
            continue;
        }
        if (bSimple)
        {
            // Simple mode uses two textures and sets no second overlay. The decal mode blends the
            // overlay by its own alpha and does not read the blend colour, so SetOverlayAlpha has
            // no visible effect here.
            pkEffect->KeepFirst(2);
            m_aspkFirstOverlay[i] = pkEffect->GetTexture(1);
            m_aspkFirstOverlay[i]->Apply = Wm3::Texture::AM_DECAL;
        }
        else
        {
            const int iLast = pkEffect->GetTextureQuantity() - 1;
            m_aspkFirstOverlay[i] = pkEffect->GetTexture(1);
            // With three or more textures this picks index 2. With exactly two, iLast is 1 and the
            // first overlay is picked again.
            m_aspkSecondOverlay[i] = pkEffect->GetTexture(std::min(2, iLast));
            Wm3::Texture* pkFirst = m_aspkFirstOverlay[i];
            Wm3::Texture* pkSecond = m_aspkSecondOverlay[i];
            using T = Wm3::Texture;
            for (T* pkTexture : {pkFirst, pkSecond})
            {
                // Interpolation computes source 0 times source 2 plus source 1 times (1 - source
                // 2). Source 0 is the previous stage, source 1 this texture, and source 2 is one
                // minus an alpha, so that alpha is the share of this texture. An alpha of 0.25
                // gives a quarter texture and three quarters previous colour.
                pkTexture->Apply = T::AM_COMBINE;
                pkTexture->CombineFuncRGB = T::ACF_INTERPOLATE;
                for (int k = 0; k < 3; ++k)
                    pkTexture->CombineOpAlpha[k] = T::ACO_SRC_ALPHA;
                pkTexture->CombineOpRGB[0] = T::ACO_SRC_COLOR;
                pkTexture->CombineOpRGB[1] = T::ACO_SRC_COLOR;
                pkTexture->CombineOpRGB[2] = T::ACO_ONE_MINUS_SRC_ALPHA;
                pkTexture->CombineSrcRGB[0] = T::ACS_PREVIOUS;
                pkTexture->CombineSrcRGB[1] = T::ACS_TEXTURE;
            }
            // Set last: with only two textures both overlays are one texture,
            // which then keeps the first overlay's settings.
            pkSecond->CombineFuncAlpha = T::ACF_REPLACE;
            // The second overlay takes its share from the alpha the previous stage puts out, not
            // from its own texture.
            pkSecond->CombineSrcRGB[2] = T::ACS_PREVIOUS;
            for (int k = 0; k < 3; ++k)
                pkSecond->CombineSrcAlpha[k] = T::ACS_TEXTURE;
            // The first overlay mixes its colour by its own alpha, but passes on that alpha times
            // the constant blend colour's alpha, which SetOverlayAlpha sets. With a constant of
            // 0.5 and a texture alpha of 0.8 the second overlay gets a share of 0.4.
            pkFirst->CombineFuncAlpha = T::ACF_MODULATE;
            pkFirst->CombineSrcRGB[2] = T::ACS_TEXTURE;
            pkFirst->CombineSrcAlpha[0] = T::ACS_CONSTANT;
            pkFirst->CombineSrcAlpha[1] = T::ACS_TEXTURE;
            pkFirst->CombineSrcAlpha[2] = T::ACS_TEXTURE;
        }
        pkMesh->Bind(rkContext.m_pkRenderer, rkContext.m_pkSoundRenderer);
    }
    // Starts with the second overlay hidden, and comes after the loop because it needs the
    // overlays found there.
    SetOverlayAlpha(0.0f);
    Wm3::LogInfo("Terrain settings finished");
}

// Writes to the first overlay although it is the second that fades: the first stage multiplies
// this constant into the alpha by which the second is mixed. Meshes without an overlay are passed
// over.
void RaceScenery::SetOverlayAlpha(float fAlpha)
{
    for (const Wm3::Pointer<Wm3::Texture>& rspkTexture : m_aspkFirstOverlay)
    {
        if (rspkTexture)
            rspkTexture->BlendColor = Wm3::ColorRGBA(fAlpha, fAlpha, fAlpha, fAlpha);
    }
}

// Does nothing at effects level 0 or without a scene root, and leaves the dust out if its picture
// cannot be loaded. GetParticleSystem then answers null.
void RaceScenery::CreateParticles(const Context& rkContext)
{
    const int iCount = SceneryAmounts::Of(rkContext.m_iEffectsLevel).m_iParticles;
    if (rkContext.m_iEffectsLevel == 0 || !rkContext.m_pkSceneRoot)
        return;
    // Set here as well, since the destructor needs the root even if InitScene has not run.
    m_spkSceneRoot = rkContext.m_pkSceneRoot;
    Wm3::Pointer<Wm3::Texture> spkDust = LoadTexture(rkContext, kDustFile, kAlphaSpotFile);
    if (!spkDust)
    {
        Wm3::LogError("no dust particles without %s and %s", kDustFile, kAlphaSpotFile);
        return;
    }
    auto pkSystem = new Wm3::ParticleSystem;
    // The forces are handed over and belong to the system from here on. The collider below is only
    // lent and stays with this class.
    pkSystem->AddForce(std::make_unique<Wm3::GravityForce>(Wm3::Vector3d(0.0, -1.0, 0.0), 20.0));
    pkSystem->AddForce(std::make_unique<Wm3::WindForce>(Wm3::Vector3d(0.0, -1.0, 0.0), 0.6 * Wm3::Mathd::PI, 0.1,
                                                        3.5, 1.0, 1.0, 0.2));
    pkSystem->AddForce(std::make_unique<Wm3::DragForce>(0.8, 1.0, Wm3::Vector3d(0.0, 0.0, 0.0)));
    // InitScene may have returned before making the collider. An existing one must be kept,
    // because the vegetation grids may already point to it.
    if (!m_pkTrackCollider)
        m_pkTrackCollider = std::make_unique<WorldCollider>(rkContext.m_pkTrackWorld);
    pkSystem->AddCollider(m_pkTrackCollider.get());

    // Positions, sizes, texture coordinates and colours all take this one count and must stay
    // equally long, with one entry for each particle.
    const size_t uiCount = static_cast<size_t>(iCount);
    m_spkParticles = new Wm3::Particles(std::vector<Wm3::Vector3f>(uiCount), std::vector<float>(uiCount, 1.0f));
    m_spkParticles->SetName("ParticlesSnow");
    auto* pkEffect = new Wm3::Effect(spkDust, std::vector<Wm3::Vector2f>(uiCount));
    pkEffect->Colors.assign(uiCount, Wm3::ColorRGBA(1.0f, 1.0f, 1.0f, 1.0f));
    m_spkParticles->SetEffect(pkEffect);
    m_spkParticles->Bind(rkContext.m_pkRenderer, rkContext.m_pkSoundRenderer);
    // The dust is blended and writes no depth, so particles drawn earlier do not cut out those
    // behind them.
    auto* pkAlpha = new Wm3::AlphaState;
    pkAlpha->BlendEnabled = true;
    m_spkParticles->SetGlobalState(pkAlpha);
    auto* pkDepth = new Wm3::ZBufferState;
    pkDepth->Writable = false;
    m_spkParticles->SetGlobalState(pkDepth);
    m_spkParticles->SetController(pkSystem);
    rkContext.m_pkSceneRoot->AttachChild(m_spkParticles);
    // The states set above take effect in drawing only once the render state has been updated,
    // after the node has its place under the root.
    m_spkParticles->UpdateRS();
}

// Searches the controllers from the last to the first for one of exactly this type. A derived type
// would not match, and the static cast relies on the test.
Wm3::ParticleSystem* RaceScenery::GetParticleSystem() const
{
    if (!m_spkParticles)
        return nullptr;
    for (int i = m_spkParticles->GetControllerQuantity() - 1; i >= 0; --i)
    {
        if (m_spkParticles->GetController(i)->IsExactly(Wm3::ParticleSystem::TYPE))
            return static_cast<Wm3::ParticleSystem*>(m_spkParticles->GetController(i));
    }
    return nullptr;
}

// Without a camera the scenery stays as it was last updated.
void RaceScenery::Update(const Wm3::Camera* pkCamera)
{
    if (!pkCamera)
        return;
    // Either grid may be null, if its density was zero or no vegetation was built.
    for (Wm3::VegGrid* pkGrid : {m_pkVegGridA.get(), m_pkVegGridB.get()})
    {
        if (pkGrid)
            pkGrid->Update(pkCamera);
    }
    for (const std::unique_ptr<Wm3::EcoGrid>& rkGrid : m_kEcoGrids)
        rkGrid->Update(pkCamera);
    if (!m_spkBillboardRoot)
        return;
    // The billboards, two levels under the billboard root.
    for (int i = 0; i < m_spkBillboardRoot->GetQuantity(); ++i)
    {
        // A direct child that is itself a billboard is turned too, and its own children are still
        // visited.
        auto* pkHolder = Wm3::DynamicCast<Wm3::Node>(m_spkBillboardRoot->GetChild(i));
        if (auto* pkBillboard = Wm3::DynamicCast<Wm3::BillboardNode>(pkHolder))
            pkBillboard->AlignTo(pkCamera);
        // The holder is tested in the loop condition because a child that is not a node gives null
        // here.
        for (int j = 0; pkHolder && j < pkHolder->GetQuantity(); ++j)
        {
            if (auto* pkBillboard = Wm3::DynamicCast<Wm3::BillboardNode>(pkHolder->GetChild(j)))
                pkBillboard->AlignTo(pkCamera);
        }
    }
}
