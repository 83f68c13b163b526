#pragma once
// Image buttons and the menu that delivers their presses. A press fires once, on release over the
// button it began on; sliding off disarms it, sliding back on re-arms it.

#include <functional>
#include <string>
#include <vector>

#include "e2d/core/Node.h"
#include "e2d/core/Sprite.h"
#include "e2d/core/Touch.h"

namespace e2d {

class ImageButton;
using ButtonCallback = std::function<void(ImageButton* sender)>;

class ImageButton : public Node {
public:
    /// Normal and pressed sprites; the button takes the normal image's size.
    static ImageButton* create(Sprite* normal, Sprite* pressed, ButtonCallback callback);
    /// From two frame names of the loaded atlases.
    static ImageButton* createWithFrames(const std::string& normalFrame, const std::string& pressedFrame,
                                         ButtonCallback callback);

    void setCallback(ButtonCallback callback) { callback_ = std::move(callback); }
    /// Runs as a touch lands on the button, before the press completes or slides off: a button whose
    /// release opens something heavy starts loading it here.
    void setPressBeganCallback(ButtonCallback callback) { pressBegan_ = std::move(callback); }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }
    Sprite* getNormalImage() const { return normal_; }
    Sprite* getPressedImage() const { return pressed_; }
    void setNormalImage(Sprite* image);
    void setPressedImage(Sprite* image);

    /// Shows the pressed image.
    void selected();
    void unselected();
    /// Runs the call-back (the menu calls it on a completed press).
    void activate();
    /// Runs the press-began call-back (the menu calls it as a touch lands).
    void pressBegan();

    const char* getTypeName() const override { return "ImageButton"; }

protected:
    ImageButton() = default;

private:
    bool initWith(Sprite* normal, Sprite* pressed, ButtonCallback callback);
    Sprite* normal_ = nullptr;  // children of the button
    Sprite* pressed_ = nullptr;
    ButtonCallback callback_, pressBegan_;
    bool enabled_ = true;
    bool selected_ = false;
};

/// Holds image buttons and takes touches for them before any fixed-priority listener. Its shown,
/// enabled buttons also take the keyboard focus (arrows, Tab, Enter, Space, a controller's A), with
/// those of every other menu on screen down to the first modal one.
class Menu : public Node {
public:
    static Menu* create();
    static Menu* createWithItems(const std::vector<ImageButton*>& items);
    void addButton(ImageButton* button);
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    /// False keeps the focus off this menu's buttons (buttons that keys already reach otherwise).
    void setKeyFocusable(bool focusable) { keyFocusable_ = focusable; }
    bool isKeyFocusable() const { return keyFocusable_; }
    /// A modal menu keeps the focus from every menu drawn below it while it shows (a page or an
    /// overlay over the screen's own buttons).
    void setModal(bool modal) { modal_ = modal; }
    bool isModal() const { return modal_; }

    const char* getTypeName() const override { return "Menu"; }
    void onEnter() override;
    void onExit() override;

protected:
    Menu() = default;

private:
    ImageButton* buttonAt(Vec2 worldPoint) const;
    bool touchBegan(const Touch& t);
    void touchMoved(const Touch& t);
    void touchEnded(const Touch& t);
    void touchCancelled(const Touch& t);

    RefPtr<TouchListener> listener_;
    RefPtr<ImageButton> armed_;  // the button the current press began on
    bool enabled_ = true;
    bool keyFocusable_ = true;
    bool modal_ = false;
};

}  // namespace e2d
