/*
 * Pack_Atlas first measures each frame's kept rectangle with Find_Trim and sorts the frames that
 * are not aliases, tallest first. It then tries candidate power-of-two sizes, from the smallest
 * area upward, and runs Try_Pack on each until one holds every frame. When a size works, aliases
 * copy their original's rectangle, and the kept pixels are copied, premultiplied, into a zeroed
 * buffer. Atlas_Layout_Json then writes one entry per frame, aliases included, from the fields
 * those steps filled. Try_Pack sets positions even on a failed attempt, so only the successful
 * size's positions are meaningful.
 */
#include "datagen/art/atlas.h"

#include <algorithm>
#include <cstdint>
#include <cstddef>
#include <cmath>
#include <cstdio>

namespace {

// Each frame reserves PADDING extra columns and rows and sits PADDING in from its slot's left and
// top. Neighbouring frames are therefore PADDING pixels apart, and a frame may touch the atlas's
// right or bottom edge.
constexpr int PADDING = 2;

// Resets the kept rectangle to the whole canvas, so untrimmed frames and repeated calls start from
// the full size.
void Find_Trim(Atlas_Frame& f) {
    int w = f.canvas.Width(), h = f.canvas.Height();
    f.trim_x = 0, f.trim_y = 0, f.trimmed_w = w, f.trimmed_h = h;
    if (!f.trim) return;
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (f.canvas.Get_Pixel(x, y).a > 0.5f / 255.0f) {
                x0 = std::min(x0, x), y0 = std::min(y0, y);
                x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
    // A fully transparent frame keeps a 1x1 rectangle at the origin, so packing never handles a
    // zero size; a blank 32x32 canvas gives trim 0,0 and size 1x1.
    if (x1 < 0) x0 = y0 = 0, x1 = y1 = 0;  // empty: keep one pixel
    f.trim_x = x0, f.trim_y = y0, f.trimmed_w = x1 - x0 + 1, f.trimmed_h = y1 - y0 + 1;
}

// Skyline packing: each frame goes where its top edge lands lowest (then
// leftmost) on the outline of what is packed so far.
bool Try_Pack(std::vector<Atlas_Frame>& frames, const std::vector<size_t>& order, int width, int height) {
    struct Segment {
        int x, y, w;
    };
    // The outline starts as one segment of height 0 spanning the whole width; segments stay sorted
    // by x and cover [0, width) without gaps.
    std::vector<Segment> skyline{{0, 0, width}};
    for (size_t i : order) {
        Atlas_Frame& f = frames[i];
        int w = f.trimmed_w + PADDING, h = f.trimmed_h + PADDING;
        int best_y = INT32_MAX, best_x = 0;
        size_t best = skyline.size();
        for (size_t s = 0; s < skyline.size(); ++s) {
            int x = skyline[s].x;
            // Segments are sorted by x, so once one start overflows the width every later one does
            // too.
            if (x + w > width) break;
            // The highest segment under [x, x + w).
            int y = 0, covered = 0;
            // Walks right until the slot's width is covered; the slot must rest on the tallest of
            // them. Example: outline {0,0,10},{10,5,20} and w=15 at s=0 gives y=5.
            for (size_t k = s; k < skyline.size() && covered < w; ++k) {
                y = std::max(y, skyline[k].y);
                covered = skyline[k].x + skyline[k].w - x;
            }
            // The strict comparison keeps the earlier, leftmost segment when two heights tie.
            if (y + h <= height && y < best_y) best_y = y, best_x = x, best = s;
        }
        // No start fits inside the height; the caller moves on to the next candidate size.
        if (best == skyline.size()) return false;
        f.x = best_x + PADDING, f.y = best_y + PADDING;
        // Replace the covered part of the outline by the new top edge.
        Segment top{best_x, best_y + h, w};
        // Segments left of the slot are kept unchanged, followed by the slot's new top edge.
        std::vector<Segment> next(skyline.begin(), skyline.begin() + std::ptrdiff_t(best));
        next.push_back(top);
        for (size_t k = best; k < skyline.size(); ++k) {
            int end = skyline[k].x + skyline[k].w;
            // Segments ending inside the slot are hidden; one that sticks out is cut to start at
            // its right edge. Example: a slot at x=0 with w=15 over {10,5,20} leaves {15,5,15}.
            if (end <= best_x + w) continue;
            Segment rest = skyline[k];
            if (rest.x < best_x + w) rest.w = end - (best_x + w), rest.x = best_x + w;
            next.push_back(rest);
        }
        // Merge neighbours of equal height.
        skyline.clear();
        for (const Segment& seg : next) {
            // Merging equal heights keeps the outline short and removes candidate starts that
            // would give the same result.
            if (!skyline.empty() && skyline.back().y == seg.y) skyline.back().w += seg.w;
            else skyline.push_back(seg);
        }
    }
    return true;
}

}  // namespace

bool Pack_Atlas(std::vector<Atlas_Frame>& frames, int max_size, Packed_Atlas& atlas) {
    // Aliases are trimmed here too, but their rectangles are overwritten from their original after
    // packing.
    for (Atlas_Frame& f : frames) Find_Trim(f);
    std::vector<size_t> order;
    for (size_t i = 0; i < frames.size(); ++i)
        if (frames[i].alias_of < 0) order.push_back(i);
    // Stable sort by height and then width, both descending; frames with equal sizes keep their
    // listed order.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (frames[a].trimmed_h != frames[b].trimmed_h) return frames[a].trimmed_h > frames[b].trimmed_h;
        return frames[a].trimmed_w > frames[b].trimmed_w;
    });
    // Candidate sizes from small to large area, wider than tall on ties.
    std::vector<std::pair<int, int>> sizes;
    // Widths double from 64 up to max_size and heights from 64 up to the width, so no candidate is
    // taller than wide. A max_size below 64 yields no candidates and returns false.
    for (int w = 64; w <= max_size; w *= 2)
        for (int h = 64; h <= w; h *= 2) sizes.push_back({w, h});
    // Stable, so equal areas keep their generation order. For max_size 256 the order is 64x64,
    // 128x64, 128x128, 256x64, 256x128, 256x256.
    std::stable_sort(sizes.begin(), sizes.end(), [](const auto& a, const auto& b) {
        return int64_t(a.first) * a.second < int64_t(b.first) * b.second;
    });
    for (const auto& [w, h] : sizes) {
        if (!Try_Pack(frames, order, w, h)) continue;
        atlas.width = w, atlas.height = h;
        // Aliases take the original's place and kept rectangle, so the layout points both names at
        // the same pixels.
        for (Atlas_Frame& f : frames)
            if (f.alias_of >= 0) {
                const Atlas_Frame& original = frames[size_t(f.alias_of)];
                f.x = original.x, f.y = original.y;
                f.trim_x = original.trim_x, f.trim_y = original.trim_y;
                f.trimmed_w = original.trimmed_w, f.trimmed_h = original.trimmed_h;
            }
        // The buffer is zeroed, so gaps and padding stay transparent.
        atlas.rgba.assign(size_t(w) * size_t(h) * 4, 0);
        for (const Atlas_Frame& f : frames) {
            if (f.alias_of >= 0) continue;
            std::vector<uint8_t> pixels = f.canvas.To_Rgba8_Premultiplied();
            int sw = f.canvas.Width();
            for (int row = 0; row < f.trimmed_h; ++row) {
                // The source row starts at the kept rectangle's offset, so only the trimmed part
                // is copied to the frame's packed position.
                const uint8_t* src = &pixels[(size_t(f.trim_y + row) * size_t(sw) + size_t(f.trim_x)) * 4];
                uint8_t* dst = &atlas.rgba[(size_t(f.y + row) * size_t(w) + size_t(f.x)) * 4];
                std::copy(src, src + size_t(f.trimmed_w) * 4, dst);
            }
        }
        return true;
    }
    // No candidate size fits; the atlas output is left untouched.
    return false;
}

