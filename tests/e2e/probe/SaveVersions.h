#pragma once

#include "game/data/PlayerProfile.h"
#include "game/data/ProfileStore.h"

#include <memory>
#include <string>

namespace Vantro::Probe {

// Version `n` of a profile file that the save loop writes: enough players that a save takes a
// while (so a kill can land inside one), the version kept as the first player's best on course 1,
// above the sum of the laps (the saved best is the greater of the two).
inline constexpr int SaveVersionPlayers = 40;
inline constexpr int SaveVersionBase = 1000;

inline void FillVersion(ProfileStore& store, int n)
{
    while (store.PlayerCount() > 0) store.RemovePlayer(0);
    for (int p = 0; p < SaveVersionPlayers; ++p) {
        auto player = std::make_unique<PlayerProfile>("Player " + std::to_string(p));
        for (CourseRecord& course : player->courses) {
            course.name = "Course of version " + std::to_string(n);
            for (int lap = 0; lap < CourseRecord::LapCount; ++lap) course.SetLapScore(lap, lap + 1);
        }
        player->courses[0].highScore = SaveVersionBase + n;
        store.AddPlayer(std::move(player));
    }
}

// The version a loaded store holds; -1 when it holds none of the loop's versions.
inline int VersionOf(ProfileStore& store)
{
    return store.PlayerCount() == SaveVersionPlayers ? store.GetPlayer(0).courses[0].highScore - SaveVersionBase : -1;
}

}  // namespace Vantro::Probe
