#pragma once

#include "domain/Columns.h"
#include "frameworks/components/JsonBody.h"
#include "frameworks/components/JsonReader.h"

/// Records on their way to and from the backend.
namespace server {

inline frameworks::JsonBody::Member memberOf(std::string_view key, const domain::Value& value) {
    return std::visit([key](const auto& held) { return frameworks::JsonBody::Member(key, held); }, value);
}

/// `body` with the columns of `record` that the backend keeps a copy of.
template <class Record>
frameworks::JsonBody withSharedColumns(frameworks::JsonBody body, const Record& record) {
    for (const auto& column : domain::columnsOf<Record>()) {
        if (column.sharing != domain::Sharing::None) body.add(memberOf(column.name, column.get(record)));
    }
    return body;
}

/// The usable fields of a pulled record: a number only within its field's range. The client's own columns are taken
/// only from a copy that is `upToDate`.
template <class Record>
domain::Patch<Record> readPulled(int id, const frameworks::JsonReader& reply, bool upToDate) {
    using enum domain::Sharing;
    domain::Patch<Record> patch{id};
    for (const auto& column : domain::columnsOf<Record>()) {
        const bool wanted = column.sharing == BackendOwned || (column.sharing == ClientOwned && upToDate);
        if (!wanted) continue;

        if (column.isText) {
            const std::string text = reply.text(column.name).value_or("");
            if (!text.empty()) patch.values.emplace_back(&column, text);
        } else if (const auto number = reply.number(column.name); number && column.holds(*number)) {
            patch.values.emplace_back(&column, *number);
        }
    }
    return patch;
}

} // namespace server
