#include "e2d/core/TextureCache.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <thread>

#include "e2d/base/Log.h"
#include "e2d/base/StringUtils.h"
#include "e2d/core/Files.h"
#include "e2d/core/FrameLoop.h"
#include "internal/Deadline.h"
#include "internal/ImageFile.h"
#include "internal/Parallel.h"
#include "internal/PngDecoder.h"
#include "internal/SlicedDecode.h"

namespace e2d {

bool readImageFile(const std::string& path, std::string& bytes, std::string& error) {
    if (path.empty()) {
        error = "not found under the asset root";
    } else if (!readAssetFile(path, bytes, Files::kMaxAssetBytes)) {
        error = "unreadable";
    } else {
        return true;
    }
    return false;
}

namespace {

const char* kTag = "texture";

// Without a second thread, what prefetch decodes ahead gets this much of each frame.
constexpr double kRowsAheadSecondsPerFrame = 0.004;
constexpr int kRowsAheadSlice = 32;

struct Loaded {
    DecodedImage image;
    Texture::PixelLook look;
    std::string error;  // empty on success

    // What the worker saw of the pixels: nothing for a header read alone.
    std::optional<Texture::PixelLook> knownLook() const {
        return image.rgba.empty() ? std::nullopt : std::optional<Texture::PixelLook>(look);
    }
};

// Touches no shared state and logs nothing, so it may run on any thread. `sizeOnly` reads the header
// and leaves the pixels empty.
Loaded loadImage(const std::string& path, bool sizeOnly) {
    Loaded result;
    std::string bytes;
    if (path.empty()) {
        result.error = "not found under the asset root";
    } else if (sizeOnly) {
        constexpr std::size_t kHeaderBytes = 24;
        if (!readAssetFileStart(path, bytes, kHeaderBytes) || bytes.size() != kHeaderBytes) {
            result.error = "unreadable";
        } else {
            readPngSize(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), result.image.width,
                        result.image.height, result.error);
        }
    } else if (readImageFile(path, bytes, result.error)) {
        decodePng(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), result.image, result.error);
        result.look = Texture::lookAt(result.image.rgba, result.image.width);
    }
    return result;
}

// Loads each path on a worker thread (the calling thread is one of them); results in path order.
std::vector<Loaded> loadInParallel(const std::vector<std::string>& paths, bool sizeOnly) {
    std::vector<Loaded> loaded(paths.size());
    forEachInParallel(paths.size(), [&](std::size_t k) { loaded[k] = loadImage(paths[k], sizeOnly); });
    return loaded;
}

}  // namespace

// A decode started ahead of its addImages: on a thread of its own, or without one a few rows at a
// time in the frames before (the rest at once when asked for).
struct TextureCache::Prefetch {
    std::future<Loaded> loaded;
    std::unique_ptr<SlicedDecode> rows;

    bool ready() const {
        return rows ? rows->ended() : loaded.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }
    Loaded take() {
        if (!rows) return loaded.get();
        Loaded out;
        out.image = rows->take();
        out.error = rows->error();
        out.look = Texture::lookAt(out.image.rgba, out.image.width);
        return out;
    }
};

// A decode whose pixels go into a texture already made (of the image's size, drawn by a screen to come).
struct TextureCache::Behind {
    RefPtr<Texture> texture;
    std::unique_ptr<Prefetch> decode;
    int frames = 0;
};

TextureCache::TextureCache() = default;
TextureCache::~TextureCache() = default;

bool TextureCache::decodesAhead() const {
    // Without a second thread (a browser build has none) decoding ahead takes rows of the frames to
    // come, which only frames that may differ in length can give.
    const bool threads = std::thread::hardware_concurrency() >= 2;
    return !decodeOnFirstUse_ && (threads || loadAcrossFrames_);
}

void TextureCache::prefetch(const std::vector<std::string>& imageFiles) {
    if (!decodesAhead()) return;
    for (const std::string& name : imageFiles) {
        if (getTextureForKey(name) || prefetched_.count(name)) continue;
        prefetched_.emplace(name, startDecode(Files::getInstance().fullPathForFilename(name)));
    }
}

