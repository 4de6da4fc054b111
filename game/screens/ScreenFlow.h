#pragma once

#include "game/screens/TransitionListener.h"

#include <array>
#include <cstdint>
#include <optional>

namespace Zest {
class Widget;
}

namespace Vantro {

class GameApp;

// The game's screens, as the flow moves between them. Race is the board with its buttons; the
// pause menu and the end-of-course dialog lie over it.
enum class Screen : std::uint8_t {
    Logo,
    Loading,
    MainMenu,
    PlayerSelect,
    CourseSelect,
    Race,
    PauseMenu,
    Options,
    Credits,
    Winner,
    EndOfCourse,
    Keys,           // the race's keys, a page of the options
};

// What a screen tells the flow: a button clicked, a dialog answered, or a wait that ended.
enum class ScreenEvent : std::uint8_t {
    StillLoading,   // the logo has shown itself while the media still load
    Loaded,         // the media have loaded (the logo or the loading screen may go)
    Play,           // main menu: play
    ChangePlayer,   // main menu: change player
    Options,        // main menu or pause menu: options
    PlayerChosen,   // player selection: a player selected or added
    Close,          // the screen's close button (the pause menu's, or its confirmation's cancel)
    BackToRace,     // options opened from the race: close
    Credits,        // options: credits
    Course,         // course selection: an open course
    Menu,           // the race's menu button
    ExitToMenu,     // pause menu: exit to menu, confirmed
    Ok,             // end-of-course dialog: OK
    OkAfterGold,    // end-of-course dialog: OK after gold on the last course
    Keys,           // options: keys
};

// How the screen left goes and the one reached comes.
enum class Transition : std::uint8_t {
    CrossFade,  // the screen reached shows and comes to the front under a fading snapshot
    Cut,        // the screen reached opens over the other at once
    Uncover,    // the screen over the other goes at once; the one below was never hidden
};

// When a step of a move happens: when the move starts, when its fade has ended, or not at all.
enum class When : std::uint8_t { AtOnce, WhenFaded, Never };

// One row of the flow: from `from`, on `event`, go to `to` with `transition`.
//   hide        when `from` is hidden; a menu or dialog over the race goes by itself, and this
//               says when the race under it is hidden
//   focus       when `to` gets the focus
//   rollovers   whether `to`'s buttons follow the pointer once the fade has ended
struct ScreenMove {
    Screen from;
    ScreenEvent event;
    Screen to;
    Transition transition;
    When hide;
    When focus;
    bool rollovers;
};

// The map of the game's screens. Every change of screen is one row; a screen raises an event and
// does not know where it leads. What a move does besides the steps of its row is noted above it.
namespace ScreenMap {
using S = Screen;
using E = ScreenEvent;
using T = Transition;
using W = When;

inline constexpr ScreenMove Moves[] = {
    // from           event            to               how           hide          focus         rollovers

    // The start: the logo slides in from framework update 101 for 200 updates, then leaves; the
    // intro sound stops when the fade ends. Reaching the main menu, its music fades in and, with
    // no player yet, the name entry opens over it.
    {S::Logo,         E::StillLoading, S::Loading,      T::CrossFade, W::WhenFaded, W::WhenFaded, true},
    {S::Logo,         E::Loaded,       S::MainMenu,     T::CrossFade, W::WhenFaded, W::WhenFaded, true},
    {S::Loading,      E::Loaded,       S::MainMenu,     T::CrossFade, W::WhenFaded, W::WhenFaded, true},

    // The main menu: play, change player and options only with a chosen player; close quits.
    // The player selection comes with its list and scrollbar; the options' close leads back here.
    {S::MainMenu,     E::Play,         S::CourseSelect, T::CrossFade, W::WhenFaded, W::WhenFaded, true},
    {S::MainMenu,     E::ChangePlayer, S::PlayerSelect, T::CrossFade, W::WhenFaded, W::WhenFaded, true},
    {S::MainMenu,     E::Options,      S::Options,      T::CrossFade, W::WhenFaded, W::AtOnce,    true},

    // Player selection: add and delete open the name entry over it (no move). A player chosen
    // gets a fresh lap.
    {S::PlayerSelect, E::PlayerChosen, S::MainMenu,     T::CrossFade, W::AtOnce,    W::WhenFaded, true},
    {S::PlayerSelect, E::Close,        S::MainMenu,     T::CrossFade, W::AtOnce,    W::WhenFaded, true},

    // Course selection: a locked course does nothing. Into the race the speaker follows the
    // settings; when faded the lap left through the pause menu goes on, else the help (no bronze
    // on the first course) or the countdown comes up, and the course's music fades in.
    {S::CourseSelect, E::Close,        S::MainMenu,     T::CrossFade, W::AtOnce,    W::AtOnce,    true},
    {S::CourseSelect, E::Course,       S::Race,         T::CrossFade, W::AtOnce,    W::Never,     false},

    // The race: the pause button shows the paused picture over it (no move); a lap's end puts up
    // the lap result, whose OK deals the next lap under its countdown or, after the fifth, puts
    // up the end of the course (no moves).
    {S::Race,         E::Menu,         S::PauseMenu,    T::Cut,       W::Never,     W::AtOnce,    false},

    // The pause menu hides itself on any button. Retry lap and retry course (confirmed) deal
    // again under a countdown (no move); close and a cancelled confirmation let the race run on;
    // exit to menu brings the menu music back.
    {S::PauseMenu,    E::Close,        S::Race,         T::Uncover,   W::Never,     W::AtOnce,    false},
    {S::PauseMenu,    E::Options,      S::Options,      T::CrossFade, W::WhenFaded, W::WhenFaded, true},
    {S::PauseMenu,    E::ExitToMenu,   S::MainMenu,     T::CrossFade, W::WhenFaded, W::WhenFaded, true},

    // The end of a course: the menu music comes back; when faded a fresh lap is dealt and the
    // dialog goes.
    {S::EndOfCourse,  E::Ok,           S::CourseSelect, T::CrossFade, W::WhenFaded, W::WhenFaded, true},
    {S::EndOfCourse,  E::OkAfterGold,  S::Winner,       T::CrossFade, W::WhenFaded, W::WhenFaded, true},

    // Options: difficulty, sound, music and screen mode stay on the screen. Back into the race
    // the speaker follows the settings and, when faded, the race runs on; the credits start over.
    {S::Options,      E::Close,        S::MainMenu,     T::CrossFade, W::WhenFaded, W::WhenFaded, true},
    {S::Options,      E::BackToRace,   S::Race,         T::CrossFade, W::WhenFaded, W::WhenFaded, false},
    {S::Options,      E::Credits,      S::Credits,      T::CrossFade, W::WhenFaded, W::WhenFaded, false},
    {S::Credits,      E::Close,        S::Options,      T::CrossFade, W::WhenFaded, W::WhenFaded, true},

    // The keys page comes fresh (not listening) and goes back to the options, which keep where
    // their close leads. Keys pressed while the fade runs already reach the screen being shown.
    {S::Options,      E::Keys,         S::Keys,         T::CrossFade, W::WhenFaded, W::AtOnce,    true},
    {S::Keys,         E::Close,        S::Options,      T::CrossFade, W::WhenFaded, W::AtOnce,    true},
    {S::Winner,       E::Close,        S::MainMenu,     T::CrossFade, W::WhenFaded, W::WhenFaded, true},
};

}  // namespace ScreenMap

inline constexpr const auto& ScreenMoves = ScreenMap::Moves;
inline constexpr int ScreenMoveCount = static_cast<int>(sizeof ScreenMoves / sizeof ScreenMoves[0]);

// The row for `event` raised on `from`, as an index into ScreenMoves; none when the event leads
// nowhere from there.
constexpr std::optional<int> FindScreenMove(Screen from, ScreenEvent event)
{
    for (int i = 0; i < ScreenMoveCount; ++i)
        if (ScreenMoves[i].from == from && ScreenMoves[i].event == event)
            return i;
    return std::nullopt;
}

// Performs the moves of ScreenMoves on the application's screens, in this order:
//
//   raise      what the move does first (noted in the table); `from` hidden when AtOnce;
//              `to` shown and brought to the front (CrossFade, Cut); the fade started;
//              `to` focused when AtOnce
//   faded      `from` (or the race under it) hidden; `to` focused; its rollovers refreshed;
//              what the move does last
//
// A step on a screen that does not exist (yet) is left out. The flow hears the end of every fade
// it starts; the fade's id is the row.
class ScreenFlow : public TransitionListener {
public:
    // `app` is not owned and must outlive the flow.
    explicit ScreenFlow(GameApp& app) : app(app) {}

    // True when `event` on `from` has a row and the screen it leads to exists.
    bool Leads(Screen from, ScreenEvent event) const;
    // Starts the row's move. `raiser` (may be null) is the widget of `from` that raised it; the
    // end-of-course dialog is taken out and deleted when its move ends. False when the event
    // leads nowhere from `from`.
    bool Raise(Screen from, ScreenEvent event, Zest::Widget* raiser);
    void TransitionFinished(int id) override;

private:
    Zest::Widget* Target(const ScreenMove& move) const;
    Zest::Widget* LeftBehind(int row) const;
    void Begin(int row);
    void Arrive(int row);
    void ShowAndRaise(const ScreenMove& move);
    void BeforeShowing(const ScreenMove& move);
    void BeforeFading(const ScreenMove& move);
    void AfterStarting(const ScreenMove& move);
    void BeforeArriving(const ScreenMove& move);
    void AfterArriving(int row);
    void ArriveAtStart();
    void SyncSpeaker();

    GameApp& app;
    // Who raised each row's move last, until that move has ended (one of a row at a time: a
    // screen starts no move while another fades). Not owned.
    std::array<Zest::Widget*, ScreenMoveCount> raisers{};
};

}  // namespace Vantro
