// The information pages about the musician and the partner projects. The
// texts are fiction written for the game. Each page leaves free the band
// where the game puts its buttons on every screen from 3:2 to 21:9: the
// lowest third of the musician's page, the lowest quarter of the Quelbrook
// and Tumbledash pages, and on Fenwarde's the two upper corners (videos)
// and the bottom strip (link row).
#include "art/art.h"
#include "art/palette.h"
#include "sizes.h"

#include <cmath>
#include <string>

namespace assetgen {
namespace {

constexpr double kW = sizes::kPageW, kH = sizes::kPageH;

// Fenwarde's video buttons stand at 0.2 and 0.8 of the visible width: on the
// narrowest screen (2160) their inner edges are 0.3 x 2160 - 280 = 368 from
// the middle, and on the shortest (1097 high) they reach 400 down the page.
// Its title and motto stay in the column between them, 40 points clear.
constexpr double kBetweenVideos = 2 * (0.3 * 2160 - sizes::kVideoW / 2.0) - 2 * 40;
constexpr double kBelowVideos = 440;

// The style at `size`, made smaller if need be for `text` to fit `width`.
TextStyle fitted(const std::string& text, TextStyle style, double width) {
    const double w = textWidth(text, style);
    if (w > width) style.size *= width / w;
    return style;
}

TextStyle heading(double size, Color fill) {
    TextStyle t;
    t.size = size;
    t.fill = fill;
    t.outline = inkColor();
    t.outlineWidth = size * 0.08;
    return t;
}

TextStyle body(double wrap, Align align = Align::kLeft) {
    TextStyle t;
    t.size = 40;
    t.bold = false;
    t.fill = palette::cream();
    t.align = align;
    t.wrapWidth = wrap;
    return t;
}

Image pageFrame(Color accent) {
    Image img(sizes::kPageW, sizes::kPageH);
    cairo_t* cr = img.cr();
    roundedRect(cr, 10, 10, kW - 20, kH - 20, 80);
    setVerticalGradient(cr, 10, kH - 10, shade(palette::panel(), 0.8), hex(0x150a28));
    cairo_fill_preserve(cr);
    setColor(cr, accent);
    cairo_set_line_width(cr, 14);
    cairo_stroke(cr);
    for (int i = 0; i < 12; ++i)
        eighthNote(cr, 120 + i * 160, 80 + (i % 3) * 30, 12, Color{accent.r, accent.g, accent.b, 0.25},
                   false);
    return img;
}

void portrait(cairo_t* cr, double cx, double cy, double r) {
    glow(cr, cx, cy, r * 1.5, hex(0xff4fb8, 0.4));
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    fillInk(cr, palette::buttonOrange(), 10);
    cairo_save(cr);
    cairo_arc(cr, cx, cy, r - 8, 0, 2 * M_PI);
    cairo_clip(cr);
    roundedRect(cr, cx - r * 0.7, cy + r * 0.35, r * 1.4, r, r * 0.4);
    fillInk(cr, hex(0xff7a29), 8);
    cairo_arc(cr, cx, cy - r * 0.1, r * 0.45, 0, 2 * M_PI);
    fillInk(cr, hex(0xf2c29b), 8);
    cairo_arc(cr, cx, cy - r * 0.18, r * 0.55, M_PI * 1.05, M_PI * 1.95);
    cairo_set_line_width(cr, 18);
    setColor(cr, palette::neonCyan());
    cairo_stroke(cr);
    for (double ex : {-0.16, 0.16}) {
        cairo_arc(cr, cx + ex * r, cy - r * 0.15, 10, 0, 2 * M_PI);
        setColor(cr, inkColor());
        cairo_fill(cr);
    }
    cairo_arc(cr, cx, cy, r * 0.18, 0.3, M_PI - 0.3);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void bio(OutputTree& out) {
    Image img = pageFrame(palette::neonPink());
    cairo_t* cr = img.cr();
    portrait(cr, 340, 390, 220);
    drawText(cr, "ZUVELIN", 1250, 150, heading(120, palette::neonYellow()));
    drawText(cr,
             "Zuvelin creció entre los tejados de su barrio con una guitarra prestada y unos cascos "
             "enormes. Tocaba en los portales hasta que la ciudad entera empezó a tararear sus canciones.\n\n"
             "Hoy recorre las calles al atardecer buscando discos perdidos y repartiendo ritmo. "
             "¡Ayúdale a llegar a cada concierto!",
             680, 480, body(1220));
    out.queuePng("images/bio_bg.png", std::move(img));
}

void partnerPage(OutputTree& out, const std::string& file, const std::string& name, Color accent,
                 const std::string& text, const std::string& motto) {
    Image img = pageFrame(accent);
    cairo_t* cr = img.cr();
    glow(cr, kW / 2, 200, 480, Color{accent.r, accent.g, accent.b, 0.3});
    drawText(cr, name, kW / 2, 190, heading(150, accent));
    drawText(cr, motto, kW / 2, 320, heading(54, palette::neonYellow()));
    drawText(cr, text, kW / 2, 560, body(1600, Align::kCenter));
    out.queuePng(file, std::move(img));
}

void fenwarde(OutputTree& out) {
    Color accent = hex(0xe0672b);
    Image img = pageFrame(accent);
    cairo_t* cr = img.cr();
    drawText(cr, "FENWARDE", kW / 2, 150, fitted("FENWARDE", heading(130, accent), kBetweenVideos));
    const std::string motto = "Música que construye";
    drawText(cr, motto, kW / 2, 285, fitted(motto, heading(50, palette::neonYellow()), kBetweenVideos));
    const std::string text =
        "Fenwarde es una asociación que lleva talleres de música a los barrios: instrumentos "
        "para las escuelas, locales de ensayo abiertos y conciertos solidarios cada mes.\n\n"
        "Mira sus vídeos y, si te gusta lo que hacen, ¡colabora con su micromecenazgo!";
    const TextStyle bodyStyle = body(1400, Align::kCenter);
    // The block's top just below the videos (drawText centres it on the y it is given).
    drawText(cr, text, kW / 2, kBelowVideos + textHeight(text, bodyStyle) / 2, bodyStyle);
    out.queuePng("images/info_fenwarde.png", std::move(img));
}

}  // namespace

void queueInfoPages(OutputTree& out) {
    bio(out);
    partnerPage(out, "images/info_quelbrook.png", "QUELBROOK", hex(0x1fa89a),
                "Quelbrook es un colectivo de productores que graba el sonido del agua, del tranvía y de "
                "los mercados para convertirlo en canciones. Sus sesiones al aire libre junto al río reúnen "
                "cada verano a cientos de vecinos.",
                "El sonido de la ciudad");
    fenwarde(out);
    partnerPage(out, "images/info_tumbledash.png", "TUMBLEDASH", hex(0x6a5cff),
                "Tumbledash es una banda de rock saltarín nacida en un garaje. Sus conciertos terminan "
                "siempre con el público bailando en fila por la calle. Este año estrenan disco y gira "
                "por las plazas de todo el país.",
                "¡Salta, corre y canta!");
}

}  // namespace assetgen
