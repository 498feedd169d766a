/*
 * On the release of F4, runs the command, reduces its lines to base names and drops the cached
 * layout of each. All of it happens inside the key handler, which waits for the command to end.
 */
#include "app/base/HotReload.h"

#include <cstdio>
#include <filesystem>
#include <sstream>

#include "app/base/Helper.h"
#include "app/data/NationalStr.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/ui/LayoutLoader.h"

#ifdef _WIN32
#define popen _popen
#define pclose _pclose
#endif

namespace client {
namespace {

std::string outputOf(const std::string& command) {
    std::string output;
    if (std::FILE* pipe = popen(command.c_str(), "r")) {
        // `c` is an int, so that a byte of 0xFF is not taken for the end. A pipe that fails to
        // open yields an empty text, the same as no changes.
        for (int c; (c = std::fgetc(pipe)) != EOF;) output += static_cast<char>(c);
        pclose(pipe);
    }
    return output;
}

} // namespace

HotReload::HotReload(std::string command)
    : key_(engine::events().listen(engine::KeyReleased, [command = std::move(command)](engine::KeyCode key) {
          if (key != engine::KeyCode::F4) return;
          const auto marked = changedModules(outputOf(command));
          Helper::showProText(NationalStr::update_finish);
          for (const std::string& name : marked) engine::layouts().forget(name);
      })) {}

std::set<std::string> HotReload::changedModules(const std::string& diff) {
    std::set<std::string> names;
    std::istringstream lines(diff);
    for (std::string line; std::getline(lines, line);) {
        const std::filesystem::path file(line);
        const bool source = file.extension() == ".cpp" || file.extension() == ".h";
        // "src/app/base/Goods.cpp" and "src/app/base/Goods.h" give the single name "Goods";
        // "tools/a.cpp" gives none.
        if (source && line.starts_with("src/")) names.insert(file.stem().string());
    }
    return names;
}

} // namespace client
