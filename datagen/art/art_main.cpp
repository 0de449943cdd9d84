// Draws every picture of the data set: the seven sprite atlases with their
// layouts, the tile sheet with its meta image, and the single textures.
//
//   datagen_art <data dir> <source dir> [--contact-sheet <folder>]
//
// With --contact-sheet it also writes contact_<atlas>.png into the folder: every
// frame of the atlas on a grid over a checkerboard, for a look at the art.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "datagen/art/atlas.h"
#include "datagen/art/sprite_art.h"
#include "datagen/art/textures.h"
#include "datagen/art/tiles.h"
#include "datagen/common/datagen_common.h"
#include "game/assets/asset_manifest.h"
#include "game/assets/sprite_tables.h"

#if __has_include("datagen/skel/skeleton_images.h")
#include "datagen/skel/skeleton_images.h"
#endif

namespace {

// What one atlas frame shows.
struct Frame_Job {
    int atlas;
    std::string name;
    std::string base;  // animation base name; empty for a named sprite
    int frame = 0, count = 0;
    bool closing = false;  // repeats frame 0 of its animation
};

const char* ATLAS_SHORT_NAMES[SPRITE_ATLAS_COUNT] = {"game", "uniques", "lights", "trail", "shadows", "ground_splat", "ui"};

std::vector<Frame_Job> List_Frames() {
    std::vector<Frame_Job> jobs;
    std::vector<std::string> seen;
    auto add = [&](int atlas, const std::string& name, const std::string& base, int frame, int count) {
        jobs.push_back({atlas, name, base, frame, count});
    };
    for (const Sprite_Table_Row& row : SPRITE_TABLE) add(int(row.atlas), row.frame_name, "", 0, 0);
#ifdef HM_SKELETON_IMAGE_LIST
    // Attachments the skeletons name beyond the sprite list; skeletons of the
    // main cast live with the game sprites, the unique ones with the uniques.
#define HM_ART_SKELETON_IMAGE(name)                                                        \
    {                                                                                      \
        std::string frame_name = name;                                                     \
        bool known = false;                                                                \
        for (const Frame_Job& job : jobs) known = known || job.name == frame_name;         \
        if (!known)                                                                        \
            add(frame_name.rfind("images_uniques/", 0) == 0 ? int(Sprite_Atlas::uniques)   \
                                                             : int(Sprite_Atlas::game),    \
                frame_name, "", 0, 0);                                                     \
    }
    HM_SKELETON_IMAGE_LIST(HM_ART_SKELETON_IMAGE)
#undef HM_ART_SKELETON_IMAGE
#endif
    for (const Sprite_Animation_Table_Row& row : SPRITE_ANIMATION_TABLE) {
        int count = Animation_Frame_Count(row.base_name);
        for (int i = 0; i < count; ++i) {
            char name[128];
            std::snprintf(name, sizeof(name), "%s_%d", row.base_name, i);
            add(int(row.atlas), name, row.base_name, i, count);
        }
        if (Animation_Closes_On_First_Frame(row.base_name)) {
            char name[128];
            std::snprintf(name, sizeof(name), "%s_%d", row.base_name, count);
            add(int(row.atlas), name, row.base_name, 0, count);
            jobs.back().closing = true;
        }
    }
    return jobs;
}

Atlas_Frame Draw_Frame(const Frame_Job& job) {
    Sprite_Picture picture = job.base.empty() ? Draw_Named_Sprite(job.name)
                                              : Draw_Animation_Frame(job.base, job.frame, job.count);
    Atlas_Frame frame;
    frame.name = job.name;
    frame.canvas = std::move(picture.canvas);
    frame.pivot_x = picture.pivot_x;
    frame.pivot_y = picture.pivot_y;
    // World sprites lose their transparent borders (the renderer places them by
    // their source size and offset); interface pieces, grass blades and skeleton
    // attachments keep whole frames, since their users size them by the frame.
    auto starts = [&](const char* prefix) { return job.name.rfind(prefix, 0) == 0; };
    frame.trim = !job.base.empty() ? job.atlas == int(Sprite_Atlas::game)
                                   : starts("debug_trimmed") || starts("objects/") || starts("buildings/") ||
                                         starts("boss/") || starts("game_uniques/");
    return frame;
}

// Runs body(i) for i in [0, n) on a few threads; each i writes only its own
// result, so the output does not depend on the scheduling.
template <typename Body>
void Parallel_For(size_t n, Body body) {
    unsigned threads = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::atomic<size_t> next{0};
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back([&] {
            for (size_t i = next++; i < n; i = next++) body(i);
        });
    for (std::thread& thread : pool) thread.join();
}

std::string File_Name(const std::string& manifest_path) {
    size_t slash = manifest_path.find_last_of('\\');
    return slash == std::string::npos ? manifest_path : manifest_path.substr(slash + 1);
}

void Write_Contact_Sheet(const std::string& path, const std::vector<Atlas_Frame>& frames, Datagen_Output& out) {
    const int cell = 64, columns = 32;
    int rows = int((frames.size() + columns - 1) / columns);
    Canvas sheet(cell * columns, cell * std::max(rows, 1));
    sheet.Paint([](float x, float y) {
        bool dark = (int(x / 8) + int(y / 8)) % 2;
        return dark ? Rgba{0.55f, 0.55f, 0.6f, 1} : Rgba{0.75f, 0.75f, 0.8f, 1};
    });
    for (size_t i = 0; i < frames.size(); ++i) {
        const Canvas& c = frames[i].canvas;
        float scale = std::min(1.0f, float(cell - 8) / float(std::max(c.Width(), c.Height())));
        float x = float(int(i) % columns * cell) + (float(cell) - float(c.Width()) * scale) / 2;
        float y = float(int(i) / columns * cell) + (float(cell) - float(c.Height()) * scale) / 2;
        sheet.Draw_Transformed(c, 0, 0, x, y, 0, scale, scale);
    }
    std::vector<uint8_t> rgba = sheet.To_Rgba8();
    std::vector<uint8_t> png = Encode_Png(sheet.Width(), sheet.Height(), 4, rgba.data());
    if (Write_File_If_Changed(path, png.data(), png.size()) == Write_Result::failed)
        out.Fail("cannot write %s", path.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: datagen_art <data dir> <source dir> [--contact-sheet <folder>]\n");
        return 2;
    }
    Datagen_Output out("datagen_art", argv[1]);
    std::string source_dir = argv[2];
    std::string contact_dir;
    for (int i = 3; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--contact-sheet") == 0) contact_dir = argv[i + 1];

    // Sprite atlases.
    std::vector<Frame_Job> jobs = List_Frames();
    std::vector<Atlas_Frame> drawn(jobs.size());
    Parallel_For(jobs.size(), [&](size_t i) { drawn[i] = Draw_Frame(jobs[i]); });
    std::vector<std::vector<Atlas_Frame>> atlases(SPRITE_ATLAS_COUNT);
    for (size_t i = 0; i < jobs.size(); ++i) {
        std::vector<Atlas_Frame>& atlas = atlases[size_t(jobs[i].atlas)];
        if (jobs[i].closing) {
            // The closing frame shares the first frame's place: search back for it.
            const std::string first = jobs[i].base + "_0";
            for (size_t k = atlas.size(); k-- > 0;)
                if (atlas[k].name == first) {
                    drawn[i].alias_of = int(k);
                    break;
                }
        }
        atlas.push_back(std::move(drawn[i]));
    }

    std::vector<Packed_Atlas> packed(SPRITE_ATLAS_COUNT);
    std::vector<char> packed_ok(SPRITE_ATLAS_COUNT, 0);
    Parallel_For(SPRITE_ATLAS_COUNT, [&](size_t a) { packed_ok[a] = Pack_Atlas(atlases[a], 2048, packed[a]); });
    std::vector<std::vector<uint8_t>> pngs(SPRITE_ATLAS_COUNT);
    Parallel_For(SPRITE_ATLAS_COUNT, [&](size_t a) {
        if (packed_ok[a]) pngs[a] = Encode_Png(packed[a].width, packed[a].height, 4, packed[a].rgba.data());
    });
    for (int a = 0; a < SPRITE_ATLAS_COUNT; ++a) {
        const char* picture_path = Get_Asset_Path(SPRITE_ATLAS_TABLE[a].texture_asset_id);
        const char* layout_path = Get_Asset_Path(SPRITE_ATLAS_TABLE[a].layout_asset_id);
        if (!packed_ok[size_t(a)]) {
            out.Fail("the %s atlas does not fit", ATLAS_SHORT_NAMES[a]);
            continue;
        }
        out.Write(picture_path, pngs[size_t(a)].data(), pngs[size_t(a)].size());
        out.Write(layout_path, Atlas_Layout_Json(atlases[size_t(a)], packed[size_t(a)], File_Name(picture_path)));
        std::printf("datagen_art: atlas %s %dx%d, %zu frames\n", ATLAS_SHORT_NAMES[a], packed[size_t(a)].width,
                    packed[size_t(a)].height, atlases[size_t(a)].size());
        if (!contact_dir.empty())
            Write_Contact_Sheet(contact_dir + "/contact_" + ATLAS_SHORT_NAMES[a] + ".png", atlases[size_t(a)], out);
    }

    // Tile sheet and its meta image.
    std::vector<uint8_t> tileset;
    std::string tileset_path = source_dir + "/data/terrain/tiles_default.terrain.json";
    if (!Read_File_Bytes(tileset_path, tileset)) {
        out.Fail("cannot read %s", tileset_path.c_str());
    } else {
        Tile_Sheet sheet;
        std::string error;
        if (!Draw_Tile_Sheet(std::string(tileset.begin(), tileset.end()), sheet, error)) {
            out.Fail("%s", error.c_str());
        } else {
            out.Write_Png("gfx\\tiles\\tiles_default.png", sheet.width, sheet.height, 4, sheet.rgba.data());
            out.Write_Png("gfx\\tiles\\tiles_default_meta.png", sheet.width, sheet.height, 1, sheet.meta.data());
        }
    }

    // Single textures.
    for (const Named_Picture& p : Draw_Textures())
        out.Write_Png(p.manifest_path, p.picture.width, p.picture.height, p.picture.channels, p.picture.pixels.data());
    return out.Finish();
}
