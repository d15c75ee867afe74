/*
 * Checks how AudioClip reads WAV and Ogg files and how it accepts samples made in code. Put and
 * Wav build WAV bytes in memory, TempFiles writes them to a temporary folder, and AudioClip::Load
 * reads them back. Load reports a failure by returning an empty clip and filling the error text,
 * whereas FromSamples throws on a bad shape. Lengths are counted in frames, one sample per
 * channel, divided by the frequency.
 */
#include "engine/audio/AudioClip.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Orvo;

namespace {

// Appends the low bytes of v, lowest first, as WAV requires whatever the byte order of the
// machine. For 0x1234 and two bytes it writes 0x34, then 0x12.
void Put(std::string& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A 16-bit PCM WAV file.
std::string Wav(const std::vector<std::int16_t>& samples, int channels, int frequency) {
    std::string data;
    for (std::int16_t s : samples)
        Put(data, static_cast<std::uint16_t>(s), 2);
    std::string out = "RIFF";
    // The RIFF size leaves out its own first 8 bytes: the header is 44 bytes long, so 36 plus the
    // data.
    Put(out, static_cast<std::uint32_t>(36 + data.size()), 4);
    out += "WAVEfmt ";
    Put(out, 16, 4);
    Put(out, 1, 2);
    Put(out, static_cast<std::uint32_t>(channels), 2);
    Put(out, static_cast<std::uint32_t>(frequency), 4);
    // Bytes per second, then bytes per frame. Both follow from two bytes per sample: stereo at
    // 44100 Hz gives 176400 and 4.
    Put(out, static_cast<std::uint32_t>(frequency * channels * 2), 4);
    Put(out, static_cast<std::uint32_t>(channels * 2), 2);
    Put(out, 16, 2);
    out += "data";
    Put(out, static_cast<std::uint32_t>(data.size()), 4);
    return out + data;
}

struct TempFiles : ::testing::Test {
    TestSupport::TempDir temp{"clip"};
    // Refers into temp, so temp has to be declared before it.
    const std::filesystem::path& dir = temp.path();
    std::string Write(const std::string& name, const std::string& bytes) {
        std::string path = (dir / name).string();
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is handed out. Binary mode keeps newline bytes in the samples unchanged.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
};

} // namespace

TEST_F(TempFiles, LoadsMonoAndStereoWavWithTheirLength) {
    // 11025 frames at 22050 Hz last 0.5 s. Samples are scaled by 32768, so 16384 reads as 0.5 and
    // -32768 as -1.
    std::vector<std::int16_t> mono(11025, 0);
    mono[0] = 16384;
    mono[1] = -32768;
    std::string error;
    auto clip = AudioClip::Load(Write("Blip.wav", Wav(mono, 1, 22050)), error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->Name(), "Blip");
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_EQ(clip->Frequency(), 22050);
    EXPECT_EQ(clip->Samples(), 11025);
    EXPECT_FLOAT_EQ(clip->Length(), 0.5f);
    EXPECT_NEAR(clip->Data()[0], 0.5f, 1e-4);
    EXPECT_NEAR(clip->Data()[1], -1.0f, 1e-4);

    // 4410 frames of two interleaved samples. Counting single samples as frames would give 0.2 s
    // instead of 0.1 s.
    auto stereo =
        AudioClip::Load(Write("Wide.wav", Wav(std::vector<std::int16_t>(4410 * 2, 0), 2, 44100)), error);
    ASSERT_TRUE(stereo) << error;
    EXPECT_EQ(stereo->Channels(), 2);
    EXPECT_FLOAT_EQ(stereo->Length(), 0.1f);
}

TEST_F(TempFiles, UnreadableFilesGiveAnErrorNamingThePath) {
    // A valid file to cut from: 30 bytes end inside the 44-byte header, before any sample.
    std::string wav = Wav(std::vector<std::int16_t>(100, 0), 1, 22050);
    for (const std::string& path :
         {Write("text.wav", "just some text"), Write("cut.wav", wav.substr(0, 30)),
          Write("fake.ogg", "OggS and then nothing"), (dir / "missing.wav").string()}) {
        std::string error;
        EXPECT_FALSE(AudioClip::Load(path, error)) << path;
        EXPECT_NE(error.find(path), std::string::npos) << error;
    }
}

TEST(AudioClipTest, SynthesisedClipsCheckTheirShape) {
    // Five samples over two channels make two whole frames, and two frames at 10 Hz last 0.2 s.
    auto clip = AudioClip::FromSamples("tone", std::vector<float>(5, 0.25f), 2, 10);
    EXPECT_EQ(clip->Samples(), 2); // a half frame is dropped
    EXPECT_FLOAT_EQ(clip->Length(), 0.2f);
    // The shape is checked even when there are no samples: three channels are refused, and so is a
    // frequency of 0.
    EXPECT_THROW(AudioClip::FromSamples("x", {}, 3, 22050), std::invalid_argument);
    EXPECT_THROW(AudioClip::FromSamples("x", {}, 1, 0), std::invalid_argument);
}

TEST(AudioClipTest, EveryShippedSoundDecodes) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(TUMBLIX_SOURCE_DIR "/content/sounds")) {
        std::string error;
        auto clip = AudioClip::Load(entry.path().string(), error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->Name(), entry.path().stem().string());
        EXPECT_GT(clip->Length(), 0.0f) << clip->Name();
        ++count;
    }
    // An empty folder would pass the loop without checking anything.
    EXPECT_GT(count, 0);
}

// data/Tone440.ogg: half a second of a 440 Hz sine at half scale, mono, 22050 Hz.
TEST(AudioClipTest, LoadsOggVorbis) {
    std::string error;
    auto clip = AudioClip::Load(TUMBLIX_SOURCE_DIR "/tests/engine/audio/data/Tone440.ogg", error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->Name(), "Tone440");
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_EQ(clip->Frequency(), 22050);
    EXPECT_NEAR(clip->Length(), 0.5f, 0.01f);
    float peak = 0.0f;
    for (float s : clip->Data())
        peak = std::max(peak, std::fabs(s));
    // Vorbis is lossy, so the peak is compared with a wide margin.
    EXPECT_NEAR(peak, 0.5f, 0.05f);
}
