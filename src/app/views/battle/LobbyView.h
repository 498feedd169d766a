#pragma once

#include "app/views/PlayerHeader.h"
#include "app/views/TeamHeads.h"
#include "app/views/ViewBase.h"

namespace client {

/// The base of the tower, boss and arena lobbies: the player header, the team with its fight value, the help and the
/// fight button. The player leaves a lobby by the hub's bottom bar.
class LobbyView : public ViewBase {
public:
    void onBack() { hide(); }

protected:
    struct Variant {
        const char* layout;
        engine::Topic<> showlist;
        std::string_view teamCaption;
        std::string_view help;
    };

    explicit LobbyView(const Variant& variant);

    virtual void refresh() = 0;
    virtual void onFight() = 0;

    /// Gives false, and changes nothing, while there is no player.
    bool showPlayer();

private:
    void onEnter() override;
    void onHelp() const;
    static void onPlay_hero(int slot);

    Variant variant_;
    PlayerHeader head{*this};
    TeamHeads teamHeads_{*this, onPlay_hero};
    engine::Label& hero_fight = bind<engine::Label>("hero_fight");
};

} // namespace client
