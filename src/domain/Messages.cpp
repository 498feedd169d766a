/*
 * Writes each kind of message as text, with its fields as `name = value` in braces. The overloads
 * share one name, so a caller need not know which kind it holds.
 */
#include "domain/Messages.h"

#include <fmt/format.h>

namespace domain {

std::string describe(const NewPlayer& player) {
    return fmt::format("{{playerid = {}, name = {}}}", player.playerid, player.name);
}

std::string describe(const PlayerList& players) {
    std::vector<std::string> records;
    // Every element is dereferenced, so none may be null. An empty list gives "[]".
    for (const auto& player : players) records.push_back(describe(*player));
    return fmt::format("[{}]", fmt::join(records, ", "));
}

std::string describe(const PlayerGain& gain) {
    return fmt::format("{{exp = {}, coin = {}}}", gain.exp, gain.coin);
}

std::string describe(const PlayerExtras& extras) {
    // Each extra may hold a number or a string, and the visitor prints whichever it is. Strings
    // get no quotes.
    const auto text = [](const Value& value) {
        return std::visit([](const auto& held) { return fmt::to_string(held); }, value);
    };
    return fmt::format("{{test1 = {}, test2 = {}, test3 = {}}}", text(extras.test1), text(extras.test2),
                       text(extras.test3));
}

std::string describe(const SlotChange& change) {
    return fmt::format("{{num = {}, role = {}, heroId = {}}}", change.num, change.role, change.heroId);
}

std::string describe(const ItemGrant& grant) {
    return fmt::format("{{playerId = {}, type = {}, itemId = {}, itemCount = {}}}", grant.playerId, grant.type,
                       grant.itemId, grant.itemCount);
}

std::string describe(const ItemRemoval& removal) {
    return fmt::format("{{itemId = {}, itemCount = {}}}", removal.itemId, removal.itemCount);
}

// Lets a message that is a plain number go through the same call as the others.
std::string describe(int number) {
    return std::to_string(number);
}

} // namespace domain
