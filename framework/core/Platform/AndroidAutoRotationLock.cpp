/*
 * Applies the system auto-rotate switch to the application's four orientation permissions. The
 * service creates the lock object at start-up; its Awake saves the permissions, and each return of
 * focus applies them again according to the switch.
 */
#include "framework/core/Platform/AndroidAutoRotationLock.h"

#include "engine/render/ScreenOrientation.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "framework/core/Platform/AndroidAutoRotationLockService.h"
#include "framework/core/Platform/AndroidScreenOrientationUtility.h"
#include "framework/core/Singletons/SingletonEngine.h"

namespace Modules::General {

using Orvo::ScreenOrientation;

void AndroidAutoRotationLock::Awake() {
    sceneObject().engine().DontDestroyOnLoad(sceneObject());
    // Saved before the first update, which may overwrite the global values with false. Reading
    // them later could take the locked state for the application's own wish.
    autorotateToPortrait = ScreenOrientation::autorotateToPortrait;
    autorotateToPortraitUpsideDown = ScreenOrientation::autorotateToPortraitUpsideDown;
    autorotateToLandscapeLeft = ScreenOrientation::autorotateToLandscapeLeft;
    autorotateToLandscapeRight = ScreenOrientation::autorotateToLandscapeRight;
    UpdateAutoRotation();
}

void AndroidAutoRotationLock::OnApplicationFocus(bool focused) {
    if (focused)
        UpdateAutoRotation();
}

void AndroidAutoRotationLock::UpdateAutoRotation() {
    const bool allowed = AndroidScreenOrientationUtility::AllowAutoRotation();
    // The saved copies are only read here, so turning the switch on again brings back exactly the
    // orientations that were allowed at creation.
    ScreenOrientation::autorotateToPortrait = allowed && autorotateToPortrait;
    ScreenOrientation::autorotateToPortraitUpsideDown = allowed && autorotateToPortraitUpsideDown;
    ScreenOrientation::autorotateToLandscapeLeft = allowed && autorotateToLandscapeLeft;
    ScreenOrientation::autorotateToLandscapeRight = allowed && autorotateToLandscapeRight;
}

void AndroidAutoRotationLockService::InitializeService(ServiceLocator::IServiceContainer&,
                                                       CompleteCallback onCompleteCallback, ErrorCallback) {
    // Each bool counts as 0 or 1. Portrait plus landscape left gives 2 and creates the object;
    // portrait alone gives 1, where there is no rotation to lock.
    const int allowed =
        ScreenOrientation::autorotateToPortrait + ScreenOrientation::autorotateToPortraitUpsideDown +
        ScreenOrientation::autorotateToLandscapeLeft + ScreenOrientation::autorotateToLandscapeRight;
    if (allowed > 1)
        if (Orvo::Engine* engine = SingletonEngine()) // a service of the queue, with no object of its own
            engine->CreateObject("AndroidAutoRotationLock").AddComponent<AndroidAutoRotationLock>();
    if (onCompleteCallback)
        onCompleteCallback();
}

} // namespace Modules::General
