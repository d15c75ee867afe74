/*
 * Connects the A/B test controls of the UA menu to an IAbTestService and registers the templates
 * that build this widget and the build-info one. Init makes the three child models and binds them
 * to their views; the group list is filled later, from OnEnable or Update, once the service
 * reports ready. A tester's choice then goes through the handlers here to the service, to the
 * optional callbacks of AbTestModel, and last to a restart message. The service is looked up once
 * per view and kept.
 */
#include "tools/devmenu/UaMenu/AbTestWidget.h"

#include "engine/base/ProcessState.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiLayout.h"
#include "framework/analytics/AbTest/AbTestService.h"
#include "framework/core/Abstraction/IAbTestService.h"
#include "framework/core/Debug/CustomDebug.h"
#include "framework/core/ServiceLocator/Services.h"
#include "framework/core/Storage/CustomPrefstore.h"
#include "tools/devmenu/UaMenu/BuildInfoWidget.h"
#include "tools/devmenu/UaMenu/DevContent.h"
#include "tools/devmenu/UaMenu/Labels.h"
#include "tools/devmenu/UaMenu/Popup.h"
#include "tools/devmenu/UaMenu/WidgetViews.h"
#include "tools/devmenu/Widgets/UiKit.h"

#include <algorithm>

namespace Modules::UaMenu {

using General::CustomDebug;
using General::Abstraction::IAbTestService;

namespace {

// The reset hook is registered on first use, together with the variable it clears, so an override
// does not survive a process-state reset.
std::shared_ptr<IAbTestService>& ServiceOverride() {
    static std::shared_ptr<IAbTestService> service;
    static const Orvo::ProcessState::Registration reset =
        Orvo::ProcessState::OnReset([] { service.reset(); });
    return service;
}

} // namespace

// Affects views that have not looked up their service yet; a view that already holds one keeps it.
void AbTestView::SetService(std::shared_ptr<IAbTestService> service) {
    ServiceOverride() = std::move(service);
}

// Order of preference: the override, the service registered in the container, then the
// AbTestService singleton. The shared pointer is stored in the view, so the raw pointer returned
// stays valid while the view lives. Callers still test it for null.
IAbTestService* AbTestView::Service() {
    if (!abTestInstance) {
        if (ServiceOverride())
            abTestInstance = ServiceOverride();
        else if (auto registered = General::Services::GetService<IAbTestService>())
            abTestInstance = registered;
        else
            abTestInstance = AbTest::AbTestService::Instance();
    }
    return abTestInstance.get();
}

void AbTestView::Init(WidgetModel* model) {
    abTestModel = dynamic_cast<AbTestModel*>(model);
    IAbTestService* service = Service();

    testUrlModel = std::make_shared<TumblerModel>();
    testUrlModel->SetLabel(Labels::UseTestUrl);
    if (TumblerView* view = testUrlTumbler.Get()) {
        testUrlModel->widgetInstance = view;
        // The value is set before onChange: showing the service's current state must not count as
        // a tester's change, which would write it back and raise the restart message.
        testUrlModel->SetValue(service && service->ShouldUseTestUrl());
        testUrlModel->onChange = [this](bool state) { OnTestUrlToggleChanged(state); };
        view->Init(testUrlModel.get());
    }

    groupsModel = std::make_shared<DropdownModel>();
    groupsModel->SetLabel(Labels::AbTestGroup);
    if (DropdownView* view = groupsDropdown.Get()) {
        groupsModel->widgetInstance = view;
        // Only the default group is offered until FillGroups can read the manifest. No change
        // handler is attached yet either.
        groupsModel->SetOptions({service ? service->GetDefaultGroupName() : std::string()});
        view->Init(groupsModel.get());
    }

    resetModel = std::make_shared<ButtonModel>();
    resetModel->SetLabel(Labels::ResetAbTest);
    resetModel->SetButton(Labels::Reset);
    resetModel->onClick = [this] { ResetAbTestData(); };
    if (ButtonView* view = resetButton.Get()) {
        resetModel->widgetInstance = view;
        view->Init(resetModel.get());
    }
}

// Before Init has run groupsModel is null and FillGroups returns without marking the list as
// filled.
void AbTestView::OnEnable() {
    FillGroups();
}

// Polls each frame until the service is ready; once the list is filled, only the flag test
// remains.
void AbTestView::Update() {
    if (!groupsInitialized)
        FillGroups();
}

void AbTestView::FillGroups() {
    IAbTestService* service = Service();
    if (groupsInitialized || !service || !service->IsReady() || !groupsModel)
        return;
    // The default group always takes index 0 and the manifest's groups follow, which
    // OnTestGroupChanged relies on. Keys "A" and "B" give {default, A, B}.
    std::vector<std::string> groups{service->GetDefaultGroupName()};
    if (auto manifest = service->RemoteManifestModel())
        if (const auto* test = manifest->AbTest(); test && test->Data().is_object())
            for (auto it = test->Data().begin(); it != test->Data().end(); ++it)
                groups.push_back(it.key());
    // Set before the stored data is read, so a manifest that fails to parse is reported once
    // instead of on every frame.
    groupsInitialized = true;
    groupsModel->SetOptions(groups);
    if (auto stored = service->LoadServiceData(); stored && !stored->ManifestData().is_null()) {
        try {
            auto info = stored->GetManifestInfo();
            if (!info)
                throw std::runtime_error("no manifest information");
            localManifestETag = info->ETag();
            std::string name = info->AbTestGroupName();
            auto found = std::find(groups.begin(), groups.end(), name);
            if (found == groups.end()) {
                groups.push_back(name);
                groupsModel->SetOptions(groups);
                // push_back may have moved the elements, so the iterator is taken again. A stored
                // group "C" missing from {default, A, B} is appended and selected as index 3.
                found = groups.end() - 1;
            }
            groupsModel->SetValue(static_cast<int>(found - groups.begin()));
        } catch (const std::exception& e) {
            CustomDebug::LogError(e.what());
            CustomDebug::LogError("Failed to parse AB Test manifest.");
        }
    }
    // Attached last, and also after a parse failure. Attached any earlier, selecting the stored
    // group above could run OnTestGroupChanged, which deletes the stored settings.
    groupsModel->onIndexChange = [this](int index) { OnTestGroupChanged(index); };
}

// Without a menu or a popup nothing is shown and onClosed is not called, so the "don't show" flags
// keep their values.
void AbTestView::ShowRestartMessage(std::function<void(bool)> onClosed) {
    DevContent* menu = DevContent::Instance();
    if (Popup* popup = menu ? menu->popup.Get() : nullptr)
        popup->Show(Labels::ReloadMessage, std::move(onClosed));
}

void AbTestView::OnTestUrlToggleChanged(bool state) {
    if (IAbTestService* service = Service())
        service->SetShouldUseTestUrl(state);
    if (!dontShowTestUrlNotification)
        ShowRestartMessage([this](bool dontShow) { dontShowTestUrlNotification = dontShow; });
}

void AbTestView::OnTestGroupChanged(int index) {
    IAbTestService* service = Service();
    const auto& options = groupsModel->Options();
    if (!service || index < 0 || index >= static_cast<int>(options.size()))
        return;
    // A copy, so the name does not depend on the model's option list during the calls that follow.
    const std::string groupName = options[index];
    auto manifest = service->RemoteManifestModel();
    Orvo::Json groupData; // none for the default group
    if (index > 0 && manifest && manifest->AbTest()) {
        const Orvo::Json& data = manifest->AbTest()->Data();
        // A group appended from the stored data but absent from the remote manifest fails this
        // test, so its name is forced with no group data.
        if (data.is_object() && data.contains(groupName) && data[groupName].is_object())
            groupData = data[groupName];
    }
    // The stored settings go first: clearing them after setting the manifest would erase the forced group.
    General::CustomPrefstore::DeleteAll();
    service->SetManifest(manifest.get(), groupName, groupData, localManifestETag);
    // Passed again after the wipe so that the service ends up with the state the tumbler shows.
    service->SetShouldUseTestUrl(testUrlModel && testUrlModel->Value());
    if (abTestModel && abTestModel->onGroupChanged)
        abTestModel->onGroupChanged();
    if (!dontShowGroupNotification)
        ShowRestartMessage([this](bool dontShow) { dontShowGroupNotification = dontShow; });
}

// The tumbler's state is handed back after the reset, so resetting the binding leaves the endpoint
// choice as displayed. The restart message ignores both "don't show" flags and has no callback to
// set them.
void AbTestView::ResetAbTestData() {
    IAbTestService* service = Service();
    if (service) {
        service->ResetAbTestData();
        service->SetShouldUseTestUrl(testUrlModel && testUrlModel->Value());
    }
    if (abTestModel && abTestModel->onReset)
        abTestModel->onReset();
    ShowRestartMessage(nullptr);
}

void RegisterSpecialWidgetTemplates() {
    WidgetsConfigStorage::RegisterTemplate("AbTestWidget", [](Orvo::Transform& parent) -> WidgetView* {
        Orvo::SceneObject& root = UiKit::Column(parent, "AbTestWidget", 4);
        AbTestView& view = root.AddComponent<AbTestView>();
        // The children are created under the column in the order they appear. If a template yields
        // another kind of view, the cast gives null and Init skips binding that control.
        view.testUrlTumbler = dynamic_cast<TumblerView*>(
            WidgetsConfigStorage::LoadProtoform("TumblerWidget")(root.transform()));
        view.groupsDropdown = dynamic_cast<DropdownView*>(
            WidgetsConfigStorage::LoadProtoform("DropdownWidget")(root.transform()));
        view.resetButton =
            dynamic_cast<ButtonView*>(WidgetsConfigStorage::LoadProtoform("ButtonWidget")(root.transform()));
        return &view;
    });
    WidgetsConfigStorage::RegisterTemplate("BuildInfoWidget", [](Orvo::Transform& parent) -> WidgetView* {
        Orvo::SceneObject& root = UiKit::Column(parent, "BuildInfoWidget", 0);
        root.AddComponent<Orvo::UiImage>().SetColor(UiKit::RowColor);
        // Relies on UiKit::Column having put a vertical layout on the root; the result is not
        // tested for null.
        root.GetComponent<Orvo::UiVerticalLayout>()->padding = {14, 10, 6, 6};
        BuildInfoView& view = root.AddComponent<BuildInfoView>();
        Orvo::UiLabel* lines[3];
        // The loop variable is a reference to the array slot, so each new label is stored in lines
        // for the assignments below.
        for (auto*& line : lines) {
            line = &UiKit::Text(root.transform(), "");
            UiKit::Size(line->sceneObject(), -1, 32);
        }
        view.versionText = lines[0];
        view.buildText = lines[1];
        view.branchText = lines[2];
        return &view;
    });
}

} // namespace Modules::UaMenu
