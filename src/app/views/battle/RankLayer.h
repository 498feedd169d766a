#pragma once

#include "app/views/ListReload.h"
#include "app/views/ModalLayer.h"
#include "engine/ui/Label.h"
#include "engine/ui/ListView.h"
#include "frameworks/components/JsonReader.h"

namespace client {

struct Ranking;

/// Shows a ranking as the backend sends it, with the player's own place. Where the score is the client's to tell, it
/// is uploaded first, and the list is asked for once the upload is answered. Closing the layer stops what is left.
class RankLayer : public ModalLayer {
protected:
    explicit RankLayer(const Ranking& ranking);

private:
    void savedata();
    void upload();
    void getlist();
    void showList(const frameworks::JsonReader& reply);

    const Ranking& ranking_;
    engine::ListView& list = bind<engine::ListView>("list");
    engine::Panel& cell = bind<engine::Panel>("cell");
    engine::Label& Text_num = bind<engine::Label>("Text_num");
    engine::Label& Text_all_fight = bind<engine::Label>("Text_all_fight");
    engine::Label& Text_level = bind<engine::Label>("Text_level");
    ListReload reload_{*this, "正在查看榜单…", "榜单未能载入", [this] { getlist(); }};
};

class TowerRankLayer final : public RankLayer {
public:
    TowerRankLayer();
};

class FightRankLayer final : public RankLayer {
public:
    FightRankLayer();
};

class BossRankLayer final : public RankLayer {
public:
    BossRankLayer();
};

} // namespace client
