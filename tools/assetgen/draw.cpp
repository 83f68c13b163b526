/*
 * Small helpers that draw on a caller's Cairo context. The shape functions at the top only add to
 * the current path, and fillInk() paints that path and clears it; limbs, notes, glows and text
 * build and paint their own. Most helpers leave their colour and line settings behind in the
 * context, whereas drawText() restores them. Text drawing and text measuring share makeLayout(),
 * so a measured size matches what is drawn in the same style.
 */
#include "draw.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

namespace assetgen {

Color hex(std::uint32_t rgb, double alpha) {
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
}

// t = 0 gives a and t = 1 gives b, alpha included; t isn't clamped.
Color mix(Color a, Color b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color shade(Color c, double factor) {
    auto ch = [factor](double v) { return factor < 1 ? v * factor : v + (1 - v) * (factor - 1); };
    return {ch(c.r), ch(c.g), ch(c.b), c.a};
}

void setColor(cairo_t* cr, Color c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

Color inkColor() { return hex(0x24123a); }

// The radius is cut to half the shorter side, so the corner arcs can't overlap. Cairo joins the
// four arcs with the straight sides.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

// Alternates outer and inner corners at equal angles, 36 degrees apart for five points. The -pi/2
// puts the first tip straight up when rotation is 0.
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        double a = rotation + M_PI * i / points - M_PI / 2;
        double r = (i % 2 == 0) ? outer : inner;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

// The path is used up in both branches, so the next shape starts afresh. Half of the ink's width
// lies inside the shape, over the fill.
void fillInk(cairo_t* cr, Color fill, double ink) {
    setColor(cr, fill);
    cairo_fill_preserve(cr);
    if (ink > 0) {
        setColor(cr, inkColor());
        cairo_set_line_width(cr, ink);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    } else {
        cairo_new_path(cr);
    }
}

void setVerticalGradient(cairo_t* cr, double y0, double y1, Color top, Color bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, p);
    // The context holds its own reference to the pattern, so this only gives up ours.
    cairo_pattern_destroy(p);
}

// Strokes the same segment twice, the wider ink first, which leaves kInk / 2 = 3 visible all
// round. The round line cap stays set in the context afterwards.
void limb(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Color c) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    setColor(cr, inkColor());
    cairo_set_line_width(cr, width + kInk);
    cairo_stroke_preserve(cr);
    setColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

namespace {

// A tilted, flattened circle for a note's head. The transformation is undone before any stroke,
// because the pen would otherwise be squashed along with the circle.
void notePath(cairo_t* cr, double x, double y, double r) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, -0.35);
    cairo_scale(cr, 1.0, 0.75);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
    cairo_restore(cr);
}

// Inks before filling, the reverse of fillInk(): a note consists of overlapping parts, and the
// fill hides the outlines where they cross inside it.
void drawShape(cairo_t* cr, Color c, bool ink) {
    if (ink) {
        setColor(cr, inkColor());
        cairo_set_line_width(cr, kInk * 0.8);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    setColor(cr, c);
    cairo_fill(cr);
}

}  // namespace

// The stem's right edge sits at 0.85 r, inside the head, so the two join without a gap. With r =
// 10 it spans x + 5.3 to x + 8.5 and rises 36 above the head's centre.
void eighthNote(cairo_t* cr, double x, double y, double r, Color c, bool ink) {
    double stemX = x + r * 0.85, top = y - r * 3.6, stem = r * 0.32;
    notePath(cr, x, y, r);
    cairo_rectangle(cr, stemX - stem, top, stem, y - top);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, stemX, top);
    cairo_curve_to(cr, stemX + r * 0.6, top + r * 0.9, stemX + r * 1.6, top + r * 1.2, stemX + r * 1.1,
                   top + r * 2.4);
    cairo_curve_to(cr, stemX + r * 1.2, top + r * 1.6, stemX + r * 0.5, top + r * 1.3, stemX, top + r * 1.1);
    cairo_close_path(cr);
    drawShape(cr, c, ink);
}

