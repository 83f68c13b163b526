#include "e2d/headless/RecordingRenderer.h"

namespace e2d::headless {

void RecordingRenderer::render(const DrawList& list, const Viewport& viewport) {
    // Quad by quad, so that the copy grows in doubling steps as the frame's own list does: a copy
    // assigned whole would grow to every new high number of quads.
    last_.clear();
    for (const DrawQuad& quad : list.quads()) last_.add(quad);
    last_.setOutgoing(list.outgoingEnd(), list.fade());
    viewport_ = viewport;
    batches_ = list.batchCount();
    ++frames_;
}

}  // namespace e2d::headless
