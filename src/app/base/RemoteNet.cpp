/*
 * Translates between the game's records and the socket's JSON fields. Outgoing payloads pass
 * through `toFields` and incoming messages through `raise`; both handle the few shapes that need
 * their own conversion and leave the rest to `Net`.
 */
#include "app/base/RemoteNet.h"

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "app/data/ResMng.h"

namespace domain {

// A field absent from the JSON takes its value from a default-constructed record, but one of the
// wrong type throws. The macros stand in the records' own namespace so that the library finds the
// conversions.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ItemUse, pos, num)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ItemRecord, id, itemId, type, itemCount)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ItemArgs, id, itemId, num, bind, type)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(SlotUpdate, pos, info)

} // namespace domain

namespace client {
namespace {

using namespace domain;
using nlohmann::json;

UnixTime timeOf(const json& text) {
    // The time arrives as text: text that is no number gives 0, while a JSON value that is not a
    // string throws.
    return static_cast<UnixTime>(frameworks::toNumber(text.get<std::string>()).value_or(0));
}

Rows<ItemRecord> rowsOf(const std::vector<ItemRecord>& stacks) {
    Rows<ItemRecord> rows;
    // Rows are keyed by stack id, so of two stacks with the same id the later one stays.
    for (const ItemRecord& stack : stacks) rows[stack.id] = std::make_shared<ItemRecord>(stack);
    return rows;
}

} // namespace

RemoteNet::RemoteNet(const frameworks::Endpoint& server) : Net(app(), app(), server, ResMng::ProtoConfig) {}

std::optional<json> RemoteNet::toFields(std::string_view name, engine::PayloadRef payload) const {
    if (const auto* use = payload.as<ItemUse>()) return std::make_optional(json(*use));

    const bool dresses = name == msg::DressUpReq.name || name == msg::DressOffReq.name;
    // A bare slot number becomes an object for these two messages, 3 giving {"pos": 3}; an int
    // under another name goes to `Net`.
    if (const int* pos = payload.as<int>(); pos && dresses) return std::make_optional(json{{"pos", *pos}});
    return Net::toFields(name, payload);
}

void RemoteNet::raise(const std::string& name, const json& fields) {
    if (name == msg::TimeResp.name) {
        app().dispatch(msg::TimeResp, {timeOf(fields.at("time")), timeOf(fields.at("opTime"))});
    } else if (name == msg::BagResp.name) {
        app().dispatch(msg::BagResp, rowsOf(fields.at("stacks")));
    } else if (name == msg::EquipUpdateResp.name) {
        app().dispatch(msg::EquipUpdateResp, fields.at("updates").get<std::vector<SlotUpdate>>());
    } else {
        Net::raise(name, fields);
    }
}

} // namespace client
