/*
 * Trains the selected hero's aptitudes from one table of courses, so hit points and attack share
 * the same code. The constructor gives each course's button a click that runs `train`, which
 * checks the potions, sends both changes in one step and raises the topic that was also handed to
 * `GrowthLayer`. `showHero` fills the labels of both courses from the hero it is given.
 */
#include "app/views/team/PropertyLayer.h"

#include "app/App.h"
#include "app/views/team/CostLabels.h"
#include "app/views/team/Selection.h"
#include "domain/Growth.h"

namespace client {

using namespace domain;
using engine::Label;

namespace {

/// The training of one aptitude.
struct Course {
    std::string word;   ///< in the names of its nodes
    std::string labels; ///< starts the names of the aptitude before and after
    int potion;
    // Pointers to members let one function read either aptitude of whichever hero is selected at
    // the click.
    int RoleRecord::*aptitude;
    int RoleRecord::*trainings;
    Aptitude previewed;
    void (RoleControl::*save)(int roleid, int trainings, int aptitude);
};

const std::array<Course, 2> Courses{{
    {"hp", "hp1", item::HpPotion, &RoleRecord::attr_hp, &RoleRecord::addition_time_hp, HpAptitude,
     &RoleControl::AdditionTimeHp},
    {"hurt", "hurt2", item::AttackPotion, &RoleRecord::attr_hurt, &RoleRecord::addition_time_hurt, HurtAptitude,
     &RoleControl::AdditionTimeHurt},
}};

void train(const Course& course) {
    const auto hero = heroToChange();
    if (!hero) return;

    const int trainings = *hero.*course.trainings;
    const std::int64_t cost = trainingCost(trainings);
    if (app().bagModel.getItemAmount(course.potion) < cost) return Helper::showProText("背包数量不够");

    // Both new values are worked out from the copy of the hero taken above and sent as totals, not
    // as increments.
    app().step([&] {
        app().bagControl.DelByItemIdReq(course.potion, static_cast<int>(cost));
        (app().roleControl.*course.save)(hero->id, trainings + 1, *hero.*course.aptitude + TrainingStep);
    });
    engine::events().raise(ui::PropertyLayerShowlist);
}

} // namespace

PropertyLayer::PropertyLayer() : GrowthLayer(RESOURCE_FILENAME, ui::PropertyLayerShowlist) {
    // The click keeps a reference to its course, which holds because `Courses` lives as long as
    // the program. The word `hp` gives the button `btn_hp_up`.
    for (const Course& course : Courses) bind("btn_" + course.word + "_up", {.func = [&course] { train(course); }});
    refresh();
}

void PropertyLayer::showHero(const RoleRecord& hero) {
    for (const Course& course : Courses) {
        const std::int64_t gain = trainingGain(RoleModel::valuesOf(hero), course.previewed);
        bind<Label>(course.labels + "_1").setNumber(hero.*course.aptitude);
        bind<Label>(course.labels + "_2").setNumber(hero.*course.aptitude + TrainingStep);
        bind<Label>("fight_" + course.word + "_add").setText(fmt::format("战力+{}", gain));
        CostLabels(*this, course.word + "_water_used", course.word + "_water_bag")
            .show(trainingCost(hero.*course.trainings), app().bagModel.getItemAmount(course.potion));
    }
}

} // namespace client
