// The dusk city, in layers: sky, far skyline, near city with neon. The game's
// parallax images each hold one layer; the menu background stacks all three.
#pragma once

#include <cairo.h>

namespace assetgen {

void paintSky(cairo_t* cr, double w, double h);
// Skylines keep clear of the left and right edges and stand on a flat band
// that spans the whole width, so the images tile without a seam.
void paintFarSkyline(cairo_t* cr, double w, double h);
void paintNearCity(cairo_t* cr, double w, double h);

}  // namespace assetgen
