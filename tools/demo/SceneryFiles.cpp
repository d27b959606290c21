/*
 * Builds the small scenery scenes out of boxes and stores each under its path in the demo files. A
 * scene is a named root node with meshes below it; MeshBuilder makes the geometry and Coloured
 * gives it a plain material. The roots are held by smart pointers while they are filled and handed
 * to AddObjects. Storing stops at the first failure, and the result tells whether every scene was
 * added.
 */
#include "tools/demo/SceneryFiles.h"

#include <string>

#include "platform/wm3/math/Math.h"
#include "platform/wm3/object/Pointer.h"
#include "platform/wm3/scene/MaterialState.h"
#include "platform/wm3/scene/Node.h"
#include "tools/demo/MeshBuilder.h"

namespace {

using Wm3::Vector3f;

// Sets both the number of emblem meshes and the angle between them, 360 / 12 = 30 degrees.
constexpr int kLoadingFrames = 12;

// Returns a counted pointer, so the node has an owner from the start and goes away with its
// children if it is not stored.
Wm3::Pointer<Wm3::Node> MakeRoot(const char* acName)
{
    Wm3::Pointer<Wm3::Node> spkRoot = new Wm3::Node;
    spkRoot->SetName(acName);
    return spkRoot;
}

// Returns the mesh it was given, so that the call can be nested inside AttachChild. The same
// colour serves for diffuse and ambient, so faces turned away from the light keep their hue.
Wm3::TriMesh* Coloured(Wm3::TriMesh* pkMesh, const Wm3::ColorRGBA& rkColour)
{
    auto* pkMaterial = new Wm3::MaterialState;
    pkMaterial->Diffuse = rkColour;
    pkMaterial->Ambient = rkColour;
    pkMesh->SetGlobalState(pkMaterial);
    return pkMesh;
}

// The box is 1000 units along each edge and faces inwards, since outward faces would be culled for
// a viewer inside it. The mesh is named after the root: "sky_day" holds "sky_dayShape".
Wm3::Pointer<Wm3::Node> MakeSky(const char* acName, const Wm3::ColorRGBA& rkColour)
{
    Wm3::Pointer<Wm3::Node> spkRoot = MakeRoot(acName);
    spkRoot->AttachChild(Coloured(
        MeshBuilder().AddBox(Vector3f(-500, -500, -500), Vector3f(500, 500, 500), true).Build((std::string(acName) + "Shape").c_str()),
        rkColour));
    return spkRoot;
}

// Two crossed upright quads (as thin boxes) rooted at the origin.
Wm3::TriMesh* MakeTuft(const char* acName, float fHeight, float fSpread, const Wm3::ColorRGBA& rkColour)
{
    // Boxes 0.02 thick have an outward face on either side, so the tuft can be seen from the front
    // and the back, which a single quad would not allow with culling on.
    return Coloured(MeshBuilder()
                        .AddBox(Vector3f(-fSpread, 0, -0.01f), Vector3f(fSpread, fHeight, 0.01f))
                        .AddBox(Vector3f(-0.01f, 0, -fSpread), Vector3f(0.01f, fHeight, fSpread))
                        .Build(acName),
                    rkColour);
}

// The emblem's frames: twelve wedges round a circle, one shown at a time. The
// loading screen scales it by 0.06 in the screen's units, so the circle
// spans about a tenth of the screen.
Wm3::Pointer<Wm3::Node> MakeLoadingEmblem()
{
    Wm3::Pointer<Wm3::Node> spkRoot = MakeRoot("loading");
    for (int k = 0; k < kLoadingFrames; ++k)
    {
        // Frame 0 lies on +x and the frames go round towards +y: frame 3 is at 90 degrees, centred
        // on (0, 0.8).
        const float fAngle = 2.0f * Wm3::Mathf::PI * static_cast<float>(k) / kLoadingFrames;
        const Vector3f kCentre(0.8f * Wm3::Mathf::Cos(fAngle), 0.8f * Wm3::Mathf::Sin(fAngle), 0.0f);
        const std::string kName = "loading_ani_" + std::to_string(k) + "_shape";
        // Each frame is a flat plate 0.4 on a side, so the circle reaches 1.0 from the middle
        // along the axes. The frames are separate meshes, so that one can be shown without the
        // others.
        spkRoot->AttachChild(Coloured(MeshBuilder()
                                          .AddBox(kCentre - Vector3f(0.2f, 0.2f, 0.01f), kCentre + Vector3f(0.2f, 0.2f, 0.01f))
                                          .Build(kName.c_str()),
                                      Wm3::ColorRGBA(1.0f, 0.8f, 0.2f, 1.0f)));
    }
    return spkRoot;
}

}  // namespace

