#pragma once
// The first screen of every start: the Quelbrook splash, then the title with the quotation while the
// sprite atlases load over many frames (their progress under it), then the main menu.

#include <memory>

#include "e2d/core/AtlasLoader.h"
#include "e2d/core/Label.h"
#include "e2d/core/Scene.h"
#include "e2d/core/Sprite.h"

class UISLoadResources : public e2d::Layer {
public:
    static constexpr float kSplashSeconds = 2.5f;
    static constexpr float kTitleSeconds = 0.5f;
    /// What loading may take of each title frame: the title keeps drawing at 60 frames a second.
    static constexpr double kLoadingSecondsPerFrame = 0.004;

    static e2d::Scene* scene();
    static UISLoadResources* create();
    bool init() override;
    void onEnter() override;
    void onVisibleAreaChanged() override;
    /// Builds the title screen; the splash's sequence calls it.
    virtual bool init2();
    /// Starts loading the eleven atlases, then hands over to the main menu once all are in.
    void LoadResources();

protected:
    UISLoadResources() = default;
    ~UISLoadResources() override;

private:
    /// Places what is on screen on the visible area of the moment.
    void layOut();
    /// One frame's share of the loading; true (and on to the main menu) once all is in.
    bool stepLoading();
    void showProgress();

    // Children of this layer once made.
    e2d::Sprite* splash_ = nullptr;
    e2d::Sprite* background_ = nullptr;
    e2d::Sprite* logo_ = nullptr;
    e2d::Label* quotation_ = nullptr;
    e2d::Label* progress_ = nullptr;  // only while loading spreads over frames

    std::unique_ptr<e2d::AtlasLoader> loader_;
};
