#pragma once
// The bot's own model of the movement rules: the hero's jump, flight and landing, the lanes that
// carry it, the trolls' pacing, the bullets' flight, pickups and hits, one game update at a time.
// It starts from what the screen shows plus what the bot remembers of its own touches, and knows
// nothing of the world beyond the right edge (the street goes on; platforms and trolls do not).

#include <vector>

#include "ScreenView.h"

namespace autoplay {

/// Fixed rules of play, as a player learns them.
struct Rules {
    float metre = 100;
    float heroX = 512;
    float heroW = 130, heroH = 175;
    float visibleHeight = 1440;
    float visibleRight = 2560;
    float shotW = 84, shotH = 72;
    float trollSpeed = 1.5f;  // metres per second
    float jetSeconds = 5, bumperSeconds = 5, invisibleSeconds = 5, magnetSeconds = 5;
    float powerUpSeconds(eHeroPowerUp p) const;
};

struct SimTroll {
    Box box;
    Lane lane = Lane::Ground;
    float speed = 1.5f;  // metres per second, positive walks left
    float leftBound = -1e9f, rightBound = 1e9f;
    bool walking = true;
    bool gone = false;
    /// The speed of its last step, and whether it turns round after every step (it stands beyond
    /// its own stretch, so it paces on the spot).
    float lastStepSpeed = 1.5f;
    bool onTheSpot = false;
    unsigned againstFacing = 0;  // one bit per update, newest lowest: it stepped against its facing
};

struct SimPickup {
    Box box;
    ePowerUpType type = kPowerUpDisc;
    bool taken = false;
};

struct SimShot {
    Box box;
    float age = 0;
    bool fresh = false;  // fired in this look-ahead
    bool first = false;  // the first of those
};

/// What the bot carries from one update to the next besides the screen: its touch and the timers
/// it started (the jump's clock, the power-up's or blinking's time left, the speed of the world).
struct Memory {
    float groundY = 0;
    int jumpCount = 0;
    float jumpTime = 0;
    float timeLeft = 0;
    float speed = 5;
    float firingLeft = 0;
    float pendingStop = -1;  // seconds until a short jump ends by itself; below 0 when none
};

struct World {
    Rules rules;
    Memory mem;
    float y = 0;
    eHeroState state = kHeroStateRunning;
    eHeroPowerUp powerUp = kHeroPowerUpNone;
    bool blinking = false;
    std::vector<PieceView> lanes[3];
    float surface[3] = {0, 0, 0};
    std::vector<SimTroll> trolls;
    std::vector<SimPickup> pickups;
    std::vector<SimShot> shots;
    bool stageShown = false;
    float stageX = 0, stageW = 0, stageDoor = 0;
    int bullets = 0;
    int metresLeft = 0;  // to the stage, on levels that end there
    float lastDt = 0;    // of the last step
    /// How far a bullet the bot is still to fire must reach into a troll to be counted a kill.
    float shotMargin = 0;

    // What happened since the world was made.
    int hits = 0;
    int discs = 0;
    int kills = 0;
    int freshKills = 0;  // of those, by shots fired since the world was made
    int freshShots = 0;
    bool firstShotKilled = false;
    int powerUps = 0;
    int shields = 0;  // of those, the Jet, Invisible and Bumper
    bool reachedDoor = false;

    Box heroBox() const { return {rules.heroX, y, rules.heroW, rules.heroH}; }
};

/// The world as the screen shows it, with the bot's memory and the world it forecast for now (which
/// tells trolls that pace on the spot from trolls that walk).
World worldFrom(const ScreenView& view, const Rules& rules, const Memory& memory,
                const World* forecast = nullptr);

// The player's inputs, as the game takes them between two updates.
void press(World& w);
void release(World& w);
/// False when the game would refuse the shot (no bullets, the Jet).
bool fire(World& w);

/// One game update of `dt` seconds.
void step(World& w, float dt);

}  // namespace autoplay