void TextureCache::prefetchComingScreen(const std::vector<std::string>& imageFiles) {
    if (!decodesAhead()) return;
    comingScreen_.clear();
    for (const std::string& name : imageFiles) {
        if (getTextureForKey(name) || isPrefetched(name)) continue;
        prefetchQueue_.push_back(name);
    }
    comingScreen_ = imageFiles;
    ++comingScreenNamed_;
    startNextPrefetch();
}

void TextureCache::startNextPrefetch() {
    // One at a time, the next once the last one's pixels have gone up: the level's full-screen
    // pictures decoded side by side and waiting for the GPU were the windowed peak.
    const bool waiting = std::any_of(aheadHeld_.begin(), aheadHeld_.end(),
                                     [](const RefPtr<Texture>& t) { return !t->getPixels().empty(); });
    if (prefetchQueue_.empty() || !prefetched_.empty() || waiting) return;
    const std::string name = prefetchQueue_.front();
    prefetchQueue_.erase(prefetchQueue_.begin());
    prefetched_.emplace(name, startDecode(Files::getInstance().fullPathForFilename(name)));
}

void TextureCache::forgetQueuedPrefetch(const std::string& name) {
    prefetchQueue_.erase(std::remove(prefetchQueue_.begin(), prefetchQueue_.end(), name),
                         prefetchQueue_.end());
}

std::unique_ptr<TextureCache::Prefetch> TextureCache::startDecode(const std::string& path) {
    auto ahead = std::make_unique<Prefetch>();
    if (std::thread::hardware_concurrency() >= 2) {
        ahead->loaded = std::async(std::launch::async, loadImage, path, false);
    } else {
        ahead->rows = std::make_unique<SlicedDecode>(path);
    }
    return ahead;
}

void TextureCache::endDecodingBehind() {
    if (decodesBehindNow()) behindFramesLeft_ = kBehindFrames;
    --behindScopes_;
}

const TextureCache::Behind* TextureCache::behindOf(const Texture& texture) const {
    for (const Behind& b : behind_) {
        if (b.texture.get() == &texture) return &b;
    }
    return nullptr;
}

bool TextureCache::startBehind(const Texture& texture) {
    Texture* cached = getTextureForKey(texture.getName());
    if (!loadAcrossFrames_ || cached != &texture || !texture.isFromFile() || !texture.getPixels().empty() ||
        std::find(undecodable_.begin(), undecodable_.end(), texture.getId()) != undecodable_.end())
        return false;
    behind_.push_back(
        Behind{cached, startDecode(Files::getInstance().fullPathForFilename(texture.getName()))});
    return true;
}

bool TextureCache::decodeBehind(const Texture& texture) {
    if (const Behind* b = behindOf(texture)) return b->frames < kBehindFrames;
    return behindFramesLeft_ > 0 && startBehind(texture);
}

void TextureCache::decodeKept(const Texture& texture) {
    if (texture.isKept() && !behindOf(texture)) startBehind(texture);
}

std::vector<RefPtr<Texture>> TextureCache::keep(const std::vector<std::string>& imageFiles) {
    std::vector<RefPtr<Texture>> kept;
    if (!loadAcrossFrames_ || decodeOnFirstUse_) return kept;
    std::vector<std::string> missing;
    for (const std::string& name : imageFiles) {
        if (!getTextureForKey(name) && std::find(missing.begin(), missing.end(), name) == missing.end())
            missing.push_back(name);
    }
    // Only their headers are read in this frame; a renderer lacking a cached one asks decodeKept.
    addBehind(missing);
    for (const std::string& name : imageFiles) {
        Texture* texture = getTextureForKey(name);
        if (texture->isPlaceholder()) continue;
        ++texture->keptBy_;
        kept_.emplace_back(texture);
        kept.emplace_back(texture);
    }
    return kept;
}

