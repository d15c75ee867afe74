#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Orvo {

// Decoded sound data held in memory: interleaved float samples in [-1, 1], one or two channels.
// Immutable once made, so the mixing thread may read it while the game holds it.
class AudioClip {
public:
    // Reads a WAV or an OGG Vorbis file (chosen by content, not by extension). Null with `error` filled when
    // the file is missing or not a sound the engine can decode.
    static std::shared_ptr<const AudioClip> Load(const std::string& path, std::string& error);
    // A clip from samples made in code. `samples` is interleaved; channels 1 or 2, frequency in Hz.
    static std::shared_ptr<const AudioClip> FromSamples(std::string name, std::vector<float> samples,
                                                        int channels, int frequency);

    const std::string& Name() const { return name; }
    int Channels() const { return channels; }
    int Frequency() const { return frequency; }
    // Sample frames (one sample per channel each).
    int Samples() const { return static_cast<int>(data.size()) / channels; }
    // Seconds.
    float Length() const { return static_cast<float>(Samples()) / static_cast<float>(frequency); }
    const std::vector<float>& Data() const { return data; }

private:
    AudioClip(std::string name, std::vector<float> data, int channels, int frequency);

    std::string name;
    std::vector<float> data;
    int channels;
    int frequency;
};

} // namespace Orvo
