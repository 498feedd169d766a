#include "app/views/Screens.h"

#include "app/views/WaitView.h"

namespace client {
namespace {

template <class Screen>
std::unique_ptr<ViewBase> make() {
    return std::make_unique<Screen>();
}

} // namespace

std::unique_ptr<ViewBase> createScreen(std::string_view name) {
    static const std::map<std::string_view, std::unique_ptr<ViewBase> (*)()> screens{
        {"WaitView", make<WaitView>},
    };
    const auto screen = screens.find(name);
    return screen == screens.end() ? nullptr : screen->second();
}

} // namespace client
