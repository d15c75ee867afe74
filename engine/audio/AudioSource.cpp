/*
 * Keeps the clock of one main clip and of any number of overlapping one-shots, and describes them
 * as voices for the mix. The control methods only change state; Advance moves the clocks and drops
 * what has ended, and Collect then lists what is left. One pause flag covers the main clip and the
 * one-shots together.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

namespace Orvo {

AudioSource::AudioSource(AudioSystem& system) : system(&system) {
    system.Register(this);
}

AudioSource::~AudioSource() {
    if (system)
        system->Unregister(this);
}

std::uint64_t AudioSource::NextVoiceId() {
    return system ? system->NextVoiceId() : mainVoice + 1;
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> value) {
    if (value == clip)
        return;
    clip = std::move(value);
    mainPlaying = false;
    time = 0.0;
    // One-shots that are held stay held; with none left, the pause is lifted so that the next Play
    // starts the new clip instead of merely resuming.
    if (oneShots.empty())
        paused = false;
}

void AudioSource::SetVolume(float value) {
    volume = std::clamp(value, 0.0f, 1.0f);
}

void AudioSource::SetPitch(float value) {
    pitch = std::clamp(value, 0.0f, 3.0f);
}

void AudioSource::Play() {
    // On a paused source this resumes everything where it was and restarts nothing.
    if (paused) {
        paused = false;
        return;
    }
    if (!clip)
        return;
    mainPlaying = true;
    time = 0.0;
    // A fresh id makes the backend start a new voice instead of carrying on with the old one.
    mainVoice = NextVoiceId();
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    if (!oneShot)
        return;
    oneShots.push_back(OneShot{NextVoiceId(), std::move(oneShot), std::max(volumeScale, 0.0f), 0.0});
}

void AudioSource::Stop() {
    mainPlaying = false;
    paused = false;
    time = 0.0;
    oneShots.clear();
}

void AudioSource::Pause() {
    // An idle source cannot be paused, otherwise the next Play would only lift the pause.
    if (mainPlaying || !oneShots.empty())
        paused = true;
}

void AudioSource::UnPause() {
    paused = false;
}

bool AudioSource::IsPlaying() const {
    return !paused && (mainPlaying || !oneShots.empty());
}

void AudioSource::SetTime(float seconds) {
    time = clip ? std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(clip->Length())) : 0.0;
    if (mainPlaying)
        mainVoice = NextVoiceId(); // the device picks the voice up at the new position
}

void AudioSource::Advance(double seconds) {
    if (paused)
        return;
    double step = seconds * pitch;
    if (mainPlaying && clip) {
        time += step;
        double length = clip->Length();
        if (time >= length) {
            if (loop && length > 0.0) {
                // Keeps the overshoot so loops stay in time: a 2 s clip at 1.9 s stepped by 0.3 s
                // goes on at 0.2 s. The length test above keeps fmod from dividing by zero.
                time = std::fmod(time, length);
            } else {
                mainPlaying = false;
                time = 0.0;
            }
        }
    }
    for (OneShot& s : oneShots)
        s.time += step;
    std::erase_if(oneShots, [](const OneShot& s) { return s.time >= s.clip->Length(); });
}

void AudioSource::Collect(std::vector<MixVoice>& voices, bool listenerPaused) const {
    if (!mainPlaying && oneShots.empty())
        return;
    // Volume 0.5 through a group gain of 0.8 gives 0.4; a one-shot scaled by 0.5 is then heard at
    // 0.2.
    float gain = volume * (outputGroup ? outputGroup->Gain() : 1.0f);
    float cutoff = outputGroup ? outputGroup->EffectiveCutoff() : LowpassOpen;
    bool hold = paused || listenerPaused;
    if (mainPlaying && clip)
        voices.push_back(MixVoice{mainVoice, clip, time, gain, pitch, cutoff, loop, hold});
    for (const OneShot& s : oneShots)
        voices.push_back(MixVoice{s.id, s.clip, s.time, gain * s.volumeScale, pitch, cutoff, false, hold});
}

} // namespace Orvo
