/*
 * Gathers fixed marker strings for text: inline colour codes and percent-delimited placeholders.
 * All are constexpr C strings, so comparing two with == compares addresses; wrap one in
 * std::string_view to compare the characters.
 */
#pragma once

namespace Modules::General {

struct Constants {
    // "^C" then red, green, blue and alpha as two hexadecimal digits each.
    struct TextColorTags {
        static constexpr const char* GRAY = "^C666666FF";
        // Red 0x64 = 100, green 0xB8 = 184, blue 0x04 = 4, alpha 0xFF = 255, so fully opaque.
        static constexpr const char* GREEN = "^C64B804FF";
        static constexpr const char* BLUE = "^C0EB0EAFF";
        static constexpr const char* YELLOW = "^CFFFF00FF";
        static constexpr const char* LIGHT_GRAY = "^CBBBBBBFF";
        static constexpr const char* LIGHT_GREEN = "^C439A04AA";
        // The same colour as GRAY with alpha 0xAA = 170 of 255, about two thirds opaque;
        // LIGHT_BLUE_SECOND_VERSION relates to BLUE in the same way.
        static constexpr const char* LIGHT_GRAY_SECOND_VERSION = "^C666666AA";
        static constexpr const char* LIGHT_BLUE_SECOND_VERSION = "^C0EB0EAAA";
        static constexpr const char* PERKS_DESK_GRAY = "^C5778A6FF";
        static constexpr const char* WHITE = "^CFFFFFFFF";
    };
    // The percent signs belong to the constant, so code that searches for a tag should not add its
    // own.
    struct LocalizationTags {
        static constexpr const char* LINE = "%tag_line%";
        static constexpr const char* COMMA = "%tag_comma%";
        static constexpr const char* USER = "%tag_user%";
        static constexpr const char* TARGET = "%tag_target%";
        static constexpr const char* TYPE = "%tag_type%";
        static constexpr const char* KEY = "%tag_key%";
        static constexpr const char* NUMBER = "%tag_number%";
        static constexpr const char* START_COLOR = "%tag_start_color%";
        static constexpr const char* END_COLOR = "%tag_end_color%";
    };
};

} // namespace Modules::General
