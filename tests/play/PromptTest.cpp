/*
 * Raises prompts over the hub, the team and the bag, and checks that the resting banner hides
 * nothing the player needs to read there. Positions are compared in world units, through the boxes
 * of the visible pieces, while solidity is read from a pixel of the rendered scene. The test walks
 * through the screens in one go, so the prompts of one step must be taken with `prompts()` before
 * the next step can expect its own list.
 */
#include "TeamPlay.h"
#include "app/base/Helper.h"
#include "engine/scene/Director.h"
#include "engine/sdl/Screenshot.h"

namespace client {
namespace {

using namespace domain;

/// On each of `support::PortraitScreens`: where a prompt comes to rest over the screens that have no dialog.
class PromptOnEveryScreen : public TeamPlay, public testing::WithParamInterface<engine::Size> {
protected:
    // A banner is known by its image alone, so the result counts the prompts in view, whatever
    // their text.
    static std::vector<engine::Rect> banners() {
        std::vector<engine::Rect> boxes;
        for (const engine::Node* piece : support::visiblePieces(*engine::director().runningScene())) {
            if (piece->describe().image == "#ty_pro.png") boxes.push_back(piece->worldBox());
        }
        return boxes;
    }

    void SetUp() override {
        scripted["getmaingonggao"] = {200, R"({"data":"今晚十点停服维护一小时"})"};
        startWithPlayer(GetParam());
    }

    /// Follows the banner of the prompt just raised while it rests, and fails where it covers one of the `kept` pieces
    /// (all that show of each path) or lets the screen show through it.
    void expectRestingClear(const std::string& when, const std::vector<std::string>& kept, const char* within = "") {
        // The banner gets 1.6 s to come to rest. Five samples then follow 0.25 s apart, from 1.6
        // to 2.6 s, and the pixel is read at about 2.85 s, when the banner must still be there.
        wait(1.6);
        std::vector<engine::Rect> boxes;
        // Pieces are cut to this box before comparing, so a count scrolled out of the list, or the
        // hidden part of one, does not matter.
        const engine::Rect clip =
            *within ? node(within).worldBox() : engine::Rect::of(engine::director().visibleSize());
        for (const std::string& path : kept) {
            for (const engine::Node* piece : playtest::findAll(path)) {
                if (const engine::Rect box = piece->worldBox().intersection(clip); !box.empty()) boxes.push_back(box);
            }
        }
        // With no piece in view the loop below would compare nothing and pass.
        ASSERT_FALSE(boxes.empty()) << when;
        for (int sample = 0; sample < 5; ++sample, wait(0.25)) {
            const auto shown = banners();
            ASSERT_EQ(shown.size(), 1U) << when;
            const engine::Rect banner = shown[0];
            for (const engine::Rect& box : boxes) {
                EXPECT_TRUE(banner.intersection(box).empty())
                    << when << ": the banner at " << banner.y << " to " << banner.top() << " covers a piece at "
                    << box.y << " to " << box.top();
            }
        }
        // The banner's end, left of its text, shows its own ink and nothing of what lies behind.
        const engine::Rect banner = banners().at(0);
        // World units are 720 to the screen's width, so on a screen 1080 pixels wide the scale is
        // 1.5. World heights grow upwards and picture rows downwards, which is why y is subtracted
        // from the height.
        const float scale = static_cast<float>(GetParam().width) / 720;
        const engine::Color seen = engine::sdl::renderScene(GetParam())
                                       .at(static_cast<int>((banner.x + 40) * scale),
                                           GetParam().height - static_cast<int>(banner.centre().y * scale));
        EXPECT_EQ((std::array{seen.r, seen.g, seen.b}), (std::array<std::uint8_t, 3>{0x3A, 0x2A, 0x3F}))
            << when << ": the banner is not solid";
        shot(fmt::format("prompt-{}-{}x{}", when, GetParam().width, GetParam().height));
    }
};

TEST_P(PromptOnEveryScreen, RestsAsASolidPillOffTheHeaderTheBalancesAndTheCounts) {
    const std::vector<std::string> header{"head/user_name", "head/lv", "head/LoadingBar", "head/gold_txt",
                                          "head/coin_txt"};
    // Raised by call, as the hub needs only some prompt to be showing; the team and the bag's sale
    // raise theirs through a button.
    Helper::showProText("金币数量不够");
    std::vector<std::string> hub{"MainView/head/Text_gonggao"};
    for (const std::string& piece : header) hub.push_back("MainView/" + piece);
    expectRestingClear("hub", hub);

    // Without coins the upgrade is refused, which raises the prompt wanted here.
    setCoins(0);
    openTeam();
    // Takes the hub's prompt off the list, or the exact match after the tap would find two.
    prompts();
    tap("RoleView/btn_upgrade");
    EXPECT_THAT(prompts(), testing::ElementsAre("金币数量不够"));
    std::vector<std::string> team{"RoleView/all_fightvalue", "RoleView/name"};
    for (const std::string& piece : header) team.push_back("RoleView/" + piece);
    expectRestingClear("team", team);

    // Nineteen of each prop is one short of the 20 that a merge needs, so the tap is refused. It
    // also fills the bag with cells whose counts the banner could cover.
    std::map<int, int> props;
    for (const PropRow& prop : ConfigProp()) {
        if (prop.type == ItemType::Prop) props[prop.id] = 19;
    }
    give({.items = props});
    openBag();
    selectItem(shardOf(Grade::A));
    tap("btnSale");
    EXPECT_THAT(prompts(), testing::ElementsAre("需要20个碎片才能生成"));
    // Only the part of a count inside the list is compared, as the cells scroll there.
    expectRestingClear("bag", {"BagView/GridItem/num"}, "BagView/list");
    Helper::showProText("合成成功");
    expectRestingClear("bag-head",
                       {"BagView/headNode/tab1", "BagView/headNode/tab2", "BagView/headNode/tab3", "BagView/number"});
}

INSTANTIATE_TEST_SUITE_P(Portrait, PromptOnEveryScreen, testing::ValuesIn(support::PortraitScreens),
                         support::screenName);

} // namespace
} // namespace client
