/*
 * Tests how sound nodes pass their place in the scene to a 3D channel, and how an emitter set as a
 * controller on a node picks one of the sound nodes below it to play. The fixture's nodes share
 * one sample and one camera. Its Emit helper runs the emitter's two steps, Update then
 * RenderUpdate, and reads the outcome from the channels' pending requests, which are visible
 * without a renderer. The binding test and the overlap check do use a RecordingRenderer, because
 * they need channels that are bound or playing.
 */
#include "RecordingRenderer.h"

#include "platform/wm3/scene/Camera.h"
#include "platform/wm3/scene/Node.h"
#include "sound/AudioHub/SoundEmitter.h"
#include "sound/AudioHub/SoundNode.h"
#include "sound/AudioHub/SoundRandom.h"
#include "sound/AudioHub/Sample.h"

#include <gtest/gtest.h>

namespace {

using Wm3::Pointer;

// A node class of its own: emitters do not look below it.
class GroupNode : public Wm3::Node
{
public:
    static const Wm3::Rtti TYPE;
    const Wm3::Rtti& GetType() const override { return TYPE; }
};

// With Node's Rtti as its base, the class counts as derived from Node but has a different exact
// type, which is what hides spkUnseen from the emitter below.
const Wm3::Rtti GroupNode::TYPE("Test.GroupNode", &Wm3::Node::TYPE);

class SoundNodeTest : public ::testing::Test
{
protected:
    Pointer<Sound::SoundNode> AddSoundNode(Wm3::Node* pkParent, bool bWithChannel = true)
    {
        Pointer<Sound::SoundNode> spkNode = new Sound::SoundNode;
        if (bWithChannel)
        {
            Pointer<Sound::Channel3d> spkChannel = new Sound::Channel3d;
            spkChannel->SetSource(m_spkSample);
            spkNode->SetChannel(spkChannel);
        }
        pkParent->AttachChild(spkNode);
        return spkNode;
    }

    // Runs the emitter at dTime and answers which of the nodes were asked to
    // play (their requests are cleared).
    std::vector<bool> Emit(Sound::SoundEmitter* pkEmitter, double dTime, const std::vector<Sound::SoundNode*>& rkNodes)
    {
        pkEmitter->Update(dTime);
        pkEmitter->RenderUpdate(m_spkCamera);
        std::vector<bool> kPlayed;
        for (Sound::SoundNode* pkNode : rkNodes)
        {
            Sound::Channel3d* pkChannel = pkNode->GetChannel();
            // A node without a channel counts as not played, so the result keeps one entry per
            // node in the order given.
            kPlayed.push_back(pkChannel && pkChannel->GetRequest() == Sound::Channel::RequestPlay);
            // Without this a play from one round would still be pending in the next, and the
            // exactly-one check would count it again.
            if (pkChannel)
                pkChannel->Stop();
        }
        return kPlayed;
    }

