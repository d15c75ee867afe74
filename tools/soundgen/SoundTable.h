#pragma once

#include "tools/soundgen/Synth.h"

#include <string>
#include <vector>

namespace SoundGen {

// One generated clip: content/sounds/<name>.wav.
struct SoundSpec {
    const char* name;
    const char* use; // where the game plays it
    Samples (*make)(Rng& rng);
    double peak = 0.8; // loudest sample as a share of full scale; loops and music sit lower
};

// Every clip the game's content refers to.
const std::vector<SoundSpec>& Sounds();

// The WAV file of one clip; the same bytes on every run.
std::string Generate(const SoundSpec& sound);

} // namespace SoundGen
