#pragma once
// The OpenGL ES 2 renderer, shared by the desktop window, offscreen runs, the web page and the Android
// host. It knows nothing of windows: whoever owns the context makes it current and hands over a
// RenderTarget.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "e2d/backend/Renderer.h"
#include "e2d/core/Overdraw.h"

namespace e2d::gles2 {

class FadePicture;

/// Where frames go: a framebuffer object (0 is the window's own) and its size in pixels.
struct RenderTarget {
    unsigned framebuffer = 0;
    int width = 0, height = 0;
};

/// How a batch meets what lies below: replaced (an opaque quad: no blending, so no read of the
/// target), "over" or added.
enum class Blending : uint8_t { None, Over, Add };

class GLES2Renderer : public Renderer {
public:
    /// Needs a current ES 2 context; null (after one log line) when the shaders do not build.
    /// Textures upload on first use; those from files then drop their CPU pixels, and are decoded
    /// from their files again when a new context needs them.
    static std::unique_ptr<GLES2Renderer> create();
    ~GLES2Renderer() override;
    GLES2Renderer(const GLES2Renderer&) = delete;
    GLES2Renderer& operator=(const GLES2Renderer&) = delete;

    void setTarget(const RenderTarget& target) { target_ = target; }
    const RenderTarget& getTarget() const { return target_; }

    /// Clears the target black (the letterbox bars), then draws the list in batches of consecutive
    /// quads that share texture and blending; opaque quads draw without blending, and quads a nearer
    /// opaque one hides, or that lie off the picture, not at all. In a cross-fade's first frame the
    /// outgoing screen's quads are drawn once into a picture of the target's size, drawn in their place
    /// until the fade ends, and the images only they showed are let go before the coming screen's
    /// load; a new viewport or target size, or a new context, drops the picture and the quads are drawn
    /// again.
    void render(const DrawList& list, const Viewport& viewport) override;
    void textureReleased(const Texture& texture) override;
    /// Forgets the objects of the lost context, makes the shaders and buffers again in the current one
    /// and uploads again every texture it had, decoding their files in parallel. A texture whose file
    /// is gone is drawn as the placeholder from then on.
    void graphicsContextRecreated() override;
    void sceneLeft() override;
    /// Queues a texture that still holds its pixels; each frame then sends up to kAheadBytesPerFrame of
    /// the queue in strips of rows, and a texture whose last strip went lets its pixels go. A texture
    /// uploaded ahead stays until drawn once, whatever scene changes or idle frames come first.
    void uploadAhead(const Texture& texture) override;

    /// Waits until every frame drawn so far is done.
    void finish();
    /// The target's pixels, top row first, RGBA with alpha forced opaque (what the screen shows).
    std::vector<uint8_t> readPixels() const;
    std::size_t lastDrawCalls() const { return drawCalls_; }
    std::size_t uploadedTextures() const { return textures_.size(); }
    bool hasUploaded(const Texture& texture) const { return textures_.count(texture.getId()) != 0; }
    /// Whether the last frame drew the fade's picture in place of the outgoing screen's quads.
    bool drewFadePicture() const { return drewFadePicture_; }
    /// Textures queued by uploadAhead whose rows have not all been sent yet.
    std::size_t texturesAhead() const { return ahead_.size(); }
    /// Pixel bytes sent to the GPU in the last frame, drawn or ahead.
    std::size_t lastUploadedBytes() const { return uploadedBytes_; }

    /// Quads one draw call can take with 16-bit indices, which reach 65536 vertices (a driver
    /// without 32-bit indices).
    static constexpr std::size_t kMaxQuadsPerDraw = 16384;
    /// A texture from a file not drawn for this many frames (10 s at 60 a second: a screen left)
    /// lets its GPU copy go; drawn again, it is decoded from its file again. An atlas the running
    /// scene has drawn stays (its pause box, its results after a restart), and so does what the
    /// running scene keeps (Texture::isKept): decoding one again inside a frame is a visible hitch.
    /// One uploaded ahead and never drawn goes once a scene has run this long without it, unless the
    /// texture cache still holds it decoded ahead for the next screen.
    static constexpr uint64_t kIdleFrames = 600;
    /// What uploads ahead send a frame: one 2048 x 2048 atlas, a few milliseconds, so that a loader
    /// handing one atlas a frame finds its pixels let go as fast as it decodes them.
    static constexpr std::size_t kAheadBytesPerFrame = std::size_t(16) << 20;

private:
    struct Vertex {
        float x, y, u, v;
        uint8_t r, g, b, a;  // premultiplied
    };
    /// Quads in a row of the vertices that one draw call takes.
    struct Batch {
        const Texture* texture;
        Blending blending;
        std::size_t first, quads;
        unsigned picture = 0;  // the fade's picture, drawn instead of `texture`
    };
    /// The image's v onto the rows a texture stored: v * scale + offset.
    struct RowMap {
        float scale = 1, offset = 0;
        bool cuts() const { return scale != 1; }  // some of the image's rows are not stored
    };
    struct Uploaded {
        const Texture* texture;  // valid until textureReleased
        unsigned name;
        bool placeholder;  // the placeholder's GL texture, drawn for a file that is gone: not ours to delete
        uint64_t lastDrawn;         // frame_ when last drawn
        bool drawnInScene = true;   // since the running scene began
        int rowsPending = 0;        // rows an upload ahead has still to send
        bool aheadUndrawn = false;  // uploaded ahead and not drawn since
        RowMap rows = {};           // identity for the placeholder and a texture stored whole

