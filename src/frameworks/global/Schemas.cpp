/*
 * Translates between JSON and Protocol Buffers for types known only at run time. Registered
 * descriptors fill a pool, from which a factory makes an empty message of the wanted type;
 * encoding and decoding fill that message from one format and write it out in the other.
 */
#include "frameworks/global/Schemas.h"

#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/util/json_util.h>

#include <algorithm>
#include <nlohmann/json.hpp>

namespace frameworks {

namespace pb = google::protobuf;

struct Schemas::Types {
    /// Null for an unknown type.
    std::unique_ptr<pb::Message> create(const std::string& type) {
        const pb::Descriptor* descriptor = pool.FindMessageTypeByName(type);
        return std::unique_ptr<pb::Message>(descriptor ? factory.GetPrototype(descriptor)->New() : nullptr);
    }

    // Declared before the factory, which points to it and so must be destroyed first.
    pb::DescriptorPool pool;
    pb::DynamicMessageFactory factory{&pool};
};

Schemas::Schemas() : types_(std::make_unique<Types>()) {}

Schemas::~Schemas() = default;

bool Schemas::add(const std::string& descriptorSet) {
    pb::FileDescriptorSet set;
    // Files are built in the set's order, so each must come after those it imports. Files built
    // before a failure stay registered.
    return set.ParseFromString(descriptorSet) &&
           std::ranges::all_of(set.file(), [&](const auto& file) { return types_->pool.BuildFile(file) != nullptr; });
}

std::optional<std::string> Schemas::encode(const std::string& type, const nlohmann::json& fields) const {
    const auto message = types_->create(type);
    // Replaces invalid UTF-8, for which `dump` would otherwise throw.
    const std::string text = fields.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (!message || !pb::util::JsonStringToMessage(text, message.get()).ok()) return std::nullopt;
    return message->SerializeAsString();
}

std::optional<nlohmann::json> Schemas::decode(const std::string& type, const std::string& bytes) const {
    pb::util::JsonPrintOptions options;
    options.preserve_proto_field_names = true;
    // Without this, fields that hold their default, such as a 0, would be missing from the JSON.
    options.always_print_primitive_fields = true;

    const auto message = types_->create(type);
    std::string text;
    if (!message || !message->ParseFromString(bytes) || !pb::util::MessageToJsonString(*message, &text, options).ok()) {
        return std::nullopt;
    }
    return std::make_optional(nlohmann::json::parse(text));
}

} // namespace frameworks
