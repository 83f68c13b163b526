#pragma once
// The store between the level select and the game: upgrades of the five power-ups bought with discs,
// a characters picture, four content videos, free discs for a rewarded video, and the play button.
// The three tabs live on their own layers above the store layer, which holds what they share.

#include <array>

#include "GAMEItems.h"
#include "GAMEStoreElement.h"
#include "e2d/ads/AdColony.h"
#include "e2d/ads/Appnext.h"
#include "e2d/core/Label.h"
#include "e2d/core/Menu.h"
#include "e2d/core/Scene.h"
#include "e2d/core/Sprite.h"

class UISStore : public e2d::Layer, public e2d::ads::AdColonyListener, public e2d::ads::AppnextListener {
public:
    /// Discs an Appnext video earns, and the amount the reward message names for either network.
    static constexpr int kVideoDiscs = 50;

    // Buy buttons carry the item's eStoreElementType; the content videos 6001..6004, whose
    // addresses are in GAMELinks. The switch buttons are named after the tab they sit on.
    enum {
        kTagContentFirst = 6001,
        kTagContentLast = 6004,
        kTagBack = 7001,
        kTagTotalDiscs = 7002,
        kTagPlay = 7003,
        kTagFreeDiscs = 7004,
        kTagPowerUpsCharacters = 7023,  // on the power-ups tab, opens characters
        kTagPowerUpsContent = 7024,
        kTagCharactersPowerUps = 7032,
        kTagCharactersContent = 7034,
        kTagContentPowerUps = 7042,
        kTagContentCharacters = 7043,
        // The "?" badge on each power-up's icon, by item row: 8001 + the row.
        kTagInfoFirst = 8001,
    };

    /// The store scene: the characters, content and power-ups layers at depth 2, hidden, over the
    /// store layer at depth 0.
    static e2d::Scene* scene();
    /// A frame of each atlas the store draws from.
    static std::vector<std::string> atlasFrames();
    static UISStore* create();
    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    /// Builds the screen again on the new area, on the tab it showed.
    void onVisibleAreaChanged() override;

    void addAssetsToScreen();
    void switchTab(eStoreCategory category);
    void updateCoinLabel();
    /// The wallet, then each item's next price ("MAX" at the top level).
    void updateLabels();
    void updateBuyCount(eStoreElementType type);

    // Buttons; each gets the pressed button.
    void btnOnPlay(e2d::ImageButton* sender);
    void btnOnBack(e2d::ImageButton* sender);
    void btnOnShowPowerUps(e2d::ImageButton* sender);
    void btnOnShowCharacters(e2d::ImageButton* sender);
    void btnOnShowContent(e2d::ImageButton* sender);
    void btnOnFreeCoins(e2d::ImageButton* sender);
    void btnOnBuy(e2d::ImageButton* sender);
    void btnOnContent(e2d::ImageButton* sender);
    /// Tells what the item of the pressed badge does, in a message box titled with its name.
    void btnOnInfo(e2d::ImageButton* sender);

    // Rewarded-video call-backs.
    void onAdColonyReward(const e2d::ads::AdColonyAdInfo& info, const std::string& currencyName, int amount,
                          bool success) override;
    void onAdColonyFinished(const e2d::ads::AdColonyAdInfo& info) override;
    void onVideoEnded(const std::string& placement) override;

    static e2d::Layer* getPowerUpsLayer();
    static e2d::Layer* getCharactersLayer();
    static e2d::Layer* getContentLayer();
    /// 1: the next free-discs press asks Appnext first; 2: it goes to AdColony.
    static int getNetworkTurn() { return networkTurn_; }
    eStoreCategory getCurrentTab() const { return currentTab_; }
    bool isBusy() const { return busy_; }
    /// The element of an item while the store is on screen; null for other types and once it was left.
    GAMEStoreElement* getElement(eStoreElementType type) const;
    e2d::Label* getDiscsLabel() const { return discsLabel_; }
    e2d::Label* getPriceLabel(eStoreElementType type) const;
    e2d::Sprite* getBuyCount(eStoreElementType type) const;

protected:
    UISStore() = default;
    ~UISStore() override;

private:
    using Handler = void (UISStore::*)(e2d::ImageButton*);
    e2d::ImageButton* button(const std::string& normal, const std::string& pressed, int tag, Handler handler);
    e2d::Menu* addMenu(const std::vector<e2d::ImageButton*>& buttons, e2d::Node* parent, int z);
    /// A red wallet-font label showing the disc cache, not yet added anywhere.
    e2d::Label* makeLabel();
    void showRewardMessage();

    static int networkTurn_;

    // The tab layers this store was built with; the class-wide ones move on with every new scene.
    e2d::WeakRef<e2d::Layer> tabPowerUps_;
    e2d::WeakRef<e2d::Layer> tabCharacters_;
    e2d::WeakRef<e2d::Layer> tabContent_;

    // By item row. The elements are kept while the store is on screen; the nodes belong to the scene graph.
    std::array<e2d::RefPtr<GAMEStoreElement>, GAMEItems::kCount> elements_;
    e2d::Sprite* buyCounts_[GAMEItems::kCount] = {};
    e2d::Label* discsLabel_ = nullptr;
    e2d::Label* priceLabels_[GAMEItems::kCount] = {};
    int discs_ = 0;
    bool busy_ = false;
    eStoreCategory currentTab_ = kStoreCategoryNone;
};
