#pragma once

#include <map>
#include <optional>
#include <vector>

#include "app/base/ItemBase.h"
#include "app/models/BaseModel.h"

namespace client {

/// The client's copy of the bag, made anew from every bag reply. Each reply is pushed to the backend.
class BagModel final : public BaseModel {
public:
    /// An item and its key in `items`, valid until the next reply.
    struct Placed {
        int pos;
        const ItemBase* itemVo;
    };

    void netBagListResp(const domain::Rows<domain::ItemRecord>& stacks);
    void netBagUpdateResp(const std::vector<domain::SlotUpdate>& updates);

    /// 0 when the bag has none.
    int getItemAmount(int itemId) const;
    /// Copies, oldest stack first.
    std::vector<ItemBase> getItemForType(domain::ItemType type) const;
    std::optional<Placed> getItemById(int id) const;
    std::optional<Placed> getItemByUUID(std::string_view uuid) const;
    std::optional<int> getPosByItem(const ItemBase& item) const;

    std::map<int, ItemBase> items; ///< by the stack's row id

private:
    template <class Match>
    std::optional<Placed> findItem(Match matches) const;
};

} // namespace client
