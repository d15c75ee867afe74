/*
 * Tests the skins screen against the shipped catalogue: the order of the skins, what each panel
 * shows, buying and wearing by touch, leaving, and the fit of the columns. The fixture loads the
 * skin data before a test opens the screen and destroys the single instance afterwards. Tests
 * compare the panels with the Player's state, because one touch has to change both.
 */
#include "game/shell/Screens/SkinsScreen.h"

#include "engine/ui/UiFieldCodecs.h"
#include "game/level/LevelTypes.h"
#include "game/shell/Player/Player.h"
#include "game/shell/Skins/Skins.h"
#include "tests/game/shell/Screens/ScreensFixture.h"

#include <set>

namespace {

using Tumblix::SkinType;
using Tumblix::Skin::SkinPanel;
using Tumblix::Skin::SkinsScreen;

// The shipped catalogue: classic included, ninja 150 gems, pirate 300 gems and 15 stars, robot from the
// calendar, astronaut 500 gems and 30 stars, knight from the calendar.
constexpr SkinType Classic = SkinType::Classic;
// The casts only give readable names to numbered skins, so the numbers have to stay in step with
// the catalogue.
constexpr SkinType Ninja = static_cast<SkinType>(2);
constexpr SkinType Pirate = static_cast<SkinType>(3);
constexpr SkinType Robot = static_cast<SkinType>(4);
constexpr SkinType Astronaut = static_cast<SkinType>(5);
constexpr SkinType Knight = static_cast<SkinType>(6);

struct SkinsScreenTest : Tumblix::Testing::ScreensFixture {
    // Gets one entry each time the screen calls back on leaving, so its size tells how often the
    // screen was left.
    std::vector<std::any> results;

    SkinsScreenTest() {
        // The preview's figure is level play's.
        Tumblix::Level::RegisterLevelTypes();
        Tumblix::Skins::InitLocalData();
    }
    // The instance is reached through a static, so it is destroyed after each test to keep one
    // test's panels and preview out of the next. This runs before the base destructor clears the
    // menu hooks.
    ~SkinsScreenTest() override { SkinsScreen::Protoform.DestroyInstance(); }

    SkinsScreen& Shown() {
        SkinsScreen* screen = SkinsScreen::Protoform.Instance();
        EXPECT_NE(screen, nullptr) << "the template \"SkinsScreen\" loads";
        screen->Show([this](std::any r) { results.push_back(r); });
        // 20 steps of 0.05 give the screen a second of game time before a test reads its panels.
        Step(0.05, 20);
        return *screen;
    }
    SkinPanel& PanelOf(SkinsScreen& screen, SkinType type) {
        for (const auto& p : screen.Panels())
            if (p && p->Type() == type)
                return *p.Get();
        // A reference has to be returned even when the search fails, so the first panel stands in.
        // After this failure, later checks on the result concern the wrong skin.
        ADD_FAILURE() << "no panel for skin " << static_cast<int>(type);
        return *screen.Panels().front().Get();
    }
    bool Active(SkinPanel& panel, const std::string& path) {
        // Reads the object's own flag, whatever the state of its parents.
        return Object(panel.sceneObject(), path)->activeSelf();
    }
};

TEST_F(SkinsScreenTest, ReachableSkinsComeFirstThenStarSkinsWithCalendarSkinsBetweenThem) {
    // The player has no stars yet. Classic and Ninja need none and lead; then come Pirate at 15
    // stars and Astronaut at 30, each followed by one calendar skin, Robot and Knight.
    EXPECT_EQ(SkinsScreen::SortedSkins(),
              (std::vector<SkinType>{Classic, Ninja, Pirate, Robot, Astronaut, Knight}));
    // Owned, a calendar skin is reachable like any other.
    Tumblix::Player::BuySkin(Knight, Tumblix::GameAnalytics::ItemGetType::DailyReward);
    EXPECT_EQ(SkinsScreen::SortedSkins(),
              (std::vector<SkinType>{Classic, Ninja, Knight, Pirate, Robot, Astronaut}));
}

TEST_F(SkinsScreenTest, EachPanelShowsWhatItsSkinNeeds) {
    SkinsScreen& screen = Shown();
    ASSERT_EQ(screen.Panels().size(), 6u);
    struct Case {
        SkinType skin;
        const char* shownPart; // the one bottom part on show
        // Ninja is touchable even while the gems are short: a price does not lock a panel, but
        // missing stars or an unearned calendar skin do.
        bool touchable;
    };
    // Equal paths fall together in a set, so six entries at the end mean that no two skins share a
    // portrait.
    std::set<std::string> portraits;
    const Case cases[] = {{Classic, "", true},
                          {Ninja, "Buy", true},
                          {Pirate, "NeedStars", false},
                          {Robot, "DailyBonus", false},
                          {Astronaut, "NeedStars", false},
                          {Knight, "DailyBonus", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.skin));
        SkinPanel& panel = PanelOf(screen, c.skin);
        // Every part is checked both ways, so a part shown by mistake fails just as a missing one
        // does.
        for (const char* part : {"Buy", "NeedStars", "DailyBonus"})
            EXPECT_EQ(Active(panel, part), std::string(part) == c.shownPart) << part;
        EXPECT_EQ(panel.showPreviewButton->interactable(), c.touchable);
        const Orvo::UiImage* icon = panel.icon.Get();
        ASSERT_NE(icon, nullptr);
        portraits.insert(Orvo::UiFields::SpritePath(icon->sprite()));
    }
    EXPECT_EQ(portraits.size(), 6u) << "each skin shows a portrait of its own";
    EXPECT_EQ(portraits.count(""), 0u);
    EXPECT_EQ(Text(PanelOf(screen, Pirate).sceneObject(), "NeedStars/Count"), "0/15");
    EXPECT_EQ(Text(PanelOf(screen, Ninja).sceneObject(), "Buy/Price"), "150");
    EXPECT_TRUE(Active(PanelOf(screen, Classic), "Selected")) << "the worn skin";
    EXPECT_EQ(Text(PanelOf(screen, Ninja).sceneObject(), "Name"), "NINJA");
}

