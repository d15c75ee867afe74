/*
 * Keeps the menu's Russian wording in one place as compile-time constants, which code such as
 * Popup::Show hands to a widget model as its label.
 */
#pragma once

namespace Modules::UaMenu {

// Captions of the UA menu's widgets.
struct Labels {
    static constexpr const char* Color = "Цвет";
    static constexpr const char* Preset = "Пресет";
    static constexpr const char* Target = "Целевой объект";
    static constexpr const char* Parameter = "Параметр";
    static constexpr const char* ColorScheme = "Цветовая схема";
    static constexpr const char* LocalPosition = "Локальная позиция";
    static constexpr const char* LocalRotation = "Локальный поворот";
    static constexpr const char* LocalScale = "Локальный масштаб";
    // A full sentence rather than a caption: it asks the user to restart the application for the
    // changes to take effect.
    static constexpr const char* ReloadMessage = "Перезапустите приложение, чтобы изменения вступили в силу";
    // Reads "reset the binding", so it is not interchangeable with the plain "reset" of the next
    // constant.
    static constexpr const char* ResetAbTest = "Сбросить привязку";
    static constexpr const char* Reset = "Сбросить";
    static constexpr const char* AbTestGroup = "Группа AB тестов";
    static constexpr const char* UseTestUrl = "Использовать тестовый URL";
    static constexpr const char* TransparencySlider = "Прозрачность меню";
    static constexpr const char* DataControl = "Управление данными";
    static constexpr const char* SaveButton = "Сохранить";
    static constexpr const char* LoadButton = "Загрузить";
    // The popup's don't-show-again switch.
    static constexpr const char* DontShowAgain = "Больше не показывать";
};

} // namespace Modules::UaMenu