    Pointer<Sound::Sample> m_spkSample = new Sound::Sample;
    Pointer<Wm3::Camera> m_spkCamera = new Wm3::Camera;
};

TEST_F(SoundNodeTest, NodesBindTheirChannelsAndFollowTheirWorld)
{
    ScriptedLoaderFactory kFactory;
    RecordingRenderer kRenderer(&kFactory);
    kRenderer.Init(1);
    Pointer<Wm3::Node> spkRoot = new Wm3::Node;
    Pointer<Sound::SoundNode> spkNode = AddSoundNode(spkRoot);
    AddSoundNode(spkRoot, false);
    spkRoot->Local.SetTranslate(Wm3::Vector3<float>(1.0f, 2.0f, 3.0f));
    // Gives the channel a velocity of 5 along z first, so that the last check can tell a velocity
    // left alone from one reset to zero.
    spkNode->GetChannel()->Update(Wm3::Vector3<float>(), Wm3::Matrix3<float>::IDENTITY,
                                  Wm3::Vector3<float>(0.0f, 0.0f, 5.0f));
    spkRoot->UpdateGS();
    spkRoot->Bind(nullptr, &kRenderer);
    // A second Bind must not add a second record: two nodes, one of them without a channel, and
    // two calls still give a count of 1.
    spkRoot->Bind(nullptr, &kRenderer);
    EXPECT_EQ(kRenderer.GetChannelRecordQuantity(), 1);
    spkRoot->UpdateRS();
    EXPECT_EQ(spkNode->GetChannel()->GetPosition(), Wm3::Vector3<float>(1.0f, 2.0f, 3.0f));
    // The velocity is left as it was.
    EXPECT_EQ(spkNode->GetChannel()->GetVelocity(), Wm3::Vector3<float>(0.0f, 0.0f, 5.0f));
}

TEST_F(SoundNodeTest, EmittersPickAmongAtLeastTwoNodesOutsideSubclasses)
{
    // A fixed seed keeps the 200 picks below repeatable, so the lower bounds on the play counts do
    // not fail by chance.
    Sound::SoundRandom::Seed(7);
    Pointer<Wm3::Node> spkRoot = new Wm3::Node;
    Pointer<Sound::SoundEmitter> spkEmitter = new Sound::SoundEmitter;
    spkEmitter->SetIntervals(0.5f, 1.5f);
    spkRoot->SetController(spkEmitter);
    Pointer<Sound::SoundNode> spkFirst = AddSoundNode(spkRoot);
    Pointer<GroupNode> spkHidden = new GroupNode;
    spkRoot->AttachChild(spkHidden);
    Pointer<Sound::SoundNode> spkUnseen = AddSoundNode(spkHidden);
    // One node: never plays.
    EXPECT_EQ(Emit(spkEmitter, 1.0, {spkFirst, spkUnseen}), (std::vector<bool>{false, false}));

    // Now two nodes are in reach and a choice is possible; the one under spkHidden does not count
    // towards the two.
    Pointer<Sound::SoundNode> spkSecond = AddSoundNode(spkRoot);
    int aiPlays[2] = {0, 0};
    double dTime = 1.0;
    for (int i = 0; i < 200; ++i)
    {
        // Moves to the time the next play is due, but by at least 0.1. If that time is 1.8, this
        // round runs at 1.8 and the following play must be due between 2.3 and 3.3.
        dTime = std::max(dTime + 0.1, spkEmitter->GetNextTime());
        const std::vector<bool> kPlayed = Emit(spkEmitter, dTime, {spkFirst, spkSecond, spkUnseen});
        EXPECT_FALSE(kPlayed[2]);
        EXPECT_EQ(kPlayed[0] + kPlayed[1], 1);
        aiPlays[0] += kPlayed[0];
        aiPlays[1] += kPlayed[1];
        // The next play comes between the intervals after this one.
        EXPECT_GE(spkEmitter->GetNextTime(), dTime + 0.5);
        EXPECT_LE(spkEmitter->GetNextTime(), dTime + 1.5);
    }
    // The two counts add up to 200. More than 60 each leaves wide room around an even 100, yet
    // fails a pick that strongly favours one node.
    EXPECT_GT(aiPlays[0], 60);
    EXPECT_GT(aiPlays[1], 60);
}

TEST_F(SoundNodeTest, EmittersKeepToDistanceAndOverlap)
{
    Pointer<Wm3::Node> spkRoot = new Wm3::Node;
    Pointer<Sound::SoundEmitter> spkEmitter = new Sound::SoundEmitter;
    spkRoot->SetController(spkEmitter);
    Pointer<Sound::SoundNode> spkFirst = AddSoundNode(spkRoot);
    Pointer<Sound::SoundNode> spkSecond = AddSoundNode(spkRoot);
    const std::vector<Sound::SoundNode*> kNodes{spkFirst, spkSecond};
    auto oAny = [](const std::vector<bool>& rkPlayed) { return rkPlayed[0] || rkPlayed[1]; };

    spkEmitter->SetDistance(true, 0.0f);
    EXPECT_FALSE(oAny(Emit(spkEmitter, 2.0, kNodes)));
    spkEmitter->SetDistance(true, 10.0f);
    // The nodes sit at the origin, so the camera is 20 away against a limit of 10 here, and 5 away
    // in the next step.
    m_spkCamera->Local.SetTranslate(Wm3::Vector3<float>(20.0f, 0.0f, 0.0f));
    m_spkCamera->UpdateGS();
    EXPECT_FALSE(oAny(Emit(spkEmitter, 3.0, kNodes)));
    m_spkCamera->Local.SetTranslate(Wm3::Vector3<float>(5.0f, 0.0f, 0.0f));
    m_spkCamera->UpdateGS();
    EXPECT_TRUE(oAny(Emit(spkEmitter, 4.0, kNodes)));

    // Without overlap nothing starts while one plays.
    spkEmitter->SetDistance(false, 0.0f);
    spkEmitter->SetOverlap(false);
    ScriptedLoaderFactory kFactory;
    RecordingRenderer kRenderer(&kFactory);
    kRenderer.Init(1);
    spkRoot->Bind(nullptr, &kRenderer);
    // Play only files a request; the renderer's Update makes it real. The assertion then ensures
    // that the overlap check starts from a channel that is playing.
    spkFirst->GetChannel()->Play();
    kRenderer.Update(5.0);
    ASSERT_TRUE(spkFirst->GetChannel()->IsPlaying());
    spkEmitter->Update(10.0);
    spkEmitter->RenderUpdate(m_spkCamera);
    EXPECT_EQ(spkSecond->GetChannel()->GetRequest(), Sound::Channel::RequestNone);
}

}  // namespace
