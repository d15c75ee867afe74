#include "framework/extras/Splash/SplashHelper.h"

#include "engine/render/Image.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "framework/core/AssetLinks/PathUtils.h"
#include "framework/core/Debug/CustomDebug.h"
#include "framework/platform/Bridge/NxJavaBridge.h"
#include "platform/desktop/android/JavaRuntime.h"
#include "platform/desktop/android/NxToolsetDesktop.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

namespace Modules::General {

std::string SplashHelperAndroid::SplashPath() {
    return PathUtils::RemoveLastPathComponent(PathUtils::GetDataRoot()) + SplashResource;
}

std::shared_ptr<Orvo::Texture> SplashHelperAndroid::LoadSplash() {
    // The package's resource is a plain file on this platform; it is read at once.
    std::ifstream in(SplashPath(), std::ios::binary);
    if (!in)
        return nullptr;
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (bytes.empty())
        return nullptr;
    Orvo::Image image;
    std::string error;
    if (!Orvo::LoadPngFromMemory(bytes.data(), bytes.size(), image, error)) {
        CustomDebug::LogWarning("Splash image could not be read: " + error);
        return nullptr;
    }
    auto texture = std::make_shared<Orvo::Texture>(std::move(image));
    texture->wrapMode = Orvo::TextureWrap::Clamp;
    const int mode =
        NxJavaBridge::Runtime()
            .FindClass(Orvo::NxToolsetDesktop::UtilitiesClass)
            .CallStatic(GetMetaDataMethodName, Orvo::JavaKind::Int, {std::string(SplashMetaDataKey)})
            .AsInt();
    splashSize = SplashHelperUtility::CalculateSplashSize(
        Orvo::Vector2(static_cast<float>(texture->width()), static_cast<float>(texture->height())), mode);
    return texture;
}

ISplashHelper& SplashHelper::Implementor() const {
    if (!splashHelperImplementor)
        splashHelperImplementor = std::make_unique<SplashHelperAndroid>();
    return *splashHelperImplementor;
}

namespace SplashHelperUtility {

Orvo::Vector2 CalculateSplashSize(Orvo::Vector2 textureSize, int splashType) {
    const float widthRatio = textureSize.x / static_cast<float>(Orvo::Screen::width());
    const float heightRatio = textureSize.y / static_cast<float>(Orvo::Screen::height());
    float ratio = 1;
    switch (splashType) {
    case 0:
        ratio = std::max({widthRatio, heightRatio, 1.0f});
        break;
    case 1:
        ratio = std::max(widthRatio, heightRatio);
        break;
    case 2:
        ratio = std::min(widthRatio, heightRatio);
        break;
    default:
        throw NotImplementedException("Splash type with value " + std::to_string(splashType) +
                                      " not implemented!");
    }
    return Orvo::Vector2(textureSize.x / ratio, textureSize.y / ratio);
}

} // namespace SplashHelperUtility

std::string PlatformSplash::ToString() const {
    std::string text;
    // Appended piece by piece: building "(" + number in one expression trips a false -Wrestrict in release.
    if (Description.find_first_not_of(" \t\r\n") != std::string::npos) {
        text = Description;
        text += ' ';
    }
    bool opened = false;
    if (HasFixedSize()) {
        text += '(';
        text += std::to_string(Width);
        text += 'x';
        text += std::to_string(Height);
        opened = true;
    }
    if (Orientation != PlatformSplashOrientation::Universal) {
        text += opened ? ", " : "(";
        text += Orientation == PlatformSplashOrientation::Portrait ? "Portrait" : "Landscape";
        opened = true;
    }
    if (opened)
        text += ")";
    return text;
}

} // namespace Modules::General
