#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "e2d/core/Texture.h"

namespace e2d {

/// Decoded images by asset name, loaded once. A missing or corrupt image logs one line naming the
/// file and gives the shared placeholder texture (a magenta check), never null.
class TextureCache {
public:
    static TextureCache& getInstance();
    Texture* addImage(const std::string& imageFile);
    /// Loads several images, decoding them on worker threads; returns once all are in the cache, with
    /// the textures in the order of the names (the placeholder for each that failed).
    std::vector<Texture*> addImages(const std::vector<std::string>& imageFiles);
    /// As addImage, reading only the image's size: its pixels decode once a renderer needs them, behind
    /// the frames while a screen comes in or while a scene keeps it, else in the frame that draws it.
    /// For an image no screen may draw for a while (an atlas of a later screen). One decoding ahead
    /// is taken as addImage takes it; a file whose header cannot be read logs one line and gives the
    /// placeholder.
    Texture* addImageUndecoded(const std::string& imageFile);
    /// Starts decoding the images not loaded yet on threads of their own and returns at once: for a
    /// screen about to come, so its images are ready before its first frame. addImage(s) then takes
    /// the pixels, waiting for what is left of the decode. What it loads and logs is the same as
    /// without; with decoding on first use it does nothing.
    void prefetch(const std::vector<std::string>& imageFiles);
    /// As prefetch, for all the images the coming screen draws: those not loaded decode one at a
    /// time, the next once the last one's pixels went to the renderer (takeFinishedPrefetches starts
    /// it); those loaded count as prefetched; comingScreenNamed() moves on, so a renderer lets go of
    /// what it uploaded ahead that neither screen draws.
    void prefetchComingScreen(const std::vector<std::string>& imageFiles);
    /// Decoding or decoded ahead (then held as a texture) and not asked for by addImage yet, or named
    /// by the last prefetchComingScreen.
    bool isPrefetched(const std::string& imageFile) const;
    /// Counts the calls to prefetchComingScreen.
    unsigned comingScreenNamed() const { return comingScreenNamed_; }
    /// Lets go of what prefetch decoded that no addImage took (and of the decodes still running, once
    /// they end): for a screen that will not come after all.
    void dropPrefetched();
    /// Called once a frame: prefetched images whose decode has ended become textures, handed to the
    /// renderer to upload ahead of their first draw, and kept until addImage or dropPrefetched.
    void takeFinishedPrefetches();
    /// Adds an image decoded elsewhere (a loader that spreads its decode over frames) as addImage
    /// would: a non-empty `error` logs one line naming the file and gives the placeholder.
    Texture* addDecodedImage(const std::string& imageFile, int width, int height, std::vector<uint8_t> rgba,
                             const std::string& error);
    /// While one lives (a coming screen being built) and loading goes across frames, addImage(s) of an
    /// image not loaded yet reads only its size and decodes its pixels behind the frames, so the frame
    /// that builds the screen decodes nothing; for kBehindFrames after, decodeBehind takes any image
    /// the renderer lacks (the fade into the new screen).
    class DecodingBehind {
    public:
        DecodingBehind() { ++getInstance().behindScopes_; }
        ~DecodingBehind() { getInstance().endDecodingBehind(); }
        DecodingBehind(const DecodingBehind&) = delete;
        DecodingBehind& operator=(const DecodingBehind&) = delete;
    };
    /// Frames a decode behind may take (the 0.3 s fade and more) before a draw decodes it itself.
    static constexpr int kBehindFrames = 30;
    /// For a renderer about to decode a cached texture that holds no pixels: true when the texture is
    /// decoding behind the frames (begun at addImage, or here while a new screen comes in), so the
    /// renderer leaves it out of this frame; a later takeFinishedPrefetches gives it its pixels and
    /// hands it to the renderer to upload ahead. False when the renderer should decode it now: no
    /// screen coming, kBehindFrames passed, or the decode failed (the draw then reports it).
    bool decodeBehind(const Texture& texture);
    /// Images a running scene draws only later (a pause box, the results), while loading goes across
    /// frames: each not in the cache yet reads its size here and decodes behind the frames, and
    /// renderers keep them (Texture::isKept) until `release`, bringing back ahead any they lack.
    /// Elsewhere (a run on a virtual clock, decoding on first use) it keeps nothing and the draw loads
    /// them as before. A file that cannot load logs one line and is not kept. Returns what it keeps.
    std::vector<RefPtr<Texture>> keep(const std::vector<std::string>& imageFiles);
    /// Ends what `keep` gave (the scene that kept them is left) and empties `kept`.
    void release(std::vector<RefPtr<Texture>>& kept);
    /// Every texture a running scene keeps, once for each keep.
    const std::vector<RefPtr<Texture>>& keptTextures() const { return kept_; }
    /// For a renderer that lacks a kept texture whose pixels are gone: decodes it behind the frames,
    /// once, and a later takeFinishedPrefetches hands it to the renderer to upload ahead.
    void decodeKept(const Texture& texture);
    /// The texture already loaded under that name, or null.
    Texture* getTextureForKey(const std::string& imageFile) const;
    void removeAllTextures();
    /// Off (the default), images are decoded as they load. On, loading reads only their size and the
    /// pixels are decoded when a renderer first needs them: for runs that draw few frames or none
    /// (offscreen runs between screenshots). A file that does not decode is then reported at that
    /// moment, and drawn as the placeholder. removeAllTextures turns it off again.
    void setDecodeOnFirstUse(bool on) { decodeOnFirstUse_ = on; }
    bool decodesOnFirstUse() const { return decodeOnFirstUse_; }
    /// On (the default), loaders may spread their work over frames (AtlasLoader) and images decoded
    /// ahead become textures as they end. Off, a loader does everything in the frame that starts it:
    /// for runs on a virtual clock, whose results must not hang on how fast the machine decodes.
    /// removeAllTextures turns it on again.
    void setLoadAcrossFrames(bool on) { loadAcrossFrames_ = on; }
    bool loadsAcrossFrames() const { return loadAcrossFrames_; }
    /// Lets go of every texture that nothing but the cache holds (images no screen shows any more).
    /// The frame loop calls it once a left scene has been freed.
    void removeUnusedTextures();
    /// Pixel bytes of every texture in the cache, as decoded (held or not).
    std::size_t decodedBytes() const;
    static Texture* placeholder();

