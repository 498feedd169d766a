#pragma once

#include <memory>
#include <stdexcept>
#include <string>

namespace engine {

class Node;

/// Says what is wrong with a layout, naming its file and node.
struct LayoutError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Builds node trees from layout files, whose JSON is described in docs/layouts.md. Each file is parsed once.
class LayoutLoader {
public:
    LayoutLoader();
    ~LayoutLoader();

    /// Null when there is no such file. Throws `LayoutError` when it is malformed.
    std::unique_ptr<Node> load(const std::string& file);
    /// Has `file` stand for `json` from now on, without reading anything.
    void define(const std::string& file, const std::string& json);
    /// Drops every parsed file of that base name, such as "MainView", so that it is read again.
    void forget(const std::string& baseName);

private:
    class Documents;
    std::unique_ptr<Documents> documents_;
};

/// The running engine's loader.
LayoutLoader& layouts();

} // namespace engine
