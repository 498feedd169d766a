#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/data/DefineMng.h"
#include "engine/scene/Node.h"

/// Puts prompts and pop-up layers over the running scene.
namespace client::Helper {

/// Shows a floating prompt, or several one after the other.
void showProText(std::string_view text);
void showProText(const std::vector<std::string>& texts);

/// The prompt for a request that failed; it fits `GetOptions::onFailure`.
void showNetworkError();

/// Closes the open tips and shows this one.
void showTip(const std::string& text);

/// Adds a layer to the running scene, at the screen's centre moved by `offset`. Null when no scene is running.
engine::Node* addLayer(std::unique_ptr<engine::Node> layer, engine::Vec2 offset = {}, int zOrder = DFM::zOrder::LogicZ);

/// The same for a layer that is made by its name. Null also when there is none of that name.
engine::Node* openLayer(std::string_view name, int zOrder = DFM::zOrder::LogicZ);

} // namespace client::Helper
