// Entry points of the art: each adds its frames to the set or queues its
// stand-alone images in the output tree.
#pragma once

#include "frames.h"
#include "output_tree.h"

namespace assetgen {

void addHeroFrames(FrameSet& frames);
void addBulletFrames(FrameSet& frames);
void addTrollFrames(FrameSet& frames);
void addPickupFrames(FrameSet& frames);
void addLaneFrames(FrameSet& frames);
void addHudFrames(FrameSet& frames);
void addOverlayFrames(FrameSet& frames);
void addMenuFrames(FrameSet& frames);
void addInfoButtonFrames(FrameSet& frames);
void addStoreFrames(FrameSet& frames);

void queueBackgrounds(OutputTree& out);
void queueStageBuildings(OutputTree& out);
void queueFrontEndPictures(OutputTree& out);
void queueInfoPages(OutputTree& out);

}  // namespace assetgen
