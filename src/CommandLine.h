/*
 * Turns the command line into a Config and an optional screen size. The data directory is stored
 * as given, while the backend and the size go through readers that throw a ValidationError before
 * anything is stored. An option left out keeps the Config's default, or leaves the size empty.
 */
#pragma once

#include <CLI/CLI.hpp>
#include <cstdio>
#include <optional>

#include "config.h"

/// The options that the game and the scripted player share. A mistake in them is told in one line.
class CommandLine : public CLI::App {
public:
    CommandLine(const std::string& description, const std::string& program) : CLI::App(description, program) {
        // The program's name is captured by value, as the message is made long after the
        // constructor's arguments are gone.
        failure_message([program](const CLI::App*, const CLI::Error& error) {
            return program + ": " + error.what() + " (see --help)\n";
        });
        add_option_function<std::string>(
            "--backend", [this](const std::string& text) { readBackend(text); },
            "The backend to play against (default: a built-in one)")
            ->type_name("HOST:PORT");
        add_option("--data-dir", config.dataDir, "Where the save is kept")->type_name("DIR");
        add_option_function<std::string>(
            "--size", [this](const std::string& text) { readSize(text); }, "The size of the screen in pixels")
            ->type_name("WxH");
    }

    Config config;
    std::optional<engine::Size> size;

private:
    void readBackend(const std::string& text) {
        if (!Config::isBackendAddress(text)) throw CLI::ValidationError("--backend takes HOST:PORT, not " + text);
        config.backend = text;
    }

    void readSize(const std::string& text) {
        constexpr int Smallest = 90, Largest = 8192;
        int width = 0, height = 0;
        char extra = 0;
        // Exactly two conversions must succeed: "720x1280" gives 2, "720" gives 1, and "720x1280p"
        // gives 3 because %c catches the rest. Six digits at most keep the numbers within an int.
        if (std::sscanf(text.c_str(), "%6dx%6d%c", &width, &height, &extra) != 2 ||
            std::min(width, height) < Smallest || std::max(width, height) > Largest) {
            throw CLI::ValidationError("--size takes WxH, each from 90 to 8192, not " + text);
        }
        size = engine::Size{static_cast<float>(width), static_cast<float>(height)};
    }
};
