/*
 * Plays fights one volley at a time and compares each, written as a line of text, with lines
 * worked out by hand. A Worked entry supplies the rules, both sides, the expected lines and any
 * dice results; Bout owns the fight and turns each step into its line. The heroes' and the
 * enemies' volleys alternate, so a round number normally appears twice. Which hero slots are taken
 * lives in `filled`, outside the fight, and is passed in at each step, so a test can empty a slot
 * in between.
 */
#include "app/fight/Fight.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <deque>

namespace client {
namespace {

using Lines = std::vector<std::string>;
using Rules = Fight::Rules;
using testing::ElementsAre;

/// Gives the draws that it was told to, and fails on any other.
struct LoadedDice : engine::Random {
    // A draw of {3, 2} expects to be asked for a number from 1 to 3 and answers 2.
    struct Draw {
        int highest, result;
    };
    std::deque<Draw> draws;

    // Does nothing, so that seeding cannot disturb the prepared results.
    void seed(std::uint64_t) override {}
    int between(int low, int high) override {
        // at() throws when no draw is left, which is how an unexpected one fails the test. It has
        // to come before pop_front(), which must not be called on an empty deque.
        const Draw draw = draws.at(0);
        draws.pop_front();
        EXPECT_EQ(std::pair(low, high), std::pair(1, draw.highest));
        return draw.result;
    }
};

constexpr Fighter Nobody{};

/// A fight whose steps are written down, such as "2: H1>E1 -30 0% x1, H2>E2+1 -5 90%, H3 falls, victory": the round;
/// each blow with its delay, its damage, the bar after it and the seconds until a felled enemy is hidden; the end.
struct Bout {
    Bout(Rules rules, const PerPlace<Fighter>& team, const PerPlace<Fighter>& enemies) : fight(rules, dice) {
        // A place counts as taken if its fighter can do damage, not if it has hit points. Nobody
        // is thus an empty slot, while a hero of {0, 10} takes one and is fallen from the start.
        for (const int slot : Places) filled(slot) = team(slot).hurt > 0;
        fight.enemies = enemies;
        fight.open(team, filled);
    }

    static std::string describe(const Hit& hit) {
        const Blow& blow = hit.blow;
        // The pattern is chosen while running, and fmt checks ordinary patterns at compile time;
        // fmt::runtime defers that check.
        return fmt::format(fmt::runtime(blow.by == Side::Heroes ? "H{}>E{}" : "E{}>H{}"), blow.striker, blow.target) +
               (blow.delay > 0 ? fmt::format("+{}", blow.delay) : "") +
               fmt::format(" -{} {}%", blow.damage, std::abs(hit.percent)) +
               (hit.hideAfter ? fmt::format(" x{}", *hit.hideAfter) : "");
    }

    std::string step() {
        Volley volley = fight.step(filled);
        // The result is read before the delayed blows land. A line can therefore show "victory"
        // ahead of a blow still in flight, and an enemy killed by a delayed blow brings the
        // victory only in the next step.
        const auto result = fight.result();
        over = result.has_value();

        Lines events;
        for (const Hit& hit : volley.hits) events.push_back(describe(hit));
        for (const int slot : volley.fallenHeroes) events.push_back(fmt::format("H{} falls", slot));
        // The result's number picks the word, so the words must keep the order of the enumeration;
        // at() throws on a value beyond them.
        if (result) events.push_back(std::array{"victory", "defeat", "time"}.at(static_cast<std::size_t>(*result)));
        // Landing a blow changes the fight, so the blows must land in order of time. The stable
        // sort keeps the given order among blows of equal delay.
        std::ranges::stable_sort(volley.delayed, {}, &Blow::delay);
        for (const Blow& blow : volley.delayed) events.push_back(describe(fight.land(blow)));
        return fmt::format("{}: {}", fight.round(), fmt::join(events, ", "));
    }

    // Stops after 50 steps, so that a fight without an end gives a failed comparison and not a
    // hang. Once `over` is set, it returns no lines.
    Lines toTheEnd() {
        Lines lines;
        while (!over && lines.size() < 50) lines.push_back(step());
        return lines;
    }

