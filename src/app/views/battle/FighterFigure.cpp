#include "app/views/battle/FighterFigure.h"

#include <fmt/core.h>

#include "domain/Tables.h"
#include "engine/scene/Action.h"

namespace client {
namespace {

std::string nodeName(std::string_view part, Side side, int place) {
    return fmt::format("{}_{}_{}", part, side == Side::Heroes ? "Me" : "Monster", place);
}

} // namespace

FighterFigure::FighterFigure(ViewCore& screen, Side side, int place)
    : picture_(
          screen.bind<engine::ImageView>(fmt::format("Image_{}_{}", side == Side::Heroes ? "me" : "monster", place))),
      bar_(screen.bind<engine::LoadingBar>(nodeName("Bar", side, place))),
      frame_(screen.bind(nodeName("Bg", side, place))) {}

void FighterFigure::show(const std::string& image) {
    picture_.setImage(image);
    picture_.setVisible(!image.empty());
    bar_.setPercent(100);
    bar_.show();
    frame_.show();
}

void FighterFigure::showBeast(std::int64_t heroId) {
    const domain::DragonRow* kind = domain::ConfigDragon().find(heroId);
    show(kind ? kind->big_path : "");
}

void FighterFigure::hide() {
    picture_.hide();
    hideBar();
}

void FighterFigure::hideBar() {
    bar_.hide();
    frame_.hide();
}

void FighterFigure::flinch(double percent) {
    bar_.setPercent(percent);
    picture_.runAction(engine::action::blink(1, 1));
    // A fallen figure blinks out at once and stays out while further blows land; its empty bar would float alone.
    if (percent <= 0) hideBar();
}

} // namespace client
