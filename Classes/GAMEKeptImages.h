#pragma once
// What a screen names for e2d::Scene::keepImages.

#include <string>
#include <vector>

namespace e2d {
class Node;
}

namespace GAMEKeptImages {

/// The atlas images that hold `frames`, once each; a frame not loaded adds nothing.
std::vector<std::string> atlasesOf(const std::vector<std::string>& frames);
/// Has the scene `layer` stands in keep the atlases that hold `frames` (a screen it leads to, a page
/// of its own to come); nothing for a layer outside a scene.
void keepAtlasesOf(const e2d::Node* layer, const std::vector<std::string>& frames);

}  // namespace GAMEKeptImages
