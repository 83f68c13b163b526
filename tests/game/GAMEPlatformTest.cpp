// The lanes: the sequence of piece kinds for the scene's three settings, and pieces made, recycled
// and removed against the game layer.

#include <vector>

#include "GAMEPlatform.h"
#include "WorldFixture.h"

namespace {

// A run of neighbouring pieces that are all gaps or all solid, with their kinds in lane order.
struct Segment {
    bool gap;
    std::vector<int> kinds;
};

// Splits a lane's kinds into alternating platforms and gaps.
std::vector<Segment> segments(const std::vector<int>& kinds) {
    std::vector<Segment> out;
    for (int kind : kinds) {
        // A new segment opens at the first piece and wherever gap and solid change over. Start,
        // Right, Empty, Empty, Left becomes three segments of 2, 2 and 1 pieces.
        const bool gap = kind == kPlatformElementEmpty;
        if (out.empty() || out.back().gap != gap) out.push_back({gap, {}});
        out.back().kinds.push_back(kind);
    }
    return out;
}

// Kinds allowed between the two ends of a platform. A Start piece counts too, since the lane mixes
// some in among the Middle pieces.
bool isInner(int kind) { return kind == kPlatformElementStart || kind == kPlatformElementMiddle; }

}  // namespace

// Builds lanes that share the fixture's game layer, so tests can see which pieces a lane adds to
// it or takes out.
class GAMEPlatformTest : public WorldFixture {
protected:
    // The four numbers are the shortest run, the bound of the longest run, the shortest gap and
    // the bound of the longest gap. The upper bounds are exclusive where they exceed the lower:
    // runs of 5 and 10 give platforms of 5 to 9 pieces.
    e2d::RefPtr<GAMEPlatform> lane(ePlatformType type, bool gaps, unsigned a, unsigned b, unsigned c,
                                   unsigned d) {
        e2d::RefPtr<GAMEPlatform> made = GAMEPlatform::create();
        made->initWithValues(layer, type, gaps, a, b, c, d);
        return made;
    }
};

TEST_F(GAMEPlatformTest, AGaplessLaneIsAContinuousFloorAndDrawsNothing) {
    e2d::RefPtr<GAMEPlatform> ground = lane(kPlatformGround, false, 5, 9, 1, 1);
    e2d::setRandomSeed(3);
    // Takes the first number for this seed and then seeds again. If the lane drew even once in
    // between, the later call would return the next number of the sequence.
    const uint32_t untouched = e2d::arc4random();
    e2d::setRandomSeed(3);
    for (int i = 0; i < 50; ++i) ASSERT_EQ(ground->getNextElement(), kPlatformElementMiddle) << "call " << i;
    EXPECT_EQ(e2d::arc4random(), untouched) << "no draw was made";
}

