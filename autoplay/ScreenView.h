#pragma once
// What a player sees of a running level: the lane pieces, trolls, pickups and bullets that are on
// screen, the hero's pose, power-up and blinking, and the HUD's numbers. The bot reads the game only
// through this picture.

#include <vector>

#include "GAMEHero.h"
#include "GAMELevelGenerator.h"
#include "GAMEPowerUp.h"

class GAMEScene;

namespace autoplay {

struct Box {
    float x = 0, y = 0, w = 0, h = 0;
    float right() const { return x + w; }
    float top() const { return y + h; }
    /// Overlap as the game tests it: touching edges count.
    bool touches(const Box& o) const {
        return !(right() < o.x || o.right() < x || top() < o.y || o.top() < y);
    }
};

enum class Lane { Ground = 0, Middle = 1, Top = 2 };

struct PieceView {
    float x = 0, w = 0;
    /// Start and Middle pieces (the platform's deck); the ends carry only part of their width.
    bool deck = false;
    bool leftEnd = false, rightEnd = false;
};

struct TrollView {
    Box box;
    Lane lane = Lane::Ground;
    bool facingRight = false;
    bool walking = true;
};

struct PickupView {
    Box box;
    ePowerUpType type = kPowerUpDisc;
    bool taken = false;
};

struct ScreenView {
    float left = 0, right = 0, top = 0;  // the visible area's edges in design points
    // Solid pieces on screen, left to right, and each lane's walking height.
    std::vector<PieceView> lanes[3];
    float surface[3] = {0, 0, 0};
    std::vector<TrollView> trolls;
    std::vector<PickupView> pickups;
    std::vector<Box> shots;  // bullets in flight
    bool stageShown = false;
    float stageX = 0, stageW = 0, stageDoor = 0;

    Box hero;
    eHeroState heroState = kHeroStateRunning;
    eHeroPowerUp powerUp = kHeroPowerUpNone;
    bool blinking = false;

    // The HUD.
    int bullets = 0, discs = 0, distance = 0, lives = 0, kills = 0;
    eLevelTargetType target = kLevelTargetNone;
    int targetAmount = 0;
    bool playing = false;
    bool ended = false;
};

/// Reads the screen of `scene` as it is now.
ScreenView look(const GAMEScene& scene);

}  // namespace autoplay
