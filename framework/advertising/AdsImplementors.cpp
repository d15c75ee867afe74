/*
 * Turns advert results and modules into text and finds a module by its text. AdModuleNamed
 * compares against ToString's own output, so both directions use one set of names.
 */
#include "framework/advertising/AdsImplementors.h"
#include "framework/advertising/AdvertisingSettings.h"

namespace Modules::Advertising {

const char* ToString(AdActionResultType result) {
    switch (result) {
    case AdActionResultType::Error:
        return "Error";
    case AdActionResultType::Success:
        return "Success";
    case AdActionResultType::Skip:
        return "Skip";
    case AdActionResultType::NoInternet:
        return "NoInternet";
    case AdActionResultType::NotAvailable:
        return "NotAvailable";
    }
    // Reached only for a number outside the enum, such as a cast 9; the caller still gets a valid
    // string.
    return "";
}

std::optional<AdModule> AdModuleNamed(std::string_view name) {
    // None is left out, so the text "None" gives nullopt like an unknown name.
    for (AdModule module : {AdModule::RewardedVideo, AdModule::Interstitial, AdModule::Banner})
        if (name == ToString(module))
            return module;
    return std::nullopt;
}

const char* ToString(AdModule module) {
    switch (module) {
    case AdModule::None:
        return "None";
    case AdModule::RewardedVideo:
        return "RewardedVideo";
    case AdModule::Interstitial:
        return "Interstitial";
    case AdModule::Banner:
        return "Banner";
    }
    return "";
}

} // namespace Modules::Advertising
