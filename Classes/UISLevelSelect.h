#pragma once
// The main menu: the world page (three worlds, the sound switch, the partner and musician buttons) and
// a level page per world, plus the information pages on a layer above.

#include <optional>
#include <string>
#include <vector>

#include "GAMELevels.h"
#include "e2d/core/Menu.h"
#include "e2d/core/Scene.h"
#include "e2d/core/Sprite.h"

class UISLevelSelect : public e2d::Layer {
public:
    static constexpr int kLevels = GAMELevels::kCount;

    // Button tags; link buttons of the information pages use 4101-4104, 4201-4207, 4301-4304, 4401-4404.
    enum {
        kTagBack = 1001,
        kTagMusician = 1002,
        kTagSoundOn = 1003,
        kTagSoundOff = 1004,
        kTagQuelbrook = 1005,
        kTagFenwarde = 1006,
        kTagTumbledash = 1007,
        kTagWorld = 2000,  // + world
        kTagLevel = 3000,  // + level number
        kTagClosePage = 5001,
        kTagPagePicture = 5002,  // the open page's framed picture, which holds all its buttons
    };

    /// The main menu scene: this layer at depth 1, the hidden information layer at depth 2.
    static e2d::Scene* scene();
    /// A frame of each atlas the world page draws from, the information buttons' included.
    static std::vector<std::string> atlasFrames();
    static UISLevelSelect* create();
    bool init() override;
    void onEnter() override;
    /// Builds the screen again on the new area, on the page it showed, with the open information pages.
    void onVisibleAreaChanged() override;

    void addAssetsToScreen();
    /// Shows the page `currentMenu_` names.
    void showMenu();
    /// The back key: closes the information pages, else leaves a level page for the world page, else
    /// asks the platform to leave the game (Android; the desktop and the web stay).
    void back();
    /// The call-back of every button of the screen and of the information pages.
    void btnClick(e2d::ImageButton* sender);
    bool isLevelLocked(int level) const;

    // Information pages, on the information layer.
    void showBio();
    void showQuelbrook();
    void showFenwarde();
    void showTumbledash();
    void closeBio();
    bool isPageOpen() const;

    /// The layer the information pages are built on, made by the last `scene` call.
    static e2d::Layer* getInfoLayer();
    int getCurrentMenu() const { return currentMenu_; }
    /// The lock mark of a level (11 to 35), null when the level was open as the screen was built.
    e2d::Sprite* getLockMark(int level) const;

protected:
    UISLevelSelect() = default;
    ~UISLevelSelect() override;

private:
    enum class Page { Musician, Quelbrook, Fenwarde, Tumbledash };

    /// While a page is open, a touch its buttons did not take goes no further.
    void blockTouchesUnderPages(e2d::Layer* info);
    /// Has the scene keep the atlases of `world`'s level page, with the lock mark's if it shows one.
    void keepLevelPageImages(int world) const;

    e2d::ImageButton* button(const std::string& normal, const std::string& pressed, int tag);
    e2d::Menu* addMenu(const std::vector<e2d::ImageButton*>& buttons, e2d::Node* parent, int z);
    void addWorldButtons(float& gy);
    void addBottomRow(float gy);
    void addLevelButtons();
    /// A page's image files.
    static std::vector<std::string> picturesOf(Page page);
    /// Starts decoding a page's pictures behind the frames.
    static void decodePicturesAhead(Page page);
    /// True while a picture of the page decoded ahead is not in yet, with loading across frames.
    static bool picturesDecoding(Page page);
    /// Builds the page, once its pictures are decoded.
    void openPage(Page page);
    void buildPage(Page page);
    /// The box of a page's frame on the visible area of the moment.
    static e2d::Rect pageBox();
    /// Inside the frame, above `buttonsTop`: where a page's texts go.
    static e2d::Rect contentBand(float buttonsTop);
    /// The shade over the menu and the page's frame, which follows the visible area.
    void addPageFrame(const char* frameFile);
    /// A picture of the page's texts, centred in `band` and made smaller if it would not fit.
    void addPageContent(const char* file, const e2d::Rect& band);
    /// The close button and the social row; returns the top of the highest.
    float showSocialPage(int firstTag, bool musicianLayout, float firstX);
    void buildFenwardePage();

    // Non-owning: every node belongs to the scene graph once added.
    int currentMenu_ = 0;
    e2d::Menu* backMenu_ = nullptr;
    e2d::Menu* mainMenu_ = nullptr;
    e2d::Menu* worldMenu_ = nullptr;
    e2d::Menu* levelMenu1_ = nullptr;
    e2d::Menu* levelMenu2_ = nullptr;
    e2d::Menu* levelMenu3_ = nullptr;
    e2d::Sprite* levelLockMarks_[kLevels] = {};
    e2d::ImageButton* soundOnItem_ = nullptr;
    e2d::ImageButton* soundOffItem_ = nullptr;
    e2d::ImageButton* worldButtons_[GAMELevels::kWorlds] = {};  // worlds 1, 2, 3
    std::optional<Page> openPage_;
};