void TextureCache::release(std::vector<RefPtr<Texture>>& kept) {
    for (const RefPtr<Texture>& texture : kept) {
        auto found = std::find(kept_.begin(), kept_.end(), texture);
        if (found == kept_.end()) continue;  // the cache was emptied meanwhile
        --texture->keptBy_;
        kept_.erase(found);
    }
    kept.clear();
}

void TextureCache::addBehind(const std::vector<std::string>& names) {
    // Only the headers are read here; a decode started ahead for the same image goes on as before.
    std::vector<std::string> paths;
    for (const std::string& name : names) paths.push_back(Files::getInstance().fullPathForFilename(name));
    std::vector<Loaded> sizes = loadInParallel(paths, true);
    for (std::size_t k = 0; k < names.size(); ++k) {
        forgetQueuedPrefetch(names[k]);
        std::unique_ptr<Prefetch> decode;
        auto ahead = prefetched_.find(names[k]);
        if (ahead != prefetched_.end()) {
            decode = std::move(ahead->second);
            prefetched_.erase(ahead);
        }
        Texture* texture = makeTexture(names[k], sizes[k].image.width, sizes[k].image.height, {},
                                       std::nullopt, sizes[k].error);
        if (texture->isPlaceholder()) {
            if (decode && !decode->rows) dropped_.push_back(std::move(decode));
            continue;
        }
        behind_.push_back(Behind{texture, decode ? std::move(decode) : startDecode(paths[k])});
    }
}

bool TextureCache::isPrefetched(const std::string& imageFile) const {
    return prefetched_.count(imageFile) ||
           std::find(prefetchQueue_.begin(), prefetchQueue_.end(), imageFile) != prefetchQueue_.end() ||
           std::find(comingScreen_.begin(), comingScreen_.end(), imageFile) != comingScreen_.end() ||
           std::any_of(aheadHeld_.begin(), aheadHeld_.end(),
                       [&](const RefPtr<Texture>& t) { return t->getName() == imageFile; });
}

void TextureCache::dropPrefetched() {
    aheadHeld_.clear();
    prefetchQueue_.clear();
    comingScreen_.clear();
    for (auto& entry : prefetched_) {
        if (!entry.second->rows) dropped_.push_back(std::move(entry.second));
    }
    prefetched_.clear();
}

void TextureCache::takeFinishedPrefetches() {
    // A future still running would make its destructor wait: those go once ended.
    dropped_.erase(std::remove_if(dropped_.begin(), dropped_.end(),
                                  [](const std::unique_ptr<Prefetch>& p) { return p->ready(); }),
                   dropped_.end());
    startNextPrefetch();
    if (!loadsAcrossFrames()) return;
    const Deadline deadline(kRowsAheadSecondsPerFrame);
    auto stepRows = [&](Prefetch& ahead) {
        while (ahead.rows && !ahead.ready() && !deadline.passed()) ahead.rows->decodeRows(kRowsAheadSlice);
    };
    // What a screen waits for comes first.
    for (Behind& b : behind_) stepRows(*b.decode);
    for (auto& entry : prefetched_) stepRows(*entry.second);
    if (behindFramesLeft_ > 0) --behindFramesLeft_;
    for (auto it = behind_.begin(); it != behind_.end();) {
        ++it->frames;
        if (!it->decode->ready()) {
            ++it;
            continue;
        }
        Loaded loaded = it->decode->take();
        Texture& texture = *it->texture;
        if (loaded.error.empty() && loaded.image.width == texture.getPixelsWide() &&
            loaded.image.height == texture.getPixelsHigh()) {
            texture.setLook(loaded.look);
            texture.pixels_ = std::move(loaded.image.rgba);
            FrameLoop::getInstance().uploadAhead(&texture);
        } else {
            undecodable_.push_back(texture.getId());  // not logged here: its first draw reports it
        }
        it = behind_.erase(it);
    }
    for (auto it = prefetched_.begin(); it != prefetched_.end();) {
        if (!it->second->ready()) {
            ++it;
            continue;
        }
        const std::string name = it->first;
        Loaded loaded = it->second->take();
        it = prefetched_.erase(it);
        const std::optional<Texture::PixelLook> look = loaded.knownLook();
        Texture* texture = makeTexture(name, loaded.image.width, loaded.image.height,
                                       std::move(loaded.image.rgba), look, loaded.error);
        if (texture->isPlaceholder()) continue;
        aheadHeld_.emplace_back(texture);
        FrameLoop::getInstance().uploadAhead(texture);
    }
}

