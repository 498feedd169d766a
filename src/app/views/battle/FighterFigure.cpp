#include "app/views/battle/FighterFigure.h"

#include <fmt/core.h>

#include "domain/Tables.h"
#include "engine/scene/Action.h"

namespace client {
namespace {

/// How long a struck figure shows the blow, and how far it dims.
constexpr double FlinchSeconds = 1;
constexpr std::uint8_t DimmedOpacity = 110, OpaqueAlpha = 255;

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
    picture_.stopAllActions();
    picture_.setBlinkedOut(false);
    picture_.setOpacity(OpaqueAlpha);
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
    namespace action = engine::action;
    bar_.setPercent(percent);
    picture_.stopAllActions();
    picture_.setBlinkedOut(false);
    if (percent <= 0) {
        // A fallen figure blinks out at once and stays out while further blows land; its empty bar would float alone.
        picture_.runAction(action::blink(FlinchSeconds, 1));
        return hideBar();
    }
    // One that stands dims for a moment, and never leaves the screen.
    picture_.runAction(action::sequence(
        {action::fadeTo(FlinchSeconds / 4, DimmedOpacity), action::fadeTo(FlinchSeconds * 3 / 4, OpaqueAlpha)}));
}

} // namespace client
