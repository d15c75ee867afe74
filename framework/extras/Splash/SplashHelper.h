#pragma once

#include "engine/math/Vector2.h"
#include "framework/core/Exceptions.h"

#include <memory>
#include <string>

namespace Orvo {
class Texture;
}

namespace Modules::General {

// The static splash image the system showed at launch, and the size it was shown at, so a first scene can
// take over without a jump.
class ISplashHelper {
public:
    virtual ~ISplashHelper() = default;
    virtual Orvo::Vector2 SplashSize() const = 0;
    // Null when the image is missing or unreadable.
    virtual std::shared_ptr<Orvo::Texture> LoadSplash() = 0;
    virtual void UnloadSplash(const std::shared_ptr<Orvo::Texture>& texture) = 0;
};

// The package's image: "res/drawable/orvo_static_splash.png" beside the streaming assets; its scaling mode
// from the manifest meta-data "orvo.splash-mode". Main thread.
class SplashHelperAndroid final : public ISplashHelper {
public:
    static constexpr const char* GetMetaDataMethodName = "UtilitiesGetMetaDataInt";
    static constexpr const char* SplashMetaDataKey = "orvo.splash-mode";
    static constexpr const char* SplashResource = "/res/drawable/orvo_static_splash.png";

    Orvo::Vector2 SplashSize() const override { return splashSize; }
    std::shared_ptr<Orvo::Texture> LoadSplash() override;
    void UnloadSplash(const std::shared_ptr<Orvo::Texture>&) override {}

    static std::string SplashPath();

private:
    Orvo::Vector2 splashSize{0, 0};
};

class SplashHelperDummy final : public ISplashHelper {
public:
    Orvo::Vector2 SplashSize() const override {
        throw NotImplementedException("The method or operation is not implemented.");
    }
    std::shared_ptr<Orvo::Texture> LoadSplash() override {
        throw NotImplementedException("The method or operation is not implemented.");
    }
    void UnloadSplash(const std::shared_ptr<Orvo::Texture>&) override {
        throw NotImplementedException("The method or operation is not implemented.");
    }
};

// Forwards to the platform's helper, made on first use.
class SplashHelper final : public ISplashHelper {
public:
    Orvo::Vector2 SplashSize() const override { return Implementor().SplashSize(); }
    std::shared_ptr<Orvo::Texture> LoadSplash() override { return Implementor().LoadSplash(); }
    void UnloadSplash(const std::shared_ptr<Orvo::Texture>& texture) override {
        Implementor().UnloadSplash(texture);
    }

private:
    ISplashHelper& Implementor() const;
    mutable std::unique_ptr<ISplashHelper> splashHelperImplementor;
};

namespace SplashHelperUtility {
// Mode 0: scaled down only; 1: the whole image fits the screen; 2: the image fills it. Other modes:
// NotImplementedException "Splash type with value {0} not implemented!".
Orvo::Vector2 CalculateSplashSize(Orvo::Vector2 textureSize, int splashType);
} // namespace SplashHelperUtility

enum class PlatformSplashOrientation { Universal = 0, Portrait = 1, Landscape = 2 };

// A splash image slot as build tooling describes it.
struct PlatformSplash {
    std::string SerializedPropertyName;
    std::string Description;
    int Width = 0;
    int Height = 0;
    PlatformSplashOrientation Orientation = PlatformSplashOrientation::Universal;
    int TargetDevice = 0;
    std::shared_ptr<Orvo::Texture> Texture;

    PlatformSplash(std::string serializedPropertyName, std::string description, int width, int height,
                   int targetDevice, PlatformSplashOrientation orientation)
        : SerializedPropertyName(std::move(serializedPropertyName)), Description(std::move(description)),
          Width(width), Height(height), Orientation(orientation), TargetDevice(targetDevice) {}
    PlatformSplash(std::string serializedPropertyName, std::string description, int targetDevice,
                   PlatformSplashOrientation orientation)
        : PlatformSplash(std::move(serializedPropertyName), std::move(description), 0, 0, targetDevice,
                         orientation) {}

    bool HasFixedSize() const { return Width > 0 && Height > 0; }
    std::string ToString() const;
};

} // namespace Modules::General
