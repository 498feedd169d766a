/*
 * Builds the game's fixed data tables and answers lookups on them. Each table is created on the
 * first call of its function and kept in a local static, so references and row pointers stay valid
 * while the program runs. Helpers derive ids, picture paths and texts from a few values. Rows may
 * be listed in any order because the Table constructor sorts them for its binary search, but ids
 * must be unique or find reaches just one of the duplicates. ConfigProp reads ConfigEquip while it
 * is being built, so ConfigEquip must not depend on ConfigProp.
 */
#include "domain/Tables.h"

#include <fmt/format.h>

namespace domain {
namespace {

using enum Grade;

// Level n is at index n - 1. When MaxLevel grows, add the matching values here: missing ones would
// silently become 0, and expPercent divides by them.
constexpr std::array<int, MaxLevel> ExpToNextLevel{
    30,       50,       300,      870,      1630,     3010,     5030,     7910,     11570,    16030,
    21810,    29030,    38210,    47570,    58530,    71710,    86730,    103710,   122770,   144030,
    167610,   193630,   222210,   253470,   287530,   324510,   364530,   407710,   454170,   504030,
    557410,   614430,   675210,   739870,   808530,   881310,   958330,   1039710,  1125570,  1216030,
    1311210,  1411230,  1516210,  1626270,  1741530,  1862110,  1988130,  2119710,  2256970,  2400030,
    2549010,  2704030,  2865210,  3032670,  3206530,  3386910,  3573930,  3767710,  3968370,  4176030,
    4390810,  4612830,  4842210,  5079070,  5323530,  5575710,  5835730,  6103710,  6379770,  6664030,
    7014250,  8072110,  9199540,  10394740, 11656120, 12982200, 14371660, 15823280, 17335950, 41080700,
    45571910, 50352414, 55429129, 60808836, 66498323, 72504303, 78833453, 85492368, 92487598, 99825675,
};

/// A table whose rows follow from their place, 1 to `count`.
template <class Row>
Table<Row> numbered(int count, Row (*rowAt)(int place)) {
    std::vector<Row> rows;
    // Places count from 1, so a rowAt function that reads an array has to subtract 1 itself.
    for (int place = 1; place <= count; ++place) rows.push_back(rowAt(place));
    return Table<Row>(std::move(rows));
}

// Ids run on from grade to grade without gaps: grade number 2 with order 3 gives 1 * 6 + 3 = 9.
// This holds only while each grade has exactly KindsPerGrade kinds.
int dragonId(Grade grade, int order) {
    return (numberOf(grade) - 1) * KindsPerGrade + order;
}

DragonRow dragon(Grade grade, int order, const char* name, int hp, int hurt) {
    // The grade's letters name both the folder and the file, and the order is padded to three
    // digits, so order 3 ends in 003.
    const std::string picture = fmt::format("dragon/{0}/{0}{1:03}", lettersOf(grade), order);
    return {dragonId(grade, order), grade, order, name, hp, hurt, picture + ".png", picture + "_head.png"};
}

EquipRow equipment(int id, const char* name, Grade grade, int hp, int hurt) {
    return {id, name, name, fmt::format("equip/{}.png", id), grade, ItemType::Equipment, hp, hurt};
}

// Leaves the grade empty and both bonuses at 0, as befits an item that cannot be worn.
PropRow prop(int id, std::string name, std::string note) {
    return {id, std::move(name), std::move(note), fmt::format("chip/{}.png", id), ItemType::Prop};
}

PropRow shardProp(Grade grade) {
    return prop(shardOf(grade), fmt::format("{}级妖兽碎片", lettersOf(grade)),
                fmt::format("{}级妖兽可用{}个碎片合成，可在队伍的更换妖兽列表中查看。", lettersOf(grade),
                            shardsPerBeast(grade)));
}

// Keeps the id of the piece, so the same item id finds it in ConfigProp and, if it can be worn, in
// ConfigEquip.
PropRow equipmentProp(const EquipRow& piece) {
    return {piece.id,    piece.name,   piece.note,    piece.path, ItemType::Equipment,
            piece.level, piece.hp_add, piece.hurt_add};
}

TaskRow task(int limit) {
    const int diamonds = 20 + 10 * limit;
    const int coins = 5000 + 5000 * limit;
    const auto title = [&](int level) { return fmt::format("升到{}级，领{}钻石和{}金币", level, diamonds, coins); };
    // Limit 1 pays 30 diamonds and 10000 coins; its name says level 1 and its note level 4. From
    // limit 13 on the name uses the noted level too, so limit 13 says level 40 in both.
    const int notedLevel = 1 + 3 * limit;
    return {.id = 6000000 + limit,
            .limit = limit,
            .name = title(limit <= 12 ? limit : notedLevel),
            .note = title(notedLevel),
            .path = "Item/gift1.png",
            .reward = fmt::format("10000_1001_{},10000_1002_{}", diamonds, coins),
            .type = 6};
}

} // namespace

const Table<CommonRow>& ConfigCommon() {
    static const Table<CommonRow> table({{EmptyTeamText, "请你添加对应的角色进行战斗"}, {2, "普通攻击"}});
    return table;
}

const Table<DragonRow>& ConfigDragon() {
    // clang-format off
    static const Table<DragonRow> table({
        dragon(A, 1, "花仙子", 100, 100),
        dragon(A, 2, "樱花", 90, 90),
        dragon(A, 3, "蝴蝶仙子", 120, 90),
        dragon(A, 4, "小妞", 130, 90),
        dragon(A, 5, "双角女", 110, 120),
        dragon(A, 6, "大刀姬", 90, 130),
        dragon(AA, 1, "多尾兽", 120, 120),
        dragon(AA, 2, "蛇妖", 110, 110),
        dragon(AA, 3, "小木头", 140, 110),
        dragon(AA, 4, "小狐妖", 150, 110),
        dragon(AA, 5, "圣灵珠", 130, 140),
        dragon(AA, 6, "机器怪", 110, 150),
        dragon(S, 1, "妖手怪", 140, 140),
        dragon(S, 2, "光头", 130, 130),
        dragon(S, 3, "魔法师", 160, 130),
        dragon(S, 4, "女武士", 170, 130),
        dragon(S, 5, "龙人", 150, 160),
        dragon(S, 6, "角雕", 130, 170),
        dragon(SS, 1, "虎蛇女", 160, 160),
        dragon(SS, 2, "无情", 150, 150),
        dragon(SS, 3, "万花筒", 180, 150),
        dragon(SS, 4, "蒙面侠", 190, 150),
        dragon(SS, 5, "召唤师", 170, 180),
        dragon(SS, 6, "狸妖", 180, 190),
        dragon(SSS, 1, "圣女", 180, 180),
        dragon(SSS, 2, "蛇神", 170, 170),
        dragon(SSS, 3, "无敌", 200, 170),
        dragon(SSS, 4, "蓝宝贝", 210, 170),
        dragon(SSS, 5, "半兽人", 190, 200),
        dragon(SSS, 6, "地狱使者", 200, 210),
    });
    // clang-format on
    return table;
}

const DragonRow* findDragon(std::int64_t type, std::int64_t order) {
    const auto grade = toGrade(type);
    // The order must be checked before the id is computed. Otherwise order 7 of grade number 1
    // would give id 7, which is the first kind of the next grade. The check also makes the
    // narrowing cast lossless.
    if (!grade || order < 1 || order > KindsPerGrade) return nullptr;
    return ConfigDragon().find(dragonId(*grade, static_cast<int>(order)));
}

std::optional<Grade> gradeOfShard(std::int64_t itemId) {
    // Searches shardOf backwards, so the shard ids are written down in one place only. An item
    // that is no shard gives nullopt.
    for (const Grade grade : Grades) {
        if (shardOf(grade) == itemId) return grade;
    }
    return std::nullopt;
}

const Table<EquipRow>& ConfigEquip() {
    static const Table<EquipRow> table({
        equipment(10001, "屠龙刀", S, 0, 20),
        equipment(10002, "守护盾", S, 20, 0),
        equipment(10003, "魔戒", S, 5, 15),
        equipment(10004, "召唤吊坠", S, 15, 5),
        equipment(10005, "寒霜挂坠", S, 10, 10),
        equipment(10006, "精灵石", S, 15, 10),
        equipment(20001, "永恒符", SS, 20, 20),
        equipment(20002, "附魔符", SS, 15, 25),
        equipment(20003, "狮面符", SS, 25, 15),
        equipment(20004, "月沐符", SS, 25, 25),
        equipment(20005, "圣晶符", SS, 20, 30),
        equipment(20006, "冰铸符", SS, 30, 20),
    });
    return table;
}

const Table<PropRow>& ConfigProp() {
    // The lambda gathers rows from several sources before the table is constructed, which lets the
    // static stay const.
    static const Table<PropRow> table([] {
        std::vector<PropRow> rows{
            prop(item::DemonStone, "妖石", "用来强化妖兽的珍贵灵石"),
            prop(item::HpPotion, "血量药水", "永久提升妖兽的血量资质"),
            prop(item::AttackPotion, "攻击药水", "永久提升妖兽的攻击资质"),
            prop(item::MagicBox, "魔盒", "打开可得一件魔法宝物"),
            prop(item::AdvancedMagicBox, "高级魔盒", "打开可得一件高级魔法宝物"),
        };
        // The books are known to the bag only: worn, they add nothing.
        const std::array books{
            equipment(30001, "灵风书", SSS, 30, 30), equipment(30002, "龙鳞书", SSS, 25, 35),
            equipment(30003, "魂祭书", SSS, 20, 40), equipment(30004, "阳炎书", SSS, 40, 20),
            equipment(30005, "恒光书", SSS, 35, 25), equipment(30006, "魔鳞书", SSS, 40, 30),
        };
        for (const Grade grade : Grades) rows.push_back(shardProp(grade));
        // Copies each wearable piece, so a new row in ConfigEquip appears here by itself.
        for (const EquipRow& piece : ConfigEquip()) rows.push_back(equipmentProp(piece));
        for (const EquipRow& book : books) rows.push_back(equipmentProp(book));
        return rows;
    }());
    return table;
}

const Table<LevelExpRow>& ConfigLevelExp() {
    static const auto table = numbered<LevelExpRow>(MaxLevel, [](int level) {
        // The lambda must not capture anything, since numbered takes a plain function pointer.
        // Using at() makes a count beyond the array throw instead of reading past it.
        return LevelExpRow{level, level, ExpToNextLevel.at(level - 1)};
    });
    return table;
}

const Table<LevelAttrRow>& ConfigLevelAttr() {
    // Runs to level 100, past MaxLevel. Level 1 gives 14 and 10, level 100 gives 311 and 109.
    static const auto table = numbered<LevelAttrRow>(100, [](int level) {
        return LevelAttrRow{level, level, 11 + 3 * level, 9 + level};
    });
    return table;
}

const LevelExpRow& levelRow(std::int64_t level) {
    // The clamp is what allows the dereference without a null check: ids 1 to MaxLevel all exist.
    // Level 0 gets row 1, and level 200 gets row 90.
    return *ConfigLevelExp().find(std::clamp<std::int64_t>(level, 1, MaxLevel));
}

int expPercent(std::int64_t level, std::int64_t exp) {
    const std::int64_t needed = levelRow(level).exp;
    // Adding needed - 1 makes the integer division round up: at level 1, which needs 30, an exp of
    // 1 gives (100 + 29) / 30 = 4, while 0 stays 0 and 30 gives 100. Clamping exp first bounds the
    // result and keeps the product small.
    return static_cast<int>((std::clamp<std::int64_t>(exp, 0, needed) * 100 + needed - 1) / needed);
}

const Table<MapRow>& ConfigMap() {
    static const Table<MapRow> table({
        {1, "平地"},  {2, "北境"},  {3, "森林"},  {4, "湖畔"},  {5, "深渊"},  {6, "风堡"},  {7, "教堂"},  {8, "地窖"},
        {9, "龙门"},  {10, "红穴"}, {11, "双窟"}, {12, "小镇"}, {13, "溶洞"}, {14, "城墙"}, {15, "星城"}, {16, "灵山"},
        {17, "林城"}, {18, "古墓"}, {19, "圣坛"}, {20, "要塞"}, {21, "魔塔"}, {22, "雅堡"}, {23, "王陵"}, {24, "遗迹"},
        {25, "山脉"}, {26, "古城"}, {27, "悬崖"}, {28, "塞外"}, {29, "雪海"}, {30, "妖亭"},
    });
    return table;
}

const Table<MonsterRow>& ConfigMonster() {
    // The rows set the first seven fields; the name stays empty and the other fields keep the
    // defaults of MonsterRow.
    static const Table<MonsterRow> table({
        {1, 1, 100, 5, 60, 10, 10},
        {2, 2, 108, 6, 80, 12, 12},
        {3, 3, 112, 7, 90, 14, 14},
        {4, 4, 114, 8, 100, 16, 16},
        {5, 2, 120, 10, 13, 12, 12},
        {6, 3, 136, 13, 16, 14, 14},
    });
    return table;
}

const Table<TowerRow>& ConfigTower() {
    // The ids have gaps, so find returns null for floors such as 6 or 11.
    static const Table<TowerRow> table({
        {1, 100, 5, 6, 10, 10},
        {2, 108, 6, 8, 12, 12},
        {3, 112, 7, 9, 14, 14},
        {4, 114, 8, 10, 16, 16},
        {5, 120, 10, 13, 12, 12},
        {10, 175, 33, 41, 18, 18},
        {25, 500, 157, 193, 40, 40},
    });
    return table;
}

const Table<TileRow>& TileConfig() {
    static const Table<TileRow> table({
        {1, 16, "dt_dz_stb", 46},
        {2, 21, "dt_dz_cz", 46},
        {3, 7, "dt_dz_bdz", 46},
        {4, 6, "dt_dz_qsb", 44},
        {5, 11, "dt_dz_ys", 42},
        {6, 8, "dt_dz_csb", 44},
        {7, 6, "dt_dz", 44},
        {8, 7, "dt_dz_db", 44},
        {9, 12, "dt_dz_zksb", 44},
        {10, 12, "dt_dz_zzd", 44},
        {11, 5, "dt_dz_stbs", 44},
        {12, 1, "dt_dz_mmcc", 46},
        {13, 1, "dt_dz_xscc", 46},
        {14, 1, "dt_dz_kcc", 46},
        {15, 4, "dt_dz_dz", 44},
        {16, 4, "dt_dz_flzd", 88},
    });
    return table;
}

const Table<TaskRow>& ConfigTask() {
    // The row ids start at 6000001, so find needs 6000000 + limit, not the limit alone.
    static const auto table = numbered<TaskRow>(33, task);
    return table;
}

} // namespace domain
