/*
 * Loads TrueType fonts through SDL_ttf, measures text and blends it into an Image. UiFont::Load
 * shares one font per path while someone holds it; measuring and drawing both go through
 * Impl::Face, which opens a face per style and size on first use and keeps it until the font is
 * destroyed. Sizes and styles therefore agree between layout and drawing.
 */
#include "engine/ui/UiFont.h"

#include "engine/base/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <utility>

namespace Orvo {

namespace {

constexpr const char* DefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

bool EnsureTtf() {
    // The first outcome is kept for the whole run, a failure included: the library is not started
    // a second time.
    static bool ready = [] {
        if (TTF_WasInit() || TTF_Init() == 0)
            return true;
        Log::Error(std::string("the font library cannot start: ") + TTF_GetError());
        return false;
    }();
    return ready;
}

// Puts the suffix before the extension: "DejaVuSans.ttf" with "-Bold" gives "DejaVuSans-Bold.ttf"
// in the same folder. An empty result means there is no such file, and Face then falls back to the
// regular one.
std::string Sibling(const std::string& path, const char* suffix) {
    std::filesystem::path p(path);
    std::filesystem::path candidate = p.parent_path() / (p.stem().string() + suffix + p.extension().string());
    std::error_code ec;
    return std::filesystem::exists(candidate, ec) ? candidate.string() : std::string();
}

} // namespace

// The slots of `files` are indexed by the numeric value of UiFontStyle, so the order of that
// enumeration must match the order in which the constructor fills them.
struct UiFont::Impl {
    std::string files[4];
    std::map<std::pair<int, int>, TTF_Font*> faces;

    ~Impl() {
        // Once the library has been shut down its fonts can no longer be closed, so they are left
        // alone.
        if (!TTF_WasInit())
            return;
        for (auto& [key, font] : faces)
            if (font)
                TTF_CloseFont(font);
    }

    TTF_Font* Face(UiFontStyle style, int size) {
        // Clamped before the key is made, so sizes 600 and 512 share one face and 0 becomes 1.
        size = std::clamp(size, 1, 512);
        auto key = std::make_pair(static_cast<int>(style), size);
        auto it = faces.find(key);
        if (it != faces.end())
            return it->second;
        const std::string& own = files[static_cast<int>(style)];
        TTF_Font* font = TTF_OpenFont((own.empty() ? files[0] : own).c_str(), size);
        // Without a file of its own, the style is imitated on the regular face.
        if (font && own.empty()) {
            int flags = 0;
            if (style == UiFontStyle::Bold || style == UiFontStyle::BoldItalic)
                flags |= TTF_STYLE_BOLD;
            if (style == UiFontStyle::Italic || style == UiFontStyle::BoldItalic)
                flags |= TTF_STYLE_ITALIC;
            TTF_SetFontStyle(font, flags);
        }
        // A null is stored too, so a face that fails to open is not tried again on each
        // measurement.
        faces[key] = font;
        return font;
    }
};

UiFont::UiFont(std::string path) : impl(std::make_unique<Impl>()), filePath(std::move(path)) {
    impl->files[0] = filePath;
    impl->files[1] = Sibling(filePath, "-Bold");
    impl->files[2] = Sibling(filePath, "-Oblique");
    impl->files[3] = Sibling(filePath, "-BoldOblique");
}

UiFont::~UiFont() = default;

std::shared_ptr<UiFont> UiFont::Load(const std::string& path) {
    // Weak entries let a font go when its last user does; the next Load opens it anew.
    static std::map<std::string, std::weak_ptr<UiFont>> cache;
    static std::set<std::string> reported;
    if (auto live = cache[path].lock())
        return live;
    if (!EnsureTtf())
        return nullptr;
    // Opened just to learn whether the file is usable; the real faces come later, at the sizes
    // asked for.
    TTF_Font* probe = TTF_OpenFont(path.c_str(), 12);
    if (!probe) {
        if (reported.insert(path).second)
            Log::Error("the font '" + path + "' cannot be opened: " + TTF_GetError());
        return nullptr;
    }
    TTF_CloseFont(probe);
    std::shared_ptr<UiFont> font(new UiFont(path));
    cache[path] = font;
    return font;
}

std::shared_ptr<UiFont> UiFont::Default() {
    // The static holds a strong reference, so the default font is never released and reloaded. A
    // failed first load stays null.
    static std::shared_ptr<UiFont> font = Load(DefaultFontPath);
    return font;
}

int UiFont::Measure(const std::string& utf8, UiFontStyle style, int pixelSize) {
    TTF_Font* f = impl->Face(style, pixelSize);
    int w = 0, h = 0;
    if (!f || utf8.empty() || TTF_SizeUTF8(f, utf8.c_str(), &w, &h) != 0)
        return 0;
    return w;
}

int UiFont::LineHeight(UiFontStyle style, int pixelSize) {
    TTF_Font* f = impl->Face(style, pixelSize);
    // Without a face the size itself serves as the height, so lines still get room.
    return f ? TTF_FontLineSkip(f) : pixelSize;
}

int UiFont::Ascent(UiFontStyle style, int pixelSize) {
    TTF_Font* f = impl->Face(style, pixelSize);
    return f ? TTF_FontAscent(f) : pixelSize;
}

void UiFont::Draw(Image& image, int x, int y, const std::string& utf8, UiFontStyle style, int pixelSize,
                  Color color) {
    TTF_Font* f = impl->Face(style, pixelSize);
    if (!f || utf8.empty())
        return;
    // Rendered in white because just the alpha is read below; the text colour is applied while
    // blending.
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(f, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered)
        return;
    // RGBA32 fixes the byte order as R, G, B, A on every platform, which is why offset 3 is the
    // alpha.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!surface)
        return;
    SDL_LockSurface(surface);
    const auto* pixels = static_cast<const uint8_t*>(surface->pixels);
    for (int row = 0; row < surface->h; ++row) {
        int targetRow = y + row;
        if (targetRow < 0 || targetRow >= image.height)
            continue;
        // With an image 100 high, target row 0 lands in image row 99.
        int imageY = image.height - 1 - targetRow; // images run bottom-up
        for (int col = 0; col < surface->w; ++col) {
            int imageX = x + col;
            if (imageX < 0 || imageX >= image.width)
                continue;
            float coverage = pixels[row * surface->pitch + col * 4 + 3] / 255.0f * color.a;
            if (coverage <= 0.0f)
                continue;
            Color under = image.GetPixel(imageX, imageY);
            // Source-over blending with colours not premultiplied, hence the division by the
            // resulting alpha. White at coverage 0.5 over black of alpha 0.5 gives alpha 0.75 and
            // red 0.5 / 0.75, about 0.67.
            float outA = coverage + under.a * (1.0f - coverage);
            Color out;
            out.a = outA;
            out.r = outA > 0 ? (color.r * coverage + under.r * under.a * (1 - coverage)) / outA : 0;
            out.g = outA > 0 ? (color.g * coverage + under.g * under.a * (1 - coverage)) / outA : 0;
            out.b = outA > 0 ? (color.b * coverage + under.b * under.a * (1 - coverage)) / outA : 0;
            image.SetPixel(imageX, imageY, Color32(out));
        }
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
}

} // namespace Orvo
