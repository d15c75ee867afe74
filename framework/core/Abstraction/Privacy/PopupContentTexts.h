/*
 * Holds the header, message and two button labels of a popup as public strings, with setters that
 * replace them all at once or one at a time.
 */
#pragma once

#include <string>
#include <utility>

namespace Modules::General::Abstraction::Privacy {

enum class SystemPopupType { None = 0, First = 1, Second = 2 };

// The texts of one privacy popup. The With... setters return the same object, for chaining.
class PopupContentTexts {
public:
    PopupContentTexts() = default;
    PopupContentTexts(std::string header, std::string message, std::string firstButtonText,
                      std::string secondButtonText)
        : Header(std::move(header)), Message(std::move(message)), FirstButtonText(std::move(firstButtonText)),
          SecondButtonText(std::move(secondButtonText)) {}

    // Replaces all four texts, so an empty argument clears its field instead of keeping the old
    // text.
    void UpdateAll(std::string header, std::string message, std::string firstButtonText,
                   std::string secondButtonText) {
        Header = std::move(header);
        Message = std::move(message);
        FirstButtonText = std::move(firstButtonText);
        SecondButtonText = std::move(secondButtonText);
    }
    // The chain edits this object in place and makes no copy, so every holder of a shared pointer
    // to it sees the change. WithHeader("A").WithMessage("B") sets two fields and leaves both
    // button texts as they were.
    PopupContentTexts& WithHeader(std::string header) {
        Header = std::move(header);
        return *this;
    }
    PopupContentTexts& WithMessage(std::string message) {
        Message = std::move(message);
        return *this;
    }
    PopupContentTexts& WithFirstButtonText(std::string firstButtonText) {
        FirstButtonText = std::move(firstButtonText);
        return *this;
    }
    PopupContentTexts& WithSecondButtonText(std::string secondButtonText) {
        SecondButtonText = std::move(secondButtonText);
        return *this;
    }

    std::string Header;
    std::string Message;
    std::string FirstButtonText;
    std::string SecondButtonText;
};

} // namespace Modules::General::Abstraction::Privacy