TEST_F(SkinsScreenTest, TouchingAnAffordableSkinBuysWearsAndPreviewsIt) {
    SkinsScreen& screen = Shown();
    SkinPanel& ninja = PanelOf(screen, Ninja);
    ninja.showPreviewButton->onClick.Invoke();
    EXPECT_FALSE(Tumblix::Player::IsSkinUnlocked(Ninja)) << "no gems yet: nothing changes";
    EXPECT_EQ(Tumblix::Player::CurrentSkin(), Classic);

    const int gems = Tumblix::Player::Gems();
    // The refusal above proves something only if the balance was below Ninja's price of 150.
    ASSERT_LT(gems, 150);
    Tumblix::Player::AddGems(200, Tumblix::GameAnalytics::GemsEarningSource::DailyGemsGift,
                             Tumblix::GameMode::None, 0);
    Step(0.1, 5); // the panels' input lock after the last preview has passed
    ninja.showPreviewButton->onClick.Invoke();
    EXPECT_TRUE(Tumblix::Player::IsSkinUnlocked(Ninja));
    EXPECT_EQ(Tumblix::Player::CurrentSkin(), Ninja) << "worn at once, so the next level's cannons use it";
    // Measured from the starting balance, so the test does not depend on what a new player is
    // given: 200 in and 150 out leaves 50 more than before.
    EXPECT_EQ(Tumblix::Player::Gems(), gems + 200 - 150);
    EXPECT_TRUE(ninja.OnPreview());
    EXPECT_EQ(screen.Preview()->Shown(), Ninja);
    EXPECT_TRUE(Active(ninja, "Selected"));
    EXPECT_FALSE(Active(PanelOf(screen, Classic), "Selected"));
    // Counted after the purchase, so that only events sent by the next touch can make a
    // difference.
    const size_t events = firebase->events.size();
    ninja.showPreviewButton->onClick.Invoke();
    EXPECT_EQ(firebase->events.size(), events) << "the worn skin again sends nothing";

    // Back to the included skin through its select button; leaving keeps it.
    Step(0.1, 5);
    // Classic is already owned, so selecting it changes the worn skin without a purchase.
    Click(PanelOf(screen, Classic).sceneObject(), "Select");
    EXPECT_EQ(Tumblix::Player::CurrentSkin(), Classic);
    // Escape is still held down when the back button is clicked, so the screen is asked to leave
    // twice. The callback must run once, leaving one result and not two.
    input.PushKey(Orvo::KeyId::Escape, true);
    Step();
    Click(screen.sceneObject(), "Safe/Back");
    input.PushKey(Orvo::KeyId::Escape, false);
    Step();
    EXPECT_EQ(results.size(), 1u) << "the back key and the back button in one frame leave once";
    EXPECT_FALSE(screen.Preview()->sceneObject().activeSelf());
    EXPECT_EQ(Tumblix::Player::CurrentSkin(), Classic);
}

TEST_F(SkinsScreenTest, ANarrowScrollViewKeepsThreeColumnsAndShrinksTheCells) {
    // The screen is not shown here; the test narrows the scroll view and calls FitColumns itself,
    // so no frames need to pass.
    SkinsScreen* screen = SkinsScreen::Protoform.Instance();
    ASSERT_NE(screen, nullptr);
    Orvo::UiRect* scroll = screen->skinScroll->sceneObject().GetComponent<Orvo::UiRect>();
    // Only the width changes; the height is passed back as it was.
    scroll->SetSizeDelta({500, scroll->sizeDelta().y});
    screen->FitColumns();
    EXPECT_EQ(screen->gridLayout->constraintCount, 3);
    const float scale = screen->TargetScale().x;
    EXPECT_LT(scale, 1.0f);
    // Cells are 300 wide at full scale and shrink by the same factor as the panels: a scale of 0.5
    // would mean cells 150 wide.
    EXPECT_NEAR(screen->gridLayout->cellSize.x, 300 * scale, 0.01f);
}

} // namespace
