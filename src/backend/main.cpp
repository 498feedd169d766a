/*
 * Runs the backend as a console program: the options are parsed, the address is split into host
 * and port, and the server then lives until SIGINT or SIGTERM arrives. Exceptions on the way end
 * in `main`, which prints them and returns a failure.
 */
#include <fmt/format.h>
#include <signal.h>

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdlib>
#include <iostream>

#include "backend/StandIn.h"

namespace {

constexpr const char* ProgramName = "beast-trail-backend";

/// The same wherever the program is started from, or players would seem to vanish.
std::filesystem::path defaultDataDirectory() {
    const auto variable = [](const char* name) {
        const char* value = std::getenv(name);
        return std::filesystem::path(value ? value : "");
    };
    // An unset variable reads as an empty path, so HOME counts only when XDG_DATA_HOME is unset or
    // empty.
    const std::filesystem::path dataHome = variable("XDG_DATA_HOME");
    return (dataHome.empty() ? variable("HOME") / ".local/share" : dataHome) / ProgramName;
}

// Splits at the last colon, so the host may hold colons itself: "::1:80" gives "::1" and 80. The
// options change only when the whole text fits.
void readAddress(const std::string& address, backend::StandIn::Options& options) {
    const std::size_t colon = address.rfind(':');
    const char* const end = address.data() + address.size();
    // The 16-bit type makes `from_chars` refuse a port above 65535, and the comparison with `end`
    // refuses trailing characters, as in "80x".
    std::uint16_t port = 0;
    if (colon != std::string::npos && colon > 0) {
        const auto parsed = std::from_chars(address.data() + colon + 1, end, port);
        if (parsed.ec == std::errc() && parsed.ptr == end) {
            options.host = address.substr(0, colon);
            options.port = port;
            return;
        }
    }
    throw std::runtime_error(fmt::format("--listen takes HOST:PORT, not \"{}\"", address));
}

void serveUntilSignalled(const backend::StandIn::Options& options) {
    // Blocked before any thread starts, so that they wait for `sigwait` below.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    const backend::StandIn standIn(options);
    // `std::endl` flushes, so a program that reads the address through a pipe gets it before the
    // wait below.
    std::cout << standIn.address() << std::endl;
    int received = 0;
    sigwait(&signals, &received);
}

} // namespace

int main(int argc, char** argv) try {
    std::string address = "127.0.0.1:8080";
    std::string dataDir = defaultDataDirectory();

    CLI::App command("The stand-in backend of Beast Trail. Prints the address it listens on.", ProgramName);
    command.add_option("--listen", address, "Port 0 picks a free one")->type_name("HOST:PORT")->capture_default_str();
    command.add_option("--data-dir", dataDir, "Where its file is kept")->type_name("DIR")->capture_default_str();
    // The macro returns from `main` by itself after `--help` or a wrong option.
    CLI11_PARSE(command, argc, argv);

    backend::StandIn::Options options{.dataDir = dataDir};
    readAddress(address, options);
    serveUntilSignalled(options);
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    std::cerr << ProgramName << ": " << error.what() << '\n';
    return EXIT_FAILURE;
}
