/*
 * Registers the creating function of each ride class under the name its own TYPE carries, so the
 * names used for streaming and for lookup cannot drift apart. KeyEventStream enters its factory
 * itself.
 */
#include "bx/race/RegisterRaceFactories.h"

#include "bx/race/BikeController.h"
#include "bx/race/PanoramaCameraController.h"
#include "bx/race/PlayerData.h"
#include "bx/race/RaceData.h"
#include "platform/arbor/stream/KeyEventStream.h"

void RegisterRaceFactories()
{
    Wm3::Object::AddFactory(RaceData::TYPE.GetName(), RaceData::Factory);
    Wm3::Object::AddFactory(PlayerData::TYPE.GetName(), PlayerData::Factory);
    Wm3::Object::AddFactory(BikeController::TYPE.GetName(), BikeController::Factory);
    Wm3::Object::AddFactory(PanoramaCameraController::TYPE.GetName(), PanoramaCameraController::Factory);
    Wm3::KeyEventStream::RegisterFactory();
}
