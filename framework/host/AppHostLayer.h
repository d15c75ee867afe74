#pragma once

namespace Modules::Vrex {

// Higher layers start earlier; any other int is a valid layer too.
enum class AppHostLayer : int {
    Application = 0,
    Default = 0,
    PreApplication = 10,
    PostInternal = 90,
    Internal = 100,
};

} // namespace Modules::Vrex
