#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "domain/Grade.h"

namespace domain {

/// One table of the game's fixed data. Walking it gives the rows by rising id.
template <class Row>
class Table {
public:
    explicit Table(std::vector<Row> rows) : rows_(std::move(rows)) { std::ranges::sort(rows_, {}, &Row::id); }

    /// The row of that id, or null.
    const Row* find(std::int64_t id) const {
        const auto row = std::ranges::lower_bound(rows_, id, {}, &Row::id);
        return row != rows_.end() && row->id == id ? &*row : nullptr;
    }

    auto begin() const { return rows_.begin(); }
    auto end() const { return rows_.end(); }
    std::size_t size() const { return rows_.size(); }

private:
    std::vector<Row> rows_;
};

// Texts

struct CommonRow {
    int id;
    std::string content;
};

/// The row of `ConfigCommon` that is shown when a fight is started without a hero.
inline constexpr int EmptyTeamText = 1;

const Table<CommonRow>& ConfigCommon();

// Beasts

inline constexpr int KindsPerGrade = 6;

/// A kind of beast. The aptitudes are percentages.
struct DragonRow {
    int id;
    Grade type;
    int order;
    std::string name;
    int attr_hp;
    int attr_hurt;
    std::string big_path;
    std::string small_path;
};

const Table<DragonRow>& ConfigDragon();

/// The kind that a hero's `type` and `hero_order` name, or null.
const DragonRow* findDragon(std::int64_t type, std::int64_t order);

// Items

namespace item {
inline constexpr int DemonStone = 60001;
inline constexpr int HpPotion = 60002;
inline constexpr int AttackPotion = 60003;
inline constexpr int MagicBox = 70001;
inline constexpr int AdvancedMagicBox = 70002;
} // namespace item

/// The item id of a grade's shards.
constexpr int shardOf(Grade grade) {
    return std::array{50001, 50002, 50004, 50005, 50006}.at(indexOf(grade));
}

/// How many of its shards make one beast of a grade.
constexpr int shardsPerBeast(Grade grade) {
    return std::array{20, 30, 45, 50, 55}.at(indexOf(grade));
}

/// The grade that an item is the shard of, if it is a shard.
std::optional<Grade> gradeOfShard(std::int64_t itemId);

enum class ItemType { Prop = 1, Equipment = 2 };

/// A piece that can be worn. The bonuses are percentages.
struct EquipRow {
    int id;
    std::string name;
    std::string note;
    std::string path;
    Grade level;
    ItemType mainType;
    int hp_add;
    int hurt_add;
};

/// Anything that a bag can hold. Only equipment has a grade and bonuses.
struct PropRow {
    int id;
    std::string name;
    std::string note;
    std::string path;
    ItemType type;
    std::optional<Grade> level;
    int hp_add = 0;
    int hurt_add = 0;
};

const Table<EquipRow>& ConfigEquip();
const Table<PropRow>& ConfigProp();

// Levels

inline constexpr int MaxLevel = 90;

/// `exp` is the experience that leads from this level to the next. The id is the level.
struct LevelExpRow {
    int id;
    int level;
    int exp;
};

struct LevelAttrRow {
    int id;
    int level;
    int hp_up;
    int hurt_up;
};

const Table<LevelExpRow>& ConfigLevelExp();
const Table<LevelAttrRow>& ConfigLevelAttr();

/// The experience row of a level, or the nearest row for a level outside the table.
const LevelExpRow& levelRow(std::int64_t level);

/// How full the experience bar is: a percentage rounded up, from 0 to 100.
int expPercent(std::int64_t level, std::int64_t exp);

// Places and their monsters

struct MapRow {
    int id;
    std::string name;
};

struct MonsterRow {
    int id, level, hp, minDmg, maxDmg, dropCoin, dropExp;
    std::string name; ///< no row names its monster
    int profession = 2001, rageAddition = 1, rageRound = 50, runRound = 10;
    int agility = 0, armor = 0, critical = 0, dodge = 0, hit = 0, intellect = 0, magDef = 0;
    int mp = 0, phyDef = 0, recoverMp = 0, resilience = 0, skills = 0, stamina = 0, strenght = 0;
};

struct TowerRow {
    int id, hp, minDmg, maxDmg, dropCoin, dropExp;
    int mp = 0;
};

struct TileRow {
    int id;
    int num;
    std::string res;
    int size;
};

const Table<MapRow>& ConfigMap();
const Table<MonsterRow>& ConfigMonster();
const Table<TowerRow>& ConfigTower();
const Table<TileRow>& TileConfig();

// Tasks

/// A reward for reaching a level; it is listed from the level `limit` on.
struct TaskRow {
    int id;
    int limit;
    std::string name;
    std::string note;
    std::string path;
    std::string reward;
    int type;
};

const Table<TaskRow>& ConfigTask();

} // namespace domain
