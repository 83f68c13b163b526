// Buttons come as two frames: the normal face and the pressed face, which is
// the same face pushed down a little and darkened.
#pragma once

#include "draw.h"
#include "frames.h"

#include <functional>
#include <string>

namespace assetgen {

using Face = std::function<void(cairo_t* cr, double w, double h)>;

void addButton(FrameSet& frames, const std::string& atlas, const std::string& normal,
               const std::string& pressed, int w, int h, const Face& face);

// A glossy rounded plate filling most of the frame (room left for the press shift).
void drawPlate(cairo_t* cr, double x, double y, double w, double h, double radius, Color base);
// A glossy round button of radius r centred at (cx, cy).
void drawRoundPlate(cairo_t* cr, double cx, double cy, double r, Color base);

// Faces used by several screens.
Face roundIconFace(Color base, std::function<void(cairo_t*, double cx, double cy, double r)> icon);
Face labelFace(Color base, const std::string& text, double textSize);

// Icons for the round buttons, drawn in white within radius r.
void playIcon(cairo_t* cr, double cx, double cy, double r);
void againIcon(cairo_t* cr, double cx, double cy, double r);
void homeIcon(cairo_t* cr, double cx, double cy, double r);
void pauseIcon(cairo_t* cr, double cx, double cy, double r);
void backArrowIcon(cairo_t* cr, double cx, double cy, double r);

}  // namespace assetgen
