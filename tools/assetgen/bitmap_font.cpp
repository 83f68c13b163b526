/*
 * Measures each character with Pango, packs the outlined glyphs onto one square page and writes
 * the page, the text file describing it and the font's licence. One Typesetter does all the
 * measuring; the glyph records it fills give both the places where the page is drawn and the
 * numbers in the description, so the two agree. Packing has to finish before the drawing starts,
 * because only then is it known that everything fits. The PNG is queued on the output tree, while
 * the two text files are handed over complete.
 */
#include "bitmap_font.h"

#include "draw.h"

#include <pango/pangocairo.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace assetgen {
namespace {

// The condensed bold face at this size is the largest that lets the loading
// screen's quotation, drawn at twice the size, fit the narrowest visible
// width (2160); it gives a line height of about 75.
constexpr double kEm = 54;
constexpr double kOutline = 3;  // thin enough that a label tinted black stays readable
constexpr int kPageSize = 1024;
// Empty pixels between cells and at the left and top of the page, so that smoothed sampling of one
// glyph doesn't pick up its neighbour.
constexpr int kSpacing = 2;
const char* kLicenceSource = "/usr/share/doc/fonts-dejavu-core/copyright";

// 95 ASCII characters, the space among them, and 16 Spanish ones. A character added here must be
// below U+10000, the limit of utf8().
std::vector<char32_t> charset() {
    std::vector<char32_t> cs;
    for (char32_t c = 32; c <= 126; ++c) cs.push_back(c);
    for (char32_t c : std::u32string(U"¡¿ÁÉÍÑÓÚÜáéíñóúü")) cs.push_back(c);
    return cs;
}

// Encodes in one, two or three bytes; there is no four-byte form. For example U+00F1 gives 0xC0 |
// 3 and 0x80 | 0x31, the bytes C3 B1.
std::string utf8(char32_t c) {
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

// Holds one layout in the page's font for measuring; nothing is drawn on its 1x1 surface. The
// layout returned by set() stays owned by this object, and the next set() or width() replaces its
// text, so read the extents first.
class Typesetter {
public:
    Typesetter()
        : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1)), cr_(cairo_create(surface_)) {
        layout_ = pango_cairo_create_layout(cr_);
        PangoFontDescription* font = pango_font_description_from_string("DejaVu Sans Condensed Bold");
        pango_font_description_set_absolute_size(font, kEm * PANGO_SCALE);
        pango_layout_set_font_description(layout_, font);
        pango_font_description_free(font);
    }
    ~Typesetter() {
        g_object_unref(layout_);
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
    }
    Typesetter(const Typesetter&) = delete;
    Typesetter& operator=(const Typesetter&) = delete;

    PangoLayout* set(const std::string& text) {
        pango_layout_set_text(layout_, text.c_str(), -1);
        return layout_;
    }
    int width(const std::string& text) {
        PangoRectangle logical;
        pango_layout_get_extents(set(text), nullptr, &logical);
        return logical.width;  // Pango units, to keep kerning differences exact
    }

private:
    cairo_surface_t* surface_;
    cairo_t* cr_;
    PangoLayout* layout_;
};

struct Glyph {
    char32_t id;
    int x = 0, y = 0, w = 0, h = 0, xoffset = 0, yoffset = 0, xadvance = 0;
    PangoRectangle ink{};
};

}  // namespace