    // Must stay ahead of `fight`: members are built in the order of declaration, and the fight is
    // constructed with these dice.
    LoadedDice dice;
    Fight fight;
    Fight::Filled filled{};
    bool over = false;
};

struct Worked {
    const char* name;
    Rules rules;
    PerPlace<Fighter> team, enemies;
    Lines steps;
    // Stands last so that an entry can leave it out, which means that the fight may not draw at
    // all.
    std::deque<LoadedDice::Draw> draws;
};

PerPlace<Fighter> three(Fighter fighter) {
    return {{fighter, fighter, fighter}};
}

PerPlace<Fighter> side(Fighter first, Fighter second = Nobody, Fighter third = Nobody) {
    return {{first, second, third}};
}

// The percentages are rounded, halves upwards. In the second fight a hero with 100 hit points
// takes 7.5 from E2 and again from E3: 92.5 is shown as 93% and 85 as 85%. In the next round E2
// falls before it can strike, and E3 alone brings the bar to 77.5, shown as 78%.
const Worked WorkedFights[] = {
    {"the first hero strikes on through all three, and leaves the others no target",
     Rules::Monsters,
     three({100, 150.9}),
     three({150, 10}),
     {"1: H1>E1 -150 0% x1, H1>E2 -150 0% x1, H1>E3 -150 0% x1, victory"}},
    {"a lone third hero; a delayed kill counts from the next step",
     Rules::Monsters,
     side(Nobody, Nobody, {100, 40}),
     three({30, 7.5}),
     {"1: H3>E1+1 -40 0% x1", "1: E2>H3+1 -7.5 93%, E3>H3+1.5 -7.5 85%", "2: H3>E2+1 -40 0% x1",
      "2: E3>H3+1.5 -7.5 78%", "3: H3>E3+1 -40 0% x1", "3: victory"}},
    {"a fall passes the volley on across a gap, and the blows on the fallen hero still land",
     Rules::Monsters,
     side({10, 10}, Nobody, {40, 20}),
     three({200, 10}),
     {"1: H1>E1 -10 95%, H3>E1+1 -20 85%",
      "1: E1>H1 -10 0%, E1>H3 -10 75%, H1 falls, E2>H1+1 -10 0%, E2>H3+1 -10 50%, E3>H1+1.5 -10 0%, E3>H3+1.5 -10 25%",
      "2: H3>E1+1 -20 75%", "2: E1>H3 -10 0%, H3 falls, defeat, E2>H3+1 -10 0%, E3>H3+1.5 -10 0%"}},
    {"a hero felled by a delayed blow strikes no more, but stays the target",
     Rules::Monsters,
     side({20, 10}, {25, 20}),
     three({200, 10}),
     {"1: H1>E1 -10 95%, H2>E1+1 -20 85%", "1: E1>H1 -10 50%, E2>H1+1 -10 0%, E3>H1+1.5 -10 0%", "2: H2>E1+1 -20 75%",
      "2: E1>H1 -10 0%, E1>H2 -10 60%, H1 falls, E2>H1+1 -10 0%, E2>H2+1 -10 20%, E3>H1+1.5 -10 0%, E3>H2+1.5 -10 0%",
      "3: defeat"}},
    {"the later heroes share the target that the first has left them",
     Rules::Monsters,
     side({100, 30}, {100, 80}, {100, 5}),
     side({30, 1}, {100, 1}, {20, 1}),
     {"1: H1>E1 -30 0% x1, H1>E2 -30 70%, H2>E2+1 -80 0% x1, H3>E2+1 -5 0% x1", "1: E3>H1+1.5 -1 99%",
      "2: H1>E3 -30 0% x1, victory"}},
    {"a hero without hit points is fallen from the start",
     Rules::Monsters,
     side({0, 10}),
     three({10, 1}),
     {"1: defeat"}},
    {"arena: the first hero skips an empty place",
     Rules::Arena,
     side({100, 50}),
     side({50, 9}, Nobody, {80, 12.5}),
     {"1: H1>E1 -50 0% x1, H1>E3 -50 38%", "1: E3>H1+1.5 -12.5 88%", "2: H1>E3 -50 0% x5, victory"}},
    {"arena: the target stays on a lone opponent",
     Rules::Arena,
     side({100, 50}, {100, 7}),
     side({50, 9}),
     {"1: H1>E1 -50 0% x1, victory, H2>E1+1 -7 0% x1"}},
    {"arena: the second hero moves the target to an empty place",
     Rules::Arena,
     side({100, 10}, {100, 40}),
     side({50, 9}, Nobody, {40, 20}),
     {"1: H1>E1 -10 80%, H2>E1+1 -40 0% x1", "1: E3>H1+1.5 -20 80%",
      "2: H1>E2 -10 0% x3, H1>E3 -10 75%, H2>E3+1 -40 0% x1", "2: victory"}},
    {"arena: the first blow lands on an empty first place",
     Rules::Arena,
     side({100, 50}),
     side(Nobody, {50, 9}),
     {"1: H1>E1 -50 0% x1, H1>E2 -50 0% x3, victory"}},
    {"boss: ten team volleys; with no hit points left it only stops striking",
     Rules::Boss,
     side(Nobody, {100, 25.5}),
     side({100}),
     {"1: H2>E1+1 -25 75%", "1: E1>H2 -8 92%", "2: H2>E1+1 -25 50%", "2: E1>H2 -8 84%", "3: H2>E1+1 -25 25%",
      "3: E1>H2 -8 76%", "4: H2>E1+1 -25 0%", "4: ", "5: H2>E1+1 -25 0%", "5: ", "6: H2>E1+1 -25 0%", "6: ",
      "7: H2>E1+1 -25 0%", "7: ", "8: H2>E1+1 -25 0%", "8: ", "9: H2>E1+1 -25 0%", "9: ", "10: time, H2>E1+1 -25 0%"}},
    {"boss: it draws among three, then between the first two, then takes who is left",
     Rules::Boss,
     side({20, 10}, {20, 10}, {10, 10}),
     side({1e15}),
     {"1: H1>E1 -10 100%, H2>E1+1 -10 100%, H3>E1+1 -10 100%", "1: E1>H1 -10 50%",
      "2: H1>E1 -10 100%, H2>E1+1 -10 100%, H3>E1+1 -10 100%", "2: E1>H3 -10 0%, H3 falls",
      "3: H1>E1 -10 100%, H2>E1+1 -10 100%", "3: E1>H2 -10 50%", "4: H1>E1 -10 100%, H2>E1+1 -10 100%",
      "4: E1>H2 -10 0%, H2 falls", "5: H1>E1 -10 100%", "5: E1>H1 -10 0%, H1 falls, defeat"},
     {{3, 1}, {3, 3}, {2, 2}}},
};

TEST(Fight, GoesAsWorkedOutByHand) {
    for (const Worked& worked : WorkedFights) {
        SCOPED_TRACE(worked.name);
        Bout bout(worked.rules, worked.team, worked.enemies);
        // Loaded only after the constructor has opened the fight, so a draw during open() would
        // throw.
        bout.dice.draws = worked.draws;
        EXPECT_THAT(bout.toTheEnd(), testing::ElementsAreArray(worked.steps));
        // Draws left over would mean that the fight asked for fewer than worked out.
        EXPECT_TRUE(bout.dice.draws.empty());
    }
}

TEST(Fight, TheDamageTotalIsUnroundedAndOutlivesTheFight) {
    const auto team = side({1000, 10.5}, Nobody, {1000, 0.25});
    Bout bout(Rules::Boss, team, side({1e15}));
    bout.toTheEnd();
    // Each volley adds 10.5 and 0.25, and ten of them make 107.5, although the lines show whole
    // numbers. The volley after reopening brings it to 118.25.
    EXPECT_EQ(bout.fight.damageTotal, 107.5);

    bout.fight.open(team, bout.filled);
    // Calls step() directly because `over` is still set from the first fight, and toTheEnd() would
    // do nothing.
    EXPECT_EQ(bout.step(), "1: H1>E1 -10 100%, H3>E1+1 -0 100%");
    EXPECT_EQ(bout.fight.damageTotal, 118.25);
}

TEST(Fight, AnEmptiedSlotHandsTheTargetOnAndAnEmptiedTeamLoses) {
    for (const Rules rules : {Rules::Monsters, Rules::Boss, Rules::Arena}) {
        Bout bout(rules, side({100, 15}, Nobody, {100, 15}), side({1000, 10}));
        bout.step();
        // Emptied between the two volleys of a round, so the enemy has to find another target at
        // once. One filled slot remains, hence even the boss needs no draw from the empty dice.
        bout.filled(1) = false;
        EXPECT_EQ(bout.step(), "1: E1>H3 -10 90%");

        bout.step();
        bout.filled = {{true, false, false}};
        // 90% also shows that the first hero lost nothing while its slot was empty.
        EXPECT_EQ(bout.step(), "2: E1>H1 -10 90%");

        bout.filled = {};
        EXPECT_EQ(bout.step(), "3: defeat");
    }
}

TEST(Fight, EnemiesSetAnewBehindTheTargetAreStillFought) {
    const auto enemies = side({10, 0}, {10, 0}, {20, 0});
    Bout bout(Rules::Arena, side({100, 10}), enemies);
    bout.step();
    bout.step();
    // The target is at the third place by now. The first two enemies are alive again behind it,
    // and the fight may end only after the hero has gone back for them.
    bout.fight.enemies = side({10, 0}, {10, 0}, {10, 0});

    EXPECT_THAT(bout.toTheEnd(), ElementsAre("2: H1>E3 -10 0% x5", "2: E1>H1 -0 100%, E2>H1+1 -0 100%",
                                             "3: H1>E1 -10 0% x1, H1>E2 -10 0% x3, victory"));
}

} // namespace
} // namespace client
