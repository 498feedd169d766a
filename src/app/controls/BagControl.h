#pragma once

#include "app/controls/BaseControl.h"

namespace client {

/// The entry for every request about the bag. The bag model is up to date when a call returns.
class BagControl final : public BaseControl {
public:
    BagControl();

    void bagListReq();
    void bagAddReq(const domain::ItemGrant& grant);
    /// Takes nothing when the stack holds less.
    void DelByItemIdReq(int itemId, int count);
    void bagUseReq(int pos, int num);

private:
    void netBagListResp(const domain::Rows<domain::ItemRecord>& stacks);
};

} // namespace client
