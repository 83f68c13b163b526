#pragma once
// What the game's images take once decoded, for the memory goals: the eleven atlases and every image.

#include <string>

namespace bench {

struct DecodedBytes {
    double atlasesMiB = 0, allImagesMiB = 0;
};

/// From the PNG headers under `assetRoot`/images (only the sizes are read).
DecodedBytes decodedImageBytes(const std::string& assetRoot);

}  // namespace bench
