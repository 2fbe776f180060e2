// The table of the sound card's chips.
#include "sound/sound_chips.h"

#include "sound/ay8910/ay8910.h"
#include "sound/saa1099/saa1099.h"
#include "sound/sid/sid.h"
#include "sound/sn76489/sn76489.h"
#include "sound/ym2413/ym2413.h"
#include "sound/ym3812/ym3812.h"

namespace SoundFX {

// SoundFrame renders the chips in this order. The SN76489's periodic restart reseeds the shared
// generator during its render, so moving an entry changes which random values the noise of each
// later chip receives, the AY-3-8910's included.
const std::array<SoundChip, 6> kSoundChips = {{
    {"SAA1099", saa::SAAInit, saa::SAAReset, saa::SAAOut, saa::SAAWrite, saa::SAARender},
    {"SN76489", Sn76489::SNInit, Sn76489::SNReset, Sn76489::SNOut, Sn76489::SNWrite, Sn76489::SNRender},
    {"YM3812", YM3812::OPLInit, YM3812::OPLReset, YM3812::OPLOut, YM3812::OPLWrite, YM3812::OPLRender},
    {"SID 6581", MSID::SIDInit, MSID::SIDReset, MSID::SIDOut, MSID::SIDWrite, MSID::SIDRender},
    {"YM2413", YM2413::OPLLInit, YM2413::OPLLReset, YM2413::OPLLOut, YM2413::OPLLWrite, YM2413::OPLLRender},
    {"AY-3-8910", m8910::AYInit, m8910::AYReset, m8910::AYOut, m8910::AYWrite, m8910::AYRender},
}};

}  // namespace SoundFX
