#pragma once

#include "platform/arbor/camera/DebugCamera.h"
#include "platform/arbor/mode/Mode.h"
#include "platform/wm3/object/Pointer.h"
#include "platform/wm3/scene/Node.h"

// A developer mode ("initialmode" "shadertestmode"): the male rider of the
// bike scene with a test material under a directional light, seen through a
// free debug camera, logging "fps: N" once per second of application time.
// The scene is built on the first update from "scene/bike" and
// "scene/ani_biker_down2" (developer data) and kept until the mode goes.
class ShaderTestMode : public Wm3::Mode
{
public:
    ShaderTestMode();
    ~ShaderTestMode() override;

    void Update(double dFrameTime) override;
    void Draw() override;

    Wm3::Node* GetRoot() const { return mRoot; }
    Wm3::DebugCamera& GetDebugCamera() { return mDebugCamera; }

private:
    // Loads and arranges the scene; without "scene/bike" the root stays null
    // (logged) and nothing is drawn.
    void BuildScene();

    bool mSceneBuilt;
    Wm3::Pointer<Wm3::Node> mRoot;
    Wm3::DebugCamera mDebugCamera;
    int mFramesCounted;
    int mLastSecondLogged;
};
