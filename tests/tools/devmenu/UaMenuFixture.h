/*
 * Gives the developer menu tests a clean process-wide setting for each test. The constructor
 * points the menu's static settings, the preferences and the log at this test's own folder and
 * list, and the destructor undoes the parts that would outlive the test. The helpers then reach
 * the menu, restart it, and read or write its data file from outside.
 */
#pragma once

#include "engine/base/Log.h"
#include "engine/prefs/Prefs.h"
#include "framework/core/Debug/BuildInfo.h"
#include "tests/engine/ui/UiFixture.h"
#include "framework/platform/ColorSchemes/ColorSchemeManager.h"
#include "tools/devmenu/UaMenu/AbTestWidget.h"
#include "tools/devmenu/UaMenu/DevContent.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace Modules::UaMenu::Testing {

// A development build with a 1280x720 headless UI, "ua_data.json" in a fresh folder and the log captured.
struct UaMenuFixture : Orvo::Testing::UiFixture {
    std::filesystem::path folder;
    std::vector<std::string> logged;
    Orvo::Log::Sink previousSink;

    UaMenuFixture() {
        // The process id and test name keep test processes running side by side out of each
        // other's files.
        folder = std::filesystem::temp_directory_path() /
                 ("uamenu-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same id may have left.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        General::BuildInfo::SetDebugBuild(true);
        DevContent::SetDataFolder(folder);
        DevContent::SetApplicationVersion("1.0");
        ColorSchemes::ColorSchemeManager::SetInstance(nullptr);
        Orvo::Prefs::Open(folder / "prefs.sqlite");
        // The sink captures this, so the destructor has to put the old one back before logged is
        // gone.
        previousSink =
            Orvo::Log::SetSink([this](Orvo::LogLevel, std::string_view m) { logged.emplace_back(m); });
    }
    ~UaMenuFixture() override {
        Orvo::Log::SetSink(previousSink);
        AbTestView::SetService(nullptr);
        // The database file lies in the folder, so it is closed before the folder is removed.
        Orvo::Prefs::Close();
        std::filesystem::remove_all(folder);
    }

    DevContent& Menu() {
        DevContent* menu = DevContent::Instance();
        EXPECT_NE(menu, nullptr);
        return *menu;
    }
    // As a restart would: the menu goes, a new one is made on next use.
    void Restart() {
        if (DevContent* menu = DevContent::Instance())
            Orvo::DestroyImmediate(menu->sceneObject());
        // What the menu's statics hold goes with the process.
        DevContent::SetIsSerializationEnabled(false);
        DevContent::SetDevMenuProtoformPath("DevMenu");
        DevContent::OnActiveStateChanged().Clear();
        DevContent::OnMenuOpacityChanged().Clear();
        DevContent::SetDataFolder(folder);
        DevContent::SetApplicationVersion("1.0");
    }
    std::filesystem::path DataFile() const { return folder / "ua_data.json"; }
    std::string ReadDataFile() const {
        std::ifstream in(DataFile());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The temporary stream closes at the end of the statement, so the text is in the file on
    // return.
    void WriteDataFile(const std::string& text) const { std::ofstream(DataFile()) << text; }
    bool Logged(const std::string& part) const {
        for (const auto& m : logged)
            if (m.find(part) != std::string::npos)
                return true;
        return false;
    }
    // Screen pixels of an element's centre.
    static Orvo::Vector2 CentreOf(Orvo::SceneObject& object) {
        // Corners 0 and 2 are opposite, so their average is the centre.
        auto corners = object.GetComponent<Orvo::UiRect>()->GetWorldCorners();
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }
};

} // namespace Modules::UaMenu::Testing
