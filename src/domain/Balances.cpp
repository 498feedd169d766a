/*
 * Puts an amount into the wording that its balance's entry holds.
 */
#include "domain/Balances.h"

#include <fmt/format.h>

namespace domain {

std::string amountText(Balance balance, std::int64_t amount) {
    return fmt::format(fmt::runtime(factsOf(balance).words), amount);
}

} // namespace domain