        /// Never let go for want of drawing: the placeholder, an image made in memory (no file to
        /// load it from again), or one the running scene keeps.
        bool staysUndrawn() const { return placeholder || !texture->isFromFile() || texture->isKept(); }
    };
    static constexpr uint64_t kSweepFrames = 60;
    static constexpr std::size_t kDecodeGroupBytes = std::size_t(32) << 20;
    GLES2Renderer() = default;
    bool init();
    unsigned textureFor(const Texture* texture);
    static RowMap rowMapOf(const Texture& texture);
    /// What the quads of `texture` map their v by: as uploaded, or as it would be.
    RowMap rowMapFor(const Texture* texture) const;
    /// Uploads the textures of the quads `from` up to `to`, decoding those without pixels.
    void uploadNewTextures(const DrawList& list, std::size_t from, std::size_t to);
    /// Deletes the textures `goes` picks and forgets them; how many went.
    std::size_t letGoOf(const std::function<bool(const Uploaded&)>& goes);
    void releaseIdleTextures();
    /// Lets go of the textures uploaded ahead and not drawn since that the coming screen, as the
    /// cache's last prefetchComingScreen names it, does not draw.
    void releaseAheadForNoScreen();
    /// After a scene change: lets go of the textures from files that `list` does not draw from its
    /// quad `first` on.
    void releaseUnlisted(const DrawList& list, std::size_t first = 0);
    /// Binds `framebuffer` at the target's size and clears it black.
    void clear(unsigned framebuffer);
    /// The quads the fade's picture stands for this frame (0: none), taking it in the fade's first
    /// frame whose outgoing images are all in; then lets go of those images.
    std::size_t outgoingAsPicture(const DrawList& list, const Viewport& viewport);
    bool takePicture(const DrawList& list, const Viewport& viewport);
    /// The picture over the whole target, as the first batch.
    void addPictureQuad(const Viewport& viewport);
    /// Uploads `texture` from `pixels` (the placeholder's texture when empty) and records it.
    unsigned upload(const Texture& texture, const PixelBytes& pixels);
    /// Sends up to `rows` more rows of a texture being uploaded ahead; its pixels go after the last.
    void sendRows(Uploaded& uploaded, int rows);
    /// Starts bringing back the textures a running scene keeps (TextureCache::keep) that it lacks.
    void bringBackKept();
    /// Spends this frame's budget on the queue of uploadAhead.
    void uploadAheadWithinBudget();
    /// `shown` less the first `pictured` quads and those whose texture is still decoding behind.
    const std::vector<uint8_t>& withoutLeftOut(const DrawList& list, const std::vector<uint8_t>& shown,
                                               std::size_t pictured);
    /// Adds the vertices of the quads `shown` marks, and their batches.
    void fillBatches(const DrawList& list, const std::vector<uint8_t>& shown);
    /// Sends the vertices and draws the batches into the bound framebuffer.
    void drawBatches();

    RenderTarget target_;
    unsigned program_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0, whiteTexture_ = 0;
    int transformLocation_ = -1;
    bool wideIndices_ = false;                         // 32-bit indices
    std::size_t indexedQuads_ = 0;                     // quads the index buffer covers
    std::unordered_map<uint64_t, Uploaded> textures_;  // by Texture::getId
    std::vector<const Texture*> decodeQueue_;
    std::vector<const Texture*> decodeGroup_;
    std::deque<const Texture*> ahead_;  // uploadAhead's queue, valid until textureReleased
    std::size_t uploadedBytes_ = 0;
    bool releaseUnlistedNextFrame_ = false;
    bool decodingBehind_ = false;    // this frame leaves out textures still decoding
    std::vector<uint8_t> shownNow_;  // the culler's verdict less those
    OcclusionCuller culler_;
    std::vector<Vertex> vertices_;  // this frame's quads left to draw, in order
    std::vector<Batch> batches_;
    std::size_t drawCalls_ = 0;
    std::unique_ptr<FadePicture> picture_;
    uint64_t quadsFade_ = 0;       // a fade drawn as quads to its end: its picture was dropped
    bool pictureRefused_ = false;  // the driver cannot draw into one
    bool drewFadePicture_ = false;
    uint64_t frame_ = 0;             // frames rendered
    uint64_t sceneBegan_ = 0;        // frame_ when the running scene began
    unsigned comingScreenSeen_ = 0;  // TextureCache::comingScreenNamed at the last look
};

}  // namespace e2d::gles2
