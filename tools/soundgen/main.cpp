// soundgen DIR: writes every clip of the sound table into DIR as <name>.wav (DIR is made if missing).
#include "tools/soundgen/SoundTable.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen DIR\n");
        // Status 2 marks wrong usage, 1 a failed write.
        return 2;
    }
    std::filesystem::path dir = argv[1];
    std::error_code ec;
    // The error code keeps this from throwing. If the directory could not be made, opening the
    // first file fails and the check below ends the run.
    std::filesystem::create_directories(dir, ec);
    std::size_t total = 0;
    for (const SoundGen::SoundSpec& sound : SoundGen::Sounds()) {
        std::string bytes = SoundGen::Generate(sound);
        std::filesystem::path path = dir / (std::string(sound.name) + ".wav");
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Also catches a failed open, since write leaves the failure set. Clips written earlier
        // stay on disk.
        if (!out) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", path.c_str());
            return 1;
        }
        total += bytes.size();
    }
    std::printf("soundgen: %zu clips, %zu bytes in %s\n", SoundGen::Sounds().size(), total, dir.c_str());
    return 0;
}
