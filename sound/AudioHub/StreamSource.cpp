/*
 * Gives the streamed source its own type record and stream factory; reading its data is left to
 * the inherited Load.
 */
#include "sound/AudioHub/StreamSource.h"

namespace Sound {

const Wm3::Rtti StreamSource::TYPE("Sound.StreamSource", &Source::TYPE);

Wm3::Object* StreamSource::Factory(Wm3::Stream& rkStream)
{
    StreamSource* pkObject = new StreamSource;
    pkObject->Load(rkStream, rkStream.CreateLink(pkObject));
    return pkObject;
}

const Wm3::Rtti& StreamSource::GetType() const
{
    return TYPE;
}

}  // namespace Sound
