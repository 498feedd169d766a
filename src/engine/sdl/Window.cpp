/*
 * Opens the game's window and runs the frame loop's single steps. A frame waits for its time,
 * polls the input, updates the engine, collects the scene's draw list and hands it on for drawing.
 * Drawing compares that list with the one last shown and does nothing when they match, unless the
 * whole picture is asked for. A software renderer gets only the changed area, other renderers the
 * full picture.
 */
#include "engine/sdl/Window.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <thread>

#include "engine/Engine.h"
#include "engine/scene/Director.h"
#include "engine/sdl/EventPump.h"
#include "engine/sdl/Painter.h"
#include "engine/ui/FrameRateDisplay.h"

namespace engine::sdl {
namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr std::chrono::nanoseconds FrameTime{1'000'000'000 / 60};
/// After a longer stall the game goes on from where it stood.
constexpr double LongestFrame = 0.25;

/// SDL's video system, for as long as this lives.
struct Video {
    Video() {
        // Hints such as the choice of driver are read while the video system starts, so they have
        // to be set before it.
        SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
        SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1"); // a finger arrives as the mouse
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
        SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
#ifdef __linux__
        // Wayland cannot work without that directory, and trying it prints an error of its own.
        if (!SDL_getenv("XDG_RUNTIME_DIR")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm");
#endif
        require(SDL_InitSubSystem(SDL_INIT_VIDEO) == 0, "open a display");

        // Without a display SDL falls back on drivers that show nothing. They count only when asked for.
        const std::string_view driver = SDL_GetCurrentVideoDriver();
        if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
            // The destructor does not run for an object whose constructor throws, so SDL is shut
            // down here.
            SDL_Quit();
            throw std::runtime_error("cannot open a display: none was found");
        }
    }
    // A copy would shut SDL down a second time.
    Video(const Video&) = delete;
    Video& operator=(const Video&) = delete;
    ~Video() {
        SDL_Quit();
    }
};

Size sizeOf(int width, int height) {
    return {static_cast<float>(width), static_cast<float>(height)};
}

Size fitDesktop(Size shape) {
    constexpr float Share = 0.9F; // leaves room for the title bar
    SDL_Rect desktop;
    if (SDL_GetDisplayUsableBounds(0, &desktop) != 0) return shape;
    // For a shape of 960 x 640 on a usable desktop of 1920 x 1040, the room is 1728 x 936, the
    // scale 1.4625 and the window 1404 x 936.
    return shape * Viewport(shape, sizeOf(desktop.w, desktop.h) * Share).scale;
}

WindowPtr openWindow(const Window::Options& options) {
    const Size size = options.size ? *options.size : fitDesktop(options.shape);
    // The window stays hidden until the first frame shows it. On a dense display its output can
    // have more pixels than the size given here.
    WindowPtr window(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      static_cast<int>(size.width), static_cast<int>(size.height),
                                      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN));
    require(window != nullptr, "open a window");
    return window;
}

/// X11 without a graphics device still offers OpenGL, but emulated. Copying the changed pixels ourselves takes a
/// fraction of its time and memory.
bool wouldEmulateGpu() {
#ifdef __linux__
    const auto exists = [](const char* device) {
        std::error_code ignored;
        return std::filesystem::exists(device, ignored);
    };
    // A render driver that was asked for by hint is respected, and a single one of these devices
    // is enough to try the GPU.
    return SDL_GetCurrentVideoDriver() == std::string_view("x11") && !SDL_GetHint(SDL_HINT_RENDER_DRIVER) &&
           std::ranges::none_of(std::array{"/dev/dri", "/dev/nvidiactl", "/dev/dxg"}, exists);
#else
    return false;
#endif
}

RendererPtr openRenderer(SDL_Window& window) {
    RendererPtr renderer;
    if (wouldEmulateGpu()) {
        // Keeps SDL from putting the software renderer's picture on the screen through the same
        // emulated OpenGL.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    } else {
        renderer.reset(SDL_CreateRenderer(&window, -1, SDL_RENDERER_PRESENTVSYNC));
    }
    // Reached without a renderer either by the choice above or because the first attempt failed.
    if (!renderer) renderer.reset(SDL_CreateRenderer(&window, -1, SDL_RENDERER_SOFTWARE));
    require(renderer != nullptr, "draw in the window");
    return renderer;
}

} // namespace

