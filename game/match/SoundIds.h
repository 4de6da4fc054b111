#pragma once

namespace Vantro {

// The game's sound effect ids, as loaded into the sound manager's slots.
enum SoundId : int {
    SoundCountdown = 1,  // "media/SFX/123sound.wav": countdown 3, 2, 1
    SoundGo = 2,         // "media/SFX/go.wav": countdown GO
    SoundSwish = 3,      // "media/SFX/swish.wav": the player lays a card
    SoundRollover = 4,   // "media/SFX/rollover.wav": the mouse enters a button
    SoundClick = 5,      // "media/SFX/rev.wav": a button is clicked
    SoundLapWon = 6,     // "media/SFX/lapwon.wav": lap result dialog
    SoundPhoo = 7,       // "media/SFX/phoo.wav": the computer lays a card
    SoundFirework3 = 8,  // "media/SFX/FIREWRK3.WAV"
    SoundFirework5 = 9,  // "media/SFX/FIREWRK5.WAV"
    SoundIntro = 10,     // "media/SFX/Intro.wav": logo screen, looping
};

// Music ids: the menus, then the five courses in order.
enum MusicId : int {
    MusicMenu = 1,
    MusicFirstCourse = 2,  // courses 0-4 play CourseMusic(course)
};

// The music id of course `course` (0-4).
constexpr int CourseMusic(int course)
{
    return MusicFirstCourse + course;
}

}  // namespace Vantro
