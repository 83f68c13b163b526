/*
 * Sorts the frames into groups by atlas name and lays each group out on one sheet, 16 to a row.
 * Each cell holds a thumbnail over a checkerboard, which shows where the frame is transparent, and
 * a label below it.
 */
#include "contact_sheet.h"

#include "draw.h"

#include <algorithm>
#include <map>
#include <vector>

namespace assetgen {
namespace {

constexpr int kCell = 200, kThumb = 170, kLabel = 44, kColumns = 16;

void drawChecker(cairo_t* cr, double x, double y, double size) {
    for (int j = 0; j < size / 10; ++j)
        for (int i = 0; i < size / 10; ++i) {
            cairo_rectangle(cr, x + i * 10, y + j * 10, 10, 10);
            setColor(cr, (i + j) % 2 ? hex(0x6a6a7a) : hex(0x55556a));
            cairo_fill(cr);
        }
}

}  // namespace

void queueContactSheets(const FrameSet& frames, OutputTree& out) {
    std::map<std::string, std::vector<const Frame*>> groups;
    // Cuts at the last hyphen, so "uis_sprites-2" falls under "uis_sprites"; a name without one is
    // kept whole. The pointers refer into the frame set, which must stay unchanged meanwhile.
    for (const Frame& f : frames.frames()) groups[f.atlas.substr(0, f.atlas.rfind('-'))].push_back(&f);
    for (auto& [group, list] : groups) {
        std::sort(list.begin(), list.end(), [](const Frame* a, const Frame* b) {
            return a->atlas != b->atlas ? a->atlas < b->atlas : a->name < b->name;
        });
        // Rounds up: 17 frames need (17 + 15) / 16 = 2 rows.
        int rows = static_cast<int>((list.size() + kColumns - 1) / kColumns);
        Image sheet(kColumns * kCell, rows * (kCell + kLabel));
        cairo_t* cr = sheet.cr();
        setColor(cr, hex(0x24123a));
        cairo_paint(cr);
        TextStyle label;
        label.size = 13;
        label.bold = false;
        label.wrapWidth = kCell - 8;
        for (size_t i = 0; i < list.size(); ++i) {
            const Frame& f = *list[i];
            double x = static_cast<double>(i % kColumns) * kCell;
            double y = static_cast<double>(i / kColumns) * (kCell + kLabel);
            drawChecker(cr, x + (kCell - kThumb) / 2.0, y + 8, kThumb);
            // Shrinks but never enlarges: a longest side of 340 gives 0.5, one of 100 stays at 1.
            double scale = std::min(1.0, double(kThumb) / std::max(f.image.width(), f.image.height()));
            cairo_save(cr);
            cairo_translate(cr, x + (kCell - f.image.width() * scale) / 2,
                            y + 8 + (kThumb - f.image.height() * scale) / 2);
            cairo_scale(cr, scale, scale);
            // Cairo fixes the source to the transformation in force now, so the translate and
            // scale have to come first.
            cairo_set_source_surface(cr, f.image.surface(), 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
            drawText(cr, f.atlas + ": " + f.name, x + kCell / 2.0, y + kThumb + 34, label);
        }
        out.queuePng("contact/" + group + ".png", std::move(sheet));
    }
}

}  // namespace assetgen