std::string Atlas_Layout_Json(const std::vector<Atlas_Frame>& frames, const Packed_Atlas& atlas,
                              const std::string& image) {
    std::string json = "{\"frames\": [\n";
    char line[1024];
    for (size_t i = 0; i < frames.size(); ++i) {
        const Atlas_Frame& f = frames[i];
        // Compares the kept size with the canvas, so a trimmed frame whose visible pixels fill the
        // canvas still reports false, while an empty trimmed frame (1x1) reports true.
        bool trimmed = f.trimmed_w != f.canvas.Width() || f.trimmed_h != f.canvas.Height();
        std::snprintf(line, sizeof(line),
                      "{\"filename\": \"%s\", \"frame\": {\"x\": %d, \"y\": %d, \"w\": %d, \"h\": %d}, "
                      "\"rotated\": false, \"trimmed\": %s, "
                      "\"spriteSourceSize\": {\"x\": %d, \"y\": %d, \"w\": %d, \"h\": %d}, "
                      "\"sourceSize\": {\"w\": %d, \"h\": %d}, \"pivot\": {\"x\": %.4g, \"y\": %.4g}}%s\n",
                      f.name.c_str(), f.x, f.y, f.trimmed_w, f.trimmed_h, trimmed ? "true" : "false", f.trim_x,
                      f.trim_y, f.trimmed_w, f.trimmed_h, f.canvas.Width(), f.canvas.Height(), double(f.pivot_x),
                      double(f.pivot_y), i + 1 < frames.size() ? "," : "");
        json += line;
    }
    // The meta block gives the picture's file name and the chosen atlas size.
    std::snprintf(line, sizeof(line),
                  "],\n\"meta\": {\"app\": \"hollowmere datagen\", \"version\": \"1.0\", \"image\": \"%s\", "
                  "\"format\": \"RGBA8888\", \"size\": {\"w\": %d, \"h\": %d}, \"scale\": \"1\"}\n}\n",
                  image.c_str(), atlas.width, atlas.height);
    json += line;
    return json;
}
