#pragma once

#include "game/data/DemoSync.h"

#include "game/data/PlayerProfile.h"

#include <memory>
#include <string>
#include <system_error>
#include <vector>

class TiXmlDocument;
class TiXmlElement;

namespace Vantro {


// Every player and the game's own settings, kept in memory and written whole to
// the profile file (see ProfileLocation.h) at each lap end and at shutdown:
//   <Profiles Current Snd Mus Full MusVol SndVol Diff>
//     <Profile Name Played>            one per player
//       <Courses Name Lap High>        five, in course order
//         <Lap Score Time Won />       five; Time in seconds
// Saves replace the file in one step; a file that exists but cannot be parsed as profiles is
// copied to "<file>.bad" before the first save replaces it. A file that exists but could not be
// read at all (no permission, an I/O error) is never replaced: every save fails until a later
// Load reads it.
class ProfileStore {
public:
    // `sync` routes the file's bytes through the demo stream; it may be null and is not owned.
    explicit ProfileStore(std::string fileName, DemoSync* sync = nullptr);
    ~ProfileStore();

    // Reads the file. False when it is missing or unparsable; memory is then left unchanged.
    bool Load();
    // Load's work on bytes already read.
    bool LoadFromBytes(const std::string& bytes);
    // Writes the file; false when it could not be written or the last Load could not read the
    // file that is there (the old file then stays as it was).
    bool Save();
    // Why the last Save failed (a full disk, a read-only folder, or, when the file there could not
    // be read, what reading it met); empty after a successful one.
    const std::error_code& LastSaveError() const { return saveError; }
    // The file this store reads and writes.
    const std::string& FileName() const { return fileName; }
    // The document Save would write, as text in the library's printer layout (the file itself is
    // written in the library's file layout).
    std::string SaveToText();

    int PlayerCount() const;
    PlayerProfile& GetPlayer(int index);  // index must be in range
    void AddPlayer(std::unique_ptr<PlayerProfile> player);
    void RemovePlayer(int index);  // out-of-range indexes are ignored
    // The first player named exactly `name`, or else the last player (current follows the
    // result); null with no players, current unchanged.
    PlayerProfile* SelectPlayerByName(const std::string& name);

    int current = 0;
    int difficulty = 1;  // 0 Easy, 1 Normal, 2 Hard
    bool soundOff = false;
    bool musicOff = false;
    bool fullScreen = false;
    int musicVolume = 0;  // percent; 0 until loaded, which the application reads as 85
    int soundVolume = 0;  // percent

private:
    void ReadSettings(const TiXmlElement& root);
    void RebuildDocument();

    std::unique_ptr<TiXmlDocument> document;
    std::string fileName;
    std::vector<std::unique_ptr<PlayerProfile>> players;
    DemoSync* sync;
    bool keepAsideBeforeSave = false;
    bool fileUnreadable = false;  // the last Load found a file it could not read
    std::error_code readError;    // what that read met
    std::error_code saveError;
};

}  // namespace Vantro
