/*
 * Reads the version from DevContent and the build number and branch from BuildInfo on each call,
 * for both the labels and the JSON form.
 */
#include "tools/devmenu/UaMenu/BuildInfoWidget.h"

#include "engine/ui/UiLabel.h"
#include "framework/core/Debug/BuildInfo.h"
#include "tools/devmenu/UaMenu/DevContent.h"

namespace Modules::UaMenu {

std::string BuildInfoModel::Version() const {
    return DevContent::ApplicationVersion();
}
std::string BuildInfoModel::Build() const {
    return General::BuildInfo::GetInfoByKey(General::BuildInfo::BuildNumberKey);
}
std::string BuildInfoModel::Branch() const {
    return General::BuildInfo::GetInfoByKey(General::BuildInfo::BranchKey);
}
Orvo::OrderedJson BuildInfoModel::ToJson() const {
    return Orvo::OrderedJson{{"Version", Version()}, {"Build", Build()}, {"Branch", Branch()}};
}

void BuildInfoView::Init(WidgetModel* model) {
    // A model of another kind leaves the labels untouched. Each label is optional, and the texts
    // are written once here, so later changes to the values do not show.
    auto* m = dynamic_cast<BuildInfoModel*>(model);
    if (!m)
        return;
    if (versionText)
        versionText->SetText("Version = " + m->Version());
    if (buildText)
        buildText->SetText("Build = " + m->Build());
    if (branchText)
        branchText->SetText("Branch = " + m->Branch());
}

} // namespace Modules::UaMenu