bool AddSceneryFiles(DemoFiles& rkFiles)
{
    Wm3::Pointer<Wm3::Node> spkVegetation = MakeRoot("veg");
    // A plain pointer is enough while the tufts are added, because attaching the node to
    // spkVegetation below gives it an owner.
    auto* pkPrototypes = new Wm3::Node;
    pkPrototypes->SetName("reproot");
    pkPrototypes->AttachChild(MakeTuft("grass_tuftShape", 0.4f, 0.25f, Wm3::ColorRGBA(0.35f, 0.6f, 0.2f, 1.0f)));
    pkPrototypes->AttachChild(MakeTuft("fernShape", 0.7f, 0.45f, Wm3::ColorRGBA(0.2f, 0.5f, 0.15f, 1.0f)));
    spkVegetation->AttachChild(pkPrototypes);

    Wm3::Pointer<Wm3::Node> spkShrubs = MakeRoot("eco_shrubs");
    // The narrower upper box starts at 1.2, exactly where the lower one ends. Both go into one
    // mesh and share one material.
    spkShrubs->AttachChild(Coloured(MeshBuilder()
                                        .AddBox(Vector3f(-0.8f, 0.0f, -0.8f), Vector3f(0.8f, 1.2f, 0.8f))
                                        .AddBox(Vector3f(-0.5f, 1.2f, -0.5f), Vector3f(0.5f, 1.8f, 0.5f))
                                        .Build("shrubShape"),
                                    Wm3::ColorRGBA(0.25f, 0.45f, 0.15f, 1.0f)));

    // A tree as a billboard: a flat trunk and crown facing +z.
    Wm3::Pointer<Wm3::Node> spkTrees = MakeRoot("eco_trees");
    // The trunk is a mesh of its own because a material covers a whole mesh. It ends at 3.0 while
    // the crown starts at 2.5, so no gap shows between them.
    spkTrees->AttachChild(Coloured(
        MeshBuilder().AddBox(Vector3f(-0.25f, 0.0f, -0.02f), Vector3f(0.25f, 3.0f, 0.02f)).Build("tree_trunkShape"),
        Wm3::ColorRGBA(0.4f, 0.28f, 0.15f, 1.0f)));
    // Three boxes, 4, 2.8 and 1.4 wide, narrow the crown towards its top at 8.5.
    spkTrees->AttachChild(Coloured(MeshBuilder()
                                       .AddBox(Vector3f(-2.0f, 2.5f, -0.02f), Vector3f(2.0f, 5.0f, 0.02f))
                                       .AddBox(Vector3f(-1.4f, 5.0f, -0.02f), Vector3f(1.4f, 7.0f, 0.02f))
                                       .AddBox(Vector3f(-0.7f, 7.0f, -0.02f), Vector3f(0.7f, 8.5f, 0.02f))
                                       .Build("tree_crownShape"),
                                   Wm3::ColorRGBA(0.15f, 0.38f, 0.14f, 1.0f)));

    // The hull gets no material, unlike the other meshes here. Its name is spelt alike in the
    // root, the mesh and the path, so a change to one has to be made in the others.
    Wm3::Pointer<Wm3::Node> spkHull = MakeRoot("extra_bike_collissionbox");
    spkHull->AttachChild(
        MeshBuilder().AddBox(Vector3f(-0.2f, 0.5f, -0.7f), Vector3f(0.2f, 1.5f, 0.9f)).Build("extra_bike_collissionboxShape"));

    return rkFiles.AddObjects("scene/sky_day", {MakeSky("sky_day", Wm3::ColorRGBA(0.45f, 0.65f, 0.95f, 1.0f))}) &&
           rkFiles.AddObjects("scene/sky_dusk", {MakeSky("sky_dusk", Wm3::ColorRGBA(0.9f, 0.55f, 0.35f, 1.0f))}) &&
           rkFiles.AddObjects("scene/veg", {spkVegetation}) && rkFiles.AddObjects("scene/eco_shrubs", {spkShrubs}) &&
           rkFiles.AddObjects("scene/eco_trees", {spkTrees}) &&
           rkFiles.AddObjects("scene/extra_bike_collissionbox", {spkHull}) &&
           rkFiles.AddObjects("gui/loading", {MakeLoadingEmblem()});
}
