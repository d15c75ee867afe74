#pragma once

#include "tools/devmenu/UaMenu/WidgetModel.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Modules::General::Abstraction {
class IAbTestService;
}

namespace Modules::UaMenu {

class ButtonModel;
class ButtonView;
class DropdownModel;
class DropdownView;
class TumblerModel;
class TumblerView;

// Lets a tester see and force this device's A/B group, use the test endpoint and reset the A/B binding.
class AbTestModel : public UnstoredWidgetModel {
public:
    std::function<void()> onGroupChanged;
    std::function<void()> onReset;
};

class AbTestView : public WidgetView {
public:
    Orvo::Ref<TumblerView> testUrlTumbler;
    Orvo::Ref<DropdownView> groupsDropdown;
    Orvo::Ref<ButtonView> resetButton;
    std::shared_ptr<TumblerModel> testUrlModel;
    std::shared_ptr<DropdownModel> groupsModel;
    std::shared_ptr<ButtonModel> resetModel;
    bool groupsInitialized = false;
    std::optional<std::string> localManifestETag;
    bool dontShowTestUrlNotification = false;
    bool dontShowGroupNotification = false;
    AbTestModel* abTestModel = nullptr;

    void Init(WidgetModel* model) override;
    void OnEnable() override;
    void Update() override;

    void OnTestUrlToggleChanged(bool state);
    void OnTestGroupChanged(int index);
    void ResetAbTestData();

    // The service used instead of the container's (null: the container's again).
    static void SetService(std::shared_ptr<General::Abstraction::IAbTestService> service);

private:
    General::Abstraction::IAbTestService* Service();
    void FillGroups();
    void ShowRestartMessage(std::function<void(bool)> onClosed);
    std::shared_ptr<General::Abstraction::IAbTestService> abTestInstance;
};

} // namespace Modules::UaMenu