TextureCache& TextureCache::getInstance() {
    static TextureCache cache;
    return cache;
}

Texture* TextureCache::placeholder() {
    static RefPtr<Texture> texture = [] {
        // Magenta and black 8-pixel checks: impossible to mistake for real art.
        constexpr int kSide = 32;
        PixelBytes rgba = PixelBytes::unfilled(kSide * kSide * 4);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                uint8_t* p = &rgba[(y * kSide + x) * 4];
                bool magenta = ((x / 8) + (y / 8)) % 2 == 0;
                p[0] = magenta ? 255 : 0, p[1] = 0, p[2] = magenta ? 255 : 0, p[3] = 255;
            }
        RefPtr<Texture> t = Texture::createWithPixels(kSide, kSide, std::move(rgba), "<placeholder>");
        t->setPlaceholder(true);
        return t;
    }();
    return texture.get();
}

Texture* TextureCache::getTextureForKey(const std::string& imageFile) const {
    auto it = textures_.find(imageFile);
    return it == textures_.end() ? nullptr : it->second.get();
}

Texture* TextureCache::addImage(const std::string& imageFile) { return addImages({imageFile}).front(); }

Texture* TextureCache::addImageUndecoded(const std::string& imageFile) {
    if (Texture* cached = getTextureForKey(imageFile)) return cached;
    if (prefetched_.count(imageFile)) return addImage(imageFile);
    forgetQueuedPrefetch(imageFile);
    Loaded header = loadImage(Files::getInstance().fullPathForFilename(imageFile), true);
    return makeTexture(imageFile, header.image.width, header.image.height, {}, std::nullopt, header.error);
}

std::vector<Texture*> TextureCache::addImages(const std::vector<std::string>& imageFiles) {
    std::vector<Texture*> result(imageFiles.size(), nullptr);
    std::vector<std::size_t> toLoad;
    const bool behind = decodesBehindNow();
    // What was made from a finished prefetch is the asker's to hold from now on.
    aheadHeld_.erase(std::remove_if(aheadHeld_.begin(), aheadHeld_.end(),
                                    [&](const RefPtr<Texture>& t) {
                                        return std::find(imageFiles.begin(), imageFiles.end(),
                                                         t->getName()) != imageFiles.end();
                                    }),
                     aheadHeld_.end());
    for (std::size_t i = 0; i < imageFiles.size(); ++i) {
        // The coming screen came for it.
        comingScreen_.erase(std::remove(comingScreen_.begin(), comingScreen_.end(), imageFiles[i]),
                            comingScreen_.end());
        if ((result[i] = getTextureForKey(imageFiles[i]))) continue;
        forgetQueuedPrefetch(imageFiles[i]);  // its decode had not begun: it loads as any other
        bool sameAsEarlier = false;
        for (std::size_t j : toLoad) sameAsEarlier |= imageFiles[j] == imageFiles[i];
        if (!sameAsEarlier) toLoad.push_back(i);
    }

    if (behind) {
        std::vector<std::string> names;
        for (std::size_t i : toLoad) names.push_back(imageFiles[i]);
        addBehind(names);
        for (std::size_t i : toLoad) result[i] = getTextureForKey(imageFiles[i]);
        return result;
    }
    // Paths are looked up here: the lookup may log, and the log is not for worker threads. An image
    // decoded ahead is not loaded again: its slot waits for the decode.
    std::vector<std::string> paths;
    for (std::size_t i : toLoad) {
        const bool ahead = prefetched_.count(imageFiles[i]) != 0;
        paths.push_back(ahead ? std::string() : Files::getInstance().fullPathForFilename(imageFiles[i]));
    }
    std::vector<Loaded> loaded = loadInParallel(paths, decodeOnFirstUse_);
    for (std::size_t k = 0; k < toLoad.size(); ++k) {
        auto ahead = prefetched_.find(imageFiles[toLoad[k]]);
        if (ahead == prefetched_.end()) continue;
        loaded[k] = ahead->second->take();
        prefetched_.erase(ahead);
    }

    // Textures are made and logged here, on the calling thread, in the order of the names.
    for (std::size_t k = 0; k < toLoad.size(); ++k) {
        Loaded& image = loaded[k];
        const std::optional<Texture::PixelLook> look = image.knownLook();
        makeTexture(imageFiles[toLoad[k]], image.image.width, image.image.height, std::move(image.image.rgba),
                    look, image.error);
    }
    for (std::size_t i = 0; i < imageFiles.size(); ++i) {
        if (!result[i]) result[i] = getTextureForKey(imageFiles[i]);
    }
    return result;
}

