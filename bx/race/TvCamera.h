#pragma once

#include "platform/wm3/math/Matrix3.h"
#include "platform/wm3/object/Pointer.h"
#include "platform/wm3/scene/PerspectiveCamera.h"

class RaceBike;

// The operator's orbit camera of a race bike: it looks at the bike from
// mDistance along the third basis column c2, looking along -c2 with c1 up.
// The mouse steers it: a drag with the left button turns the view (yaw about
// the world's up axis, pitch about the basis' first column), a drag to the
// right with the right button zooms out (the distance grows by (1 + zoom)^2).
// A drag shows at once and is folded into the basis and the distance when
// the button is let go.
class TvCamera
{
public:
    static constexpr float START_DISTANCE = 20.0f;

    // Follows pkBike (null: a point moving along -z at 1.5 units a second);
    // fNear and fFar bound the view.
    TvCamera(const RaceBike* pkBike, float fNear, float fFar);
    virtual ~TvCamera();

    TvCamera(const TvCamera&) = delete;
    TvCamera& operator=(const TvCamera&) = delete;

    // Once per frame with the frame's seconds: reads the mouse and places
    // the camera.
    void Update(double dDt);
    // Collects the frame's mouse movement under the held buttons, and folds
    // what was collected when no button holds it any more.
    virtual void HandleInput();

    Wm3::Camera* GetCamera() const { return m_spkCamera; }
    float GetDistance() const { return m_fDistance; }
    const Wm3::Matrix3f& GetBasis() const { return m_kBasis; }

private:
    Wm3::Pointer<Wm3::PerspectiveCamera> m_spkCamera;
    const RaceBike* m_pkBike;
    float m_fDistance;
    float m_fYaw;
    float m_fPitch;
    float m_fZoom;
    Wm3::Matrix3f m_kBasis;
    double m_dTime;
    bool m_abHeld[3];
};