TEST_F(GAMEPlatformTest, LaneSettingsGiveTheirPlatformsAndGaps) {
    // One lane setting with the lengths it must produce. The first platform and the first gap have
    // their own fields because they differ from the later ones.
    struct Case {
        const char* name;
        ePlatformType type;
        unsigned shortestRun, longestRunBound, shortestGap, longestGapBound;
        bool startPiece;  // the scene's explicit first Start piece of the middle lane
        std::vector<int> firstPlatform;
        unsigned firstGapMin, firstGapMax, gapMin, gapMax, platformMin, platformMax;
    };
    // In the middle lane the gap bounds 2 and 3 can only draw 2, which is the first gap; later
    // gaps come out one longer, at 3. The top lane draws 7 to 9 in the same way, so its later gaps
    // are 8 to 10 pieces.
    const Case cases[] = {
        {"middle",
         kPlatformMiddle,
         5,
         10,
         2,
         3,
         true,
         {kPlatformElementStart, kPlatformElementRight},
         2,
         2,
         3,
         3,
         5,
         9},
        {"top", kPlatformHoarding, 1, 1, 7, 10, false, {kPlatformElementRight}, 7, 9, 8, 10, 1, 1},
        // A drawn length of 2 still makes three pieces; the draw itself gives the Right end, so each gap is
        // the drawn one alone.
        {"run bounds 2 and 3", kPlatformMiddle, 2, 3, 1, 2, false, {kPlatformElementRight}, 1, 1, 1, 1, 3, 3},
    };
    for (const Case& c : cases) {
        for (uint64_t seed : {1u, 2u, 99u}) {
            // Seeded before the lane is made, so any draw during set-up is repeatable as well.
            e2d::setRandomSeed(seed);
            e2d::RefPtr<GAMEPlatform> subject =
                lane(c.type, true, c.shortestRun, c.longestRunBound, c.shortestGap, c.longestGapBound);
            std::vector<int> kinds;
            if (c.startPiece) kinds.push_back(subject->getNewElement(kPlatformElementStart)->getTag());
            // A long sample gives many platforms and gaps for each seed. The tag of a new piece is
            // its kind.
            for (int i = 0; i < 400; ++i) kinds.push_back(subject->getNewElement()->getTag());

            const std::vector<Segment> parts = segments(kinds);
            // Without several segments the loop below would check little or nothing and still
            // pass.
            ASSERT_GT(parts.size(), 6u) << c.name;
            EXPECT_EQ(parts[0].kinds, c.firstPlatform) << c.name << " seed " << seed;
            int starts = 0, inner = 0;
            // The last segment may be cut short by the end of the sample.
            for (std::size_t i = 1; i + 1 < parts.size(); ++i) {
                const std::vector<int>& k = parts[i].kinds;
                const std::string where =
                    std::string(c.name) + " seed " + std::to_string(seed) + " segment " + std::to_string(i);
                if (parts[i].gap) {
                    // Segment 0 is the opening platform, so segment 1 is always the first gap and
                    // gets its own limits.
                    const unsigned lo = i == 1 ? c.firstGapMin : c.gapMin,
                                   hi = i == 1 ? c.firstGapMax : c.gapMax;
                    EXPECT_GE(k.size(), lo) << where;
                    EXPECT_LE(k.size(), hi) << where;
                    continue;
                }
                EXPECT_GE(k.size(), c.platformMin) << where;
                EXPECT_LE(k.size(), c.platformMax) << where;
                EXPECT_EQ(k.front(), kPlatformElementLeft) << where;
                // A platform of one piece, as in the top lane, is a lone Left piece and has no
                // Right end to check.
                if (k.size() == 1) continue;
                EXPECT_EQ(k.back(), kPlatformElementRight) << where;
                for (std::size_t j = 1; j + 1 < k.size(); ++j) {
                    EXPECT_TRUE(isInner(k[j])) << where << " piece " << j;
                    // The comparison adds 1 for a Start piece and 0 for any other.
                    starts += k[j] == kPlatformElementStart;
                    ++inner;
                }
            }
            // Judges the share only on a large sample. The top lane has no inner pieces, and with
            // run bounds 2 and 3 each cycle of four pieces holds one, which gives 99 in the
            // segments checked.
            if (inner > 100) {
                // About one inner piece in six is a Start piece.
                EXPECT_GT(starts, inner / 12) << c.name;
                // The limits are wide because the draws are random: for 180 inner pieces the
                // expected 30 Start pieces may vary between 16 and 59.
                EXPECT_LT(starts, inner / 3) << c.name;
            }
        }
    }
}

// Follows two pieces through making, recycling and removal. The lane's own list and the layer's
// children are separate: a gap is in the first but not in the second.
TEST_F(GAMEPlatformTest, EmptyPiecesKeepTheirSlotAndRecyclingMovesThemIntoAndOutOfTheLayer) {
    e2d::RefPtr<GAMEPlatform> middle = lane(kPlatformMiddle, true, 5, 10, 2, 3);
    e2d::Sprite* solid = middle->getNewElement(kPlatformElementLeft);
    e2d::Sprite* empty = middle->getNewElement(kPlatformElementEmpty);
    EXPECT_EQ(solid->getParent(), layer);
    EXPECT_EQ(solid->getLocalZOrder(), 7);
    EXPECT_EQ(solid->getSpriteFrame(), frame("midLeft.png"));
    EXPECT_EQ(empty->getParent(), nullptr) << "a gap is not shown";
    ASSERT_EQ(middle->getElements().size(), 2u);
    EXPECT_EQ(middle->getElements()[1].get(), empty) << "but keeps its place";
    EXPECT_GT(empty->getContentSize().width, 0) << "and its width";

    // Moves the piece away from the origin so that the position check below can show that
    // recycling resets it.
    empty->setPosition(e2d::Vec2(900, 40));
    middle->updateElement(empty, kPlatformElementStart);
    // The second update finds the piece already in the layer and must change only its look and
    // tag, not add it again.
    middle->updateElement(empty, kPlatformElementMiddle);
    EXPECT_EQ(empty->getParent(), layer);
    EXPECT_EQ(layer->getChildrenCount(), 2u) << "added to the layer exactly once";
    EXPECT_EQ(empty->getSpriteFrame(), frame("midMiddle.png"));
    EXPECT_EQ(empty->getTag(), kPlatformElementMiddle);
    EXPECT_EQ(empty->getPosition(), e2d::Vec2(0, 0)) << "the caller positions recycled pieces";
    EXPECT_EQ(empty->getAnchorPoint(), e2d::Vec2(0, 0));

    middle->updateElement(solid, kPlatformElementEmpty);
    EXPECT_EQ(solid->getParent(), nullptr);
    EXPECT_EQ(middle->getElements()[0].get(), solid) << "recycling keeps the creation order";

    // Recycling a sprite of another lane is refused.
    e2d::RefPtr<GAMEPlatform> other = lane(kPlatformGround, false, 5, 9, 1, 1);
    // This piece is in the same layer but belongs to another lane's list, so sharing a parent must
    // not be enough for it to be recycled.
    e2d::Sprite* stranger = other->getNewElement(kPlatformElementLeft);
    middle->updateElement(stranger, kPlatformElementEmpty);
    EXPECT_EQ(stranger->getParent(), layer);
    EXPECT_EQ(stranger->getTag(), kPlatformElementLeft);

    // Empties only the lane's list. The layer still holds the piece checked below, while the other
    // one left the layer earlier and is not touched again.
    middle->removeAllElements();
    EXPECT_TRUE(middle->getElements().empty());
    EXPECT_EQ(empty->getParent(), layer) << "the scene takes pieces out of the layer itself";
}