// The second note is 2.6 r to the right and half an r higher, stem included, so both stems are
// equally long and the beam slopes by that half r.
void beamedNotes(cairo_t* cr, double x, double y, double r, Color c, bool ink) {
    double gap = r * 2.6, stem = r * 0.32, top = y - r * 3.4;
    notePath(cr, x, y, r);
    notePath(cr, x + gap, y - r * 0.5, r);
    cairo_rectangle(cr, x + r * 0.85 - stem, top, stem, y - top);
    cairo_rectangle(cr, x + gap + r * 0.85 - stem, top - r * 0.5, stem, y - top);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x + r * 0.85 - stem, top);
    cairo_line_to(cr, x + gap + r * 0.85, top - r * 0.5);
    cairo_line_to(cr, x + gap + r * 0.85, top + r * 0.3);
    cairo_line_to(cr, x + r * 0.85 - stem, top + r * 0.8);
    cairo_close_path(cr);
    drawShape(cr, c, ink);
}

// Both stops have the same colour and differ only in alpha, so the edge fades out without a dark
// rim.
void glow(cairo_t* cr, double cx, double cy, double radius, Color c) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, c.a);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

namespace {

// The caller owns the returned layout and must release it with g_object_unref().
PangoLayout* makeLayout(cairo_t* cr, const std::string& utf8, const TextStyle& style) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, style.condensed ? "DejaVu Sans Condensed" : "DejaVu Sans");
    pango_font_description_set_weight(font, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    if (style.condensed) pango_font_description_set_stretch(font, PANGO_STRETCH_CONDENSED);
    pango_font_description_set_absolute_size(font, style.size * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    PangoAlignment align = style.align == Align::kLeft    ? PANGO_ALIGN_LEFT
                           : style.align == Align::kRight ? PANGO_ALIGN_RIGHT
                                                          : PANGO_ALIGN_CENTER;
    pango_layout_set_alignment(layout, align);
    if (style.wrapWidth > 0) {
        pango_layout_set_width(layout, static_cast<int>(style.wrapWidth * PANGO_SCALE));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
    }
    pango_layout_set_text(layout, utf8.c_str(), -1);
    return layout;
}

}  // namespace

double drawText(cairo_t* cr, const std::string& utf8, double x, double y, const TextStyle& style) {
    PangoLayout* layout = makeLayout(cr, utf8, style);
    PangoRectangle logical;
    pango_layout_get_pixel_extents(layout, nullptr, &logical);
    // A wrapped block counts as its full wrap width, however short its lines. Centred on x = 100
    // with a wrap width of 200, it starts at 0, and Pango centres the lines within it.
    double w = style.wrapWidth > 0 ? style.wrapWidth : logical.width;
    double left = style.align == Align::kLeft ? x : style.align == Align::kRight ? x - w : x - w / 2;
    cairo_save(cr);
    cairo_move_to(cr, left, y - logical.height / 2.0);
    pango_cairo_layout_path(cr, layout);
    if (style.outlineWidth > 0) {
        setColor(cr, style.outline);
        // Doubled because the fill painted next covers the inner half of the stroke.
        cairo_set_line_width(cr, style.outlineWidth * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    setColor(cr, style.fill);
    cairo_fill(cr);
    cairo_restore(cr);
    g_object_unref(layout);
    return logical.height;
}

namespace {

// The logical extents of the text's layout in the style, measured on a scratch surface.
PangoRectangle textExtents(const std::string& utf8, const TextStyle& style) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(s);
    PangoLayout* layout = makeLayout(cr, utf8, style);
    PangoRectangle logical;
    pango_layout_get_pixel_extents(layout, nullptr, &logical);
    g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    return logical;
}

}  // namespace

double textWidth(const std::string& utf8, const TextStyle& style) { return textExtents(utf8, style).width; }

double textHeight(const std::string& utf8, const TextStyle& style) { return textExtents(utf8, style).height; }

}  // namespace assetgen
