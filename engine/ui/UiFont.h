#pragma once

#include "engine/math/Color.h"
#include "engine/render/Image.h"

#include <memory>
#include <string>

namespace Orvo {

enum class UiFontStyle { Normal, Bold, Italic, BoldItalic };

// A TrueType face at any pixel size, for labels. The bold and italic faces are the files beside the
// regular one named with "-Bold", "-Oblique" and "-BoldOblique" when they exist; otherwise the regular face
// is emboldened or slanted. Main thread only.
class UiFont {
public:
    // DejaVu Sans, Cyrillic included.
    static std::shared_ptr<UiFont> Default();
    // A font file; null with the error logged once when it cannot be opened.
    static std::shared_ptr<UiFont> Load(const std::string& path);
    ~UiFont();

    const std::string& path() const { return filePath; }

    // Advance width in pixels of a UTF-8 run.
    int Measure(const std::string& utf8, UiFontStyle style, int pixelSize);
    int LineHeight(UiFontStyle style, int pixelSize);
    int Ascent(UiFontStyle style, int pixelSize);
    // Draws the run with its top-left at (x, y) counted from the image's top row, blending over what is
    // there.
    void Draw(Image& image, int x, int y, const std::string& utf8, UiFontStyle style, int pixelSize,
              Color color);

private:
    explicit UiFont(std::string path);
    struct Impl;
    std::unique_ptr<Impl> impl;
    std::string filePath;
};

} // namespace Orvo
