#include "e2d/backend/EngineReset.h"

#include "e2d/AudioEngine.h"
#include "e2d/BitmapFont.h"
#include "e2d/Files.h"
#include "e2d/FrameLoop.h"
#include "e2d/SettingsStore.h"
#include "e2d/SpriteFrameCache.h"
#include "e2d/TextureCache.h"

namespace e2d {

void resetEngineState() {
    // Scenes first: what they free on leaving must still find the audio engine and the caches.
    FrameLoop::getInstance().reset();
    AudioEngine::end();
    SpriteFrameCache::getInstance().removeSpriteFrames();
    BitmapFont::removeAllFonts();
    TextureCache::getInstance().removeAllTextures();
    Files::getInstance().reset();
    SettingsStore::getInstance().reset();
}

}  // namespace e2d
