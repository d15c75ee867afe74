#pragma once

#include "tools/devmenu/UaMenu/WidgetModel.h"

namespace Modules::UaMenu {

// Shows the application version, the build number and the branch of the build. Read-only: written to
// "ua_data.json" when asked for, never applied back.
class BuildInfoModel : public UnstoredWidgetModel {
public:
    std::string Version() const;
    std::string Build() const;
    std::string Branch() const;
    Orvo::OrderedJson ToJson() const override;
};

class BuildInfoView : public WidgetView {
public:
    Orvo::Ref<Orvo::UiLabel> versionText, buildText, branchText;
    void Init(WidgetModel* model) override;
};

// The templates "AbTestWidget" and "BuildInfoWidget".
void RegisterSpecialWidgetTemplates();

} // namespace Modules::UaMenu
