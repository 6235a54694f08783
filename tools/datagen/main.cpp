// vellmarch_datagen <data dir>: writes the whole sample data set.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "datagen.h"

#ifndef DATAGEN_SOURCE_DIR
// Used when no second argument is given; a build can define DATAGEN_SOURCE_DIR to point elsewhere.
#define DATAGEN_SOURCE_DIR "tools/datagen"
#endif

namespace {
// Any error lands in ec and is ignored, so a directory that cannot be made only shows up later,
// when the writes into it fail and clear out.ok.
void MakeDir(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
}

// Every family of files, in the order they are written.
struct Family {
    const char* name;
    void (*write)(Output&);
};
const Family FAMILIES[] = {
    {"system atlas", WriteSystemAtlas},
    {"title picture", WriteTitlePicture},
    {"font and light", WriteFontAndLight},
    {"tile sets", WriteTileSets},
    {"item icons", WriteItemIcons},
    {"hero sheets", WriteHeroSheets},
    {"stage map pictures", WriteStageMapPictures},
    {"effects", WriteEffects},
    {"chest objects", WriteChestObjects},
    {"monster table", WriteMonsterTable},
    {"monster sheets", WriteMonsterSheets},
    {"monster labels", WriteMonsterLabels},
    {"sound effects", WriteSoundEffects},
    {"music", WriteMusic},
    {"area maps", WriteAreaMaps},
    {"sky bands", WriteSkyBands},
    {"stage overviews", WriteStageOverviews},
    {"text maps", WriteTextMaps},
};
}  // namespace

// The file is counted even when the write fails; the failure is reported only through out.ok and
// the message.
void SavePng(Output& out, const std::string& rel, const Image& im) {
    if (!WritePng(out.root + "/" + rel, im)) {
        std::fprintf(stderr, "datagen: cannot write %s\n", rel.c_str());
        out.ok = false;
    }
    ++out.filesWritten;
}

void SaveBytes(Output& out, const std::string& rel, const std::vector<uint8_t>& bytes) {
    // Binary mode keeps the bytes unchanged. A failed open leaves the stream bad, so the check
    // below catches both a bad open and a short write.
    std::ofstream f(out.root + "/" + rel, std::ios::binary);
    f.write((const char*)bytes.data(), (std::streamsize)bytes.size());
    if (!f) {
        std::fprintf(stderr, "datagen: cannot write %s\n", rel.c_str());
        out.ok = false;
    }
    ++out.filesWritten;
}

void SaveText(Output& out, const std::string& rel, const std::string& text) {
    SaveBytes(out, rel, std::vector<uint8_t>(text.begin(), text.end()));
}

// Reads from sourceDir, not root. A missing file returns an empty string and clears out.ok, so
// callers go on parsing empty text while the run is already marked failed.
std::string ReadSource(Output& out, const std::string& rel) {
    std::ifstream f(out.sourceDir + "/" + rel, std::ios::binary);
    if (!f) {
        std::fprintf(stderr, "datagen: missing source %s\n", rel.c_str());
        out.ok = false;
        return {};
    }
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

int main(int argc, char** argv) {
    // Exit codes: 2 for bad usage, 1 when a family fails, 0 when everything is written.
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <data dir> [source dir]\n", argv[0]);
        return 2;
    }
    Output out;
    out.root = argv[1];
    out.sourceDir = argc >= 3 ? argv[2] : DATAGEN_SOURCE_DIR;
    MakeDir(out.root);
    // The writers save under these subdirectories with relative names such as
    // "mapdata/stage1_0.fmf".
    for (const char* sub : {"grp", "sound", "mapdata"}) MakeDir(out.root + "/" + sub);
    for (const Family& f : FAMILIES) {
        f.write(out);
        // Checked after each family, so the message names the family during which the first error
        // was reported.
        if (!out.ok) {
            std::fprintf(stderr, "datagen: failed while writing the %s\n", f.name);
            return 1;
        }
    }
    std::printf("datagen: %d files written to %s\n", out.filesWritten, out.root.c_str());
    return 0;
}
