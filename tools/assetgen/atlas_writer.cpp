/*
 * Groups the frames by atlas name, trims each to its opaque pixels, packs the trimmed rectangles
 * onto shelves and copies them into one sheet. The frame list then records where each piece went
 * and how far its centre moved through trimming, so that a reader can put it back in place. Items
 * point at the caller's frames and don't own them, so the frame set must stay alive and unchanged
 * until writing is done. Packing has to come first, as it fixes both the sheet size and the
 * positions that are written.
 */
#include "atlas_writer.h"

#include "plist_writer.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <vector>

namespace assetgen {
namespace {

constexpr int kPadding = 2;  // transparent pixels between packed frames

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

// Smallest rectangle holding every pixel with some opacity; 1x1 for an empty image.
Rect opaqueBounds(const Image& img) {
    // Cairo may hold back drawing, so it must be flushed before the pixels are read directly.
    cairo_surface_flush(img.surface());
    const unsigned char* data = cairo_image_surface_get_data(img.surface());
    int stride = cairo_image_surface_get_stride(img.surface());
    int minX = img.width(), minY = img.height(), maxX = -1, maxY = -1;
    for (int y = 0; y < img.height(); ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < img.width(); ++x) {
            // The top byte of an ARGB pixel is its alpha, and even the faintest nonzero value
            // counts as part of the frame.
            if ((row[x] >> 24) == 0) continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    if (maxX < 0) return {0, 0, 1, 1};
    // The maxima are inclusive, hence the + 1: columns 3 to 7 make a width of 5.
    return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

struct Placed {
    const Frame* frame;
    Rect trim;   // in the frame's own image
    Rect place;  // in the atlas image
};

// Shelf packing, tallest first; returns the atlas size used.
std::pair<int, int> pack(std::vector<Placed>& items, const std::string& atlas) {
    // With the tallest first, the first frame on a shelf sets its height. Equal heights are
    // ordered by name, so the layout doesn't depend on the order in which frames were added.
    std::sort(items.begin(), items.end(), [](const Placed& a, const Placed& b) {
        if (a.trim.h != b.trim.h) return a.trim.h > b.trim.h;
        return a.frame->name < b.frame->name;
    });
    int x = 0, y = 0, shelf = 0, width = 0;
    for (Placed& p : items) {
        if (p.trim.w > kMaxAtlasSize) throw std::runtime_error("frame too wide: " + p.frame->name);
        // Padding isn't counted at the right edge: at x = 2000 a frame 48 wide still fits, and one
        // 49 wide starts a new shelf.
        if (x + p.trim.w > kMaxAtlasSize) {
            x = 0;
            y += shelf + kPadding;
            shelf = 0;
        }
        p.place = {x, y, p.trim.w, p.trim.h};
        x += p.trim.w + kPadding;
        shelf = std::max(shelf, p.trim.h);
        width = std::max(width, p.place.x + p.place.w);
    }
    // The last shelf has no padding below it. The limit is checked once, after everything is
    // placed.
    int height = y + shelf;
    if (height > kMaxAtlasSize)
        throw std::runtime_error("atlas " + atlas + " needs " + std::to_string(height) + " rows");
    return {width, height};
}

void writeOne(const std::string& atlas, std::vector<Placed> items, OutputTree& out) {
    auto [width, height] = pack(items, atlas);
    Image sheet(width, height);
    for (const Placed& p : items) {
        cairo_t* cr = sheet.cr();
        cairo_save(cr);
        // The clip keeps the copy inside its own slot, so transparent margins of this frame can't
        // wipe out its neighbours.
        cairo_rectangle(cr, p.place.x, p.place.y, p.place.w, p.place.h);
        cairo_clip(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        // Shifts the image so that its trimmed corner lands on the slot: with trim.x 10 and
        // place.x 100, the image starts at 90.
        cairo_set_source_surface(cr, p.frame->image.surface(), p.place.x - p.trim.x, p.place.y - p.trim.y);
        cairo_paint(cr);
        cairo_restore(cr);
    }

    // Packing left the items in height order; the list is written by name.
    std::sort(items.begin(), items.end(),
              [](const Placed& a, const Placed& b) { return a.frame->name < b.frame->name; });
    PlistWriter plist;
    plist.beginDict();
    plist.beginDict("frames");
    for (const Placed& p : items) {
        const Image& src = p.frame->image;
        plist.beginDict(p.frame->name);
        plist.beginArray("rect");
        for (int v : {p.place.x, p.place.y, p.place.w, p.place.h}) plist.integerItem(v);
        plist.endArray();
        plist.boolean("rotated", false);
        plist.beginArray("offset");
        // Offset from the centre of the full frame to that of the trimmed part, with y pointing
        // up. For a 100 by 100 frame trimmed to 60 by 60 at (10, 10), it is (-10, 10).
        plist.realItem((p.trim.x + p.trim.w / 2.0) - src.width() / 2.0);
        plist.realItem(src.height() / 2.0 - (p.trim.y + p.trim.h / 2.0));
        plist.endArray();
        plist.beginArray("sourceSize");
        plist.integerItem(src.width());
        plist.integerItem(src.height());
        plist.endArray();
        plist.endDict();
    }
    plist.endDict();
    plist.beginDict("metadata");
    plist.integer("format", 1);
    plist.string("image", atlas + ".png");
    plist.beginArray("size");
    plist.integerItem(width);
    plist.integerItem(height);
    plist.endArray();
    plist.endDict();
    plist.endDict();
    out.writeText("images/" + atlas + ".plist", plist.finish());
    // The sheet is moved away here, so nothing may draw on it afterwards.
    out.queuePng("images/" + atlas + ".png", std::move(sheet));
}

}  // namespace

void writeAtlases(const FrameSet& frames, OutputTree& out) {
    std::map<std::string, std::vector<Placed>> byAtlas;
    for (const Frame& f : frames.frames()) byAtlas[f.atlas].push_back({&f, opaqueBounds(f.image), {}});
    for (auto& [atlas, items] : byAtlas) writeOne(atlas, std::move(items), out);
}

}  // namespace assetgen
