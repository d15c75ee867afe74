#pragma once

#include "engine/anim/AnimRegistration.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderRegistration.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Template.h"
#include "game/level/LevelTypes.h"
#include "game/level/Projectiles/Projectile.h"
#include "tests/game/level/PhysicalSystem/PhysicalSystemFixture.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace Tumblix::Testing {

// The shell's character view stands in here with the fields the hero template sets (level play's tests do
// not link the game shell).
struct StandInCharacterView : Orvo::Behaviour {
    std::vector<Orvo::Ref<Orvo::Renderer>> renderers;
    Orvo::Ref<Orvo::Transform> headwearBone;
    Orvo::Ref<Orvo::Transform> headwearHolder;
};

// The hero's templates name the shell's character view; level tests build them with this stand-in.
inline void RegisterStandInCharacterView() {
    auto& registry = Orvo::TypeRegistry::Global();
    if (!registry.Find("CharacterView"))
        registry.Register<StandInCharacterView>("CharacterView")
            .Field("renderers", &StandInCharacterView::renderers)
            .Field("headwearBone", &StandInCharacterView::headwearBone)
            .Field("headwearHolder", &StandInCharacterView::headwearHolder);
}

// Records what the figure asks of the shell's skins and trails.
struct RecordingLook : Level::FigureLook {
    struct Trails : Level::LiveTrails {
        RecordingLook& look;
        explicit Trails(RecordingLook& look) : look(look) { ++look.playing; }
        void Pause() override { look.calls.push_back("Pause"); }
        void Resume() override { look.calls.push_back("Resume"); }
        void ReturnToPool() override {
            look.calls.push_back("ReturnToPool");
            --look.playing;
        }
    };
    std::vector<std::string> calls;
    std::vector<SkinConfig*> applied;
    int playing = 0;
    Level::TrailsPlace place;
    // The limb offsets of the last play: pelvis, left foot, right foot, left hand, right hand.
    Orvo::Vector3 offsets[5];

    SkinConfig* current = nullptr;

    void Apply(Orvo::Behaviour&, SkinConfig* skin) override { applied.push_back(skin); }
    SkinConfig* CurrentSkin() override { return current; }
    SkinConfig* super = nullptr;
    SkinConfig* SuperZubboSkin() override { return super; }
    std::unique_ptr<Level::LiveTrails> PlayTrails(SkinConfig*, const Level::TrailsPlace& at,
                                                  const Orvo::Vector3 (&given)[5]) override {
        calls.push_back("Play");
        place = at;
        std::copy(std::begin(given), std::end(given), std::begin(offsets));
        return std::make_unique<Trails>(*this);
    }
};

// A level's physics with the hero template ready to fire.
struct ProjectileFixture : PhysicalSystemFixture {
    Orvo::PhysicsSystem physics{engine};
    RecordingLook look;
    Orvo::Rect everywhere{-100, -100, 200, 200};

    ProjectileFixture() {
        Orvo::RegisterAnimTypes();
        Orvo::RegisterRenderTypes();
        RegisterStandInCharacterView();
        Level::RegisterLevelTypes();
        Level::FigureLook::Install(&look);
        Level::Projectile::lastFlightAnimationIndex = -1;
        Level::Projectile::lastPoseIndex = -1;
    }
    ~ProjectileFixture() override {
        // The figures go before the look their trails report to.
        for (const auto& hero : heroes)
            if (Orvo::SceneObject* o = hero.Get())
                o->SetActive(false);
        Level::FigureLook::Install(nullptr);
    }
    std::vector<Orvo::Ref<Orvo::SceneObject>> heroes;

    Level::Projectile& MakeHero(Orvo::Vector3 at = {0, 1.5f, 0}) {
        auto asset = Orvo::Template::Load("Figures/Hero");
        EXPECT_TRUE(asset) << "the hero template loads";
        Orvo::SceneObject* hero = Orvo::Instantiate(*asset, scene);
        heroes.emplace_back(hero);
        auto* projectile = hero->GetComponent<Level::Projectile>();
        projectile->Init(at, everywhere, nullptr);
        return *projectile;
    }

    // A static box that reports its contacts as a level body does.
    BodyRig Wall(const std::string& name, Orvo::Vector3 at, Orvo::Vector3 size, std::vector<Tag> tags = {}) {
        BodyRig rig = MakeBody(name, tags, 0, false, at);
        static_cast<Orvo::BoxCollider*>(rig.colliders[0])->SetSize(size);
        return rig;
    }

    // The widest gap between the two halves of any limb joint, from the rest layout taken before the launch.
    struct JointGaps {
        struct Probe {
            Orvo::Transform* limb;
            Orvo::Transform* parent;
            Orvo::Vector3 onLimb, onParent;
        };
        std::vector<Probe> probes;
        explicit JointGaps(const Level::Projectile& hero) {
            for (const auto& ref : hero.bodyParts)
                if (auto* joint = ref.Get()->GetComponent<Orvo::ConeTwistJoint>()) {
                    Orvo::Transform& limb = ref.Get()->transform();
                    Orvo::Transform& parent = joint->connectedBody()->transform();
                    const Orvo::Vector3 at = limb.position() + limb.rotation() * joint->anchor();
                    probes.push_back(
                        {&limb, &parent, joint->anchor(),
                         Orvo::Quaternion::Inverse(parent.rotation()) * (at - parent.position())});
                }
        }
        float Widest() const {
            float widest = 0;
            for (const Probe& p : probes) {
                const Orvo::Vector3 a = p.limb->position() + p.limb->rotation() * p.onLimb;
                const Orvo::Vector3 b = p.parent->position() + p.parent->rotation() * p.onParent;
                widest = std::max(widest, Orvo::Vector3::Distance(a, b));
            }
            return widest;
        }
    };

    static std::vector<Orvo::Rigidbody*> Limbs(const Level::Projectile& hero) {
        std::vector<Orvo::Rigidbody*> limbs;
        for (const auto& ref : hero.bodyParts)
            limbs.push_back(ref.Get());
        return limbs;
    }
};

} // namespace Tumblix::Testing