    /// The pixels of textures made from files, decoded from their files again on worker threads, in
    /// the order given: what a renderer uploads once its GL context was lost. A file that is gone or
    /// no longer decodes to the texture's size gives empty pixels and one log line.
    static std::vector<std::vector<uint8_t>> decodeAgain(const std::vector<const Texture*>& textures);

    ~TextureCache();

private:
    struct Prefetch;
    struct Behind;
    TextureCache();
    /// A decode of the file at `path` on a thread of its own, or without one by rows in later frames.
    static std::unique_ptr<Prefetch> startDecode(const std::string& path);
    /// Whether prefetches decode at all: not on first use, nor without threads or frames to spread over.
    bool decodesAhead() const;
    /// Starts the first queued prefetch once none is decoding and none waits to be uploaded.
    void startNextPrefetch();
    void forgetQueuedPrefetch(const std::string& name);
    /// addImages while decoding behind: textures of the images' sizes, their decodes started.
    void addBehind(const std::vector<std::string>& names);
    /// Whether a file's texture made now would have its pixels decoded behind the frames.
    bool decodesBehindNow() const { return behindScopes_ > 0 && loadAcrossFrames_ && !decodeOnFirstUse_; }
    void endDecodingBehind();
    /// The decode behind the frames already running for `texture`, or null.
    const Behind* behindOf(const Texture& texture) const;
    /// Starts decoding behind the frames a cached texture from a file that holds no pixels.
    bool startBehind(const Texture& texture);
    /// The texture of a decoded image (`look` when already known), or the placeholder after one
    /// log line naming the file when `error` is not empty; kept in the cache under `name`.
    Texture* makeTexture(const std::string& name, int width, int height, std::vector<uint8_t> rgba,
                         std::optional<Texture::PixelLook> look, const std::string& error);
    std::unordered_map<std::string, RefPtr<Texture>> textures_;
    std::unordered_map<std::string, std::unique_ptr<Prefetch>> prefetched_;  // by image name
    std::vector<std::string> prefetchQueue_;  // named to prefetch, their decodes not begun
    std::vector<std::string> comingScreen_;   // named by the last prefetch
    unsigned comingScreenNamed_ = 0;
    std::vector<RefPtr<Texture>> aheadHeld_;          // made from prefetches, not asked for yet
    std::vector<std::unique_ptr<Prefetch>> dropped_;  // decodes nobody wants, freed when they end
    std::vector<Behind> behind_;                      // decodes into textures already made
    std::vector<uint64_t> undecodable_;               // ids of textures whose decode behind failed
    std::vector<RefPtr<Texture>> kept_;               // by the running scenes, once for each keep
    int behindScopes_ = 0;
    int behindFramesLeft_ = 0;  // while a new screen comes in
    bool decodeOnFirstUse_ = false;
    bool loadAcrossFrames_ = true;
};

}  // namespace e2d
