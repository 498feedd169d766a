#include "engine/core/FileUtils.h"
#include "engine/sdl/Screenshot.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "support/SceneTest.h"

namespace engine::sdl {
namespace {

using Painting = support::SceneTest;

TEST_F(Painting, APictureStaysSmoothAtAQuarterOfItsSize) {
    // Sampling alone would see only the white lines, or only the black between them.
    Bitmap lines(64, 64, {0, 0, 0, 255});
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; x += 4) lines.at(x, y) = White;
    }
    writePng(lines, dataDir.path() / "lines.png");
    files().addSearchPath(dataDir.path());
    auto& picture = scene.add<ImageView>("lines.png");
    picture.setPosition(director().centre());
    picture.setScale(0.25F);

    EXPECT_NEAR(renderScene({720, 1280}).at(360, 640).r, 64, 2);
}

TEST_F(Painting, TheSceneKeepsItsShapeAndTextIsDrawnAtTheOutputsScale) {
    scene.add<Panel>(director().visibleSize(), White);
    auto& label = scene.add<Label>("一", TextStyle{.fontSize = 200, .color = {0, 0, 0}});
    label.setPosition(director().centre());

    const Bitmap wide = renderScene({2000, 2560});
    EXPECT_NE(wide.at(275, 100), White);
    EXPECT_EQ(wide.at(285, 100), White);
    int dark = 0, grey = 0;
    for (int y = 1000; y < 1560; ++y) {
        const int value = wide.at(1000, y).r;
        dark += value == 0;
        grey += value > 0 && value < 255;
    }
    EXPECT_GT(dark, 10);
    EXPECT_LE(grey, 3) << "the stroke's edges are sharp";
}

} // namespace
} // namespace engine::sdl
