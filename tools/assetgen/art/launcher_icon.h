// The app's launcher icon in every Android screen density.
#pragma once

#include "output_tree.h"

namespace assetgen {

// Queues <density folder>/ic_launcher.png for mdpi to xxxhdpi (48 to 192 pixels).
void queueLauncherIcons(OutputTree& out);

}  // namespace assetgen
