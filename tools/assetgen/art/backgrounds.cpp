// Full-screen backgrounds: the three parallax layers of the game scene and
// the menu background. All are 2560 x 1440, the widest and tallest visible
// area, and the game lays two copies of each side by side.
#include "art/art.h"
#include "art/city_painter.h"
#include "art/palette.h"
#include "rng.h"
#include "sizes.h"

#include <cmath>

namespace assetgen {

void queueBackgrounds(OutputTree& out) {
    const int w = sizes::kScreenW, h = sizes::kScreenH;
    {
        Image img(w, h);
        paintSky(img.cr(), w, h);
        out.queuePng("images/Cielo.png", std::move(img));
    }
    {
        Image img(w, h);
        paintFarSkyline(img.cr(), w, h);
        out.queuePng("images/Barcelona.png", std::move(img));
    }
    {
        Image img(w, h);
        paintNearCity(img.cr(), w, h);
        out.queuePng("images/Ciudad.png", std::move(img));
    }
    {
        Image img(w, h);
        cairo_t* cr = img.cr();
        paintSky(cr, w, h);
        paintFarSkyline(cr, w, h);
        cairo_save(cr);
        cairo_translate(cr, 0, 60);
        paintNearCity(cr, w, h);
        cairo_restore(cr);
        // Floating neon notes and a darkening veil keep the buttons readable.
        Rng rng(5);
        const Color neon[] = {palette::neonPink(), palette::neonCyan(), palette::neonYellow()};
        for (int i = 0; i < 26; ++i) {
            Color c = neon[i % 3];
            c.a = 0.55;
            double x = rng.range(60, w - 60), y = rng.range(120, h - 200);
            if (i % 2)
                eighthNote(cr, x, y, rng.range(10, 22), c, false);
            else
                beamedNotes(cr, x, y, rng.range(9, 18), c, false);
        }
        cairo_pattern_t* veil =
            cairo_pattern_create_radial(w / 2.0, h / 2.0, h * 0.3, w / 2.0, h / 2.0, w * 0.75);
        cairo_pattern_add_color_stop_rgba(veil, 0, 0.05, 0.02, 0.12, 0.25);
        cairo_pattern_add_color_stop_rgba(veil, 1, 0.05, 0.02, 0.12, 0.7);
        cairo_set_source(cr, veil);
        cairo_paint(cr);
        cairo_pattern_destroy(veil);
        out.queuePng("images/mainmenu_bg.png", std::move(img));
    }
}

}  // namespace assetgen
