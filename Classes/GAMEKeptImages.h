#pragma once
// What a screen names for e2d::Scene::keepImages.

#include <string>
#include <vector>

namespace GAMEKeptImages {

/// The atlas images that hold `frames`, once each; a frame not loaded adds nothing.
std::vector<std::string> atlasesOf(const std::vector<std::string>& frames);

}  // namespace GAMEKeptImages
