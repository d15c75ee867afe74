/*
 * Draws a label's text and inline icons into a texture of its own and shows that texture as a
 * single quad. ParseRich cuts the tagged text into runs of one look, Layout arranges them into
 * lines of measured pieces, and EnsureRendered paints these into an image; Populate then places
 * the result in the rectangle. Measure shares the first two steps and caches their sizes for the
 * layout system. Layout and drawing work in pixels, which are canvas units times the pixel scale,
 * and results are divided by that scale on the way out. Pieces refer to runs by index, so a layout
 * is only usable with the run list it was made from.
 */
#include "engine/ui/UiLabel.h"

#include "engine/base/Log.h"
#include "engine/math/Maths.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiFieldCodecs.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiTree.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <vector>

namespace Orvo {

namespace {

// A stretch of text with one style, colour and size, or a single icon. Without a colour of its own
// it takes the label's tint when it is drawn.
struct Run {
    std::string text;
    UiFontStyle style;
    std::optional<Color> color;
    float size;      // canvas units
    int sprite = -1; // an inline icon of the sheet instead of text
    bool tint = false;
};

// An icon's height and how far it sinks below the baseline, for a run of `px` pixels. Icons leave a margin
// round their picture, so the box is taller than the letters for the picture to stand about as tall as a
// capital, centred on them.
int IconHeight(int px) {
    // At 20 pixels the box is 26 high and IconBelow gives 5, so it reaches from 5 below the
    // baseline to 21 above it.
    return std::max(1, Maths::RoundToInt(px * 1.3f));
}
int IconBelow(int px) {
    return Maths::RoundToInt(px * 0.24f);
}
int IconWidth(const Sprite& sprite, int px) {
    // A sprite without height counts as square, which avoids dividing by zero.
    float aspect = sprite.rect.height > 0 ? sprite.rect.width / sprite.rect.height : 1.0f;
    return std::max(1, Maths::RoundToInt(IconHeight(px) * aspect));
}

// Attributes of a tag such as `sprite name="Gem" tint=1` or `sprite=3`: the value after the tag's own name
// under "", the others by name. False when the tag is not well formed.
bool ParseAttributes(const std::string& tag, size_t from, std::map<std::string, std::string>& out) {
    size_t i = from;
    std::string key;
    while (i <= tag.size()) {
        while (i < tag.size() && tag[i] == ' ')
            ++i;
        if (i >= tag.size())
            return true;
        // An equals sign with no name before it is the tag's own value, as in `sprite=3`, and is
        // stored under the empty key.
        if (tag[i] == '=') {
            key = "";
        } else {
            size_t end = tag.find_first_of("= ", i);
            key = tag.substr(i, end == std::string::npos ? std::string::npos : end - i);
            i = end == std::string::npos ? tag.size() : end;
            // The equals sign must follow the name directly; a bare word or a space before it
            // makes the tag malformed.
            if (i >= tag.size() || tag[i] != '=')
                return false;
        }
        ++i; // past '='
        std::string value;
        // A quoted value may contain spaces and ends at the same kind of quote that opened it; an
        // unquoted one ends at the next space.
        if (i < tag.size() && (tag[i] == '"' || tag[i] == '\'')) {
            size_t close = tag.find(tag[i], i + 1);
            if (close == std::string::npos)
                return false;
            value = tag.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            size_t end = tag.find(' ', i);
            value = tag.substr(i, end == std::string::npos ? std::string::npos : end - i);
            i = end == std::string::npos ? tag.size() : end;
        }
        // Empty values and repeated names are refused, so no attribute silently replaces an
        // earlier one.
        if (value.empty() || out.count(key))
            return false;
        out[key] = value;
    }
    return true;
}

// The sheet index a sprite tag names, or -1 (the tag still goes: a missing icon draws nothing). Nothing when
// the tag is not a sprite tag.
std::optional<int> SpriteTag(const std::string& tag, const UiSpriteAsset* sheet, bool& tint) {
    // The name must be followed by a space, an equals sign or the end, so a longer word that
    // merely starts with `sprite` is not taken for this tag.
    if (tag.rfind("sprite", 0) != 0 || (tag.size() > 6 && tag[6] != ' ' && tag[6] != '='))
        return std::nullopt;
    std::map<std::string, std::string> attributes;
    if (!ParseAttributes(tag, 6, attributes))
        return std::nullopt;
    tint = attributes.count("tint") && attributes["tint"] == "1";
    std::string index = attributes.count("index") ? attributes["index"] : attributes[""];
    std::string name = attributes["name"];
    // Exactly one of index and name has to be given; with both or neither the tag is left as text.
    if (index.empty() == name.empty())
        return std::nullopt;
    int found = -1;
    if (!index.empty()) {
        char* end = nullptr;
        long i = std::strtol(index.c_str(), &end, 10);
        // The whole value must be a number: `3x` and negative values make this no sprite tag at
        // all, while a number past the end of the sheet is a missing icon and keeps -1.
        if (!end || *end != '\0' || i < 0)
            return std::nullopt;
        if (sheet && i < static_cast<long>(sheet->sprites.size()))
            found = static_cast<int>(i);
    } else if (sheet) {
        found = sheet->IndexOf(name);
    }
    if (found < 0) {
        // The text is parsed again for measuring and for each font size that best fit tries, so a
        // missing icon is reported once per sheet name and tag.
        static std::set<std::string> reported;
        std::string what = (sheet ? sheet->name : std::string("(no sheet)")) + " " + tag;
        if (reported.insert(what).second)
            Log::Warning("the inline icon <" + tag + "> is not in the label's sprite sheet" +
                         (sheet ? " '" + sheet->name + "'" : std::string(" (it has none)")));
    }
    return found;
}

UiFontStyle Combine(bool bold, bool italic) {
    if (bold && italic)
        return UiFontStyle::BoldItalic;
    if (bold)
        return UiFontStyle::Bold;
    return italic ? UiFontStyle::Italic : UiFontStyle::Normal;
}

std::optional<Color> ParseHexColor(const std::string& v) {
    if (v.size() != 7 && v.size() != 9)
        return std::nullopt;
    if (v[0] != '#')
        return std::nullopt;
    // Without a fourth pair the colour is opaque. `#FF8000` gives 255, 128, 0 and this 255.
    unsigned parts[4] = {0, 0, 0, 255};
    // i counts the digits after the '#' in steps of two, hence the k from 1 to 2 when reading and
    // the i / 2 when storing.
    for (size_t i = 0; i + 1 < v.size(); i += 2) {
        unsigned value = 0;
        for (size_t k = 1; k <= 2; ++k) {
            char c = v[i + k];
            value <<= 4;
            if (c >= '0' && c <= '9')
                value |= static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f')
                value |= static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                value |= static_cast<unsigned>(c - 'A' + 10);
            else
                return std::nullopt;
        }
        parts[i / 2] = value;
    }
    return Color(parts[0] / 255.0f, parts[1] / 255.0f, parts[2] / 255.0f, parts[3] / 255.0f);
}

// Splits the text at each tag it understands. Tags change the state below, and flush stamps that
// state on the text gathered so far.
std::vector<Run> ParseRich(const std::string& text, bool rich, UiFontStyle baseStyle, float baseSize,
                           const UiSpriteAsset* sheet) {
    bool baseBold = baseStyle == UiFontStyle::Bold || baseStyle == UiFontStyle::BoldItalic;
    bool baseItalic = baseStyle == UiFontStyle::Italic || baseStyle == UiFontStyle::BoldItalic;
    // Counters let equal tags nest: in `<b><b>x</b>y</b>` the y is still bold. A closing tag too
    // many is ignored, and a style set on the label itself cannot be switched off by a tag.
    int bold = 0, italic = 0;
    // Colours and sizes are stacks, so a closing tag returns to the value around it.
    std::vector<Color> colors;
    std::vector<float> sizes;
    std::vector<Run> runs;
    std::string current;
    auto flush = [&] {
        if (current.empty())
            return;
        runs.push_back({current, Combine(baseBold || bold > 0, baseItalic || italic > 0),
                        colors.empty() ? std::nullopt : std::optional<Color>(colors.back()),
                        sizes.empty() ? baseSize : sizes.back()});
        current.clear();
    };
    for (size_t i = 0; i < text.size(); ++i) {
        if (rich && text[i] == '<') {
            size_t close = text.find('>', i);
            if (close != std::string::npos) {
                std::string tag = text.substr(i + 1, close - i - 1);
                bool known = true;
                // The gathered text must be stored before the tag changes the look. If the tag
                // turns out to be unknown, the text is merely split into two runs, which Layout
                // treats as one word.
                flush();
                if (tag == "b")
                    ++bold;
                else if (tag == "/b")
                    bold = std::max(0, bold - 1);
                else if (tag == "i")
                    ++italic;
                else if (tag == "/i")
                    italic = std::max(0, italic - 1);
                else if (tag == "/color") {
                    if (!colors.empty())
                        colors.pop_back();
                } else if (tag == "/size") {
                    if (!sizes.empty())
                        sizes.pop_back();
                } else if (tag.rfind("color=", 0) == 0) {
                    std::string value = tag.substr(6);
                    // The value may stand in double quotes.
                    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                        value = value.substr(1, value.size() - 2);
                    if (auto c = ParseHexColor(value))
                        colors.push_back(*c);
                    else
                        known = false;
                } else if (bool tint = false; auto icon = SpriteTag(tag, sheet, tint)) {
                    // A recognised tag with a missing icon adds no run, but it still counts as
                    // known and vanishes from the text.
                    if (*icon >= 0)
                        runs.push_back({"", Combine(baseBold || bold > 0, baseItalic || italic > 0),
                                        colors.empty() ? std::nullopt : std::optional<Color>(colors.back()),
                                        sizes.empty() ? baseSize : sizes.back(), *icon, tint});
                } else if (tag.rfind("size=", 0) == 0) {
                    char* end = nullptr;
                    std::string value = tag.substr(5);
                    float s = std::strtof(value.c_str(), &end);
                    // A size is in canvas units like the font size, and must be a positive number
                    // with nothing after it. It is absolute, so best fit does not shrink it.
                    if (end && *end == '\0' && s > 0)
                        sizes.push_back(s);
                    else
                        known = false;
                } else {
                    known = false;
                }
                // For an unknown tag only the '<' is kept as text and the scan goes on with the
                // next character, so in `<x<b>y` the inner tag still works.
                if (known) {
                    i = close;
                    continue;
                }
            }
        }
        current += text[i];
    }
    flush();
    return runs;
}

// The smallest unit that is placed: part of a word, one space or one icon. The width is in pixels,
// and run is an index into the list passed to Layout.
struct Piece {
    std::string text;
    size_t run;
    int width;
    bool space;
    bool joined = false; // follows the previous piece with no space between: they wrap together
};

// Sizes in pixels; the ascent is the distance from the line's top to the baseline its pieces
// share.
struct Line {
    std::vector<Piece> pieces;
    int width = 0;
    int height = 0;
    int ascent = 0;
};

struct Laid {
    std::vector<Line> lines;
    int width = 0;
    int height = 0;
};

// Never below one pixel, however small the size or the scale.
int PixelSize(float units, float scale) {
    return std::max(1, Maths::RoundToInt(units * scale));
}

// Places the runs from left to right, breaking at '\n' and, when maxWidth is above 0, before words
// that no longer fit. Line heights are only worked out afterwards, since the tallest piece decides
// them.
Laid Layout(UiFont& font, const std::vector<Run>& runs, float scale, float spacing, int maxWidth,
            float baseSize, UiFontStyle baseStyle, const UiSpriteAsset* sheet) {
    Laid laid;
    laid.lines.emplace_back();
    auto newLine = [&] {
        Line& last = laid.lines.back();
        // Spaces at the end of a finished line would shift it when it is centred or aligned right.
        while (!last.pieces.empty() && last.pieces.back().space) {
            last.width -= last.pieces.back().width;
            last.pieces.pop_back();
        }
        laid.lines.emplace_back();
    };
    auto add = [&](Piece piece) {
        Line* line = &laid.lines.back();
        // A space never causes a wrap; it may run past the edge and is trimmed once the line is
        // closed.
        if (!piece.space && maxWidth > 0 && line->width + piece.width > maxWidth) {
            // The pieces of one word go to the next line together.
            size_t first = line->pieces.size();
            // Walks back to the piece that began this word. For `ab<b>cd</b>` with no room for cd,
            // ab is carried along, so the word does not break where its style changes.
            if (piece.joined)
                while (first > 0 && !line->pieces[first - 1].space) {
                    --first;
                    if (!line->pieces[first].joined)
                        break;
                }
            // If nothing but spaces stands before the word, a new line would give it no more room,
            // so it stays here and overflows.
            bool hasWord = std::any_of(line->pieces.begin(), line->pieces.begin() + static_cast<long>(first),
                                       [](const Piece& p) { return !p.space; });
            if (hasWord) {
                std::vector<Piece> carried(
                    std::make_move_iterator(line->pieces.begin() + static_cast<long>(first)),
                    std::make_move_iterator(line->pieces.end()));
                // The carried pieces leave this line before newLine runs, so that the spaces in
                // front of them become its end and are trimmed.
                for (const Piece& p : carried)
                    line->width -= p.width;
                line->pieces.resize(first);
                newLine();
                // newLine may have moved the lines to new memory, so the pointer is taken again.
                line = &laid.lines.back();
                for (Piece& p : carried) {
                    line->width += p.width;
                    line->pieces.push_back(std::move(p));
                }
            }
        }
        // With wrapping on, this also drops the spaces that open a line after a '\n'; the first
        // line keeps its own.
        if (piece.space && line->pieces.empty() && laid.lines.size() > 1 && maxWidth > 0)
            return; // a wrapped line starts at its first word
        line->width += piece.width;
        line->pieces.push_back(std::move(piece));
    };
    bool afterWord = false; // the last piece laid was a word or an icon, with nothing between
    for (size_t r = 0; r < runs.size(); ++r) {
        const Run& run = runs[r];
        int px = PixelSize(run.size, scale);
        if (run.sprite >= 0) {
            // An icon behaves like part of a word: directly after letters it is joined to them and
            // wraps with them.
            add({"", r, IconWidth(*sheet->sprites[static_cast<size_t>(run.sprite)], px), false, afterWord});
            afterWord = true;
            continue;
        }
        std::string word;
        // Called at spaces, line breaks and the end of each run. afterWord outlives the run, which
        // is how the next run's first piece learns that it continues this word.
        auto flushWord = [&] {
            if (word.empty())
                return;
            add({word, r, font.Measure(word, run.style, px), false, afterWord});
            word.clear();
            afterWord = true;
        };
        for (char c : run.text) {
            if (c == '\n') {
                flushWord();
                newLine();
                afterWord = false;
            } else if (c == ' ') {
                flushWord();
                // Each space is a piece of its own, so that trimming can remove them one by one.
                add({" ", r, font.Measure(" ", run.style, px), true});
                afterWord = false;
            } else {
                word += c;
            }
        }
        flushWord();
    }
    int basePx = PixelSize(baseSize, scale);
    for (size_t i = 0; i < laid.lines.size(); ++i) {
        Line& line = laid.lines[i];
        line.height = 0;
        line.ascent = 0;
        // An empty line has no pieces to take a height from and gets that of the label's own font
        // size and style.
        if (line.pieces.empty()) {
            line.height = font.LineHeight(baseStyle, basePx);
            line.ascent = font.Ascent(baseStyle, basePx);
        }
        // Ascent and depth are collected apart, because the tallest piece above the baseline need
        // not be the one that reaches lowest.
        int below = line.height - line.ascent;
        for (const Piece& p : line.pieces) {
            const Run& run = runs[p.run];
            int px = PixelSize(run.size, scale);
            if (run.sprite >= 0) {
                line.ascent = std::max(line.ascent, IconHeight(px) - IconBelow(px));
                below = std::max(below, IconBelow(px));
                continue;
            }
            line.height = std::max(line.height, font.LineHeight(run.style, px));
            line.ascent = std::max(line.ascent, font.Ascent(run.style, px));
            below = std::max(below, font.LineHeight(run.style, px) - font.Ascent(run.style, px));
        }
        // A tall icon beside small text can need more room than either font line height, so the
        // line grows to the sum of both parts.
        line.height = std::max(line.height, line.ascent + below);
        laid.width = std::max(laid.width, line.width);
        // Spacing stretches the step to the next line but not the last line: two lines of 20 with
        // a spacing of 1.5 make 30 + 20 = 50 pixels.
        int step = i + 1 < laid.lines.size() ? Maths::RoundToInt(line.height * spacing) : line.height;
        laid.height += step;
    }
    return laid;
}

// Blends `over` onto `under`, both unpremultiplied.
Color32 BlendOver(Color32 under, Color over) {
    Color u = under;
    float a = over.a + u.a * (1.0f - over.a);
    // Both layers fully transparent: there is no colour to work out, and the division below would
    // be by zero.
    if (a <= 0.0f)
        return Color32(0, 0, 0, 0);
    return Color32(Color((over.r * over.a + u.r * u.a * (1.0f - over.a)) / a,
                         (over.g * over.a + u.g * u.a * (1.0f - over.a)) / a,
                         (over.b * over.a + u.b * u.a * (1.0f - over.a)) / a, a));
}

// Draws the sprite scaled into the w x h box whose top-left is (x, y) counted from the image's top row.
// Each pixel averages a grid of bilinear samples over its footprint, so a large icon shrinks cleanly.
void DrawIcon(Image& image, int x, int y, int w, int h, const Sprite& sprite, std::optional<Color> tint) {
    if (!sprite.texture || w <= 0 || h <= 0)
        return;
    const Image& source = sprite.texture->image();
    if (source.width <= 0 || source.height <= 0 ||
        source.pixels.size() != static_cast<size_t>(source.width) * source.height)
        return; // a render target has no pixels here
    // Samples stay inside the sprite's own rectangle, so neighbouring icons on the sheet do not
    // bleed into its edges; the second clamp keeps them inside the texture.
    auto texel = [&](int sx, int sy) {
        sx = std::clamp(sx, static_cast<int>(sprite.rect.xMin()), static_cast<int>(sprite.rect.xMax()) - 1);
        sy = std::clamp(sy, static_cast<int>(sprite.rect.yMin()), static_cast<int>(sprite.rect.yMax()) - 1);
        return Color(
            source.GetPixel(std::clamp(sx, 0, source.width - 1), std::clamp(sy, 0, source.height - 1)));
    };
    // Premultiplied bilinear sample at a point of the texture (pixel centres at .5).
    auto sample = [&](float u, float v) {
        float fx = u - 0.5f, fy = v - 0.5f;
        int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
        float tx = fx - x0, ty = fy - y0;
        Color sum(0, 0, 0, 0);
        const int dx[4] = {0, 1, 0, 1}, dy[4] = {0, 0, 1, 1};
        const float wt[4] = {(1 - tx) * (1 - ty), tx * (1 - ty), (1 - tx) * ty, tx * ty};
        for (int k = 0; k < 4; ++k) {
            Color c = texel(x0 + dx[k], y0 + dy[k]);
            // Colours are weighted by their alpha, so that the hidden colour of transparent texels
            // leaves no fringe round the icon.
            sum.r += c.r * c.a * wt[k];
            sum.g += c.g * c.a * wt[k];
            sum.b += c.b * c.a * wt[k];
            sum.a += c.a * wt[k];
        }
        return sum;
    };
    float stepX = sprite.rect.width / w, stepY = sprite.rect.height / h;
    // One sample for each source pixel a target pixel covers, on either axis: a 64-pixel sprite
    // drawn 16 wide has a step of 4 and takes 4 x 4 samples. The cap of 8 bounds the cost at 64
    // samples per pixel.
    int grid = std::clamp(static_cast<int>(std::ceil(std::max(stepX, stepY))), 1, 8);
    for (int row = 0; row < h; ++row) {
        int targetRow = y + row;
        if (targetRow < 0 || targetRow >= image.height)
            continue;
        // In an image 10 high, the top row 0 is stored as row 9. The v coordinate below counts
        // down from the sprite's upper edge for the same reason.
        int imageY = image.height - 1 - targetRow; // images run bottom-up
        for (int col = 0; col < w; ++col) {
            int imageX = x + col;
            if (imageX < 0 || imageX >= image.width)
                continue;
            Color sum(0, 0, 0, 0);
            for (int gy = 0; gy < grid; ++gy)
                for (int gx = 0; gx < grid; ++gx) {
                    float u = sprite.rect.xMin() + (col + (gx + 0.5f) / grid) * stepX;
                    float v = sprite.rect.yMax() - (row + (gy + 0.5f) / grid) * stepY;
                    Color c = sample(u, v);
                    sum.r += c.r;
                    sum.g += c.g;
                    sum.b += c.b;
                    sum.a += c.a;
                }
            float n = static_cast<float>(grid * grid);
            if (sum.a <= 0.0f)
                continue;
            // Dividing by the summed alpha undoes the weighting of the colours, while the alpha
            // itself is averaged over all samples, so pixels partly covered by the icon stay
            // partly transparent.
            Color over(sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a / n);
            if (tint) {
                over.r *= tint->r;
                over.g *= tint->g;
                over.b *= tint->b;
                over.a *= tint->a;
            }
            image.SetPixel(imageX, imageY, BlendOver(image.GetPixel(imageX, imageY), over));
        }
    }
}

} // namespace

// Called by the setters whose values alter the text's shape or look. The look counter outdates the
// cached measurements, and stale does the same for the texture. The tint is not handled here, as
// EnsureRendered compares it itself.
void UiLabel::Changed() {
    ++look;
    UiTree::LayoutInputChanged();
    stale = true;
    SetVerticesDirty();
}

void UiLabel::SetText(std::string value) {
    if (value == content)
        return;
    content = std::move(value);
    Changed();
}

void UiLabel::SetSpriteAsset(std::shared_ptr<UiSpriteAsset> value) {
    if (value == sprites)
        return;
    sprites = std::move(value);
    Changed();
}

void UiLabel::SetFont(std::shared_ptr<UiFont> value) {
    // Null stands for the default font; it is replaced before the comparison, so clearing a label
    // that already uses the default changes nothing.
    if (!value)
        value = UiFont::Default();
    if (value == face)
        return;
    face = std::move(value);
    Changed();
}

void UiLabel::SetFontSize(int value) {
    if (value == size)
        return;
    size = std::max(1, value);
    Changed();
}

void UiLabel::SetFontStyle(UiFontStyle value) {
    if (value == style)
        return;
    style = value;
    Changed();
}

void UiLabel::SetAlignment(UiAlignment value) {
    if (value == align)
        return;
    align = value;
    Changed();
}

void UiLabel::SetRichText(bool value) {
    if (value == rich)
        return;
    rich = value;
    Changed();
}

void UiLabel::SetWrap(bool value) {
    if (value == wrapping)
        return;
    wrapping = value;
    Changed();
}

void UiLabel::SetLineSpacing(float value) {
    if (value == spacing)
        return;
    spacing = value;
    Changed();
}

void UiLabel::SetBestFit(bool value, int minSize, int maxSize) {
    fit = value;
    // Keeps 1 <= fitMin <= fitMax, which the search in EnsureRendered relies on to try at least
    // one size. Bounds given the wrong way round collapse to the smaller: 30 and 10 give 10 to 10.
    fitMin = std::max(1, std::min(minSize, maxSize));
    fitMax = std::max(fitMin, maxSize);
    Changed();
}

float UiLabel::CurrentPixelScale() const {
    UiCanvas* c = canvas();
    // Text is laid out at the canvas scale, limited to 0.25..4; without a canvas one unit is one
    // pixel.
    return std::clamp(c ? c->scaleFactor() : 1.0f, 0.25f, 4.0f);
}

// Layouts ask every frame; the text is measured again only when it or its look changed.
float UiLabel::Measure(int maxWidth, bool height) {
    if (!face || content.empty())
        return 0.0f;
    float scale = CurrentPixelScale();
    // Width and height are usually asked for with different limits, so each has its own cache and
    // neither pushes the other out.
    Measured& cached = height ? heightCache : widthCache;
    if (cached.look == look && cached.scale == scale && cached.maxWidth == maxWidth)
        return cached.value;
    // Measured at the set font size, also when best fit is on, so the preferred size does not
    // depend on the size that best fit picks.
    Laid laid = Layout(*face, ParseRich(content, rich, style, static_cast<float>(size), sprites.get()), scale,
                       spacing, maxWidth, static_cast<float>(size), style, sprites.get());
    cached = {look, scale, maxWidth, (height ? laid.height : laid.width) / scale};
    return cached.value;
}

float UiLabel::preferredWidth() {
    // A limit of 0 means no wrapping: this is the width of the longest line as the text stands.
    return Measure(0, false);
}

float UiLabel::preferredHeight() {
    float scale = CurrentPixelScale();
    // A wrapped height depends on the rectangle's current width, so that width has to be settled
    // before this is asked. A new width is a new cache key and leads to a fresh measurement.
    int maxWidth = wrapping ? std::max(1, Maths::RoundToInt(rectTransform().rect().width * scale)) : 0;
    return Measure(maxWidth, true);
}

int UiLabel::resolvedFontSize() {
    // The size chosen by best fit is only known after rendering, so this may draw the text.
    EnsureRendered(CurrentPixelScale());
    return usedSize;
}

const std::shared_ptr<Texture>& UiLabel::RenderedTexture() {
    EnsureRendered(CurrentPixelScale());
    return rendered;
}

bool UiLabel::NeedsRebuild(float pixelScale) {
    Rect area = rectTransform().rect();
    Color rgb(tint.r, tint.g, tint.b, 1.0f);
    // This test and the one in EnsureRendered must list the same inputs. The tint's alpha is left
    // out on purpose: Populate passes it on in the vertices, so a fade does not redraw the text.
    if (!stale && pixelScale == renderedScale && area.width == renderedWidth &&
        area.height == renderedHeight && rgb == renderedColor)
        return false;
    stale = true;
    EnsureRendered(pixelScale);
    return true;
}

void UiLabel::EnsureRendered(float scale) {
    Rect area = rectTransform().rect();
    Color rgb(tint.r, tint.g, tint.b, 1.0f);
    if (!stale && scale == renderedScale && area.width == renderedWidth && area.height == renderedHeight &&
        rgb == renderedColor)
        return;
    // The inputs are recorded before the exit for empty text, so an empty label counts as up to
    // date too. Without a texture, Populate then adds nothing.
    stale = false;
    renderedScale = scale;
    renderedWidth = area.width;
    renderedHeight = area.height;
    renderedColor = rgb;
    rendered.reset();
    blockSize = {};
    usedSize = size;
    if (!face || content.empty())
        return;

    int maxWidth = wrapping ? std::max(1, Maths::RoundToInt(area.width * scale)) : 0;
    std::vector<Run> runs;
    Laid laid;
    int chosen = size;
    // Best fit goes down from the largest size and stops at the first whose block fits, and if
    // none does the smallest is used. Without best fit, both ends are the set size and the loop
    // runs once.
    int from = fit ? fitMax : size, to = fit ? fitMin : size;
    for (int s = from; s >= to; --s) {
        chosen = s;
        runs = ParseRich(content, rich, style, static_cast<float>(s), sprites.get());
        laid = Layout(*face, runs, scale, spacing, maxWidth, static_cast<float>(s), style, sprites.get());
        // The width is tested even when wrapping, since a single long word can still stick out.
        // Half a pixel is allowed for rounding.
        if (!fit || (laid.width <= area.width * scale + 0.5f && laid.height <= area.height * scale + 0.5f))
            break;
    }
    usedSize = chosen;

    Image image;
    // The image is as large as the laid-out block, not the rectangle, and starts fully
    // transparent.
    image.width = std::max(1, laid.width);
    image.height = std::max(1, laid.height);
    image.pixels.assign(static_cast<size_t>(image.width) * image.height, Color32(0, 0, 0, 0));
    float alignX = AlignmentFraction(align).x;
    int top = 0;
    for (size_t i = 0; i < laid.lines.size(); ++i) {
        const Line& line = laid.lines[i];
        // Lines are aligned inside the block here, and Populate aligns the block inside the
        // rectangle. With a fraction of 0.5, a line of 60 in a block of 100 starts at 20.
        int x = Maths::RoundToInt((laid.width - line.width) * alignX);
        for (const Piece& p : line.pieces) {
            const Run& run = runs[p.run];
            int px = PixelSize(run.size, scale);
            if (run.sprite >= 0) {
                const Sprite& icon = *sprites->sprites[static_cast<size_t>(run.sprite)];
                std::optional<Color> tintWith;
                // Only icons marked with tint=1 take the text colour; the others keep the colours
                // of their sheet.
                if (run.tint)
                    tintWith = run.color ? *run.color : rgb;
                DrawIcon(image, x, top + line.ascent - (IconHeight(px) - IconBelow(px)), p.width,
                         IconHeight(px), icon, tintWith);
            } else if (!p.space) {
                Color c = run.color ? Color(run.color->r, run.color->g, run.color->b, run.color->a) : rgb;
                // Subtracting the run's own ascent from the line's puts runs of different sizes on
                // one baseline.
                face->Draw(image, x, top + line.ascent - face->Ascent(run.style, px), p.text, run.style, px,
                           c);
            }
            x += p.width;
        }
        // Must advance exactly as Layout summed the height, or the last lines would miss the
        // image.
        top += i + 1 < laid.lines.size() ? Maths::RoundToInt(line.height * spacing) : line.height;
    }
    rendered = std::make_shared<Texture>(std::move(image));
    rendered->name = "Label " + sceneObject().name();
    // Back in canvas units: a block 200 pixels wide at scale 2 covers 100 units, which gives one
    // texel per screen pixel.
    blockSize = {laid.width / scale, laid.height / scale};
}

void UiLabel::Populate(std::vector<Vector3>& vertices, std::vector<Vector2>& uvs, std::vector<Color>& colors,
                       std::vector<uint32_t>& indices, float pixelScale) {
    EnsureRendered(pixelScale);
    if (!rendered)
        return;
    Rect area = rectTransform().rect();
    Vector2 a = AlignmentFraction(align);
    // The quad may be larger than the rectangle; the difference is then negative and the text
    // sticks out according to its alignment.
    Rect quad(area.x + (area.width - blockSize.x) * a.x, area.y + (area.height - blockSize.y) * a.y,
              blockSize.x, blockSize.y);
    // Whole pixels keep glyphs sharp on an overlay.
    quad.x = std::round(quad.x * pixelScale) / pixelScale;
    quad.y = std::round(quad.y * pixelScale) / pixelScale;
    // The text colour is already in the texture, so the vertices are white and carry only the
    // alpha.
    AddQuad(vertices, uvs, colors, indices, quad, Rect(0, 0, 1, 1), Color(1, 1, 1, tint.a));
}

namespace {

const UiFields::EnumNames<UiFontStyle, 4> FontStyles{{"Normal", "Bold", "Italic", "BoldItalic"}};

} // namespace

// Values are written through the setters, which check and clamp them. The two best fit bounds
// arrive one at a time, so each pushes the other along: with 10 to 40 set, writing a minimum of 50
// gives 50 to 50.
void UiLabel::RegisterFields(TypeRegistry& registry) {
    auto b = registry.Register<UiLabel>("UiLabel");
    UiFields::GraphicFields(b);
    b.Property<std::string>(
         "text", [](const UiLabel& t) { return t.text(); },
         [](UiLabel& t, std::string v) { t.SetText(std::move(v)); })
        .Property<std::string>(
            "font",
            [](const UiLabel& t) { return t.font() == UiFont::Default() ? std::string() : t.font()->path(); },
            [](UiLabel& t, std::string path) {
                // Stays null for an empty path and for a font that cannot be found or loaded;
                // SetFont then takes the default. Only the failed path is logged, since the getter
                // writes the default font as an empty string.
                std::shared_ptr<UiFont> font;
                if (!path.empty())
                    if (auto file = Resources::Resolve(path))
                        font = UiFont::Load(file->string());
                if (!path.empty() && !font)
                    Log::Error("the font '" + path + "' is not in the content; the default font is used");
                t.SetFont(font);
            })
        .Property<int>(
            "fontSize", [](const UiLabel& t) { return t.fontSize(); },
            [](UiLabel& t, int v) { t.SetFontSize(v); })
        .Property<std::string>(
            "fontStyle", [](const UiLabel& t) { return FontStyles.Write(t.fontStyle()); },
            [](UiLabel& t, std::string v) { t.SetFontStyle(FontStyles.Read(v)); })
        .Property<std::string>(
            "alignment", [](const UiLabel& t) { return UiFields::Alignments.Write(t.alignment()); },
            [](UiLabel& t, std::string v) { t.SetAlignment(UiFields::Alignments.Read(v)); })
        .Property<bool>(
            "richText", [](const UiLabel& t) { return t.richText(); },
            [](UiLabel& t, bool v) { t.SetRichText(v); })
        .Property<bool>(
            "wrap", [](const UiLabel& t) { return t.wrap(); }, [](UiLabel& t, bool v) { t.SetWrap(v); })
        .Property<float>(
            "lineSpacing", [](const UiLabel& t) { return t.lineSpacing(); },
            [](UiLabel& t, float v) { t.SetLineSpacing(v); })
        .Property<bool>(
            "bestFit", [](const UiLabel& t) { return t.bestFit(); },
            [](UiLabel& t, bool v) { t.SetBestFit(v, t.bestFitMinSize(), t.bestFitMaxSize()); })
        .Property<int>(
            "bestFitMinSize", [](const UiLabel& t) { return t.bestFitMinSize(); },
            [](UiLabel& t, int v) { t.SetBestFit(t.bestFit(), v, std::max(v, t.bestFitMaxSize())); })
        .Property<int>(
            "bestFitMaxSize", [](const UiLabel& t) { return t.bestFitMaxSize(); },
            [](UiLabel& t, int v) { t.SetBestFit(t.bestFit(), std::min(v, t.bestFitMinSize()), v); })
        .Property<std::string>(
            "spriteAsset",
            [](const UiLabel& t) {
                const auto& sheet = t.spriteAsset();
                // A sheet made in code has no path to write; a copy through the field table cannot name it.
                if (sheet && sheet->path.empty())
                    throw std::logic_error("cannot copy '" + t.name() + "': its sprite sheet '" +
                                           sheet->name + "' was not loaded from content");
                return sheet ? sheet->path : std::string();
            },
            [](UiLabel& t, std::string path) {
                // An empty path, which the getter writes for a label without a sheet, removes the
                // sheet.
                t.SetSpriteAsset(path.empty() ? nullptr : UiSpriteAsset::Load(path));
            });
}

} // namespace Orvo
