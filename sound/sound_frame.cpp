// Frame pipeline entry points; rendering and pacing come with the sound output.
#include "sound/sound_frame.h"

namespace SoundFX {

void SoundFrame() {}
void SoundSync() {}

}  // namespace SoundFX
