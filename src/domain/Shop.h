#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "domain/Records.h"

namespace domain {

/// Something that the shop sells, in whatever amount.
struct Goods {
    enum class Kind { Item, Stamina, Coins };

    Kind kind;
    int itemId;               ///< for an item
    std::string_view counted; ///< what follows the amount in a sentence, such as "个妖石"
    std::string_view tip;
};

/// Where the balance that must cover a price is read.
enum class BalanceFrom { Backend, Cache };

struct ShopSlot {
    int page;   ///< from 1
    int number; ///< the place on its page, from 1
    Goods goods;
    int count;
    std::int64_t price;
    Currency currency = Currency::Diamonds;
    BalanceFrom balance = BalanceFrom::Backend;
};

inline constexpr int ShopPages = 3;

std::span<const ShopSlot> shopSlots();

/// A bundle that is bought with real money.
struct PurchasePack {
    std::int64_t gold;
    std::int64_t coin;
    int itemId;
    int itemCount;
};

inline constexpr int PurchasePacks = 6;

/// `number` counts from 1. Throws for a pack that does not exist.
const PurchasePack& purchasePack(int number);

} // namespace domain
