#pragma once

#include <functional>

namespace Orvo {

// Hands the window's typed text to `onText` as the window system reports it, whoever drains its event
// queue; does nothing without a window. Main thread only.
class TextInputWatch {
public:
    explicit TextInputWatch(std::function<void(const char*)> onText);
    ~TextInputWatch();
    TextInputWatch(const TextInputWatch&) = delete;
    TextInputWatch& operator=(const TextInputWatch&) = delete;

private:
    std::function<void(const char*)> onText;
    bool watching = false;
};

} // namespace Orvo
