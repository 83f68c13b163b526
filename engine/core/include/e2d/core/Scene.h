#pragma once

#include <string>
#include <vector>

#include "e2d/core/Node.h"
#include "e2d/core/Texture.h"

namespace e2d {

/// Root of a screen; its content size is the visible size.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    /// Takes the new visible size.
    void onVisibleAreaChanged() override;
    const char* getTypeName() const override { return "Scene"; }

    /// Images this scene draws only later than its first frames (a pause box, the results): from
    /// the end of its fade-in until it is left, renderers keep them, or bring them back ahead of
    /// their draw (TextureCache::keep). Named while the scene runs, they are kept from then on; a
    /// name given again is kept once.
    void keepImages(const std::vector<std::string>& imageFiles);
    void onEnterTransitionDidFinish() override;
    void onExit() override;

protected:
    Scene() = default;

private:
    std::vector<std::string> toKeep_;
    std::vector<RefPtr<Texture>> kept_;
    bool keeping_ = false;  // between the end of the fade-in and the exit
};

/// A full-screen container node; screens derive from it.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
    /// Takes the new visible size.
    void onVisibleAreaChanged() override;
    const char* getTypeName() const override { return "Layer"; }

protected:
    Layer() = default;
};

}  // namespace e2d
