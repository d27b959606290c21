/*
 * Gives samples their type and stream factory; path and data settings are handled by the bases.
 */
#include "sound/AudioHub/Sample.h"

namespace Sound {

// FileSource has no TYPE, so the parent is Source's.
const Wm3::Rtti Sample::TYPE("Sound.Sample", &Source::TYPE);

Wm3::Object* Sample::Factory(Wm3::Stream& rkStream)
{
    Sample* pkObject = new Sample;
    pkObject->Load(rkStream, rkStream.CreateLink(pkObject));
    return pkObject;
}

const Wm3::Rtti& Sample::GetType() const
{
    return TYPE;
}

void Sample::Release() {}

}  // namespace Sound
