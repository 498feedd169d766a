/*
 * Loads the game's pictures and layouts through the engine itself. One test gathers picture names
 * from the config tables and from a fixed list, the other walks the layout folder on disk, so a
 * new table row or a new layout is covered without a change here.
 */
#include "domain/Tables.h"
#include "engine/core/FileUtils.h"
#include "engine/scene/Images.h"
#include "engine/scene/Node.h"
#include "engine/sdl/Paths.h"
#include "engine/ui/LayoutLoader.h"
#include "support/EngineTest.h"

namespace {

namespace fs = std::filesystem;

// A picture that does not load is a fault on the console, which fails the test.
using Resources = support::EngineTest;

TEST_F(Resources, EveryPictureThatTheTablesAndTheCodeNameLoads) {
    std::vector<std::string> names{"UIRes/boss/boss.png",
                                   "UIRes/battle/gift.png",
                                   "UIRes/map/pic1.png",
                                   "UIRes/mainView/equip_bg.png",
                                   "UIRes/dragon/002_3.png",
                                   "Default/Sprite.png",
                                   "Default/default_tm.png",
                                   "#ty_pro.png",
                                   "ty_grid3.png"};
    for (const auto& beast : domain::ConfigDragon()) names.insert(names.end(), {beast.big_path, beast.small_path});
    for (const auto& item : domain::ConfigProp()) names.push_back(item.path);
    for (const auto& piece : domain::ConfigEquip()) names.push_back(piece.path);
    for (const auto& task : domain::ConfigTask()) names.push_back(task.path);
    // Runs from tower_monster/1.png to tower_monster/15.png; a picture with a higher number is
    // tested only once this bound is raised.
    for (int monster = 1; monster <= 15; ++monster) names.push_back(fmt::format("tower_monster/{}.png", monster));

    // An empty size means that the picture did not load. EXPECT goes on after a failure, so one
    // run names every missing picture.
    for (const std::string& name : names) EXPECT_FALSE(engine::loadImage(name).size.empty()) << name;
}

TEST_F(Resources, EveryScreensLayoutLoadsWithItsPictures) {
    const fs::path res = engine::sdl::programDirectory() / "res";
    int count = 0;
    for (const auto& entry : fs::directory_iterator(res / "UINode")) {
        // The pieces in the folders have marks to fill, and are loaded through the screens.
        if (entry.is_directory()) continue;
        // The loader gets the path relative to res, so it starts with "UINode/".
        EXPECT_NE(engine::layouts().load(entry.path().lexically_relative(res)), nullptr);
        ++count;
    }
    // Without this, a folder with no layouts would pass with nothing tested.
    EXPECT_GT(count, 0);
}

} // namespace
