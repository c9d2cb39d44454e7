#pragma once

#include "actors/player/PlayerController.h"
#include "foundation/ids/CustomParameters.h"
#include "match/players/PlayerManager.h"
#include "net/replication/objects/NetworkView.h"
#include "shell/BattleManager.h"
#include "support/TestGame.h"

#include <vector>

namespace Torvane {

// The shipped hub of a match with players that stand for other peers' players: each has a net id of its own, and
// registers as a copy that this peer does not own.
struct MatchFixture {
    MatchFixture() {
        Instantiate(Load<SceneObject>("shell/battle_hub"));
        Instantiate(Load<SceneObject>("shell/match"));
    }

    Ref<PlayerController> AddPlayer(EventDictionary parameters = {}) {
        const Ref<PlayerController> player = Instantiate(Load<PlayerController>("actors/player"),
                                                         Vector3(float(players.size()) * 3, 0, 0), Quaternion());
        player->FindComponent<NetworkView>()->SetNetId(2000 + int(players.size()));
        player->FindComponent<NetworkView>()->SetCustomParameters(std::move(parameters));
        player->OnNetworkObjectInitialize();
        players.push_back(player);
        return player;
    }

    // He stands as this peer's own player from now on.
    void MakeLocal(const Ref<PlayerController>& player) const {
        Registry()->UnRegisterPlayer(player->Actor());
        Registry()->RegisterLocalPlayer(player);
    }

    Ref<PlayerController> AddLocalPlayer() {
        const Ref<PlayerController> player = AddPlayer();
        MakeLocal(player);
        return player;
    }

    // A bot, whose set-up gives it its brain.
    Ref<PlayerController> AddBot() { return AddPlayer({{ByteKey(ActorSpawnParameter::IsBot), true}}); }

    Ref<PlayerManager> Registry() const { return BattleManager::instance->playerManager; }

    TestGame game;
    std::vector<Ref<PlayerController>> players;
};

} // namespace Torvane
