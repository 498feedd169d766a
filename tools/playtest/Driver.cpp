#include "playtest/Driver.h"

#include "app/data/UiEvents.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/sdl/Paths.h"
#include "engine/sdl/Screenshot.h"

namespace playtest {

namespace console = engine::console;

Driver::Driver(Options options)
    : options_(std::move(options)),
      engine_({clock_, *random_, network_, engine::sdl::resourceRoot(Config::ProgramName), options_.config.dataDir,
               options_.config.visibleSize(options_.size)}) {}

void Driver::frames(int count) {
    while (count-- > 0) {
        clock_.advance(FrameTime);
        engine_.frame(FrameTime);
    }
}

void Driver::shot(const std::filesystem::path& file) const {
    engine::sdl::writePng(engine::sdl::renderScene(options_.size), file);
}

engine::HttpResponse Driver::exchange(const engine::HttpRequest& request) {
    const auto real = [this](const engine::HttpRequest& sent) { return loopback_.exchange(sent); };
    return options_.interceptor ? options_.interceptor(request, real) : real(request);
}

engine::Subscription Driver::watchFaults() {
    const console::Sink outer = console::setSink(nullptr);
    console::setSink([this, outer](console::Level level, std::string_view line) {
        if (level == console::Level::Fault) faults_.emplace_back(line);
        outer(level, line);
    });
    return engine::Subscription([outer] { console::setSink(outer); });
}

engine::Subscription Driver::watchPrompts() {
    return engine::events().listen(client::ui::Prompted, [this](const std::string& text) { prompts_.push_back(text); });
}

} // namespace playtest
