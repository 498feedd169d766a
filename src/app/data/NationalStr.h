/*
 * Holds the interface texts as compile-time constants, either single strings or arrays read by
 * index. Patterns are filled in order, so a reworded one must keep its placeholders in the order
 * in which callers pass the values.
 */
#pragma once

#include <array>

/// Interface texts by key. Placeholders are those of `fmt::format`.
namespace client::NationalStr {

inline constexpr auto update_finish = "更新完毕";

inline constexpr auto loginCheck = "请先填写账号和密码";
// An entry's position is its only key, so moving one changes the text that an index gives.
inline constexpr std::array loginError{
    "登录请求有误",       "账号或密码不对", "这个账号不能登录",        "这个账号已经在线",
    "找不到所选的服务器", "服务器正在维护", "登录没有成功，请稍后再试"};
inline constexpr std::array netError{"连不上服务器", "连接超时了", "连接已经断开", "网络不稳定，请稍后再试"};

// Level 10 gives "升到10级才能使用".
inline constexpr auto module_lv_limit = "升到{}级才能使用";
inline constexpr auto bag_role_name = "我的妖兽";
inline constexpr std::array tipGoodType{"道具", "装备", "碎片", "材料", "礼包"};
inline constexpr std::array tipTitle{"物品详情", "装备详情"};

// The order is striker, move, target, then the health lost or, for the two effects, the rounds
// they last. A dodge has no fourth value.
inline constexpr auto report_hit = "{}用{}击中{}，打掉{}点血量";
inline constexpr auto report_hit_crit = "{}用{}重创{}，打掉{}点血量";
inline constexpr auto report_hit_debuff = "{}用{}削弱了{}，持续{}回合";
inline constexpr auto report_hit_buff = "{}用{}增强了{}，持续{}回合";
inline constexpr auto report_hit_dodge = "{}使出{}，被{}躲开了";
inline constexpr auto report_death = "{}倒下了";

inline constexpr auto mail_get = "领取";
inline constexpr auto mail_del = "删除";

inline constexpr auto selRole_zs = "战士在山门前长大，一身筋骨比铠甲还硬。他总是走在队伍最前面，替同伴挡下妖兽的爪牙。";
inline constexpr auto selRole_lr = "猎人认得林间每一种足迹，能在百步之外射落一片叶子。妖兽还没察觉，他的箭已经到了。";
inline constexpr auto selRole_fs = "法师读遍了观中的古卷，随手就能唤来风雷水火。他身子单薄，一出手却能扭转整场战斗。";

} // namespace client::NationalStr