void writeBitmapFont(OutputTree& out) {
    Typesetter type;
    PangoRectangle lineInk, lineLogical;
    pango_layout_get_pixel_extents(type.set("Ágjy¿"), &lineInk, &lineLogical);
    int baseline = pango_layout_get_baseline(type.set("Ágjy¿")) / PANGO_SCALE;
    // Room for the outline plus one spare pixel for its smoothed edge: 4 pixels on every side of
    // the ink.
    const int pad = static_cast<int>(kOutline) + 1;
    const int lineHeight = lineLogical.height + 2 * pad;

    std::vector<Glyph> glyphs;
    // Shelf packing: glyphs go left to right, and a row is as tall as its tallest glyph. With px =
    // 1000, a cell 30 wide would need 1032 pixels, so it starts a new row at px = 2.
    int px = kSpacing, py = kSpacing, shelf = 0;
    for (char32_t c : charset()) {
        Glyph g;
        g.id = c;
        PangoRectangle logical;
        pango_layout_get_pixel_extents(type.set(utf8(c)), &g.ink, &logical);
        g.xadvance = logical.width + 1;  // neighbouring outlines may touch
        // A character without ink, such as the space, keeps a zero-sized cell: it takes no room on
        // the page but still moves the pen by its xadvance.
        if (g.ink.width > 0) {
            g.w = g.ink.width + 2 * pad;
            g.h = g.ink.height + 2 * pad;
            g.xoffset = g.ink.x - pad;
            g.yoffset = g.ink.y;  // cell top: ink top less pad, in a line box starting pad higher
            if (px + g.w + kSpacing > kPageSize) {
                px = kSpacing;
                py += shelf + kSpacing;
                shelf = 0;
            }
            g.x = px;
            g.y = py;
            px += g.w + kSpacing;
            shelf = std::max(shelf, g.h);
        }
        glyphs.push_back(g);
    }
    if (py + shelf > kPageSize) throw std::runtime_error("font page overflow");

    Image page(kPageSize, kPageSize);
    cairo_t* cr = page.cr();
    for (const Glyph& g : glyphs) {
        if (g.w == 0) continue;
        PangoLayout* layout = pango_cairo_create_layout(cr);
        // Only the font description is wanted from the measuring layout. Drawing with the same
        // font keeps the ink boxes measured above valid.
        pango_layout_set_font_description(layout, pango_layout_get_font_description(type.set(utf8(g.id))));
        pango_layout_set_text(layout, utf8(g.id).c_str(), -1);
        // Shifts the layout's origin so that the ink's top left corner lands pad pixels inside the
        // cell, wherever the ink lies within the layout.
        cairo_move_to(cr, g.x - g.ink.x + pad, g.y - g.ink.y + pad);
        pango_cairo_layout_path(cr, layout);
        setColor(cr, hex(0x24123a));
        // The stroke is centred on the letter's edge and the white fill then covers its inner
        // half, so twice the width leaves kOutline pixels visible outside.
        cairo_set_line_width(cr, kOutline * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
        setColor(cr, hex(0xffffff));
        cairo_fill(cr);
        g_object_unref(layout);
    }
    out.queuePng("fonts/HoboStd.png", std::move(page));

    // Kerning between letters and the marks that follow them, as Pango sets them.
    std::vector<std::string> kerningLines;
    std::u32string letters = U"ATVWYLPFKRvwyo.,";
    for (char32_t a : letters)
        for (char32_t b : letters) {
            // What the pair's width differs by from the two single widths is the kerning. It is
            // rounded only after the subtraction: -1536 units are -1.5 pixels and become -2, while
            // differences under half a pixel are dropped.
            int diff = type.width(utf8(a) + utf8(b)) - type.width(utf8(a)) - type.width(utf8(b));
            int amount = static_cast<int>(std::lround(static_cast<double>(diff) / PANGO_SCALE));
            if (amount == 0) continue;
            kerningLines.push_back("kerning first=" + std::to_string(a) + " second=" + std::to_string(b) +
                                   " amount=" + std::to_string(amount));
        }

    std::ostringstream fnt;
    fnt << "info face=\"HoboStd\" size=" << static_cast<int>(kEm)
        << " bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing="
        << kSpacing << "," << kSpacing << " outline=" << static_cast<int>(kOutline) << "\n";
    fnt << "common lineHeight=" << lineHeight << " base=" << baseline + pad << " scaleW=" << kPageSize
        << " scaleH=" << kPageSize << " pages=1 packed=0 alphaChnl=0 redChnl=0 greenChnl=0 blueChnl=0\n";
    fnt << "page id=0 file=\"HoboStd.png\"\n";
    fnt << "chars count=" << glyphs.size() << "\n";
    for (const Glyph& g : glyphs)
        fnt << "char id=" << static_cast<unsigned>(g.id) << " x=" << g.x << " y=" << g.y << " width=" << g.w
            << " height=" << g.h << " xoffset=" << g.xoffset << " yoffset=" << g.yoffset
            << " xadvance=" << g.xadvance << " page=0 chnl=15\n";
    // The count comes before the entries, which is why the lines were collected first.
    fnt << "kernings count=" << kerningLines.size() << "\n";
    for (const std::string& line : kerningLines) fnt << line << "\n";
    out.writeText("fonts/HoboStd.fnt", fnt.str());

    std::ifstream licence(kLicenceSource, std::ios::binary);
    if (!licence) throw std::runtime_error(std::string("missing DejaVu licence at ") + kLicenceSource);
    std::ostringstream text;
    text << "fonts/HoboStd.png is rendered from DejaVu Sans Condensed Bold (Debian package "
            "fonts-dejavu-core).\n"
         << "Its licence follows.\n\n"
         << licence.rdbuf();
    out.writeText("fonts/DejaVu-LICENSE.txt", text.str());
}

}  // namespace assetgen
