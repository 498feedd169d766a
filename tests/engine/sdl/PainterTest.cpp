/*
 * Draws scenes into bitmaps and checks the resulting pixels. The tests cover shrinking pictures,
 * fitting the scene into an output of another shape, and repainting only what changed. The last
 * test keeps its own painter and output and compares them after each change with a full drawing by
 * renderScene, so the two must agree byte for byte.
 */
#include "engine/core/FileUtils.h"
#include "engine/sdl/Painter.h"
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
        // One column in four is white, so the true average is 255 / 4, about 64.
        for (int x = 0; x < 64; x += 4) lines.at(x, y) = White;
    }
    writePng(lines, dataDir.path() / "lines.png");
    files().addSearchPath(dataDir.path());
    auto& picture = scene.add<ImageView>("lines.png");
    picture.setPosition(director().centre());
    // At a quarter of the size one output pixel covers four columns, that is one white and three
    // black.
    picture.setScale(0.25F);

    EXPECT_NEAR(renderScene({720, 1280}).at(360, 640).r, 64, 2);
}

TEST_F(Painting, TheSceneKeepsItsShapeAndTextIsDrawnAtTheOutputsScale) {
    scene.add<Panel>(director().visibleSize(), White);
    auto& label = scene.add<Label>("一", TextStyle{.fontSize = 200, .color = {0, 0, 0}});
    label.setPosition(director().centre());

    const Bitmap wide = renderScene({2000, 2560});
    // The height gives a scale of 2, so the scene is 1440 wide and leaves 280 at each side: 275 is
    // in the margin, 285 in the white panel.
    EXPECT_NE(wide.at(275, 100), White);
    EXPECT_EQ(wide.at(285, 100), White);
    int dark = 0, grey = 0;
    // Walks down the middle column, across the single horizontal stroke of the character.
    for (int y = 1000; y < 1560; ++y) {
        const int value = wide.at(1000, y).r;
        dark += value == 0;
        grey += value > 0 && value < 255;
    }
    EXPECT_GT(dark, 10);
    // Text drawn at its normal size and then enlarged would have several grey rows at each edge;
    // text drawn at the final size has hardly any.
    EXPECT_LE(grey, 3) << "the stroke's edges are sharp";
}

TEST_F(Painting, PaintingOnlyWhatChangedGivesTheSamePictureAsPaintingAll) {
    // The scale is about 0.576, so edges fall between pixels, where a partial repaint would show a
    // seam first.
    const Size pixels{415, 738};
    Bitmap output(415, 738);
    const SurfacePtr surface = surfaceOver(output);
    // The renderer draws into the surface, and the surface into the bitmap. Declared in this
    // order, they are destroyed in the reverse one, so nothing outlives what it draws on.
    const RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
    Painter painter(*renderer);
    const Viewport viewport(director().visibleSize(), pixels);

    scene.add<ImageView>("bg/team.png").setPosition(director().centre());
    auto& beast = scene.add<ImageView>("dragon/A/A001.png");
    // Outline and glow reach beyond the letters, and the changed area has to include them or
    // traces of the old text remain.
    auto& label = scene.add<Label>("妖兽", TextStyle{.fontSize = 60, .outline = {{0, 0, 0}, 6}, .glow = {255, 0, 0}});
    label.setPosition({100, 100});
    DrawList shown = director().drawList();
    painter.paint(shown, viewport);

    // The changes build on one another. Detaching the beast and adding it again changes only the
    // order in which things are drawn, which must count as a change too.
    const std::function<void()> changes[] = {
        [&] { label.setText("行"); },  [&] { label.setRotation(30); },          [&] { beast.setPosition({151, 203}); },
        [&] { beast.setScale(0.4F); }, [&] { scene.addChild(beast.detach()); }, [&] { label.hide(); },
    };
    for (const auto& change : changes) {
        change();
        const DrawList list = director().drawList();
        // The exchange passes the list shown so far and keeps the new one for the next round.
        const Rect area = changedArea(std::exchange(shown, list), list);
        // Without this limit the test would also pass if the whole picture were repainted each
        // time.
        EXPECT_LT(area.height, 500);
        painter.paint(list, viewport, area);
        // SDL collects drawing commands, so they must be carried out before the bitmap is read.
        SDL_RenderFlush(renderer.get());
        EXPECT_TRUE(output.pixels == renderScene(pixels).pixels) << "change " << &change - changes;
    }
}

} // namespace
} // namespace engine::sdl
