/*
 * Keeps frames in the order added; a repeated name throws before anything is stored, even across
 * different atlases.
 */
#include "frames.h"

#include <stdexcept>
#include <utility>

namespace assetgen {

void FrameSet::add(const std::string& atlas, const std::string& name, Image image) {
    for (const Frame& f : frames_)
        if (f.name == name) throw std::runtime_error("frame name used twice: " + name);
    frames_.push_back(Frame{atlas, name, std::move(image)});
}

}  // namespace assetgen
