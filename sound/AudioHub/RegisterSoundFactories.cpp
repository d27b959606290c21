/*
 * Enters each streamable sound class in the object factory table under its type name. Call it
 * after static initialisation, because the TYPE objects it reads are themselves statics of other
 * source files.
 */
#include "sound/AudioHub/RegisterSoundFactories.h"

#include "sound/AudioHub/Channel2d.h"
#include "sound/AudioHub/Channel3d.h"
#include "sound/AudioHub/Group.h"
#include "sound/AudioHub/Listener.h"
#include "sound/AudioHub/Sample.h"
#include "sound/AudioHub/SoundEmitter.h"
#include "sound/AudioHub/SoundNode.h"
#include "sound/AudioHub/StreamSource.h"

namespace Sound {

namespace {

// T must have a static TYPE and a static Factory.
template <class T>
void Enter()
{
    Wm3::Object::AddFactory(T::TYPE.GetName(), T::Factory);
}

}  // namespace

void RegisterSoundFactories()
{
    Enter<Source>();
    Enter<Sample>();
    Enter<StreamSource>();
    Enter<Channel>();
    Enter<Channel2d>();
    Enter<Channel3d>();
    Enter<Group>();
    Enter<Listener>();
    Enter<SoundNode>();
    Enter<SoundEmitter>();
}

}  // namespace Sound
