#pragma once
// What a frame's quads cost in pixels: which draw without blending, which a nearer opaque quad hides,
// and the area left to shade. The GLES2 renderer skips what is hidden; the frame benchmark reports
// the area.

#include <cstdint>
#include <vector>

#include "e2d/base/Math.h"
#include "e2d/core/DrawList.h"

namespace e2d {

/// Drawn over what lies below without blending: an "over" quad at full opacity whose texture has no
/// transparent pixel, or a solid one. The result is the same pixels as blending would give.
bool isOpaque(const DrawQuad& quad);

/// Cuts a quad whose texture keeps fewer rows than it has (Texture::getRowsToKeep) to the part that
/// samples them: the rest only ever draws clear. Only a quad that stands upright with v along its
/// height is cut (flipped or not); others stay whole. False when nothing of it is left.
bool clipToRowsKept(DrawQuad& quad);

/// Finds the quads that leave something of the picture to shade: not one wholly outside it, nor one
/// wholly under a later opaque quad that stands upright (turned ones are never counted as covering)
/// and covers at least 1/64 of the picture (the first eight such from the top).
class OcclusionCuller {
public:
    /// One flag per quad of `list`, true to draw; `picture` is the area on screen, in design points.
    /// Only the first `count` quads are looked at, as if the rest were not there (the others are
    /// false). The flags stay valid until the next call.
    const std::vector<uint8_t>& findShown(const DrawList& list, const Rect& picture,
                                          std::size_t count = SIZE_MAX);

private:
    std::vector<Rect> covers_;  // the opaque upright quads met so far, walking from the top
    std::vector<uint8_t> shown_;
};

/// Pixels shaded in a frame, in screens' worth (1 is every pixel of the picture once).
struct ShadedArea {
    double opaque = 0;
    double blended = 0;
};

/// The area the shown quads cover inside `picture`, opaque and blended apart (a turned quad counts
/// its own area, in the share of its bounds that lies inside), each cut to its texture's rows kept.
ShadedArea shadedArea(const DrawList& list, const Rect& picture, const std::vector<uint8_t>& shown);

}  // namespace e2d
