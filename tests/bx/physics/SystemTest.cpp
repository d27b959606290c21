/*
 * Checks how the physics world drives what it holds, by giving it objects, bodies and a collision
 * world that write each call into a shared log. A test fills the world, runs Step or Update and
 * compares the log with the full expected sequence, so an extra, lost or reordered call fails it.
 * The log is declared before the world in each test, because objects are deleted with the world
 * and write to the log as they go.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bx/physics/BikeWheelP.h"
#include "bx/physics/ColliderP.h"
#include "bx/physics/RigidBodyP.h"
#include "bx/physics/SystemP.h"
#include "bx/physics/collision/System.h"

namespace {

using Wm3::Vector3d;

// Everything the world calls, in call order, as "name:pass".
using CallLog = std::vector<std::string>;

// Must be created with new once it is handed to a world, which deletes its objects. The log is
// held by reference and has to outlive the object, since the destructor writes to it too.
class RecordingObject : public ObjectP
{
public:
    RecordingObject(const char* acName, CallLog& rkLog) : m_acName(acName), m_rkLog(rkLog) {}
    ~RecordingObject() override { m_rkLog.push_back(std::string(m_acName) + ":deleted"); }

    void UpdateScene(double, double) override { Log("scene"); }
    void PostStep(double dT, double) override
    {
        Log("post");
        m_dPostTime = dT;
    }
    void StepControl(double, double) override { Log("control"); }
    void StepForces(double, double) override
    {
        Log("forces");
        if (m_pkAddDuringForces)
        {
            m_pkWorld->AddObject(m_pkAddDuringForces);
            // Cleared after the first use, so a later force pass does not add the same object
            // twice.
            m_pkAddDuringForces = nullptr;
        }
    }
    void Move(double) override { Log("move"); }
    bool HandleContacts(double, double) override
    {
        Log("contacts");
        return false;
    }

    // Adds pkObject to the world during the next force pass.
    void AddDuringForces(SystemP* pkWorld, ObjectP* pkObject)
    {
        m_pkWorld = pkWorld;
        m_pkAddDuringForces = pkObject;
    }

    double m_dPostTime = 0.0;

private:
    void Log(const char* acPass) { m_rkLog.push_back(std::string(m_acName) + ":" + acPass); }

    const char* m_acName;
    CallLog& m_rkLog;
    SystemP* m_pkWorld = nullptr;
    ObjectP* m_pkAddDuringForces = nullptr;
};

// Unlike the objects, these bodies live on the test's stack: a body group stores plain pointers
// and the world does not delete them.
class RecordingBody : public ColliderP
{
public:
    RecordingBody(const char* acName, CallLog& rkLog, bool bSkipsBodyUpdate = false)
        : m_acName(acName), m_rkLog(rkLog)
    {
        SetSkipsBodyUpdate(bSkipsBodyUpdate);
    }

    void UpdateScene(double, double) override { Log("scene"); }
    void Integrate(double) override { Log("integrate"); }
    void ApplyAngularDrag(double) override { Log("angular drag"); }
    void ApplyLinearDrag(double) override { Log("linear drag"); }
    void AddVelocity(const Vector3d& rkDv, double) override
    {
        Log("velocity");
        // Kept so that a test can check the amount of the velocity change, which the log leaves
        // out.
        m_kLastDv = rkDv;
    }

    Vector3d m_kLastDv;

private:
    void Log(const char* acPass) { m_rkLog.push_back(std::string(m_acName) + ":" + acPass); }

    const char* m_acName;
    CallLog& m_rkLog;
};

class RecordingCollisionWorld : public Collision::System
{
public:
    explicit RecordingCollisionWorld(CallLog& rkLog) : m_rkLog(rkLog) {}
    void Step() override { m_rkLog.push_back("collision:step"); }

private:
    CallLog& m_rkLog;
};

constexpr double kDt = static_cast<double>(0.015f);

}  // namespace

TEST(SystemP, StepRunsThePassesInOrderOverBodiesThenObjects)
{
    CallLog kLog;
    RecordingCollisionWorld kCollision(kLog);
    SystemP kWorld(kDt, false, &kCollision);
    RecordingBody kBodyA("a", kLog);
    RecordingBody kBodyB("b", kLog);
    RecordingBody kBodyC("c", kLog);
    kWorld.AddBodyGroup().push_back(&kBodyA);
    // The second body joins the first group and the third gets a group of its own, so the order a,
    // b, c shows that groups are walked one after another.
    kWorld.GetBodyGroup(0).push_back(&kBodyB);
    kWorld.AddBodyGroup().push_back(&kBodyC);
    kWorld.AddObject(new RecordingObject("x", kLog));
    kWorld.AddObject(new RecordingObject("y", kLog));

    kWorld.RaiseStepCount();
    kWorld.Step();

    // Integration finishes for all bodies before the collision step, and the object passes follow.
    // Later the two drags and the velocity change run together for one body before the next body's
    // turn. The move pass runs twice, each time over both objects, and the post pass comes last.
    const CallLog kExpected = {
        "a:integrate",    "b:integrate",   "c:integrate",  "collision:step", "x:forces",       "y:forces",
        "x:contacts",     "y:contacts",    "x:control",    "y:control",      "a:angular drag", "a:linear drag",
        "a:velocity",     "b:angular drag", "b:linear drag", "b:velocity",   "c:angular drag", "c:linear drag",
        "c:velocity",     "x:move",        "y:move",       "x:move",         "y:move",         "x:post",
        "y:post",
    };
    EXPECT_EQ(kLog, kExpected);
}

TEST(SystemP, GravityIsTheSinglePrecisionConstantTimesTheStep)
{
    CallLog kLog;
    SystemP kWorld(kDt, false, nullptr);
    RecordingBody kBody("a", kLog);
    kWorld.AddBodyGroup().push_back(&kBody);
    kWorld.Step();
    // The gravity constant is -9.81 in single precision, widened to double. Times the step it
    // gives about -0.14715, compared exactly, so -9.81 as a double would fail. The world also
    // steps without a collision world here.
    EXPECT_EQ(kBody.m_kLastDv, Vector3d(0.0, kDt * -9.8100004196167, 0.0));
}

TEST(SystemP, ObjectAddedDuringAStepGetsOnlyThatStepsPostStep)
{
    CallLog kLog;
    SystemP kWorld(kDt, false, nullptr);
    RecordingObject* pkFirst = new RecordingObject("x", kLog);
    kWorld.AddObject(pkFirst);
    // The second object enters the list while the force pass is running. The contact, control and
    // move passes of that step leave it out, and the post pass is the first to reach it. From then
    // on the world owns it.
    pkFirst->AddDuringForces(&kWorld, new RecordingObject("late", kLog));

    kWorld.Step();

    const CallLog kExpected = {"x:forces", "x:contacts", "x:control", "x:move",
                               "x:move",   "x:post",     "late:post"};
    EXPECT_EQ(kLog, kExpected);
}

TEST(SystemP, StepTimeIsTheEndOfTheRaisedStep)
{
    struct Case
    {
        double m_dStart;
        unsigned int m_uiSteps;
        double m_dExpected;
    };
    const std::vector<Case> kCases = {
        {0.0, 1, kDt},
        {0.0, 1000, 1000.0 * kDt},
        {12.5, 3, 12.5 + 3.0 * kDt},
    };
    for (const Case& rkCase : kCases)
    {
        CallLog kLog;
        SystemP kWorld(kDt, false, nullptr);
        RecordingObject* pkObject = new RecordingObject("x", kLog);
        kWorld.AddObject(pkObject);
        kWorld.SetStartTime(rkCase.m_dStart);
        for (unsigned int i = 0; i < rkCase.m_uiSteps; ++i)
            kWorld.RaiseStepCount();
        // One Step follows all the raises, so the time comes from the raised count and not from
        // the number of steps run. It must be the start plus count times dt: 12.5 + 3 x 0.015 is
        // about 12.545. Adding dt a thousand times would gather rounding errors and miss the exact
        // match.
        kWorld.Step();
        EXPECT_EQ(pkObject->m_dPostTime, rkCase.m_dExpected) << rkCase.m_uiSteps;
    }
}

TEST(SystemP, UpdateSkipsActorsInTheBodyPassAndEmptiesEveryForceRecord)
{
    CallLog kLog;
    SystemP kWorld(kDt, false, nullptr);
    BodyGroupP& rkGroup = kWorld.AddBodyGroup();
    RigidBodyP* pkBody =
        RigidBodyP::Create(rkGroup, Wm3::Matrix3d::Diagonal(1.0, 1.0, 1.0), 1.0, 0.0, 0.0, Vector3d());
    RecordingBody kRecording("a", kLog);
    // The flag makes the body pass of Update leave this one out, so its name must not appear in
    // the log.
    RecordingBody kActor("actor", kLog, true);
    rkGroup.push_back(&kRecording);
    rkGroup.push_back(&kActor);
    BikeWheelP* pkWheel = BikeWheelP::Create(&kWorld, pkBody, 0.3, Vector3d(1.0, 0.0, 0.0), Vector3d());
    RecordingObject* pkObject = new RecordingObject("x", kLog);
    kWorld.AddObject(pkObject);

    // Gives the body, the wheel and the object a force record each, so the empty lists below show
    // that Update cleared all three kinds.
    pkBody->AddForce(Vector3d(), Vector3d(1.0, 0.0, 0.0), 2);
    pkWheel->AddForce(Vector3d(), Vector3d(1.0, 0.0, 0.0), 2);
    pkObject->AddForce(Vector3d(), Vector3d(1.0, 0.0, 0.0), 2);
    kWorld.Update(1.0);

    EXPECT_EQ(kLog, (CallLog{"a:scene", "x:scene"}));
    EXPECT_TRUE(pkBody->GetForces().empty());
    EXPECT_TRUE(pkWheel->GetForces().empty());
    EXPECT_TRUE(pkObject->GetForces().empty());
    // The test deletes the wheel and the body that Create returned; the object is left to the
    // world.
    delete pkWheel;
    delete pkBody;
}

TEST(SystemP, DestructorDeletesTheObjectsInListOrder)
{
    CallLog kLog;
    {
        SystemP kWorld(kDt, false, nullptr);
        kWorld.AddObject(new RecordingObject("x", kLog));
        kWorld.AddObject(new RecordingObject("y", kLog));
    }
    EXPECT_EQ(kLog, (CallLog{"x:deleted", "y:deleted"}));
}
