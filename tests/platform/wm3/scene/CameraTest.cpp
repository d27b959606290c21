/*
 * Checks how a camera stores its axes, location and frustum and how it follows a parent into world
 * coordinates. SetAxes takes right, up and the view direction, while the rotation matrix holds
 * right, up and the reversed direction as its columns. The world getters are read after UpdateGS,
 * which derives them from the local transforms.
 */
#include <gtest/gtest.h>

#include "platform/wm3/math/Quaternion.h"
#include "platform/wm3/scene/Camera.h"
#include "platform/wm3/scene/Node.h"
#include "platform/wm3/scene/PerspectiveCamera.h"

using Wm3::Matrix3;
using Wm3::Pointer;
using Wm3::Vector3;

namespace {

using Vec = Vector3<float>;

}  // namespace

TEST(Camera, SetAxesTakesRightUpAndTheViewDirection)
{
    struct Case
    {
        const char* Name;
        Vec Right, Up, Direction;
    };
    // All components are 0, 1 or -1, so the exact comparisons below meet no rounding.
    const std::vector<Case> kCases = {
        {"looking down -z", Vec(1, 0, 0), Vec(0, 1, 0), Vec(0, 0, -1)},
        {"looking along +x", Vec(0, 0, 1), Vec(0, 1, 0), Vec(1, 0, 0)},
        {"looking straight down", Vec(1, 0, 0), Vec(0, 0, -1), Vec(0, -1, 0)},
    };
    for (const Case& rkCase : kCases)
    {
        SCOPED_TRACE(rkCase.Name);
        Pointer<Wm3::Camera> spkCamera = new Wm3::PerspectiveCamera;
        spkCamera->SetLocation(Vec(1, 2, 3));
        spkCamera->SetAxes(rkCase.Right, rkCase.Up, rkCase.Direction);
        EXPECT_EQ(spkCamera->GetRight(), rkCase.Right);
        EXPECT_EQ(spkCamera->GetUp(), rkCase.Up);
        EXPECT_EQ(spkCamera->GetDirection(), rkCase.Direction);
        // The frame is a rotation: right = direction x up, determinant +1.
        EXPECT_EQ(rkCase.Direction.Cross(rkCase.Up), rkCase.Right);
        const Matrix3<float>& rkRotate = spkCamera->Local.GetRotate();
        // The third column is minus the direction; with the direction itself the determinant would
        // be -1, a mirroring instead of a rotation.
        EXPECT_EQ(rkRotate.GetColumn(0).Dot(rkRotate.GetColumn(1).Cross(rkRotate.GetColumn(2))), 1.0f);

        // This camera has no parent, so its world values must equal the local ones after the
        // update.
        spkCamera->UpdateGS(0.0);
        EXPECT_EQ(spkCamera->GetWorldLocation(), Vec(1, 2, 3));
        EXPECT_EQ(spkCamera->GetWorldDirection(), rkCase.Direction);
    }
}

// A controller that holds an orientation q (columns side, up, back) hands
// the camera its first column, second column and minus its third: the
// camera's rotation is then q's matrix itself.
TEST(Camera, AnOrientationsColumnsGiveTheCameraThatRotation)
{
    // Four equal halves give a turn of 120 degrees about (1, 1, 1), which takes x to y, y to z and
    // z to x. The matrix has only zeros and ones, so it can be compared exactly.
    const Wm3::Quaternion<float> kTurn(0.5f, 0.5f, 0.5f, 0.5f);
    const Matrix3<float> kRotation = kTurn.ToRotationMatrix();
    Pointer<Wm3::Camera> spkCamera = new Wm3::PerspectiveCamera;
    spkCamera->SetAxes(kRotation.GetColumn(0), kRotation.GetColumn(1), -kRotation.GetColumn(2));
    EXPECT_EQ(spkCamera->Local.GetRotate(), kRotation);
}

TEST(Camera, FollowsItsParentIntoWorldCoordinates)
{
    Pointer<Wm3::Node> spkRoot = new Wm3::Node;
    Pointer<Wm3::Camera> spkCamera = new Wm3::Camera;
    spkRoot->AttachChild(spkCamera);
    // The parent turns a quarter about y (x to -z) and moves by (10, 0, 0).
    spkRoot->Local.SetRotate(Matrix3<float>(0, 0, 1, 0, 1, 0, -1, 0, 0));
    spkRoot->Local.SetTranslate(Vec(10, 0, 0));
    spkCamera->SetLocation(Vec(1, 0, 0));
    spkCamera->SetAxes(Vec(1, 0, 0), Vec(0, 1, 0), Vec(0, 0, -1));

    // Updating the root carries its transform down to the camera, which needs no update call of
    // its own.
    spkRoot->UpdateGS(0.0);
    // The parent's turn takes the local (1, 0, 0) to (0, 0, -1), and its move then adds (10, 0,
    // 0).
    EXPECT_EQ(spkCamera->GetWorldLocation(), Vec(10, 0, -1));
    // Directions are turned but not moved: (0, 0, -1) becomes (-1, 0, 0).
    EXPECT_EQ(spkCamera->GetWorldDirection(), Vec(-1, 0, 0));
    EXPECT_EQ(spkCamera->GetWorldRight(), Vec(0, 0, -1));
    EXPECT_EQ(spkCamera->GetWorldUp(), Vec(0, 1, 0));
    // The local location stays as set; only the world values follow the parent.
    EXPECT_EQ(spkCamera->GetLocation(), Vec(1, 0, 0));
}

TEST(Camera, KeepsTheFrustumInTheOrderItIsSet)
{
    Pointer<Wm3::Camera> spkPerspective = new Wm3::PerspectiveCamera, spkFlat = new Wm3::Camera;
    // All six values differ, so any two arguments stored in each other's place would show.
    spkPerspective->SetFrustum(-0.55f, 0.55f, -0.4125f, 0.4125f, 1.0f, 1000.0f);
    EXPECT_EQ(spkPerspective->GetRMin(), -0.55f);
    EXPECT_EQ(spkPerspective->GetRMax(), 0.55f);
    EXPECT_EQ(spkPerspective->GetUMin(), -0.4125f);
    EXPECT_EQ(spkPerspective->GetUMax(), 0.4125f);
    EXPECT_EQ(spkPerspective->GetDMin(), 1.0f);
    EXPECT_EQ(spkPerspective->GetDMax(), 1000.0f);
    EXPECT_TRUE(spkPerspective->IsPerspective());
    // No call here sets a projection kind, so the difference comes from the class alone.
    EXPECT_FALSE(spkFlat->IsPerspective());
}
