/*
 * Checks the A/B test widget of the developer menu against a fake service that journals its calls,
 * and once against the real one. The fixture hands the service to the view before the widget is
 * added, and the view then reads the groups and the stored group from it. Choosing a group or
 * pressing reset goes from the widget's models through the view to the service, and then shows the
 * restart popup. The journal and the stored settings together show the order of these steps: the
 * settings are cleared before the new group is written.
 */
#include "tools/devmenu/UaMenu/AbTestWidget.h"

#include "engine/prefs/Prefs.h"
#include "engine/ui/UiLabel.h"
#include "framework/analytics/AbTest/AbTestService.h"
#include "framework/core/Abstraction/IAbTestService.h"
#include "tests/tools/devmenu/UaMenuFixture.h"
#include "tools/devmenu/UaMenu/Popup.h"
#include "tools/devmenu/UaMenu/WidgetModels.h"
#include "tools/devmenu/UaMenu/WidgetViews.h"

#include <stdexcept>

using namespace Modules::UaMenu;
using namespace Modules::General::Abstraction;
using Modules::UaMenu::Testing::UaMenuFixture;

namespace {

// Group data as the remote manifest would deliver it. In the widget's list "hardcoded" takes index
// 0, so groupA is 1, groupB is 2 and zbroken is 3; the last one holds a number where an object is
// expected.
struct Groups : IAbTestDataModel {
    Orvo::Json data = {{"groupA", {{"speed", 2}}}, {"groupB", {{"speed", 3}}}, {"zbroken", 5}};
    int Percent() const override { return 100; }
    const Orvo::Json& Data() const override { return data; }
    std::optional<std::pair<std::string, Orvo::Json>> GetRandomTestData() const override {
        return std::nullopt;
    }
};
struct Manifest : IAbTestManifestModel {
    Groups groups;
    // Points into this object, so the result is valid only while the manifest lives; FakeService
    // holds it by shared pointer.
    const IAbTestDataModel* AbTest() const override { return &groups; }
    const IRemoteConfigModel* RemoteConfig() const override { return nullptr; }
};
struct Info : IAbTestManifestInfo {
    std::string group;
    std::string AbTestGroupName() const override { return group; }
    std::optional<std::string> ETag() const override { return "etag-1"; }
};
// What an earlier run left behind. The group "legacy" is deliberately absent from Groups, and
// setting unreadable makes reading the manifest info throw.
struct Stored : IAbTestServiceData {
    Orvo::Json manifest = {{"stored", true}};
    std::string group = "legacy";
    bool unreadable = false;
    const Orvo::Json& ManifestData() const override { return manifest; }
    std::shared_ptr<IAbTestManifestInfo> GetManifestInfo() const override {
        if (unreadable)
            throw std::runtime_error("bad manifest");
        auto info = std::make_shared<Info>();
        // The group is copied at each call, so a test can change it and the next read sees the new
        // name.
        info->group = group;
        return info;
    }
};

// Journals what the widget asks of it, with whether the stored settings still held the player's data then.
struct FakeService : IAbTestService {
    std::vector<std::string> journal;
    bool ready = true;
    bool testUrl = false;
    std::shared_ptr<Manifest> manifest = std::make_shared<Manifest>();
    std::shared_ptr<Stored> stored = std::make_shared<Stored>();

    bool IsReady() const override { return ready; }
    bool ShouldUseTestUrl() const override { return testUrl; }
    void SetShouldUseTestUrl(bool value) override {
        testUrl = value;
        journal.push_back(std::string("test url ") + (value ? "on" : "off"));
    }
    std::shared_ptr<const IAbTestManifestModel> RemoteManifestModel() const override { return manifest; }
    std::shared_ptr<IAbTestServiceData> LoadServiceData() override { return stored; }
    void SetManifest(const IAbTestManifestModel* model, const std::string& group, const Orvo::Json& data,
                     const std::optional<std::string>& eTag) override {
        // Builds one line such as: manifest groupA {"speed":2} etag-1. A suffix is added when the
        // model is not the one this service handed out, or when the "progress" key still exists at
        // this moment. Since the tests compare whole lines, a wrong order of clearing and forcing
        // shows up as a mismatch.
        journal.push_back("manifest " + group + " " + data.dump() + " " + eTag.value_or("-") +
                          (model == manifest.get() ? "" : " other model") +
                          (Orvo::Prefs::HasKey("progress") ? " (settings kept)" : ""));
        // Written during the call, so it survives only if the widget clears the settings before it
        // calls SetManifest and not after.
        Orvo::Prefs::SetString("forced_group", group); // what the real service stores
    }
    void ResetAbTestData() override { journal.push_back("reset"); }
};

struct AbTestWidgetTest : UaMenuFixture {
    std::shared_ptr<FakeService> service = std::make_shared<FakeService>();
    std::shared_ptr<AbTestModel> model = std::make_shared<AbTestModel>();
    AbTestView* view = nullptr;
    std::vector<std::string> events;

