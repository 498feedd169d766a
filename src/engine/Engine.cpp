/*
 * Holds the running engine's services in one object and hands them out through free functions. The
 * constructor builds them and only then sets `running`, so the functions throw before that and
 * again once the destructor has cleared it. Each frame delivers replies first, then runs the
 * scheduler, lets the director end the frame and flushes the transport last.
 */
#include "engine/Engine.h"

#include <stdexcept>

#include "engine/core/Clock.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Random.h"
#include "engine/core/UserDefault.h"
#include "engine/net/Http.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Input.h"
#include "engine/scene/Scheduler.h"
#include "engine/sdl/TrueTypeFonts.h"
#include "engine/ui/LayoutLoader.h"

namespace engine {

// Members are built in this order: `platform` must stay first, since the files, the user defaults
// and the director are made from it.
struct Engine::Services {
    Platform platform;
    FileUtils files{platform.resourceRoot, platform.writablePath};
    UserDefault userDefault{platform.writablePath / "UserDefault.json"};
    Scheduler scheduler;
    EventDispatcher events;
    std::unique_ptr<FontLibrary> fonts = sdl::makeTrueTypeFonts();
    TextureCache textures;
    NamedCache<SpriteFrame> spriteFrames;
    NamedCache<FrameAnimation> animations;
    LayoutLoader layouts;
    Input input;
    Director director{platform.visibleSize, platform.designSize};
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
    // If a service throws while being built, `running` is still null and another engine can be
    // tried.
    services_.reset(new Services{std::move(platform)});
    running = services_.get();
}

Engine::~Engine() {
    // Cleared while `running` is still set, so that whatever the scenes do as they go can reach
    // the services.
    services_->director.clear();
    running = nullptr;
}

void Engine::frame(double dt) {
    http().deliver();
    services_->scheduler.update(dt);
    services_->director.endFrame();
    // Comes last, after the callbacks of this frame that may have used the transport.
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
FontLibrary& fonts() { return *services().fonts; }
TextureCache& textures() { return services().textures; }
NamedCache<SpriteFrame>& spriteFrames() { return services().spriteFrames; }
NamedCache<FrameAnimation>& animations() { return services().animations; }
LayoutLoader& layouts() { return services().layouts; }
Input& input() { return services().input; }
Director& director() { return services().director; }
// clang-format on

} // namespace engine
