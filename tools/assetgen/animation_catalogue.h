// The animations of the characters: what plists/animations.plist says and
// which frames the hero and troll art must draw.
#pragma once

#include "output_tree.h"

#include <string>
#include <vector>

namespace assetgen {

struct Animation {
    std::string character;  // "Hero" or "Troll"
    std::string name;       // "Running", ...
    std::string prefix;     // frame names are prefix + 4-digit number + ".png"
    int numFrames;
    int startFrame;
    int repeat;  // extra passes over frames 17..23 once frame 24 is reached
    double fps;
};

const std::vector<Animation>& animationCatalogue();
const Animation& findAnimation(const std::string& character, const std::string& name);

// Frame name of frame `number` of a prefix, as the game builds it.
std::string animationFrameName(const std::string& prefix, int number);

void writeAnimationCatalogue(const OutputTree& out);

}  // namespace assetgen
