#pragma once

#include "platform/wm3/animation/Bone.h"
#include "platform/wm3/animation/Mixer.h"
#include "platform/wm3/math/Vector3.h"
#include "platform/wm3/object/Controller.h"
#include "platform/wm3/object/Pointer.h"
#include "sound/AudioHub/SoundNode.h"

class BikeP;

// What is seen and heard of one bike: on the bike scene node it places the
// bike between the physics' last two poses (laid so the wheels sit on the
// line between the two wheel bones), drives the crank, steering, suspension
// and rider animations, turns the wheels and plays the rolling, brake-slide,
// freewheel, landing and crash sounds. It only reads the physics: rides and
// their replays do not depend on it. Any bone, mixer, animation, node or
// channel the scene lacks is skipped, with the work that depends on it.
//
// Stream part: the base controller's only; a loaded controller has no bike
// and does nothing.
class BikeController : public Wm3::Controller
{
public:
    static const Wm3::Rtti TYPE;
    static Wm3::Object* Factory(Wm3::Stream& rkStream);

    // Bike mixer animations, by registered index.
    enum
    {
        BIKE_CRANK = 0,
        BIKE_STEER_LEFT = 1,
        BIKE_STEER_CENTRE = 2,
        BIKE_STEER_RIGHT = 3,
        BIKE_FRONT_SUSPENSION = 4,
        BIKE_REAR_SUSPENSION = 5,
        BIKE_LEFT_RIGHT = 6
    };
    // Rider mixer animations: three groups of left, centre, right.
    enum
    {
        RIDER_UP = 0,
        RIDER_DOWN = 3,
        RIDER_BACK = 6
    };
    // Sound nodes, in the order of their names (see SOUND_NODES).
    enum
    {
        SOUND_OFFROAD,
        SOUND_GRASS,
        SOUND_STREET,
        SOUND_CRASH1,
        SOUND_CRASH2,
        SOUND_CLICK,
        SOUND_BRAKE_SLIDE,
        SOUND_JUMP,
        SOUND_QUANTITY
    };
    static const char* const SOUND_NODES[SOUND_QUANTITY];

    // The values of one physics step, taken by the race step.
    struct StepInput
    {
        Wm3::Vector3f m_kVelocity;
        float m_fSpeed = 0.0f;
        double m_dDt = 0.0;
        double m_dTime = 0.0;
        // Per wheel (0 front, 1 rear): -1 no surface or a wall, else the
        // surface's ground-sound kind.
        int m_aiGroundSound[2] = {-1, -1};
        float m_fRearSidewaysSpeed = 0.0f;
        bool m_bBrake = false;
        bool m_bNotPedalling = false;
        bool m_bWheelDown = false;
        bool m_bCrashed = false;
    };

    // Looks up the wheel bones "bike_front_wheel" and "bike_back_wheel", the
    // rider bone "bkn_c" and the bike bone "bike" (their mixers), and the
    // wheel nodes "bike_wheel" and "bike_wheel_back" under the bike scene
    // node; the bike (not owned) must outlive the controller's updates.
    BikeController(Wm3::Spatial* pkBikeNode, const BikeP* pkBike);
    ~BikeController() override;

    const Wm3::Rtti& GetType() const override;

    // Holds the object's eight sound nodes, sets their channels up and
    // starts the bike's and the rider's animations.
    void SetObject(Wm3::Object* pkObject) override;

    // The pose and the sounds of the frame at dTime (see BikeController.cpp).
    // Nothing happens before the first step or without a bike; false when
    // the base controller does not apply.
    bool Update(double dTime) override;

    // The step's values, read from the bike after each physics step.
    void TakeStep(double dTime, double dDt);
    const StepInput& GetStepInput() const { return m_kInput; }

    // Every volume is multiplied by the sound level: 0.8 v clamped to 0 .. 1.
    void SetSoundLevel(float fLevel);
    float GetSoundLevel() const { return m_fSoundLevel; }
    // Stops the click, the three ground and the brake-slide sounds.
    void StopSounds();

    // The index of the looping ground sound, -1 for none.
    int GetGroundSound() const { return m_iGroundSound; }
    float GetPedalPhase() const { return m_fPedalPhase; }
    float GetPoseWeight() const { return m_fPoseWeight; }
    Sound::Channel3d* GetChannel(int i) const;

    std::unique_ptr<Wm3::StringTree> SaveStrings() const override;
    int GetMemoryUsed() const override;

private:
    BikeController();

    void UpdatePose(double dTime);
    void UpdateSounds(double dTime);
    void UpdatePedalPhase(double dTime, double dPedalRate);
    void Play(int i);
    void Stop(int i);
    void SetVolume(int i, float fVolume, float fTime = 0.0f, bool bStop = false);
    void SetFrequency(int i, int iFrequency);
    float Duration(Wm3::Mixer* pkMixer, int i) const;

    const BikeP* m_pkBike;
    StepInput m_kInput;
    Wm3::Pointer<Wm3::Mixer> m_spkRiderMixer;
    Wm3::Pointer<Wm3::Mixer> m_spkBikeMixer;
    Wm3::Pointer<Wm3::Bone> m_spkFrontWheelBone;
    Wm3::Pointer<Wm3::Bone> m_spkRearWheelBone;
    Wm3::Pointer<Wm3::Bone> m_spkBikeBone;
    Wm3::Pointer<Wm3::Bone> m_spkRiderBone;
    Wm3::Pointer<Wm3::Spatial> m_spkFrontWheel;
    Wm3::Pointer<Wm3::Spatial> m_spkRearWheel;
    Wm3::Pointer<Sound::SoundNode> m_aspkSound[SOUND_QUANTITY];

    double m_dLargestCharge = 0.0;
    int m_iGroundSound = -1;
    double m_dLastWheelDownTime = 0.0;
    float m_fPreviousSpeed = 0.0f;
    double m_dLastUpdateTime = 0.0;
    float m_fSoundLevel = 1.0f;
    float m_fPedalRate = 0.0f;
    float m_fPoseWeight = 1.0f;
    float m_fPedalPhase = 0.0f;
    bool m_bPreviousNotPedalling = false;
    // A bike starts on the ground: its first frame there is no landing.
    bool m_bPreviousWheelDown = true;
    float m_fClickAccumulator = 0.0f;
    float m_fPreviousRearSpin = 0.0f;
    bool m_bPreviousCrashed = false;
    float m_fPreviousSideways = 0.0f;
    float m_fDownBackBlend = 0.0f;
    float m_fRearSpin = 0.0f;
};
