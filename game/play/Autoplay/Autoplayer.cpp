#include "game/play/Autoplay/Autoplayer.h"

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/level/PhysicalSystem/PhysicalBody.h"
#include "game/level/PhysicalSystem/PhysicalBodyPart.h"
#include "game/play/Camera/CameraController.h"
#include "game/play/Scenes/LevelScene.h"
#include "game/runtime/Scenes/SwitcherScenes.h"
#include "game/shell/Popups/LevelResultPopups.h"
#include "game/shell/Popups/OfferPopups.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace Tumblix {

namespace {

// Frames the level must stay quiet (nothing moving, the cannon waiting) before the next shot.
constexpr int SettleFrames = 20;
// Pixels within which a touch counts as one already tried.
constexpr float AvoidRadius = 12.0f;

// A path ending in a waiting cannon hands the figure over (it comes back, and that cannon sees further):
// scored as a near miss, so a path onto a target still wins, but a hand-off beats flying past.
constexpr float HandOffDistance = 1.0f;

float PathDistance(const Level::TrajectoryInfo& path, const std::vector<Level::Objects::Target*>& targets,
                   const Level::Level& level) {
    if (path.wasTargetHit)
        return 0.0f;
    if (PhysicalSystem::PhysicalBodyPart* part = path.firstHitObject.Get()) {
        for (Level::Objects::Target* t : targets)
            if (part->parentBody && part->parentBody.Get() == t->PhysicalBody())
                return 0.0f;
        for (Level::Objects::CannonBase* c : level.Cannons())
            if (c != level.CurrentCannon() && part->parentBody && part->parentBody.Get() == c->PhysicalBody())
                return HandOffDistance;
    }
    float best = std::numeric_limits<float>::max();
    for (const Orvo::Vector3& p : path.positions)
        for (Level::Objects::Target* t : targets) {
            Orvo::Vector3 d = p - t->transform().position();
            d.z = 0.0f;
            best = std::min(best, d.Magnitude());
        }
    return best;
}

} // namespace

Autoplayer::Autoplayer(double limit, bool useSearch) : simulatedLimit(limit), search(useSearch) {
    Level::Level::EventFinish::Subscribe(onFinish);
}

Autoplayer::~Autoplayer() {
    Level::Level::EventFinish::Unsubscribe(onFinish);
}

void Autoplayer::OnFinish(Level::Level::FinishType type) {
    finished = true;
    won = type == Level::Level::FinishType::Victory;
}

Orvo::Vector2 Autoplayer::ChooseTouch(Level::Level& level, bool useSearch,
                                      const std::vector<Orvo::Vector2>& avoid) {
    Level::Objects::CannonBase* cannon = level.CurrentCannon();
    Orvo::Camera* camera = level.Camera() ? level.Camera()->Camera() : nullptr;
    const auto& targets = level.ActiveTargets();
    if (!cannon || !camera || targets.empty())
        return {};
    auto screenOf = [camera](Orvo::Vector3 w) {
        Orvo::Vector3 s = camera->WorldToScreenPoint(w);
        return Orvo::Vector2(s.x, s.y);
    };
    if (!useSearch)
        return screenOf(targets.front()->transform().position());
    Level::CannonAiming::CannonAimingBase* aiming = cannon->AimingStrategy();
    std::vector<Orvo::Vector2> candidates;
    static constexpr float Offsets[] = {0.0f, -0.5f, 0.5f, -1.0f, 1.0f, -2.0f, 2.0f, -3.5f, 3.5f};
    for (Level::Objects::Target* t : targets) {
        const Orvo::Vector3 at = t->transform().position();
        for (float dy : Offsets)
            for (float dx : Offsets)
                candidates.push_back(screenOf(at + Orvo::Vector3(dx, dy, 0.0f)));
    }
    const float w = static_cast<float>(Orvo::Screen::width()), h = static_cast<float>(Orvo::Screen::height());
    for (int gy = 1; gy < 12; ++gy)
        for (int gx = 1; gx < 20; ++gx)
            candidates.push_back({w * gx / 20.0f, h * gy / 12.0f});
    // A player touches the screen: a target out of view is reached through what the view shows (an arc
    // through a point on screen, a hand-off), never by a touch beyond its edge.
    auto onScreen = [w, h](Orvo::Vector2 touch) {
        return touch.x >= 0.0f && touch.x <= w && touch.y >= 0.0f && touch.y <= h;
    };
    Orvo::Vector2 best =
        onScreen(candidates.front()) ? candidates.front() : Orvo::Vector2(w / 2.0f, h / 2.0f);
    float bestScore = std::numeric_limits<float>::max();
    auto avoided = [&avoid](Orvo::Vector2 touch) {
        for (const Orvo::Vector2& a : avoid)
            if ((touch - a).Magnitude() < AvoidRadius)
                return true;
        return false;
    };
    for (const Orvo::Vector2& touch : candidates) {
        if (!aiming)
            break;
        if (avoided(touch) || !onScreen(touch))
            continue;
        Level::CannonAiming::DragInfo info = aiming->Drag(touch);
        if (!info.canShoot)
            continue;
        cannon->Drag(info, touch);
        const auto& path = cannon->LastCalculatedTrajectory();
        if (!path)
            continue;
        const float score = PathDistance(*path, targets, level);
        if (score < bestScore) {
            bestScore = score;
            best = touch;
            if (score == 0.0f)
                break;
        }
    }
    return best;
}

