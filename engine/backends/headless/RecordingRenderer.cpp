#include "e2d/headless/RecordingRenderer.h"

namespace e2d::headless {

void RecordingRenderer::render(const DrawList& list, const Viewport& viewport) {
    last_ = list;  // copy-assignment reuses the capacity: no allocation once the frame size settles
    viewport_ = viewport;
    batches_ = list.batchCount();
    ++frames_;
}

}  // namespace e2d::headless
