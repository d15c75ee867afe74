#include "engine/ui/UiLabel.h"

#include "engine/math/Mathf.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRect.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace Orvo {

namespace {

struct Run {
    std::string text;
    UiFontStyle style;
    std::optional<Color> color;
    float size; // canvas units
};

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
    unsigned parts[4] = {0, 0, 0, 255};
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

std::vector<Run> ParseRich(const std::string& text, bool rich, UiFontStyle baseStyle, float baseSize) {
    bool baseBold = baseStyle == UiFontStyle::Bold || baseStyle == UiFontStyle::BoldItalic;
    bool baseItalic = baseStyle == UiFontStyle::Italic || baseStyle == UiFontStyle::BoldItalic;
    int bold = 0, italic = 0;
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
                    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                        value = value.substr(1, value.size() - 2);
                    if (auto c = ParseHexColor(value))
                        colors.push_back(*c);
                    else
                        known = false;
                } else if (tag.rfind("size=", 0) == 0) {
                    char* end = nullptr;
                    std::string value = tag.substr(5);
                    float s = std::strtof(value.c_str(), &end);
                    if (end && *end == '\0' && s > 0)
                        sizes.push_back(s);
                    else
                        known = false;
                } else {
                    known = false;
                }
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

struct Piece {
    std::string text;
    size_t run;
    int width;
    bool space;
};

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

int PixelSize(float units, float scale) {
    return std::max(1, Mathf::RoundToInt(units * scale));
}

Laid Layout(UiFont& font, const std::vector<Run>& runs, float scale, float spacing, int maxWidth,
            float baseSize, UiFontStyle baseStyle) {
    Laid laid;
    laid.lines.emplace_back();
    auto newLine = [&] {
        Line& last = laid.lines.back();
        while (!last.pieces.empty() && last.pieces.back().space) {
            last.width -= last.pieces.back().width;
            last.pieces.pop_back();
        }
        laid.lines.emplace_back();
    };
    auto add = [&](Piece piece) {
        Line* line = &laid.lines.back();
        if (!piece.space && maxWidth > 0 && line->width + piece.width > maxWidth) {
            bool hasWord = std::any_of(line->pieces.begin(), line->pieces.end(),
                                       [](const Piece& p) { return !p.space; });
            if (hasWord) {
                newLine();
                line = &laid.lines.back();
            }
        }
        if (piece.space && line->pieces.empty() && laid.lines.size() > 1 && maxWidth > 0)
            return; // a wrapped line starts at its first word
        line->width += piece.width;
        line->pieces.push_back(std::move(piece));
    };
    for (size_t r = 0; r < runs.size(); ++r) {
        const Run& run = runs[r];
        int px = PixelSize(run.size, scale);
        std::string word;
        auto flushWord = [&] {
            if (word.empty())
                return;
            add({word, r, font.Measure(word, run.style, px), false});
            word.clear();
        };
        for (char c : run.text) {
            if (c == '\n') {
                flushWord();
                newLine();
            } else if (c == ' ') {
                flushWord();
                add({" ", r, font.Measure(" ", run.style, px), true});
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
        if (line.pieces.empty()) {
            line.height = font.LineHeight(baseStyle, basePx);
            line.ascent = font.Ascent(baseStyle, basePx);
        }
        for (const Piece& p : line.pieces) {
            int px = PixelSize(runs[p.run].size, scale);
            line.height = std::max(line.height, font.LineHeight(runs[p.run].style, px));
            line.ascent = std::max(line.ascent, font.Ascent(runs[p.run].style, px));
        }
        laid.width = std::max(laid.width, line.width);
        int step = i + 1 < laid.lines.size() ? Mathf::RoundToInt(line.height * spacing) : line.height;
        laid.height += step;
    }
    return laid;
}

} // namespace

void UiLabel::Changed() {
    ++look;
    stale = true;
    SetVerticesDirty();
}

void UiLabel::SetText(std::string value) {
    if (value == content)
        return;
    content = std::move(value);
    Changed();
}

void UiLabel::SetFont(std::shared_ptr<UiFont> value) {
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
    fitMin = std::max(1, std::min(minSize, maxSize));
    fitMax = std::max(fitMin, maxSize);
    Changed();
}

float UiLabel::CurrentPixelScale() const {
    UiCanvas* c = canvas();
    return std::clamp(c ? c->scaleFactor() : 1.0f, 0.25f, 4.0f);
}

// Layouts ask every frame; the text is measured again only when it or its look changed.
float UiLabel::Measure(int maxWidth, bool height) {
    if (!face || content.empty())
        return 0.0f;
    float scale = CurrentPixelScale();
    Measured& cached = height ? heightCache : widthCache;
    if (cached.look == look && cached.scale == scale && cached.maxWidth == maxWidth)
        return cached.value;
    Laid laid = Layout(*face, ParseRich(content, rich, style, static_cast<float>(size)), scale, spacing,
                       maxWidth, static_cast<float>(size), style);
    cached = {look, scale, maxWidth, (height ? laid.height : laid.width) / scale};
    return cached.value;
}

float UiLabel::preferredWidth() {
    return Measure(0, false);
}

float UiLabel::preferredHeight() {
    float scale = CurrentPixelScale();
    int maxWidth = wrapping ? std::max(1, Mathf::RoundToInt(rectTransform().rect().width * scale)) : 0;
    return Measure(maxWidth, true);
}

int UiLabel::resolvedFontSize() {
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

    int maxWidth = wrapping ? std::max(1, Mathf::RoundToInt(area.width * scale)) : 0;
    std::vector<Run> runs;
    Laid laid;
    int chosen = size;
    int from = fit ? fitMax : size, to = fit ? fitMin : size;
    for (int s = from; s >= to; --s) {
        chosen = s;
        runs = ParseRich(content, rich, style, static_cast<float>(s));
        laid = Layout(*face, runs, scale, spacing, maxWidth, static_cast<float>(s), style);
        if (!fit || (laid.width <= area.width * scale + 0.5f && laid.height <= area.height * scale + 0.5f))
            break;
    }
    usedSize = chosen;

    Image image;
    image.width = std::max(1, laid.width);
    image.height = std::max(1, laid.height);
    image.pixels.assign(static_cast<size_t>(image.width) * image.height, Color32(0, 0, 0, 0));
    float alignX = AlignmentFraction(align).x;
    int top = 0;
    for (size_t i = 0; i < laid.lines.size(); ++i) {
        const Line& line = laid.lines[i];
        int x = Mathf::RoundToInt((laid.width - line.width) * alignX);
        for (const Piece& p : line.pieces) {
            const Run& run = runs[p.run];
            int px = PixelSize(run.size, scale);
            if (!p.space) {
                Color c = run.color ? Color(run.color->r, run.color->g, run.color->b, run.color->a) : rgb;
                face->Draw(image, x, top + line.ascent - face->Ascent(run.style, px), p.text, run.style, px,
                           c);
            }
            x += p.width;
        }
        top += i + 1 < laid.lines.size() ? Mathf::RoundToInt(line.height * spacing) : line.height;
    }
    rendered = std::make_shared<Texture>(std::move(image));
    rendered->name = "Label " + sceneObject().name();
    blockSize = {laid.width / scale, laid.height / scale};
}

void UiLabel::Populate(std::vector<Vector3>& vertices, std::vector<Vector2>& uvs, std::vector<Color>& colors,
                       std::vector<uint32_t>& indices, float pixelScale) {
    EnsureRendered(pixelScale);
    if (!rendered)
        return;
    Rect area = rectTransform().rect();
    Vector2 a = AlignmentFraction(align);
    Rect quad(area.x + (area.width - blockSize.x) * a.x, area.y + (area.height - blockSize.y) * a.y,
              blockSize.x, blockSize.y);
    // Whole pixels keep glyphs sharp on an overlay.
    quad.x = std::round(quad.x * pixelScale) / pixelScale;
    quad.y = std::round(quad.y * pixelScale) / pixelScale;
    AddQuad(vertices, uvs, colors, indices, quad, Rect(0, 0, 1, 1), Color(1, 1, 1, tint.a));
}

} // namespace Orvo
