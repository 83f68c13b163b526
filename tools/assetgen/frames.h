// The named sprite frames of the game, each assigned to one atlas file.
#pragma once

#include "image.h"

#include <string>
#include <vector>

namespace assetgen {

struct Frame {
    std::string atlas;  // atlas base name, e.g. "sprites-1"
    std::string name;   // frame name the game asks for, e.g. "Hero_Run0001.png"
    Image image;
};

class FrameSet {
public:
    // Adds a frame; a name may be used once only (the frame cache is global).
    void add(const std::string& atlas, const std::string& name, Image image);
    const std::vector<Frame>& frames() const { return frames_; }

private:
    std::vector<Frame> frames_;
};

}  // namespace assetgen
