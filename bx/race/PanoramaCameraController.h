#pragma once

#include "platform/wm3/object/Controller.h"

class TrackCurve;

// The flight of the race's default camera while no bike is followed: along
// the track's centre line at 40 units a second, 2.5 above it, wrapping at its
// end, looking level and square to the right of the direction of travel. Its
// frustum spans 100 degrees across at the aspect 0.75, from the near to the
// far distance. It has no stream fields of its own; a loaded one has no
// curve and moves nothing until it is given one.
class PanoramaCameraController : public Wm3::Controller
{
public:
    static const Wm3::Rtti TYPE;
    static Wm3::Object* Factory(Wm3::Stream& rkStream);

    // At the curve's start; near 1, the far distance given, aspect 0.75.
    explicit PanoramaCameraController(const TrackCurve* pkCurve = nullptr, float fFar = 1000.0f);
    ~PanoramaCameraController() override;

    const Wm3::Rtti& GetType() const override;

    void SetCurve(const TrackCurve* pkCurve) { m_pkCurve = pkCurve; }
    float GetCurvePosition() const { return m_fCurvePosition; }

    // The first update takes its time as the last one, so it moves nothing.
    // False (nothing moves) when the base does not apply, without a curve or
    // when the object is no camera.
    bool Update(double dAppTime) override;

    // One line, the type and name, with the controller's tree as its child.
    std::unique_ptr<Wm3::StringTree> SaveStrings() const override;
    int GetMemoryUsed() const override;

private:
    float m_fCurvePosition;
    double m_dLastTime;
    float m_fNear;
    float m_fFar;
    float m_fAspect;
    const TrackCurve* m_pkCurve;
};
