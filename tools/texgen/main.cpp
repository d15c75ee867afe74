// texgen DIR: draws every texture of the table into DIR as PNG files, with the sprite sheets' frame tables
// beside them (DIR is made if missing).
#include "tools/texgen/TextureTable.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: texgen DIR\n");
        return 2;
    }
    std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::vector<TexGen::TextureFile> files = TexGen::Generate();
    for (const TexGen::TextureFile& file : files) {
        std::filesystem::path path = dir / file.name;
        std::string error;
        bool ok = true;
        if (file.image.width > 0) {
            ok = Orvo::SavePng(path.string(), file.image, error);
        } else {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << file.text;
            ok = static_cast<bool>(out);
            error = "cannot write " + path.string();
        }
        if (!ok) {
            std::fprintf(stderr, "texgen: %s\n", error.c_str());
            return 1;
        }
    }
    std::printf("texgen: %zu files in %s\n", files.size(), dir.c_str());
    return 0;
}
