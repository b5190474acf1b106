// Bramblix sound tools: loudness measurement.
//
// Integrated loudness after ITU-R BS.1770 (K-weighting, 400 ms blocks overlapping by 75 %,
// absolute gate at -70 LUFS and relative gate 10 LU below the ungated mean), so music tracks
// can be brought to one loudness and effects to one peak.
#pragma once

#include "synth.hpp"

namespace audio {

// Integrated loudness in LUFS; -70 or lower for silence. A mono buffer counts as one channel.
double IntegratedLoudness(const Buffer& buffer);
// Highest absolute sample in dBFS (-inf for silence is reported as -200).
double PeakDb(const Buffer& buffer);

}  // namespace audio
