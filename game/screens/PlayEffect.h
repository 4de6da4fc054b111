#pragma once

#include "framework/app/ZestAppBase.h"
#include "framework/audio/SoundInstance.h"
#include "framework/audio/SoundManager.h"

namespace Vantro {

// Plays sound effect `id` (game/match/SoundIds.h) once, released when it ends. Nothing happens
// when the application has no sound manager or the effect is not loaded.
inline void PlayEffect(Zest::ZestAppBase& app, int id)
{
    if (!app.soundManager || id <= 0)
        return;
    if (Zest::SoundInstance* instance = app.soundManager->GetSoundInstance(static_cast<unsigned>(id)))
        instance->Play(false, true);
}

}  // namespace Vantro
