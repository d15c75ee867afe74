/*
 * Turns the command line's words into AppOptions in one pass from left to right. The first bad
 * word ends the pass with a message in the result's error; options read before it stay set, so a
 * caller looks at error first. The value parsers take a whole string or refuse it, and write their
 * output only on success.
 */
#include "app/AppOptions.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Tumblix::App {

namespace {

bool ParseCount(const std::string& text, long& out) {
    if (text.empty())
        return false;
    long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars skips no spaces, takes no plus sign and may stop early, so the end is checked
    // too: "12" gives 12, while "12x", " 12" and "+12" are refused. A number too large for long
    // comes back as an error in ec.
    if (ec != std::errc() || end != text.data() + text.size() || value < 0)
        return false;
    out = value;
    return true;
}

bool ParseFraction(const std::string& text, float& out) {
    if (text.empty())
        return false;
    float value = 0.0f;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The finite check is needed for "nan", which parses and would pass both range comparisons.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < 0.0f ||
        value > 1.0f)
        return false;
    out = value;
    return true;
}

// "x,y;x,y;...": at least one touch, each coordinate a share of the screen in [0, 1].
bool ParseAims(const std::string& text, std::vector<ScreenFraction>& out) {
    std::vector<ScreenFraction> aims;
    size_t start = 0;
    while (true) {
        // Without another ';' find gives npos, which min turns into the end of the text, the sign
        // of the last item. "0.5,0.2;1,0" gives the items "0.5,0.2" and "1,0". A trailing ';'
        // leaves an empty item, which has no comma and so refuses the whole list.
        const size_t end = std::min(text.find(';', start), text.size());
        const std::string item = text.substr(start, end - start);
        const size_t comma = item.find(',');
        ScreenFraction aim;
        if (comma == std::string::npos || !ParseFraction(item.substr(0, comma), aim.x) ||
            !ParseFraction(item.substr(comma + 1), aim.y))
            return false;
        aims.push_back(aim);
        if (end == text.size())
            break;
        start = end + 1;
    }
    out = std::move(aims);
    return true;
}

} // namespace

// Names match exactly, case included. ModeNamed in GameApp.cpp falls back to Classic, so a name
// added only here would start a Classic level.
bool IsLevelModeName(const std::string& name) {
    for (const char* mode : {"Classic", "MultiCannon", "Ricochet", "BonusBig", "BonusMedium"})
        if (name == mode)
            return true;
    return false;
}

std::string Usage() {
    return "usage: tumblix [options]\n"
           "  --headless          run without a window or sound\n"
           "  --frames N          stop after N frames\n"
           "  --content DIR       read content from DIR (default: content beside the executable)\n"
           "  --data DIR          keep stored data in DIR (default: $XDG_DATA_HOME/tumblix)\n"
           "  --screenshot FILE   write a PNG of the frame once the scene has settled (of frame N with\n"
           "                      --frames N), then quit\n"
           "  --level MODE:INDEX  start that level (MODE: Classic, MultiCannon, Ricochet, BonusBig,\n"
           "                      BonusMedium; INDEX from 0)\n"
           "  --autoplay          play the level by itself and print its result as the last line\n"
           "  --aims X,Y;X,Y...   autoplay whose first shots touch these points, in order (shares of the\n"
           "                      screen from 0 to 1, x from the left, y from the bottom); then it aims\n"
           "                      by itself\n"
           "  --help              show this text\n";
}

ParseResult ParseAppOptions(const std::vector<std::string>& args) {
    ParseResult result;
    AppOptions& o = result.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Moves i on, so the loop does not read the value as an option. The next word is taken
        // whatever it looks like: in "--frames --headless" the value is "--headless".
        auto value = [&](const char* name) -> const std::string* {
            if (i + 1 >= args.size()) {
                result.error = std::string(name) + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            // Parsing goes on, so a bad word after --help still gives an error.
            o.help = true;
        } else if (arg == "--frames") {
            const std::string* v = value("--frames");
            if (!v)
                return result;
            long n = 0;
            if (!ParseCount(*v, n)) {
                result.error = "--frames wants a whole number of frames, not '" + *v + "'";
                return result;
            }
            o.frames = n;
        } else if (arg == "--autoplay") {
            o.autoplay = true;
        } else if (arg == "--aims") {
            const std::string* v = value("--aims");
            if (!v)
                return result;
            if (!ParseAims(*v, o.aims)) {
                result.error = "--aims wants X,Y;X,Y... with each coordinate from 0 to 1, not '" + *v + "'";
                return result;
            }
            o.autoplay = true;
        } else if (arg == "--level") {
            const std::string* v = value("--level");
            if (!v)
                return result;
            const size_t colon = v->find(':');
            long index = 0;
            // The colon is tested first because npos + 1 would wrap to 0. The upper limit is
            // tested while index is still a long, so the cast to int below keeps its value.
            // "Ricochet:3" gives mode Ricochet, index 3.
            if (colon == std::string::npos || !IsLevelModeName(v->substr(0, colon)) ||
                !ParseCount(v->substr(colon + 1), index) || index > 1000000) {
                result.error =
                    "--level wants MODE:INDEX (a mode name and a level number from 0), not '" + *v + "'";
                return result;
            }
            o.levelMode = v->substr(0, colon);
            o.levelIndex = static_cast<int>(index);
        } else if (arg == "--content" || arg == "--data" || arg == "--screenshot") {
            // arg refers to the option's own word, so it still names the option after value()
            // moves i.
            const std::string* v = value(arg.c_str());
            if (!v)
                return result;
            if (v->empty()) {
                result.error = arg + " needs a non-empty value";
                return result;
            }
            (arg == "--content" ? o.contentDir : arg == "--data" ? o.dataDir : o.screenshot) = *v;
        } else {
            result.error = "unknown option '" + arg + "'";
            return result;
        }
    }
    return result;
}

} // namespace Tumblix::App
