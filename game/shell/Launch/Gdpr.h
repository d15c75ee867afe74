#pragma once

#include "game/runtime/Scenes/Scene.h"
#include "game/shell/Advertising/CustomAdvertisingManager.h"
#include "game/shell/Launch/ServiceInitialization.h"

#include <memory>
#include <string>

namespace Orvo {
class TypeRegistry;
} // namespace Orvo

namespace Tumblix {

// The launch scene: the consent screen covers the start of the services; once they are up, analytics and
// notifications start and the game goes to the first level or, after the shooting tutorial, to the menu.
class Gdpr : public Core::Scene {
public:
    // Its field table entry; the layer's registration calls it.
    static void RegisterFields(Orvo::TypeRegistry& registry);

    Core::LinkScene menu;
    Core::LinkScene level;
    // Templates carrying the transitions.
    std::string transitionLinkWhite;
    std::string transitionLinkLogo;

    Orvo::Routine Init(std::shared_ptr<Core::ITransfer> data) override;
    void EndFadeOut() override;

    void LoadGame(bool ShouldShowLogo);
    static void MuteAudio(CustomAdvertisingManager::AdType type, bool enable);

    ServiceInitialization& Services() { return serviceInitialization; }

protected:
    void OnDestroy() override;

private:
    void ServiceInitialization_OnServicesInitialized();
    Orvo::Routine StartWhenSettled();
    void StartApplication();

    ServiceInitialization serviceInitialization;
    bool subscribed = false;
};

} // namespace Tumblix
