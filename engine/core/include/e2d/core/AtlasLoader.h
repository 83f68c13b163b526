#pragma once
// Loads atlases into the sprite frame cache over many frames, so that a screen keeps drawing while
// they come in. Stepped once a frame by whoever waits for them; each step spends about the time it
// is given. The frames end up in the cache as one addSpriteFramesWithFiles call would leave them,
// file after file; a missing or corrupt atlas logs as there and gives the placeholder.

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
        Threads,  // images decode on worker threads; steps make textures of those that ended
        Slices,   // images decode on this thread, a few rows at a time
    };
    /// At once when the texture cache does not load across frames (a virtual clock, or decoding on
    /// first use); on threads where a second one can run; in slices otherwise (a browser).
    static Mode defaultMode();

    explicit AtlasLoader(std::vector<std::string> plistFiles, Mode mode = defaultMode());
    ~AtlasLoader();
    AtlasLoader(const AtlasLoader&) = delete;
    AtlasLoader& operator=(const AtlasLoader&) = delete;

    /// Loads for about `seconds` at most, and always a little; true once every atlas is in. Each
    /// atlas that comes in is handed to the renderer to upload ahead of its first draw.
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
    bool stepThreads(double seconds);
    bool stepSlices(double seconds);
    /// Adds the next atlas's frames over `texture` and moves on.
    void addNext(Atlas& atlas, Texture* texture);

    std::vector<std::string> files_;
    Mode mode_;
    std::vector<std::unique_ptr<Atlas>> atlases_;  // frame lists, read as they are needed
    std::size_t next_ = 0;                         // the first atlas not in the cache yet
    std::size_t started_ = 0;                      // atlases whose decode has started (Threads)
    int sliceRows_ = 32;
};

}  // namespace e2d
