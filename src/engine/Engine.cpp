#include "engine/Engine.h"

#include <stdexcept>

#include "engine/core/Clock.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Random.h"
#include "engine/core/UserDefault.h"
#include "engine/net/Http.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Scheduler.h"

namespace engine {

struct Engine::Services {
    Platform platform;
    FileUtils files{platform.resourceRoot, platform.writablePath};
    UserDefault userDefault{platform.writablePath / "UserDefault.json"};
    Scheduler scheduler;
    EventDispatcher events;
};

namespace {

Engine::Services* running = nullptr;

Engine::Services& services() {
    if (!running) throw std::logic_error("no engine is running");
    return *running;
}

} // namespace

Engine::Engine(Platform platform) {
    if (running) throw std::logic_error("an engine is already running");
    services_.reset(new Services{std::move(platform)});
    running = services_.get();
}

Engine::~Engine() {
    running = nullptr;
}

void Engine::frame(double dt) {
    http().deliver();
    services_->scheduler.update(dt);
    http().flush();
}

// clang-format off
const Clock& wallClock() { return services().platform.clock; }
Random& dice() { return services().platform.random; }
HttpTransport& http() { return services().platform.http; }
FileUtils& files() { return services().files; }
UserDefault& userDefault() { return services().userDefault; }
Scheduler& scheduler() { return services().scheduler; }
EventDispatcher& events() { return services().events; }
// clang-format on

} // namespace engine
