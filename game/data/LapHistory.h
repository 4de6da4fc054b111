#pragma once

#include "game/data/HistoryLap.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace Vantro {

// Title of the box that tells the player about the racing history.
inline constexpr const char* HistoryMessageTitle = "Racing history";

// The racing history: every lap that ended, and each player's best lap per course and
// difficulty with the bytes that show it again, in one SQLite file beside the profiles.
//
//   file at opening                         what happens
//   missing                                 a new history is made
//   not a database, damaged, newer schema   renamed to "<file>.bad" (replacing an older one),
//                                           a new history is made, one message waits
//   cannot be made or written               no history this session, one message waits
//   a write fails later (full disk)         the history is closed, one message waits
//
// Used from one thread only (the game's main thread). Every write is one transaction, so a process killed at any moment loses at most the write
// it was in. Without a history every call does nothing and reads give nothing: the game goes on.
class LapHistory {
public:
    static constexpr int SchemaVersion = 1;

    // Opens (or makes) the history at `fileName`; its folder must exist.
    explicit LapHistory(std::string fileName);
    ~LapHistory();
    LapHistory(const LapHistory&) = delete;
    LapHistory& operator=(const LapHistory&) = delete;

    const std::string& FileName() const { return fileName; }
    // The history is open and takes laps.
    bool Available() const { return db != nullptr; }
    // What the player must be told (a history set aside, or one that cannot be written), once:
    // empty when there is nothing to tell or it was taken already.
    std::string TakeMessage();

    void AddLap(const HistoryLap& lap);
    // The player's laps, oldest first; rows the file holds out of range are left out.
    std::vector<HistoryLap> Laps(const std::string& player) const;
    // Removes the player's laps and best laps.
    void ForgetPlayer(const std::string& player);
    // Keeps `replay` as the best lap of (player, course, difficulty) when there is none yet or
    // it beats the stored one: a higher score, or the same score in a shorter time. Returns
    // whether it was kept.
    bool OfferBestLap(const std::string& player, int course, int difficulty, int score, int timeHundredths,
                      const std::vector<std::uint8_t>& replay);
    std::optional<std::vector<std::uint8_t>> BestLapReplay(const std::string& player, int course,
                                                           int difficulty) const;

private:
    enum class OpenOutcome { Open, Damaged, Unwritable };

    OpenOutcome Open();
    OpenOutcome Check();
    bool Prepare();
    void SetAsideAndStartAgain();
    // A write failed: the history is closed for this session and the player told once.
    void GiveUp(const std::string& why);
    void Close();
    bool Execute(const char* sql);

    std::string fileName;
    sqlite3* db = nullptr;
    std::string message;
};

}  // namespace Vantro