TEST_F(GAMEPlatformTest, PieceImagesAndGroundHeightByLane) {
    struct Case {
        ePlatformType type;
        // Indexed directly by the piece kind, so the order must match the enum values 0 to 4. A
        // gap has an image too, because its sprite provides the width of the slot.
        const char* images[5];  // Start, Left, Right, Middle, Empty
        int depth;
        float walkway;  // fraction of the piece height a runner stands on
    };
    const Case cases[] = {
        {kPlatformHoarding,
         {"hoarding1.png", "hoarding1.png", "hoarding1.png", "hoarding1.png", "hoarding1.png"},
         6,
         0.66583f},
        {kPlatformAir,
         {"airMiddle.png", "airLeft.png", "airRight.png", "airMiddle.png", "airMiddle.png"},
         7,
         1},
        {kPlatformMiddle,
         {"midStart.png", "midLeft.png", "midRight.png", "midMiddle.png", "midMiddle.png"},
         7,
         1},
        {kPlatformGround,
         {"groundMiddle.png", "groundLeft.png", "groundRight.png", "groundMiddle.png", "groundMiddle.png"},
         7,
         1},
    };
    for (const Case& c : cases) {
        e2d::RefPtr<GAMEPlatform> subject = lane(c.type, true, 5, 9, 1, 1);
        EXPECT_EQ(subject->getGroundPosition(), 0) << "no pieces yet";
        // Relies on the kinds being consecutive, from Start to Empty. The first piece made is
        // therefore a Start piece, which the height check uses.
        for (int kind = kPlatformElementStart; kind <= kPlatformElementEmpty; ++kind) {
            e2d::Sprite* piece = subject->getNewElement(ePlatformElementType(kind));
            EXPECT_EQ(piece->getSpriteFrame(), frame(c.images[kind]))
                << "lane " << c.type << " kind " << kind;
            // A gap is not in the layer, so its depth there means nothing.
            if (kind != kPlatformElementEmpty) {
                EXPECT_EQ(piece->getLocalZOrder(), c.depth);
            }
        }
        e2d::Sprite* first = subject->getElements()[0].get();
        first->setPositionY(120);
        // The ground height is the bottom of the first piece plus the walkway share of its height.
        // At y 120, a hoarding 300 high would give 120 + 0.66583 x 300 = 319.749, and the other
        // lanes 420.
        EXPECT_FLOAT_EQ(subject->getGroundPosition(), 120 + c.walkway * first->getBoundingBox().size.height)
            << "lane " << c.type;
    }
}

TEST_F(GAMEPlatformTest, KindTestsReadOnlyTheTag) {
    e2d::RefPtr<GAMEPlatform> ground = lane(kPlatformGround, false, 5, 9, 1, 1);
    e2d::RefPtr<GAMEPlatform> top = lane(kPlatformHoarding, true, 1, 1, 7, 10);
    struct Case {
        ePlatformElementType kind;
        bool empty, groundPiece, left, right;
    };
    // Start and Middle both count as ground pieces; the two ends and the gap do not. Each kind
    // answers yes to exactly one of the four questions.
    const Case cases[] = {
        {kPlatformElementStart, false, true, false, false},
        {kPlatformElementLeft, false, false, true, false},
        {kPlatformElementRight, false, false, false, true},
        {kPlatformElementMiddle, false, true, false, false},
        {kPlatformElementEmpty, true, false, false, false},
    };
    for (const Case& c : cases) {
        e2d::Sprite* piece = top->getNewElement(c.kind);
        // Both lanes are asked about a piece that only the top lane made, so the answer cannot
        // depend on ownership or lane type.
        for (GAMEPlatform* asked : {ground.get(), top.get()}) {
            EXPECT_EQ(asked->isEmptyElement(piece), c.empty) << c.kind;
            EXPECT_EQ(asked->isGroundElement(piece), c.groundPiece) << c.kind;
            EXPECT_EQ(asked->isLeftElement(piece), c.left) << c.kind;
            EXPECT_EQ(asked->isRightElement(piece), c.right) << c.kind;
        }
    }
    // A null piece answers no to each question, so callers need no check of their own.
    EXPECT_FALSE(ground->isEmptyElement(nullptr));
    EXPECT_FALSE(ground->isGroundElement(nullptr));
    EXPECT_FALSE(ground->isLeftElement(nullptr));
    EXPECT_FALSE(ground->isRightElement(nullptr));
}
