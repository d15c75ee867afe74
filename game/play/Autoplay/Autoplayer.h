#pragma once

#include "engine/math/Vector2.h"
#include "game/play/Levels/Level.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace Tumblix {

class LevelScene;

// Plays the level of the current level scene by itself: searches touch points through the cannon's own
// aiming and trajectory prediction for the one whose path hits or comes closest to a remaining target
// (a grid over the screen when none comes near), fires, waits for the shot to settle, and repeats until
// the level ends. It refuses the super-figure offer, so a level it wins is won within its shots.
// Scripted aims, when given, are fired first, in order, as they stand; the search takes over after them.
class Autoplayer {
public:
    enum class Outcome { Playing, Victory, Defeat, Error };
    struct Result {
        Outcome outcome = Outcome::Playing;
        int stars = 0;
        int shots = 0;
        double simulatedSeconds = 0.0;
        int scriptedShots = 0; // scripted aims that fired a shot (a touch the cannon refuses fires none)
        std::string error;
    };

    // `simulatedLimit`: game seconds after which a level still running counts as lost.
    explicit Autoplayer(double simulatedLimit = 600.0, bool search = true);
    ~Autoplayer();
    Autoplayer(const Autoplayer&) = delete;
    Autoplayer& operator=(const Autoplayer&) = delete;

    // Once per frame, after the frame ran. True once the level has ended (or could not be played).
    bool Tick();
    const Result& GetResult() const { return result; }
    // The first shots' touches as shares of the screen (x from the left, y from the bottom, 0 to 1).
    void ScriptAims(std::vector<Orvo::Vector2> fractions) { scripted = std::move(fractions); }
    // The line the executable prints: outcome, stars, shots spent and simulated seconds, and with scripted
    // aims how many of them fired.
    std::string ResultLine() const;
    int ExitCode() const;

    // The best touch for the cannon now, by the search (or the first target's screen point without it).
    // Touches within a few pixels of one in `avoid` (shots that took no target) are passed over.
    static Orvo::Vector2 ChooseTouch(Level::Level& level, bool search,
                                     const std::vector<Orvo::Vector2>& avoid = {});

private:
    void OnFinish(Level::Level::FinishType type);

    double simulatedLimit;
    bool search;
    Result result;
    double startTime = -1.0;
    // The launch comes first (consent, the start-up services on their own threads): it takes the machine's
    // time, not a count of frames.
    std::optional<std::chrono::steady_clock::time_point> waitingSince;
    long frames = 0; // frames of the level in play, against the cap on frozen time
    bool finished = false;
    bool won = false;
    int settleFrames = 0;
    std::vector<Orvo::Vector2> tried;
    std::vector<Orvo::Vector2> scripted;
    size_t nextScripted = 0;
    // Shots spent before the scripted touch in flight, while its shot is still to be counted.
    std::optional<int> spentBeforeScripted;
    size_t targetsAtLastShot = 0;
    Level::Level::EventFinish::Action onFinish{[this](Level::Level::FinishType t) { OnFinish(t); }};
};

} // namespace Tumblix
