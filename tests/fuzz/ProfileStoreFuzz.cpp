// Any bytes handed to the profile reader load as some players (none at worst), never a crash;
// what loaded saves and loads back to the same players.
#include "game/data/ProfileStore.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Vantro::ProfileStore store("profiles.xml");
    if (!store.LoadFromBytes(std::string(reinterpret_cast<const char*>(data), size))) return 0;
    const std::string saved = store.SaveToText();
    Vantro::ProfileStore again("profiles.xml");
    if (!again.LoadFromBytes(saved) || again.PlayerCount() != store.PlayerCount()) std::abort();
    for (int i = 0; i < store.PlayerCount(); ++i) {
        Vantro::PlayerProfile& player = store.GetPlayer(i);
        player.UpdateProgress();
        if (again.GetPlayer(i).TotalScore(0) != player.TotalScore(0)) std::abort();
    }
    return 0;
}
