// Shared pieces of the sample-data generator: where files go and which
// generator writes which family of files.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "image.h"

struct Output {
    std::string root;       // data directory (holds grp/, sound/, mapdata/)
    std::string sourceDir;  // tools/datagen (text sources of the maps)
    int filesWritten = 0;
    bool ok = true;
};

// Writers used by every family; paths are relative to the data directory.
void SavePng(Output& out, const std::string& rel, const Image& im);
void SaveBytes(Output& out, const std::string& rel, const std::vector<uint8_t>& bytes);
void SaveText(Output& out, const std::string& rel, const std::string& text);
std::string ReadSource(Output& out, const std::string& rel);  // file under sourceDir

// One generator per family of files, registered in main.cpp.
void WriteSystemAtlas(Output& out);       // grp/system.png
void WriteTitlePicture(Output& out);      // grp/title01.png
void WriteFontAndLight(Output& out);      // grp/font.png, grp/light.png
void WriteTileSets(Output& out);          // grp/area_*.png
void WriteItemIcons(Output& out);         // grp/item.png, grp/mini_item.png
void WriteHeroSheets(Output& out);        // grp/brem_*.png
void WriteStageMapPictures(Output& out);  // grp/stage.png, grp/area.png, grp/brem_st_*.png
void WriteEffects(Output& out);           // grp/efect*.png, grp/space.png, grp/efect_data.csv
void WriteSoundEffects(Output& out);      // sound/SE01..29.wav
void WriteMusic(Output& out);             // sound/BGM*.wav, sound/bgm_*.wav
void WriteAreaMaps(Output& out);          // mapdata/stage*_*.fmf
void WriteSkyBands(Output& out);          // layer 4 of mapdata/stage12_1.fmf and stage12_15.fmf
void WriteStageOverviews(Output& out);    // mapdata/stage1..12.fmf
void WriteTextMaps(Output& out);          // mapdata/end_roll.fmf, mapdata/staff_roll.fmf
void WriteChestObjects(Output& out);      // grp/monster71_00.png (chests carry the items)
void WriteMonsterTable(Output& out);      // grp/monster_data.csv
void WriteMonsterSheets(Output& out);     // grp/monsterNN_MM.png
void WriteMonsterLabels(Output& out);     // grp/monster_sys.png, mapdata/monster_name.fmf

// Name of a kind in the monster table (also its label, in capitals).
const char* MonsterTableName(int kind);

// Shared palettes of the area kinds (1 cave .. 7), also used by the icons.
struct AreaLook {
    const char* file;
    Rgba sky, wallLight, wall, wallDark, accent, backLight, backDark;
};
const AreaLook& LookOfKind(int kind);

// Font glyph mapping of the text maps (font.png): glyph code of a character.
int FontGlyphCode(char ch);
