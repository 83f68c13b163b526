#include "UISLoadResources.h"

#include <string>
#include <vector>

#include "GAMEAssets.h"
#include "GAMEAudio.h"
#include "GAMEManager.h"
#include "UISLevelSelect.h"
#include "VisibleArea.h"
#include "e2d/base/StringUtils.h"
#include "e2d/core/Action.h"
#include "e2d/core/AtlasLoader.h"
#include "e2d/core/Label.h"
#include "e2d/core/Sprite.h"
#include "e2d/core/TextureCache.h"

namespace {
const char* const kTitleBackground = "images/mainmenu_bg.png";
const char* const kTitleLogo = "images/mainlogo.png";

// images/sprites-0.plist ... -2, then images/uis_sprites-0.plist ... -7, in this order.
std::vector<std::string> atlasFiles() {
    // Both bounds are inclusive: 0 to 2 gives three names and 0 to 7 gives eight, so eleven files.
    std::vector<std::string> files;
    for (int i = 0; i <= 2; ++i) files.push_back(e2d::format("%s-%d.plist", "images/sprites", i));
    for (int i = 0; i <= 7; ++i) files.push_back(e2d::format("%s-%d.plist", "images/uis_sprites", i));
    return files;
}
}  // namespace

e2d::Scene* UISLoadResources::scene() {
    e2d::Scene* scene = e2d::Scene::create();
    if (scene) {
        if (UISLoadResources* layer = create()) scene->addChild(layer, 0);
    }
    return scene;
}

UISLoadResources* UISLoadResources::create() {
    auto* layer = new UISLoadResources();
    return e2d::autoreleaseIf(layer, layer->init());
}

UISLoadResources::~UISLoadResources() { removeAllChildrenWithCleanup(true); }

bool UISLoadResources::init() {
    if (!Layer::init()) return false;
    // The title's pictures decode while the splash shows, instead of inside the title's first frame.
    e2d::TextureCache::getInstance().prefetch({kTitleBackground, kTitleLogo});
    splash_ = e2d::Sprite::create("images/quelbrook_splash.png");
    splash_->setAnchorPoint({0.5f, 0.5f});
    addChild(splash_, 1);
    layOut();
    splash_->runAction(e2d::Sequence::create({
        e2d::Delay::create(kSplashSeconds),
        e2d::CallBack::create([this] { init2(); }),
        e2d::ScaleTo::create(0, 0),
    }));
    return true;
}

void UISLoadResources::onEnter() {
    Layer::onEnter();
    GAMEAudio::getInstance()->playBackgroundMusic(kAudioMainMenuTheme, true);
}

bool UISLoadResources::init2() {
    background_ = e2d::Sprite::create(kTitleBackground);
    addChild(background_, 0);

    logo_ = e2d::Sprite::create(kTitleLogo);
    addChild(logo_, 0);

    quotation_ = e2d::Label::createWithBMFont(GAMEAssets::kFont, "");
    quotation_->setColor(e2d::Color3B::white());
    quotation_->setString("El mundo sin música sería un error...");
    quotation_->setScale(quotation_->getScale() * 2);
    quotation_->setAnchorPoint({0.5f, 0.5f});
    addChild(quotation_, 1);
    layOut();

    // The first atlases decode while the title shows. Only the main menu's decode here: the store's
    // come in while a level page shows, the level's as it fades in. In a window, every atlas's pixels
    // at once beside the title's were the loading's memory peak.
    loader_ = std::make_unique<e2d::AtlasLoader>(atlasFiles());
    loader_->decodeOnlyAtlasesOf(UISLevelSelect::atlasFrames());
    loader_->start();

    background_->runAction(e2d::Sequence::create({
        e2d::Delay::create(kTitleSeconds),
        e2d::CallBack::create([this] { LoadResources(); }),
    }));
    return true;
}

void UISLoadResources::onVisibleAreaChanged() {
    Layer::onVisibleAreaChanged();
    layOut();
}

void UISLoadResources::layOut() {
    if (splash_) splash_->setPosition(GetVisibleCenter());
    if (background_) background_->setPosition(GetVisibleCenter());
    if (logo_) logo_->setPosition(GetVisibleCenter());
    if (quotation_) quotation_->setPosition(GetVisibleWidthRatio(0.5f), GetVisibleHeightRatio(0.05f));
    if (progress_) progress_->setPosition(GetVisibleWidthRatio(0.5f), GetVisibleHeightRatio(0.12f));
}

void UISLoadResources::LoadResources() {
    // The splash is over: its full screen of pixels goes before the atlases come in, not with the
    // loading screen (in a window its GPU copy stood beside all of them, the loading's peak).
    splash_->removeFromParent();
    splash_ = nullptr;
    e2d::TextureCache::getInstance().removeUnusedTextures();
    GAMEAudio::getInstance()->preloadResources();
    // Where nothing needs to spread over frames (a virtual clock), the menu comes in this frame.
    if (stepLoading()) return;
    progress_ = e2d::Label::createWithBMFont(GAMEAssets::kFont, "");
    progress_->setColor(e2d::Color3B::white());
    progress_->setAnchorPoint({0.5f, 0.5f});
    addChild(progress_, 1);
    showProgress();
    schedule([this](float) { stepLoading(); }, 0, "loading");
}

bool UISLoadResources::stepLoading() {
    if (!loader_->step(kLoadingSecondsPerFrame)) {
        showProgress();
        return false;
    }
    unschedule("loading");
    GAMEManager::sharedInstance()->loadResourcesCallBack();
    return true;
}

void UISLoadResources::showProgress() {
    if (!progress_) return;
    progress_->setString(e2d::format("Cargando %d %%", int(loader_->progress() * 100)));
    layOut();
}