Texture* TextureCache::makeTexture(const std::string& name, int width, int height, PixelBytes rgba,
                                   std::optional<Texture::PixelLook> look, const std::string& error) {
    Texture* texture =
        error.empty() ? Texture::make(width, height, std::move(rgba), name, true, look) : nullptr;
    if (!texture) {
        E2D_LOGE(kTag, "image '%s' not loaded (%s); drawing a placeholder", name.c_str(),
                 error.empty() ? "bad size" : error.c_str());
        texture = placeholder();
    }
    // A failed name keeps the placeholder, so it is reported once, not on every use.
    textures_[name] = texture;
    return texture;
}

Texture* TextureCache::addDecodedImage(const std::string& imageFile, int width, int height, PixelBytes rgba,
                                       const std::string& error) {
    return makeTexture(imageFile, width, height, std::move(rgba), std::nullopt, error);
}

std::vector<PixelBytes> TextureCache::decodeAgain(const std::vector<const Texture*>& textures) {
    std::vector<std::string> paths;
    for (const Texture* t : textures)
        paths.push_back(t->isFromFile() ? Files::getInstance().fullPathForFilename(t->getName())
                                        : std::string());
    std::vector<Loaded> loaded = loadInParallel(paths, false);
    std::vector<PixelBytes> pixels(textures.size());
    for (std::size_t i = 0; i < textures.size(); ++i) {
        const Texture& t = *textures[i];
        Loaded& image = loaded[i];
        if (image.error.empty() &&
            (image.image.width != t.getPixelsWide() || image.image.height != t.getPixelsHigh()))
            image.error = format("now %dx%d, was %dx%d", image.image.width, image.image.height,
                                 t.getPixelsWide(), t.getPixelsHigh());
        if (!image.error.empty()) {
            E2D_LOGE(kTag, "image '%s' not loaded (%s); drawing a placeholder", t.getName().c_str(),
                     image.error.c_str());
            continue;
        }
        t.setLook(image.look);  // seen on the worker thread that decoded it
        pixels[i] = std::move(image.image.rgba);
    }
    return pixels;
}

void TextureCache::removeAllTextures() {
    for (const RefPtr<Texture>& texture : kept_) texture->keptBy_ = 0;
    kept_.clear();
    aheadHeld_.clear();
    behind_.clear();  // waits for decodes still running
    undecodable_.clear();
    behindFramesLeft_ = 0;
    textures_.clear();
    prefetched_.clear();
    prefetchQueue_.clear();
    comingScreen_.clear();
    dropped_.clear();
    decodeOnFirstUse_ = false;
    loadAcrossFrames_ = true;
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second->getReferenceCount() == 1) {
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

std::size_t TextureCache::decodedBytes() const {
    std::size_t bytes = 0;
    for (const auto& entry : textures_) {
        if (!entry.second->isPlaceholder()) bytes += entry.second->getDecodedBytes();
    }
    return bytes;
}

}  // namespace e2d