    // The service is set on the class, not on an instance, and has to be in place before Add
    // creates the view.
    AbTestWidgetTest() { AbTestView::SetService(service); }
    // Sets the callbacks before the widget is added and opens the menu, then runs one step so that
    // the view can look at the service. A test that needs another service state must set it before
    // calling this.
    void Add() {
        model->onGroupChanged = [this] { events.push_back("group changed"); };
        model->onReset = [this] { events.push_back("reset"); };
        Menu().SetActive(true);
        view = dynamic_cast<AbTestView*>(Menu().AddWidget(model, 0)->widgetInstance.Get());
        // A fatal assertion in a helper returns only from the helper; the calling test would go on
        // with a null view.
        ASSERT_NE(view, nullptr);
        Step();
    }
    Popup& ThePopup() { return *Menu().popup; }
};

// While the service is not ready the list holds just the default entry; the view looks again on a
// later step, without being added anew.
TEST_F(AbTestWidgetTest, ListsTheGroupsOnceReadyWithTheStoredGroupSelected) {
    service->ready = false;
    Add();
    EXPECT_EQ(view->groupsModel->Options(), (std::vector<std::string>{"hardcoded"}));
    service->ready = true;
    Step();
    // The stored group is not in the remote manifest: it is appended and selected, forcing nothing.
    EXPECT_EQ(view->groupsModel->Options(),
              (std::vector<std::string>{"hardcoded", "groupA", "groupB", "zbroken", "legacy"}));
    // Index 4 is "legacy", appended after hardcoded and the three groups of the manifest.
    EXPECT_EQ(view->groupsModel->Value(), 4);
    EXPECT_EQ(view->localManifestETag, "etag-1");
    // Selecting the stored group while filling the list must not count as a choice by the user, or
    // merely opening the menu would clear the settings.
    EXPECT_TRUE(service->journal.empty());
    EXPECT_FALSE(ThePopup().IsShown());
}

// The exception is caught and logged, and the groups of the remote manifest are still listed:
// hardcoded plus three makes four, with no stored group appended.
TEST_F(AbTestWidgetTest, UnreadableStoredManifestLeavesTheDefaultGroup) {
    service->stored->unreadable = true;
    Add();
    EXPECT_TRUE(Logged("Failed to parse AB Test manifest."));
    EXPECT_EQ(view->groupsModel->Value(), 0);
    EXPECT_EQ(view->groupsModel->Options().size(), 4u);
}

TEST_F(AbTestWidgetTest, ForcingAGroupClearsTheSettingsFirstAndKeepsTheForcedGroupAndTheTestUrlFlag) {
    Add();
    view->testUrlModel->SetValue(true);
    EXPECT_TRUE(ThePopup().IsShown());
    ThePopup().tumblerModel->SetValue(true); // don't show the test-url message again
    ThePopup().Hide();
    // Drops the "test url on" line that the toggle has just produced, so the next comparison
    // covers the group change alone.
    service->journal.clear();
    Orvo::Prefs::SetString("progress", "level 12");

    view->groupsModel->SetValue(1);
    // The missing "(settings kept)" suffix proves that progress was gone when SetManifest ran. The
    // flag is sent once more afterwards, because clearing all settings would otherwise lose it.
    EXPECT_EQ(service->journal,
              (std::vector<std::string>{R"(manifest groupA {"speed":2} etag-1)", "test url on"}));
    EXPECT_FALSE(Orvo::Prefs::HasKey("progress")) << "every stored setting is cleared";
    EXPECT_EQ(Orvo::Prefs::GetString("forced_group"), "groupA") << "the forced group survives";
    EXPECT_EQ(events, (std::vector<std::string>{"group changed"}));
    // Declining the test-url message does not silence this one; the two are remembered separately.
    EXPECT_TRUE(ThePopup().IsShown());
    EXPECT_EQ(ThePopup().text->text(), "Перезапустите приложение, чтобы изменения вступили в силу");
    ThePopup().Hide();

    // The default group carries no data; a group whose data is not an object neither.
    service->journal.clear();
    // Index 0 is the default group and index 3 is zbroken, whose data is the number 5; both reach
    // the service as null data.
    view->groupsModel->SetValue(0);
    view->groupsModel->SetValue(3);
    EXPECT_EQ(service->journal, (std::vector<std::string>{"manifest hardcoded null etag-1", "test url on",
                                                          "manifest zbroken null etag-1", "test url on"}));
    // The test-url toggle's message stays hidden once declined.
    ThePopup().Hide();
    view->testUrlModel->SetValue(false);
    EXPECT_FALSE(ThePopup().IsShown());
}

// Reset sends the current test-url flag again after the reset, here off. Its message ignores the
// "don't show" switch, so it appears on the second press too.
TEST_F(AbTestWidgetTest, ResetAlwaysShowsTheRestartMessage) {
    Add();
    view->resetModel->onClick();
    EXPECT_EQ(service->journal, (std::vector<std::string>{"reset", "test url off"}));
    EXPECT_EQ(events, (std::vector<std::string>{"reset"}));
    ASSERT_TRUE(ThePopup().IsShown());
    ThePopup().tumblerModel->SetValue(true);
    ThePopup().Hide();
    view->resetModel->onClick();
    EXPECT_TRUE(ThePopup().IsShown());
    EXPECT_FALSE(ThePopup().tumblerModel->Value()) << "each show starts with the switch off";
}

// Against the real service: the forced group and the test-url flag are what stays stored.
TEST_F(AbTestWidgetTest, TheServiceKeepsTheForcedGroup) {
    // Replaces the fake that the fixture's constructor installed; this must happen before Add
    // creates the view.
    AbTestView::SetService(nullptr);
    auto real = Modules::AbTest::AbTestService::Instance();
    AbTestView::SetService(real);
    Add();
    view->testUrlModel->SetValue(true);
    Orvo::Prefs::SetString("progress", "level 12");
    // The handler is called directly, since index 0 may already be the selected one and setting
    // the same value need not report a change.
    view->OnTestGroupChanged(0);
    // Reads the result back through the service's own storage, so the check covers what a later
    // run would load.
    auto info = real->LoadServiceData()->GetManifestInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->AbTestGroupName(), "hardcoded");
    EXPECT_TRUE(real->ShouldUseTestUrl());
    EXPECT_FALSE(Orvo::Prefs::HasKey("progress"));
}

} // namespace
