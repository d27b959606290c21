#pragma once

#include <vector>

#include "tools/demo/SoundClip.h"

// The bike's sounds: the sound nodes of "scene/bike" (direct children of
// its root, each with a 3D channel of a sample) and their files.
struct BikeSound
{
    const char* m_acNode;
    const char* m_acPath;
    bool m_bLooped;
};

// In the order the bike controller looks them up.
const std::vector<BikeSound>& GetBikeSounds();

// The sound of a file of GetBikeSounds(), synthesised: rolling noise for the
// grounds (coarse for off-road, soft for grass, a tyre hum on the street),
// noise bursts for the crashes, a gear click, a hiss for the brake slide and
// a rush of air for the jump. Looped ones loop seamlessly.
SoundClip MakeBikeSound(const BikeSound& rkSound);
