/*
 * Keeps every player's profile and the game's settings in memory, and reads and writes them as one
 * XML file. Load records whether the file could be read, then LoadFromBytes parses it. It reads
 * the settings from the root's attributes and builds one PlayerProfile per child element. Save
 * rebuilds the whole document from memory and replaces the file in one step. Two flags set while
 * loading steer Save: fileUnreadable blocks every save, and keepAsideBeforeSave makes the next
 * save first copy the existing file to ".bad".
 */
#include "game/data/ProfileStore.h"

#include "framework/platform/ReplaceFileAtomically.h"
#include "game/data/DataFile.h"
#include "game/data/XmlText.h"

#include <tinyxml.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <system_error>

namespace Vantro {

namespace {

std::unique_ptr<PlayerProfile> ReadPlayer(const TiXmlElement& element)
{
    // The element's tag is not checked, so any child element of the root becomes a player.
    auto player = std::make_unique<PlayerProfile>(AttributeText(element, "Name"));
    player->played = ParseInt(AttributeText(element, "Played")) != 0;
    // Course elements beyond five are ignored. When there are fewer, the remaining courses keep
    // their constructed state.
    std::size_t k = 0;
    for (const TiXmlElement* course = element.FirstChildElement(); course && k < player->courses.size();
         course = course->NextSiblingElement(), ++k) {
        CourseRecord& record = player->courses[k];
        record.name = AttributeText(*course, "Name");
        record.lapCounter = ParseInt(AttributeText(*course, "Lap"));
        record.highScore = ParseInt(AttributeText(*course, "High"));
        int j = 0;
        for (const TiXmlElement* lap = course->FirstChildElement(); lap && j < CourseRecord::LapCount;
             lap = lap->NextSiblingElement(), ++j) {
            // A negative time is clamped to 0 before it is split. For example, 125 becomes 2
            // minutes and 5 seconds, and -3 becomes 0:00.
            const int time = std::max(0, ParseInt(AttributeText(*lap, "Time")));
            record.SetLapScore(j, ParseInt(AttributeText(*lap, "Score")));
            record.SetLapTime(j, time / 60, time - 60 * (time / 60));
            record.SetLapWon(j, ParseInt(AttributeText(*lap, "Won")) != 0);
        }
    }
    // Medals and unlocks are not stored: they follow from the laps, and must be right before
    // any screen reads them.
    player->UpdateProgress();
    return player;
}

// The greater of the stored best and the laps now recorded (sums held to the range of int).
int HighToWrite(const CourseRecord& course)
{
    // The lap scores are summed in long long so that five large scores cannot overflow int before
    // the clamp. For example, a stored best of 300 and laps summing to 450 write 450.
    long long total = 0;
    for (const LapRecord& lap : course.laps) total += lap.score;
    return static_cast<int>(std::clamp<long long>(std::max<long long>(course.highScore, total), INT_MIN, INT_MAX));
}

void SetInt(TiXmlElement& element, const char* name, long long value)
{
    // Passing through long long lets bools and ints share one writer; true is written as "1".
    element.SetAttribute(name, std::to_string(value));
}

}  // namespace

ProfileStore::ProfileStore(std::string fileName_, DemoSync* sync_)
    : document(std::make_unique<TiXmlDocument>(fileName_)), fileName(std::move(fileName_)), sync(sync_)
{
}

ProfileStore::~ProfileStore() = default;

bool ProfileStore::Load()
{
    const DataFileContents contents = ReadDataFileContents(fileName, sync);
    // Both values are recorded before the bytes check, so a failed read reaches Save even though
    // the load stops here.
    fileUnreadable = contents.unreadable;
    readError = contents.error;
    // The players in memory are left as they were.
    if (!contents.bytes) return false;
    return LoadFromBytes(*contents.bytes);
}

bool ProfileStore::LoadFromBytes(const std::string& bytes)
{
    if (!ParseXmlBytes(*document, bytes)) {
        // An empty file holds nothing to lose and is not kept aside; non-empty bytes that do not
        // parse are. The players are not cleared on this path.
        keepAsideBeforeSave = !bytes.empty();
        return false;
    }
    // The players are cleared only after a successful parse, which is what keeps memory unchanged
    // on failure.
    players.clear();
    const TiXmlNode* first = document->FirstChild();
    // When the first node is not an element (a declaration or comment, for example), the file
    // reads as empty even if an element follows. That element then sets keepAsideBeforeSave.
    const TiXmlElement* root = first ? first->ToElement() : nullptr;
    if (!root) {
        // Read as an empty file, but whatever elements it holds are kept aside before a save.
        keepAsideBeforeSave = document->FirstChildElement() != nullptr;
        return true;
    }
    // The settings are read before the players, from the root element's attributes.
    ReadSettings(*root);
    for (const TiXmlElement* element = root->FirstChildElement(); element; element = element->NextSiblingElement())
        players.push_back(ReadPlayer(*element));
    return true;
}

void ProfileStore::ReadSettings(const TiXmlElement& root)
{
    soundOff = ParseInt(AttributeText(root, "Snd")) != 0;
    musicOff = ParseInt(AttributeText(root, "Mus")) != 0;
    fullScreen = ParseInt(AttributeText(root, "Full")) != 0;
    musicVolume = ParseInt(AttributeText(root, "MusVol"));
    soundVolume = ParseInt(AttributeText(root, "SndVol"));
    difficulty = ParseInt(AttributeText(root, "Diff"));
    current = ParseInt(AttributeText(root, "Current"));
}

void ProfileStore::RebuildDocument()
{
    // Clearing drops whatever was parsed, so the written file holds only what is in memory.
    document->Clear();
    TiXmlElement profiles("Profiles");
    // current is written as it stands, with no check against the player count.
    SetInt(profiles, "Current", current);
    SetInt(profiles, "Snd", soundOff);
    SetInt(profiles, "Mus", musicOff);
    SetInt(profiles, "Full", fullScreen);
    SetInt(profiles, "MusVol", musicVolume);
    SetInt(profiles, "SndVol", soundVolume);
    SetInt(profiles, "Diff", difficulty);
    for (const auto& player : players) {
        TiXmlElement profile("Profile");
        profile.SetAttribute("Name", player->name);
        SetInt(profile, "Played", player->played);
        for (const CourseRecord& course : player->courses) {
            TiXmlElement courseElement("Courses");
            courseElement.SetAttribute("Name", course.name);
            SetInt(courseElement, "Lap", course.lapCounter);
            // The stored best is raised to the current lap total if that total is higher.
            SetInt(courseElement, "High", HighToWrite(course));
            for (const LapRecord& lap : course.laps) {
                TiXmlElement lapElement("Lap");
                SetInt(lapElement, "Score", lap.score);
                // Minutes are widened before multiplying, so a large minute count cannot overflow
                // int.
                SetInt(lapElement, "Time", static_cast<long long>(lap.minutes) * 60 + lap.seconds);
                SetInt(lapElement, "Won", lap.won);
                courseElement.InsertEndChild(lapElement);
            }
            profile.InsertEndChild(courseElement);
        }
        profiles.InsertEndChild(profile);
    }
    document->InsertEndChild(profiles);
}

std::string ProfileStore::SaveToText()
{
    RebuildDocument();
    TiXmlPrinter printer;
    document->Accept(&printer);
    return printer.Str();
}

bool ProfileStore::Save()
{
    // The error is cleared first, so LastSaveError reflects only this attempt.
    saveError.clear();
    // Its players were never read: replacing it would lose them.
    if (fileUnreadable) {
        // The failed read may have left no code, in which case io_error is reported so that the
        // failure always carries one.
        saveError = readError ? readError : std::make_error_code(std::errc::io_error);
        return false;
    }
    RebuildDocument();
    std::error_code error;
    // When the existence check itself fails, the file counts as absent and no copy is made.
    if (keepAsideBeforeSave && std::filesystem::exists(fileName, error)) {
        // overwrite_existing replaces any earlier ".bad" copy.
        std::filesystem::copy_file(fileName, fileName + ".bad", std::filesystem::copy_options::overwrite_existing, error);
        if (error) {
            saveError = error;
            return false;  // never replace records we could not keep a copy of
        }
    }
    // The flag is cleared before the write, so a copy is kept aside only once even if this replace
    // fails.
    keepAsideBeforeSave = false;
    // The lambda writes the rebuilt document into the file handed to it, and saveError is passed
    // so the replace can report why it failed.
    return Zest::ReplaceFileAtomically(fileName, [this](std::FILE* file) { return document->SaveFile(file); }, &saveError);
}

int ProfileStore::PlayerCount() const
{
    return static_cast<int>(players.size());
}

PlayerProfile& ProfileStore::GetPlayer(int index)
{
    // at() throws std::out_of_range for a bad index.
    return *players.at(static_cast<std::size_t>(index));
}

void ProfileStore::AddPlayer(std::unique_ptr<PlayerProfile> player)
{
    // A null player is ignored.
    if (player) players.push_back(std::move(player));
}

void ProfileStore::RemovePlayer(int index)
{
    // Erasing shifts the later players down by one; current is not adjusted.
    if (index >= 0 && index < PlayerCount()) players.erase(players.begin() + index);
}

PlayerProfile* ProfileStore::SelectPlayerByName(const std::string& name)
{
    if (players.empty()) return nullptr;
    // The last player is the fallback when no name matches; the match is exact, case included.
    std::size_t index = players.size() - 1;
    for (std::size_t i = 0; i < players.size(); ++i) {
        if (players[i]->name == name) {
            index = i;
            break;
        }
    }
    // current is set even when the fallback was taken.
    current = static_cast<int>(index);
    return players[index].get();
}

}  // namespace Vantro
