#pragma once
// Loads atlases into the sprite frame cache over many frames, so that a screen keeps drawing while
// they come in. Stepped once a frame by whoever waits for them. The frames end up in the cache as
// one addSpriteFramesWithFiles call would leave them, file after file; a missing or corrupt atlas
// logs as there and gives the placeholder.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace e2d {

class Texture;

class AtlasLoader {
public:
    enum class Mode {
        AtOnce,   // everything in the first step, as addSpriteFramesWithFiles
        Threads,  // one atlas a step, its image decoded ahead on worker threads (waited for if late)
        Slices,   // images decode on this thread, a few rows at a time, for the time a step is given
    };
    /// At once when the texture cache does not load across frames (a virtual clock); on threads
    /// where a second one can run, or where images decode on first use (then only sizes are read);
    /// in slices otherwise (a browser). At once and on threads, how many steps the loading takes
    /// depends on the files alone, so a replay of a run loads in the same frames as the run did.
    static Mode defaultMode();

    explicit AtlasLoader(std::vector<std::string> plistFiles, Mode mode = defaultMode());
    ~AtlasLoader();
    AtlasLoader(const AtlasLoader&) = delete;
    AtlasLoader& operator=(const AtlasLoader&) = delete;

    /// Only the atlases that hold one of `frames` (what the screen after the loading draws) decode as
    /// they load; the others read their image's size alone and decode when a later screen brings them
    /// (TextureCache::addImageUndecoded), so that the loading does not hold every atlas's pixels at
    /// once. Every atlas's frames are in the cache all the same. Empty (the default): all decode.
    /// Loading at once decodes all. Called before start.
    void decodeOnlyAtlasesOf(std::vector<std::string> frames) { decodeFor_ = std::move(frames); }
    /// Starts what can run ahead of the first step: the first images' decodes (Mode::Threads).
    void start();
    /// Loads one atlas (Mode::Threads), or for about `seconds` and always a little (Mode::Slices), or
    /// all (Mode::AtOnce); true once every atlas is in. Each atlas that comes in is handed to the
    /// renderer to upload ahead of its first draw.
    bool step(double seconds);
    bool isDone() const { return next_ == files_.size(); }
    /// From 0 to 1: the atlases in, and the rows of the one decoding.
    float progress() const;
    /// Rows a slice decodes between looks at the clock (Mode::Slices): a step decodes at least one.
    void setSliceRows(int rows) { sliceRows_ = rows > 0 ? rows : 1; }
    /// Image decodes running at once (Mode::Threads): what they hold waits for its upload.
    static constexpr std::size_t kDecodesInFlight = 4;

private:
    struct Atlas;
    void finishAtOnce();
    void startDecodes();
    void stepThreads();
    bool stepSlices(double seconds);
    /// Adds the next atlas's frames over `texture` and moves on.
    void addNext(Atlas& atlas, Texture* texture);
    /// Whether the atlas's image decodes now (decodeOnlyAtlasesOf); its list is read.
    bool decodesNow(const Atlas& atlas) const;

    std::vector<std::string> files_;
    Mode mode_;
    std::vector<std::string> decodeFor_;           // frames whose atlases decode now; empty: all
    std::vector<std::unique_ptr<Atlas>> atlases_;  // frame lists, read as they are needed
    std::size_t next_ = 0;                         // the first atlas not in the cache yet
    std::size_t started_ = 0;                      // atlases whose decode has started (Threads)
    int sliceRows_ = 32;
};

}  // namespace e2d
