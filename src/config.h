#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Geometry.h"

/// The settings, read once at the start. The defaults are those of the released game.
struct Config {
    static constexpr const char* ProgramName = "beast-trail";

    int DEBUG = 0; ///< above 1 the message buses print a trace
    bool showFps = true;
    bool OPEN_TEST_VIEW = false;

    std::string LOGIN_SERVER_IP = "127.0.0.1";
    int LOGIN_SERVER_PORT = 5188;
    std::string GAME_SERVER_IP = LOGIN_SERVER_IP;
    int GAME_SERVER_PORT = 5189;

    /// "HOST:PORT". When empty, the game runs the stand-in backend itself.
    std::string backend;
    /// Whether the text is a backend's address as `backend` takes it: a host, a colon and a port from 1 to 65535, of
    /// printable characters and without a path.
    static bool isBackendAddress(std::string_view text);
    /// Where the save lies: the engine's writable directory.
    std::filesystem::path dataDir;

    engine::Size designResolution{720, 1280};

    /// The screen in design units for a frame of that many pixels. The design is fitted to the frame's width, unless
    /// the frame is clearly wider than high.
    engine::Size visibleSize(engine::Size frame) const;
};
