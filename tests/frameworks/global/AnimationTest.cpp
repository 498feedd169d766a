/*
 * Loads animation sets from fixture files in a temporary data directory and checks the frames and
 * actions they produce. add() registers both, remove() takes the set's frames away again, and
 * problems with the files are read from the captured console.
 */
#include "frameworks/global/Animation.h"

#include "engine/scene/Images.h"
#include "support/AnimationFixture.h"
#include "support/EngineTest.h"

namespace frameworks {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class AnimationTest : public support::EngineTest {
protected:
    AnimationTest() { support::installAnimationFixture(dataDir.path()); }

    Animation animation;
};

TEST_F(AnimationTest, LoadsASetAndUnloadsOnlyItsFrames) {
    animation.add("fox");
    const engine::FrameAnimation* waiting = animation.getAction("fox_wait");
    ASSERT_TRUE(waiting);
    EXPECT_EQ(waiting->delayPerFrame, 0.25);
    EXPECT_EQ(waiting->frames.at(0).size, (engine::Size{40, 60}));

    const engine::SpriteFrame& turned = waiting->frames.at(1);
    // A rotated frame keeps two measures: the region is its 50 by 30 area in the texture, reaching
    // the right edge at 40 + 50 = 90, while `size` is 44 by 60 and `offset` places the picture
    // within that.
    EXPECT_TRUE(turned.rotated);
    EXPECT_EQ(turned.texture->size, (engine::Size{90, 60}));
    EXPECT_EQ(turned.region, (engine::Rect{40, 0, 50, 30}));
    EXPECT_EQ(turned.size, (engine::Size{44, 60}));
    EXPECT_EQ(turned.offset, (engine::Vec2{-2, 1.5}));

    animation.remove("fox");
    EXPECT_FALSE(engine::spriteFrames().find("fox_1"));
    // Actions outlive the removal of the frames, and a second add() brings the frames back.
    EXPECT_TRUE(animation.getAction("fox_sleep"));
    animation.add("fox");
    EXPECT_TRUE(engine::spriteFrames().find("fox_1"));
}

TEST_F(AnimationTest, ReportsBadFilesOnce) {
    engine::replaceFile(dataDir.path() / "animation/fox/fox.plist", "<plist><dict>");
    // The first round gives two faults for each set, in the order of loading; the second round
    // must add none. With its frames unreadable, fox also gets no "fox_wait" action.
    for (const char* name : {"fox", "wolf", "fox", "wolf"}) animation.add(name);
    EXPECT_THAT(console.takeFaults(), ElementsAre(HasSubstr("fox/fox.plist"), HasSubstr("no frame fox_2"),
                                                  HasSubstr("wolf/wolf.plist"), HasSubstr("wolf/wolf_ani.plist")));
    EXPECT_FALSE(animation.getAction("fox_wait"));
}

} // namespace
} // namespace frameworks
