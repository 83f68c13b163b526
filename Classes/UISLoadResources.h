#pragma once
// The first screen of every start: the Quelbrook splash, then the title with the quotation while the
// sprite atlases load, then the main menu.

#include "e2d/Scene.h"

class UISLoadResources : public e2d::Layer {
public:
    static constexpr float kSplashSeconds = 2.5f;
    static constexpr float kTitleSeconds = 0.5f;

    static e2d::Scene* scene();
    static UISLoadResources* create();
    bool init() override;
    void onEnter() override;
    /// Builds the title screen; the splash's sequence calls it.
    virtual bool init2();
    /// Loads the eleven atlases in one call, then hands over to the main menu.
    void LoadResources();

protected:
    UISLoadResources() = default;
    ~UISLoadResources() override;
};
