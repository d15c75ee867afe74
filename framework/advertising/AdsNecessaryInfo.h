#pragma once

#include "engine/base/Delegate.h"
#include "framework/core/Abstraction/IStatisticsManager.h"
#include "framework/core/Events/SubscriberDescriptors.h"

#include <memory>

namespace Modules::Advertising {

// Player facts the availability rules need.
class IAdvertisingNecessaryInfo {
public:
    virtual ~IAdvertisingNecessaryInfo() = default;
    virtual bool IsPersonalDataDeleted() = 0;
    virtual Orvo::MulticastDelegate<>& OnPersonalDataDeletingDetect() = 0;
    // -1 while no statistics manager is registered.
    virtual int CurrentPlayerLevel() = 0;
    virtual Orvo::MulticastDelegate<int>& OnPlayerLevelUpdate() = 0;
};

class AdsNecessaryInfoServiceImplementation : public IAdvertisingNecessaryInfo {
public:
    // Subscribes to the personal-data deletion event at once, so a deletion hides the banner.
    AdsNecessaryInfoServiceImplementation();
    ~AdsNecessaryInfoServiceImplementation() override;

    bool IsPersonalDataDeleted() override { return false; }
    Orvo::MulticastDelegate<>& OnPersonalDataDeletingDetect() override {
        return onPersonalDataDeletingDetect;
    }
    int CurrentPlayerLevel() override;
    Orvo::MulticastDelegate<int>& OnPlayerLevelUpdate() override { return onPlayerLevelUpdate; }

private:
    void StatisticsManager_OnCurrentLevelChanged(int levelNumber);

    std::shared_ptr<General::Abstraction::IStatisticsManager> statisticsManager;
    Orvo::MulticastDelegate<> onPersonalDataDeletingDetect;
    Orvo::MulticastDelegate<int> onPlayerLevelUpdate;
    General::Ioc::SubscriptionToken deletionSubscription;
};

// How long the player has not touched the screen. Ticks once a second of inactivity.
class InactivityTimer {
public:
    static InactivityTimer& Instance();
    static InactivityTimer* InstanceIfExist();

    Orvo::MulticastDelegate<> OnUpdateInactivityTimer;
    std::function<bool()> UpdateTimerCondition;

    float InactivityTime() const { return inactivityTime; }
    void SetInactivityTime(float value) { inactivityTime = value; }
    void ResetInactivityTimer() { inactivityTime = 0.0f; }

    // One frame; `isTouchHeld` is whether the primary pointer is down.
    void Update(float deltaTime, bool isTouchHeld);

    ~InactivityTimer();

private:
    InactivityTimer();
    static constexpr float invokeDelay = 1.0f;
    float inactivityTime = 0.0f;
    float lastInvokeTime = 0.0f;
};

} // namespace Modules::Advertising
