#pragma once

namespace Sound {

// Enters the stream factories of the sound library's streamable classes
// ("Sound.Source", "Sound.Sample", "Sound.StreamSource", "Sound.Channel",
// "Sound.Channel2d", "Sound.Channel3d", "Sound.Group", "Sound.Listener",
// "Sound.SoundNode", "Sound.SoundEmitter"). Call it before loading a stream
// that holds sounds; calling it again changes nothing.
void RegisterSoundFactories();

}  // namespace Sound
