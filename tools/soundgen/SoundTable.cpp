/*
 * Turns a list of named recipes into finished WAV bytes. The family functions layer a few Synth
 * primitives into one kind of sound, and the table's lambdas call them with the numbers for a
 * given clip. Generate seeds a fresh Rng from the clip's name, runs the recipe and hands the
 * samples to Wav, which scales the loudest one to the entry's peak. Gains inside a recipe
 * therefore set the balance between layers, not the final loudness. Noise layers draw from the Rng
 * in statement order, so adding or reordering one changes the noise of the layers after it.
 */
#include "tools/soundgen/SoundTable.h"

#include <cmath>

namespace SoundGen {

namespace {

// --- families -------------------------------------------------------------------------------------------

Samples Blip(double f0, double f1, double seconds, Wave wave = Wave::Sine) {
    // The decay constant is a quarter of the length, so the level is down to about 2% (e^-4) when
    // the clip ends, whatever length is asked for. The other families scale their decays with the
    // length for the same reason.
    return Tone(wave, f0, f1, seconds, Envelope{0.002, seconds / 4});
}

// A noise tick over a short sine that loses a fifth of its pitch: tone 2200 ends at 1760 Hz. The
// 1500 Hz highpass strips the low part of the noise, so the body of the click comes from the sine.
Samples Click(Rng& rng, double seconds, double tone) {
    Samples s = Noise(rng, seconds, 9000, 3000, Envelope{0.0005, seconds / 6}, 1500);
    Mix(s, Tone(Wave::Sine, tone, tone * 0.8, seconds, Envelope{0.0005, seconds / 5}), 0.0, 0.5);
    return s;
}

// The rise takes 45% of the length and the fall has 2.2 time constants left, so the sound is still
// near 11% at the end and relies on Level's closing fade to reach zero. With c0 below c1 the noise
// brightens as it goes.
Samples Whoosh(Rng& rng, double seconds, double c0, double c1) {
    return Noise(rng, seconds, c0, c1, Envelope{seconds * 0.45, seconds * 0.25}, 200);
}

// The pitch drop gives the weight: frequency 90 starts at 144 Hz and sinks to 90. The noise lasts
// half as long and only colours the impact.
Samples Thud(Rng& rng, double frequency, double seconds) {
    Samples s = Tone(Wave::Sine, frequency * 1.6, frequency, seconds, Envelope{0.002, seconds / 4});
    Mix(s, Noise(rng, seconds * 0.5, 1800, 300, Envelope{0.001, seconds / 10}), 0.0, 0.6);
    return s;
}

// `brightness` is the cutoff in Hz at which the contact noise starts; it falls to a third of that.
// For 2000 and 0.15 seconds the noise sweeps from 2000 to 667 Hz within 0.06 seconds, while the
// triangle sags by 8%.
Samples Knock(Rng& rng, double frequency, double seconds, double brightness) {
    Samples s = Tone(Wave::Triangle, frequency, frequency * 0.92, seconds, Envelope{0.001, seconds / 5});
    Mix(s, Noise(rng, seconds * 0.4, brightness, brightness / 3, Envelope{0.0005, seconds / 12}), 0.0, 0.5);
    return s;
}

// The strike noise has a fixed 0.05 seconds, since the contact should not stretch with the ring. A
// length below that would let Mix grow the clip past `seconds`.
Samples Clang(Rng& rng, double frequency, double seconds) {
    Samples s = Bell(frequency, seconds, seconds / 3);
    Mix(s, Noise(rng, 0.05, 8000, 2000, Envelope{0.0005, 0.01}, 1000), 0.0, 0.4);
    return s;
}

// Three layers: a rumble whose cutoff closes from 3500 to 120 Hz, a sine dropping to `body` (55
// starts at 121 Hz), and a bright 0.08 second snap at the front.
Samples Boom(Rng& rng, double seconds, double body) {
    Samples s = Noise(rng, seconds, 3500, 120, Envelope{0.003, seconds / 3.5});
    Mix(s, Tone(Wave::Sine, body * 2.2, body, seconds, Envelope{0.004, seconds / 3}), 0.0, 0.9);
    Mix(s, Noise(rng, 0.08, 9000, 4000, Envelope{0.0005, 0.02}, 800), 0.0, 0.35);
    // Has to follow the last Mix: the curve acts on the summed layers, so their absolute gains
    // decide how hard the blast is squashed. Here, unlike in a plain mix, scaling all gains
    // together changes the sound.
    Saturate(s, 1.8);
    return s;
}

// Both voices slide upwards, the triangle from an octave below the sine. For f0 140 the sine goes
// from 140 to 266 Hz with an 18 Hz wobble of 6%, and the triangle from 70 to 126 Hz.
Samples Boing(double f0, double seconds) {
    Samples s = Tone(Wave::Sine, f0, f0 * 1.9, seconds, Envelope{0.002, seconds / 2.5}, 18.0, 0.06);
    Mix(s, Tone(Wave::Triangle, f0 * 0.5, f0 * 0.9, seconds, Envelope{0.002, seconds / 4}), 0.0, 0.35);
    return s;
}

// Splintering comes from staggered hits: a first burst, a knock 0.01 seconds later, and a second
// burst a quarter of the way in. The last one ends at 55% of the length, so the first burst sets
// the clip's length.
Samples Crack(Rng& rng, double seconds, double frequency) {
    Samples s = Noise(rng, seconds, 6000, 800, Envelope{0.0005, seconds / 6}, 400);
    Mix(s, Knock(rng, frequency, seconds * 0.6, 2500), 0.01, 0.7);
    Mix(s, Noise(rng, seconds * 0.3, 4000, 1500, Envelope{0.0005, seconds / 10}, 600), seconds * 0.25, 0.5);
    return s;
}

// Notes given as MIDI numbers, `step` seconds apart, each ringing `ring` seconds.
Samples Arpeggio(std::initializer_list<int> notes, double step, double ring, Wave wave) {
    // Starts empty and is grown by Mix, so the length follows from the notes: (count - 1) * step +
    // ring. Five notes with step 0.12 and ring 0.6 give 1.08 seconds. An empty list gives an empty
    // clip.
    Samples s;
    double at = 0.0;
    for (int n : notes) {
        Mix(s, Note(wave, Midi(n), ring, Envelope{0.004, ring / 3}), at, 0.6);
        // Doubling the frequency puts a quiet bell an octave above the note, starting at the same
        // moment.
        Mix(s, Bell(Midi(n) * 2.0, ring, ring / 4), at, 0.15);
        at += step;
    }
    return s;
}

Samples Sparkle(Rng& rng, double seconds, int base) {
    Samples s = Noise(rng, seconds, 9000, 6000, Envelope{seconds * 0.2, seconds * 0.3}, 4000);
    for (int i = 0; i < 5; ++i) {
        // Next() + 1 lies in [0, 2), so the cast yields 0 to 11 and the note falls in the octave
        // that starts at `base`: 84 gives 84 to 95.
        int note = base + (static_cast<int>((rng.Next() + 1.0) * 6.0) % 12);
        // The bells start 12% of the length apart and ring for 60% of it, so the fifth ends at
        // 108%. The clip outgrows its noise bed: 0.35 seconds becomes about 0.38.
        Mix(s, Bell(Midi(note), seconds * 0.6, seconds * 0.15), seconds * 0.12 * i, 0.35);
    }
    return s;
}

Samples Pickup(int first, int second) {
    Samples s = Note(Wave::Square, Midi(first), 0.08, Envelope{0.002, 0.05});
    Mix(s, Note(Wave::Square, Midi(second), 0.22, Envelope{0.002, 0.08}), 0.07);
    Mix(s, Bell(Midi(second + 12), 0.25, 0.08), 0.07, 0.3);
    return s;
}

// Returns exactly `seconds` of loopable sound. Both tones are made 0.2 seconds longer, because
// Looped folds that much of the tail into the start; the two 0.2 values must stay equal. Decay 0
// holds the level, as a falling one would be heard on each repeat.
Samples Hum(double frequency, double seconds, double wobble) {
    Samples s = Tone(Wave::Saw, frequency, frequency, seconds + 0.2, Envelope{0.001, 0.0}, wobble, 0.02);
    Mix(s, Tone(Wave::Sine, frequency * 2.0, frequency * 2.0, seconds + 0.2, Envelope{0.001, 0.0}), 0.0, 0.5);
    // A soft lowpass by a running mean, then a seamless loop.
    Samples soft(s.size(), 0.0);
    // One-pole lowpass state: each output moves 12% of the way to the input, which puts the cutoff
    // near 450 Hz at this sample rate and takes the edge off the saw.
    double p = 0.0;
    for (std::size_t i = 0; i < s.size(); ++i)
        soft[i] = p += 0.12 * (s[i] - p);
    // The rise at the start and the closing fade both fall where the crossfade gives them almost
    // no weight, so neither leaves a dip at the seam.
    return Looped(soft, 0.2);
}

// --- music ----------------------------------------------------------------------------------------------

struct Song {
    // Beats per minute; divides 60 in Music, so it must be above zero.
    double bpm;
    int bars;
    // Music reads `roots` and `minor` modulo their own sizes, so a list shorter than `bars`
    // repeats. Neither may be empty.
    std::vector<int> roots;  // one chord root per bar (MIDI)
    std::vector<bool> minor; // per bar
    Wave lead;
    bool drums;
};

Samples Music(Rng& rng, const Song& song) {
    double beat = 60.0 / song.bpm;
    double length = beat * 4 * song.bars;
    // The buffer gets its full length up front because MixWrapped never grows it. Anything
    // reaching past the end lands at the start, which keeps the loop length exact.
    Samples s(Frames(length), 0.0);
    for (int bar = 0; bar < song.bars; ++bar) {
        int root = song.roots[static_cast<std::size_t>(bar) % song.roots.size()];
        // Semitones from the root to the chord's third: 3 makes the bar minor, 4 major.
        int third = song.minor[static_cast<std::size_t>(bar) % song.minor.size()] ? 3 : 4;
        double barStart = bar * 4 * beat;
        // Bass on every beat, the fifth on the off-beats of beats 2 and 4.
        for (int b = 0; b < 4; ++b) {
            // The bass sits an octave below the root. The off-beat note, root - 5, is the fifth
            // (root + 7) taken down an octave: root 60 gives 55.
            MixWrapped(s, Note(Wave::Triangle, Midi(root - 12), beat * 0.9, Envelope{0.005, beat * 0.5}),
                       barStart + b * beat, 0.55);
            if (b % 2 == 1)
                MixWrapped(s, Note(Wave::Triangle, Midi(root - 5), beat * 0.4, Envelope{0.005, beat * 0.2}),
                           barStart + (b + 0.5) * beat, 0.35);
        }
        // Arpeggio in eighths over the chord.
        const int chord[] = {0, third, 7, 12, 7, third, 0, 7};
        // Eight half-beat steps fill the bar. With root 69 and a minor third the notes are 81, 84,
        // 88, 93, 88, 84, 81, 88.
        for (int e = 0; e < 8; ++e)
            MixWrapped(s,
                       Note(song.lead, Midi(root + 12 + chord[e]), beat * 0.5, Envelope{0.004, beat * 0.22}),
                       barStart + e * beat * 0.5, 0.22);
        // A bell melody note on the first and third beats.
        MixWrapped(s, Bell(Midi(root + 24 + (bar % 2 ? 7 : third)), beat * 2, beat * 0.5), barStart, 0.12);
        // Three octaves above the root, lasting two beats, so it ends with the bar.
        MixWrapped(s, Bell(Midi(root + 24 + 12), beat * 2, beat * 0.4), barStart + 2 * beat, 0.08);
        if (song.drums)
            for (int b = 0; b < 4; ++b) {
                double at = barStart + b * beat;
                // Beats 1 and 3 get a sine plunging from 150 to 45 Hz as the kick, beats 2 and 4 a
                // noise burst as the snare.
                if (b % 2 == 0)
                    MixWrapped(s, Tone(Wave::Sine, 150, 45, 0.25, Envelope{0.001, 0.07}), at, 0.8);
                else
                    MixWrapped(s, Noise(rng, 0.18, 5000, 1500, Envelope{0.001, 0.05}, 300), at, 0.45);
                // Two very short highpassed bursts per beat, on the beat and halfway through it.
                // Each draws fresh noise, so no two are identical.
                for (int h = 0; h < 2; ++h)
                    MixWrapped(s, Noise(rng, 0.05, 12000, 9000, Envelope{0.0005, 0.012}, 6000),
                               at + h * beat * 0.5, 0.25);
            }
    }
    return s;
}

// --- the table ------------------------------------------------------------------------------------------

const std::vector<SoundSpec> Table = {
    // Screens and widgets
    {"UiShow", "screen units: shown (showClip)", [](Rng& r) { return Whoosh(r, 0.25, 600, 5000); }},
    {"UiTransition", "scene transition: fade out (fadeOutSound)",
     [](Rng& r) { return Whoosh(r, 0.5, 300, 3000); }},
    {"ButtonClick", "buttons: click (clickAudioClip, ButtonSound.audioClip)",
     [](Rng&) { return Blip(1400, 900, 0.08, Wave::Triangle); }},
    {"ButtonInactiveClick", "buttons: click while not interactable (inactiveClickAudioClip)",
     [](Rng& r) { return Knock(r, 180, 0.1, 900); }},
    {"ButtonPress", "buttons: pointer down (pressAudioClip)", [](Rng& r) { return Click(r, 0.04, 2200); }},
    {"ButtonPointerExit", "buttons: pointer leaves (poiterExitAudioClip)",
     [](Rng&) { return Blip(900, 600, 0.06); }},
    {"RatchetClick", "rotation ratchet: one click (rachetClip)", [](Rng& r) { return Click(r, 0.03, 3200); }},
    {"ScrollClick", "scroll ratchet: one click (scrollClip)", [](Rng& r) { return Click(r, 0.025, 4200); }},
    {"WidgetShow", "showing animator and animation states: pop (showSound, PlaySoundStateMachine.sound)",
     [](Rng&) { return Blip(500, 1300, 0.12); }},
    {"GemsFlyStart", "gem counter: gems start flying (flyingStartSound)",
     [](Rng& r) { return Sparkle(r, 0.35, 84); }},
    {"ModeUnlock", "main menu: a mode unlocks (unlockSound)",
     [](Rng&) {
         return Arpeggio({72, 76, 79}, 0.09, 0.4, Wave::Triangle);
     }},
    {"StarLit", "level result: a star lights (starSound)", [](Rng&) { return Bell(Midi(88), 0.5, 0.18); }},
    {"GemsRewardAppear", "gems reward popup: appears (appearClip)",
     [](Rng& r) { return Sparkle(r, 0.6, 79); }},
    {"WheelSpinStop", "lucky spin: the wheel stops (spinStopSound)",
     [](Rng& r) {
         Samples s = Knock(r, 220, 0.12, 1500);
         // Starts while the knock still sounds and rings on past it, extending the clip from 0.12
         // to 0.41 seconds.
         Mix(s, Bell(Midi(81), 0.35, 0.12), 0.06, 0.6);
         return s;
     }},
    {"WheelJackpot", "lucky spin: jackpot (jackPotSound)",
     [](Rng&) {
         return Arpeggio({72, 76, 79, 84, 88, 91}, 0.08, 0.5, Wave::Square);
     }},
    {"JingleWin", "jingle: level won",
     [](Rng&) {
         return Arpeggio({67, 72, 76, 79, 84}, 0.12, 0.6, Wave::Triangle);
     }},
    {"JingleLose", "jingle: level lost",
     [](Rng&) {
         // The falling order and the 63, a minor third above 60, set this apart from the rising
         // major notes of the winning jingle. It lasts 1.2 seconds.
         return Arpeggio({67, 63, 60, 55}, 0.2, 0.6, Wave::Triangle);
     }},

    // Level flow
    {"CannonSwitch", "level: camera moves to another cannon (cannonSwitchSound)",
     [](Rng& r) { return Whoosh(r, 0.45, 400, 2500); }},
    {"LevelReload", "level scene: level restarts (reloadLevelSound)",
     [](Rng&) {
         return Tone(Wave::Triangle, 1200, 200, 0.3, Envelope{0.01, 0.12}, 30, 0.05);
     }},
    {"ShotIconLand", "level HUD: an added shot icon lands (sound)",
     [](Rng&) { return Blip(700, 1100, 0.1); }},
    {"AnnouncerHey", "announcers: voice (sounds)",
     [](Rng&) {
         // The four middle numbers are formants: the first band moves from 700 to 500 Hz and the
         // second from 1800 to 2300, which turns one vowel into another while the pitch climbs
         // from 200 to 300.
         return Vowel(200, 300, 0.35, 700, 1800, 500, 2300, Envelope{0.02, 0.15});
     }},
    {"AnnouncerWoohoo", "announcers: voice (sounds)",
     [](Rng&) {
         Samples s = Vowel(240, 330, 0.22, 350, 900, 400, 800, Envelope{0.02, 0.1});
         // Starts at 0.22, exactly where the first syllable ends, so the two join without overlap.
         Mix(s, Vowel(300, 420, 0.3, 350, 800, 300, 700, Envelope{0.02, 0.14}), 0.22);
         return s;
     }},
    {"AnnouncerWow", "announcers: voice (sounds)",
     [](Rng&) {
         // Pitch and formants move in opposite directions: the voice drops from 320 to 200 Hz
         // while both bands open upwards.
         return Vowel(320, 200, 0.45, 350, 700, 750, 1150, Envelope{0.03, 0.2});
     }},

    // Cannons
    {"CannonCharge1", "cannons: charge before a shot (chargeSounds)",
     [](Rng&) {
         // The rise takes 0.3 of the 0.45 seconds, so the tone swells for most of its length. The
         // short fall stops near half level and the closing fade ends it.
         return Tone(Wave::Saw, 90, 260, 0.45, Envelope{0.3, 0.2}, 12, 0.03);
     }},
    {"CannonCharge2", "cannons: charge before a shot (chargeSounds)",
     [](Rng&) {
         return Tone(Wave::Square, 110, 330, 0.4, Envelope{0.28, 0.2}, 9, 0.04);
     }},
    {"CannonShot1", "cannons: shot (shotSounds)", [](Rng& r) { return Boom(r, 0.6, 55); }},
    {"CannonShot2", "cannons: shot (shotSounds)", [](Rng& r) { return Boom(r, 0.55, 70); }},
    {"SuperZubboAppear", "cannons: super figure loaded (superZubboAppearSound)",
     [](Rng& r) {
         Samples s = Sparkle(r, 0.7, 76);
         Mix(s, Tone(Wave::Sine, 300, 1200, 0.7, Envelope{0.2, 0.25}, 7, 0.03), 0.0, 0.5);
         return s;
     }},
    {"CannonAiming", "classic cannon: aiming ratchet (aimingSound)",
     [](Rng& r) { return Click(r, 0.03, 1800); }},

    // Figures
    {"FigureFlight1", "fired figure: flight (flightClips)",
     [](Rng&) {
         return Vowel(380, 520, 0.7, 300, 2300, 350, 2500, Envelope{0.05, 0.35});
     }},
    {"FigureFlight2", "fired figure: flight (flightClips)",
     [](Rng&) {
         return Vowel(300, 460, 0.6, 750, 1200, 350, 2400, Envelope{0.04, 0.3});
     }},
    {"FigureFlight3", "fired figure: flight (flightClips)",
     [](Rng&) {
         return Vowel(420, 300, 0.6, 650, 1100, 450, 900, Envelope{0.04, 0.3});
     }},
    {"RicochetFlying", "ricochet figure: looped while a ball (flyingSound)",
     [](Rng&) { return Hum(110, 1.0, 6); }, 0.3},
    {"RicochetHit1", "ricochet figure: contact (collisionSound)", [](Rng&) { return Boing(260, 0.22); }},
    {"RicochetHit2", "ricochet figure: contact (collisionSound)", [](Rng&) { return Boing(330, 0.2); }},
    {"SuperFlightStart", "super figure: launch (flightStartSound)",
     [](Rng& r) {
         Samples s = Whoosh(r, 0.5, 800, 6000);
         Mix(s, Tone(Wave::Square, 400, 1600, 0.3, Envelope{0.01, 0.1}), 0.0, 0.3);
         return s;
     }},
    {"FigureIdle1", "figure in the cannon: idle (idleClips)",
     [](Rng&) {
         return Vowel(220, 200, 0.4, 300, 900, 300, 900, Envelope{0.05, 0.2});
     }},
    {"FigureIdle2", "figure in the cannon: idle (idleClips)",
     [](Rng&) {
         return Vowel(230, 320, 0.3, 600, 1100, 450, 1900, Envelope{0.03, 0.15});
     }},
    {"FigureIdle3", "figure in the cannon: idle (idleClips)",
     [](Rng&) {
         Samples s = Vowel(260, 280, 0.18, 650, 1100, 650, 1100, Envelope{0.02, 0.08});
         // The first syllable lasts 0.18 seconds, which leaves a 0.02 second gap before this one.
         Mix(s, Vowel(300, 260, 0.22, 650, 1100, 650, 1100, Envelope{0.02, 0.1}), 0.2);
         return s;
     }},

    // Level objects
    {"Explosion", "explosions: blast (explosionSound)", [](Rng& r) { return Boom(r, 1.2, 40); }},
    {"BreakWood1", "breakable bodies: break (DestructionInfo.sounds)",
     [](Rng& r) { return Crack(r, 0.35, 160); }},
    {"BreakWood2", "breakable bodies: break (DestructionInfo.sounds)",
     [](Rng& r) { return Crack(r, 0.4, 130); }},
    {"ActivityHum", "level objects: looped while active (activitySound)",
     [](Rng&) { return Hum(82, 1.0, 11); }, 0.3},
    {"TargetHit", "targets: destroyed, not the last (destroyIntermediateAudioClip)",
     [](Rng& r) {
         Samples s = Thud(r, 90, 0.3);
         Mix(s, Blip(600, 1200, 0.12), 0.02, 0.5);
         return s;
     }},
    {"TargetDestroyLast1", "targets: the last one destroyed (destroyLastAudioClip)",
     [](Rng& r) {
         Samples s = Boom(r, 0.6, 60);
         // Ends at 0.59 seconds, just inside the 0.6 second blast. A longer ring or a further note
         // would lengthen the clip.
         Mix(s, Arpeggio({72, 79, 84}, 0.07, 0.4, Wave::Triangle), 0.05, 0.8);
         return s;
     }},
    {"TargetDestroyLast2", "targets: the last one destroyed (destroyLastAudioClip)",
     [](Rng& r) {
         Samples s = Boom(r, 0.6, 50);
         Mix(s, Arpeggio({76, 79, 84, 88}, 0.06, 0.4, Wave::Triangle), 0.05, 0.8);
         return s;
     }},
    {"GemCollect", "gems: collected (collectSound)", [](Rng&) { return Pickup(83, 88); }},
    {"TrampolineBounce1", "trampolines: bounce (useSounds)", [](Rng&) { return Boing(140, 0.35); }},
    {"TrampolineBounce2", "trampolines: bounce (useSounds)", [](Rng&) { return Boing(170, 0.32); }},
    {"SwitchPress", "level buttons: pressed (triggerSound)",
     [](Rng& r) {
         Samples s = Click(r, 0.05, 1500);
         // Begins 0.01 seconds after the click has ended, so press and latch are heard as two
         // events.
         Mix(s, Knock(r, 300, 0.08, 2500), 0.06, 0.8);
         return s;
     }},
    {"CageUnlock", "cages: opening (unlockSound)", [](Rng& r) { return Clang(r, 420, 0.35); }},
    {"CageDestroy", "cages: broken up (destroySound)",
     [](Rng& r) {
         Samples s = Crack(r, 0.5, 110);
         // The two clangs start at different times and pitches so they read as separate pieces of
         // metal. This one ends last, at 0.53 seconds.
         Mix(s, Clang(r, 310, 0.5), 0.03, 0.7);
         Mix(s, Clang(r, 520, 0.4), 0.12, 0.5);
         return s;
     }},
    {"PortalTeleport", "portals: teleport (soundTeleport)",
     [](Rng&) {
         // The 12% vibrato is the deepest in the table and makes the rising sine warble.
         return Tone(Wave::Sine, 300, 1500, 0.5, Envelope{0.05, 0.2}, 14, 0.12);
     }},
    {"DynamiteBurn", "dynamite: burning fuse, looped (burnSound)",
     [](Rng& r) {
         // Equal cutoffs and decay 0 keep the hiss steady, as a loop needs. Of the 1.2 seconds
         // made, 0.2 are folded into the start and 1.0 remains.
         return Looped(Noise(r, 1.2, 7000, 7000, Envelope{0.001, 0.0}, 2500), 0.2);
     }},
    {"DynamiteExplosion", "dynamite: blast (explosionSound)", [](Rng& r) { return Boom(r, 1.4, 35); }},

    // Collision feedback by material
    {"HitWood1", "collision sounds: wood", [](Rng& r) { return Knock(r, 240, 0.15, 2000); }},
    {"HitWood2", "collision sounds: wood", [](Rng& r) { return Knock(r, 200, 0.17, 1800); }},
    {"HitMetal1", "collision sounds: metal", [](Rng& r) { return Clang(r, 660, 0.3); }},
    {"HitMetal2", "collision sounds: metal", [](Rng& r) { return Clang(r, 540, 0.3); }},
    {"HitIce", "collision sounds: ice",
     [](Rng& r) {
         Samples s = Bell(Midi(93), 0.25, 0.06);
         Mix(s, Noise(r, 0.06, 10000, 6000, Envelope{0.0005, 0.015}, 4000), 0.0, 0.6);
         return s;
     }},
    {"HitCloth", "collision sounds: cloth",
     [](Rng& r) {
         return Noise(r, 0.12, 1200, 400, Envelope{0.003, 0.03});
     }},
    {"HitFloor", "collision sounds: floor", [](Rng& r) { return Thud(r, 70, 0.25); }},
    {"HitHero", "collision sounds: the hero", [](Rng& r) { return Thud(r, 120, 0.18); }},

    // Music
    {"MusicLevel", "level and bonus level scenes: music",
     [](Rng& r) {
         // Eight bars over four roots play the progression twice. Only the third chord, on 69, is
         // minor.
         return Music(r, Song{140, 8, {60, 67, 69, 65}, {false, false, true, false}, Wave::Square, true});
     }},
    {"MusicMenu", "menu scene and lucky spin: music",
     [](Rng& r) {
         return Music(r, Song{100, 4, {57, 65, 60, 67}, {true, false, false, false}, Wave::Triangle, false});
     }},
};

} // namespace

// The table is filled during static initialisation, so call this from main onwards and not from
// another file's static initialiser.
const std::vector<SoundSpec>& Sounds() {
    return Table;
}

std::string Generate(const SoundSpec& sound) {
    // A fresh generator per clip keeps clips independent: adding, removing or reordering entries
    // leaves the others' bytes alone. Renaming a clip reseeds it and so changes its noise.
    Rng rng(sound.name);
    return Wav(sound.make(rng), sound.peak);
}

} // namespace SoundGen
