// The five power-up icons, drawn centred on the origin at scale 1 inside a
// circle of radius about 60. The pickups, the store rows and the store's
// item pictures all use them, so a power-up looks the same everywhere.
#pragma once

#include <cairo.h>

namespace assetgen {

void drawJetIcon(cairo_t* cr, double scale);
void drawMagicHatIcon(cairo_t* cr, double scale);
void drawSpringIcon(cairo_t* cr, double scale);
void drawMagnetIcon(cairo_t* cr, double scale);
void drawNotesIcon(cairo_t* cr, double scale);

}  // namespace assetgen
