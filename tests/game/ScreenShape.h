#pragma once
// A headless screen of one pixel a point that shows exactly `visible` design points, laid out with the
// fit mode the launch chooses for that shape (width fixed when wider than 16:9, else height fixed).

#include "e2d/FrameLoop.h"
#include "e2d/View.h"
#include "e2d/headless/HeadlessPlatform.h"

inline e2d::headless::HeadlessDef screenShowing(e2d::Size visible) {
    e2d::headless::HeadlessDef def;
    def.frameSize = visible;
    return def;
}

/// Call once the platform exists: sets the design resolution on its view.
inline void fitDesignTo(e2d::Size visible) {
    const bool wide = visible.width / visible.height > 2560.0f / 1440;
    e2d::FrameLoop::getInstance().getView()->setDesignResolutionSize(
        2560, 1440, wide ? e2d::FitMode::FixedWidth : e2d::FitMode::FixedHeight);
}