bool Autoplayer::Tick() {
    if (result.outcome != Outcome::Playing)
        return true;
    auto* scene = dynamic_cast<LevelScene*>(Core::SwitcherScenes::Current());
    Level::Level* level = scene ? scene->level.Get() : nullptr;
    if (scene && !scene->LoadError().empty()) {
        result.outcome = Outcome::Error;
        result.error = scene->LoadError();
        return true;
    }
    if (!level) {
        const auto now = std::chrono::steady_clock::now();
        if (!waitingSince)
            waitingSince = now;
        if (now - *waitingSince > std::chrono::seconds(60)) {
            result.outcome = Outcome::Error;
            result.error = "the level scene did not start";
        }
        return result.outcome != Outcome::Playing;
    }
    if (!level->LoadError().empty()) {
        result.outcome = Outcome::Error;
        result.error = level->LoadError();
        return true;
    }
    // Frozen time (a popup that never closes) must not hang the run: the level's frames are capped as
    // well. Only the level's: the launch before it waits on threads, and a fast build runs many frames
    // while it does.
    if (++frames > static_cast<long>(simulatedLimit * 240.0)) {
        result.outcome = Outcome::Error;
        result.error = "the level did not end within its time limit";
        return true;
    }
    if (startTime < 0.0)
        startTime = Orvo::Time::timeAsDouble();
    result.simulatedSeconds = Orvo::Time::timeAsDouble() - startTime;
    auto countScripted = [&] {
        if (spentBeforeScripted && scene->SpentProjectilesCount() > *spentBeforeScripted)
            ++result.scriptedShots;
        spentBeforeScripted.reset();
    };
    if (finished) {
        countScripted();
        result.outcome = won ? Outcome::Victory : Outcome::Defeat;
        result.stars = won ? scene->EarnedStarsCount() : 0;
        result.shots = scene->SpentProjectilesCount();
        return true;
    }
    // The booster is refused: what counts is winning within the level's own shots.
    if (SuperZubboPopup::Protoform.HasInstance())
        if (SuperZubboPopup* offer = SuperZubboPopup::Protoform.Instance(); offer && offer->IsShown())
            offer->Hide(SuperZubboPopup::HideResult::Closed);
    if (result.simulatedSeconds > simulatedLimit) {
        result.outcome = Outcome::Defeat;
        result.shots = scene->SpentProjectilesCount();
        return true;
    }
    Level::Objects::CannonBase* cannon = level->CurrentCannon();
    const bool quiet = cannon && cannon->CurrentState() == Level::Objects::CannonBase::State::AwaitingInput &&
                       !level->IsSwitchingCannon() && !level->IsAnyProjectileActive() && !level->IsWon() &&
                       level->ProjectilesCount() > 0 && Orvo::Time::timeScale() > 0.0f;
    settleFrames = quiet ? settleFrames + 1 : 0;
    if (settleFrames < SettleFrames)
        return false;
    settleFrames = 0;
    countScripted();
    if (nextScripted < scripted.size()) {
        const Orvo::Vector2 share = scripted[nextScripted++];
        const Orvo::Vector2 touch(share.x * static_cast<float>(Orvo::Screen::width()),
                                  share.y * static_cast<float>(Orvo::Screen::height()));
        spentBeforeScripted = scene->SpentProjectilesCount();
        if (CannonInputBase* input = level->CannonInput()) {
            input->StartDrag(touch);
            input->Drag(touch);
            input->FinishDrag(true, touch);
        }
        return false;
    }
    // A shot that took no target is not repeated while the same targets stand.
    if (level->ActiveTargets().size() != targetsAtLastShot)
        tried.clear();
    targetsAtLastShot = level->ActiveTargets().size();
    const Orvo::Vector2 touch = ChooseTouch(*level, search, tried);
    tried.push_back(touch);
    if (CannonInputBase* input = level->CannonInput()) {
        input->StartDrag(touch);
        input->Drag(touch);
        input->FinishDrag(true, touch);
    }
    return false;
}

std::string Autoplayer::ResultLine() const {
    // A run stopped by its frame cap before the level ended decided nothing: it is not a defeat.
    const char* outcome = result.outcome == Outcome::Victory   ? "victory"
                          : result.outcome == Outcome::Defeat  ? "defeat"
                          : result.outcome == Outcome::Playing ? "unfinished"
                                                               : "error";
    char line[160];
    std::snprintf(line, sizeof line, "outcome=%s stars=%d shots=%d simulated_s=%.1f", outcome, result.stars,
                  result.shots, result.simulatedSeconds);
    std::string text = line;
    if (!scripted.empty())
        text += " aims_fired=" + std::to_string(result.scriptedShots);
    return text;
}

int Autoplayer::ExitCode() const {
    switch (result.outcome) {
    case Outcome::Victory:
        return 0;
    case Outcome::Error:
        return 2;
    default:
        return 1;
    }
}

} // namespace Tumblix
