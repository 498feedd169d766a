#pragma once

#include <map>
#include <string>
#include <vector>

namespace engine {
struct FrameAnimation;
}

namespace frameworks {

/// Loads frame animations into the engine's caches. The set NAME lies in "animation/NAME/": the sheet NAME.png, its
/// frames in NAME.plist and the animations in NAME_ani.plist. docs/spare-pieces.md describes the two lists.
class Animation {
public:
    /// Does nothing for a set that is loaded. A file that is missing or malformed is reported.
    void add(const std::string& name);
    /// Unloads the set's frames. Its animations stay.
    void remove(const std::string& name);
    /// Null when no loaded set has an animation of that name.
    const engine::FrameAnimation* getAction(const std::string& name) const;

private:
    std::map<std::string, std::vector<std::string>> cache; ///< each set with the names of its frames
};

} // namespace frameworks