class Window::Impl {
public:
    explicit Impl(const Options& options) : window(openWindow(options)), showsFrameRate(options.showFrameRate) {}

    void draw(DrawList list, bool whole) {
        const Rect changed = changedArea(shown, list);
        const bool minimized = (SDL_GetWindowFlags(window.get()) & SDL_WINDOW_MINIMIZED) != 0;
        // Returning before `shown` is replaced keeps the changes pending, so they are still found
        // once the window is restored.
        if (minimized || (changed.empty() && !whole)) return;

        int width = 0, height = 0;
        SDL_GetRendererOutputSize(renderer.get(), &width, &height);
        if (width <= 0 || height <= 0) return;
        // Only a software renderer's output keeps the previous frame.
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer.get(), &info);
        const bool patches = !whole && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        painter.paint(list, Viewport(director().visibleSize(), sizeOf(width, height)),
                      patches ? std::optional(changed) : std::nullopt);
        SDL_RenderPresent(renderer.get());
        shown = std::move(list);
    }

    // The order of these members matters. The window needs the video system, the renderer the
    // window and the painter the renderer, and they are destroyed in reverse.
    Video video;
    WindowPtr window;
    RendererPtr renderer = openRenderer(*window);
    Painter painter{*renderer};
    DrawList shown;
    EventPump pump;

    bool showsFrameRate;
    std::optional<FrameRateDisplay> frameRate; ///< made in the first frame, as it needs the engine's fonts
    SteadyClock::time_point previous;
    // Empty until the first frame, which sets `previous` along with it.
    std::optional<SteadyClock::time_point> due;
};

Window::Window(const Options& options) : impl_(std::make_unique<Impl>(options)) {}
Window::~Window() = default;

Size Window::size() const {
    int width = 0, height = 0;
    SDL_GetWindowSize(impl_->window.get(), &width, &height);
    return sizeOf(width, height);
}

void Window::setIcon(const std::string& image) {
    const Texture* texture = textures().load(image);
    if (!texture) return;
    // The surface below is only a view of these pixels, so the bitmap has to live through the
    // call.
    Bitmap icon = decodePicture(texture->file);
    SDL_SetWindowIcon(impl_->window.get(), surfaceOver(icon).get());
}

bool Window::frame(Engine& engine) {
    Impl& self = *impl_;
    // The clock starts here and not in the constructor, so that loading between the two does not
    // count as a long first frame.
    if (!self.due) {
        SDL_ShowWindow(self.window.get());
        self.due = self.previous = SteadyClock::now();
    }
    std::this_thread::sleep_until(*self.due);

    // Input comes in window units, hence the window's size here and the renderer's output size
    // when drawing.
    const EventPump::Outcome outcome = self.pump.poll(Viewport(director().visibleSize(), size()));
    if (outcome.quit) return false;
    if (outcome.texturesLost) self.painter.forgetAll();

    const auto now = SteadyClock::now();
    const double dt = std::chrono::duration<double>(now - std::exchange(self.previous, now)).count();
    // Counting from the last due time keeps small delays from adding up, and `now` keeps a late
    // loop from rushing to catch up. A frame due at 100 ms that runs at 101 is followed by one at
    // 116.7; if it runs at 150, the next is due at once.
    self.due = std::max(*self.due + FrameTime, now);
    // The game sees at most a quarter of a second, while the frame rate below counts the real
    // time.
    engine.frame(std::min(dt, LongestFrame));

    DrawList list = director().drawList();
    if (self.showsFrameRate) {
        if (!self.frameRate) self.frameRate.emplace();
        self.frameRate->countFrame(dt);
        // The number goes into the same list as the scene, so a new one counts as a change and
        // gets drawn.
        self.frameRate->visit(Canvas(list, Rect::of(director().visibleSize())));
    }
    // After an exposure or a loss of textures the picture must be painted again even though the
    // list is the same.
    self.draw(std::move(list), outcome.exposed || outcome.texturesLost);
    return true;
}

} // namespace engine::sdl
