#pragma once

namespace client {

/// Starts a purchase in the application's store and turns its result into the calls below. The purchase goes on when
/// the bridge, or the screen that made it, is gone.
class IOSiAP_Bridge {
public:
    /// `pack` counts from 1.
    void requestProducts(int pack) const;
};

// The store has been paid for the pack of that number: it is granted, and the purchase recorded.
void btn_pay_over_1();
void btn_pay_over_2();
void btn_pay_over_3();
void btn_pay_over_4();
void btn_pay_over_5();
void btn_pay_over_6();

/// Closes the wait overlays and records the purchase of that pack at the backend.
void paytoserver(int payid);

/// Closes every wait overlay.
void close_wait_page();

} // namespace client
