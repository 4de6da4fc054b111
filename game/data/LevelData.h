#pragma once

#include "game/data/DemoSync.h"

#include <array>
#include <memory>
#include <string>

class TiXmlDocument;

namespace Vantro {


// The computer's timings for each of the five courses, read once from "media/levels.xml":
//   <Levels> <Course thinktime="400" movetime="1.5"/> ... </Levels>
// The root's name and the entries' names are not examined; entries are taken in order.
class LevelData {
public:
    static constexpr int CourseCount = 5;

    // `sync` routes the file's bytes through the demo stream; it may be null and is not owned.
    explicit LevelData(std::string fileName, DemoSync* sync = nullptr);
    ~LevelData();

    // Reads the file. A missing or malformed file leaves every entry at zero; always true.
    bool Load();
    // Parses file bytes (Load's work after reading the file); always true.
    bool LoadFromBytes(const std::string& bytes);

    // Pixels per update of the computer's travelling card; 0.5 for an index outside 0-4.
    float GetMoveTime(int index) const;
    // Updates between the computer's decision points; 800 for an index outside 0-4.
    int GetThinkTime(int index) const;

private:
    struct Entry {
        int thinkTime = 0;
        float moveTime = 0.0f;
    };

    std::unique_ptr<TiXmlDocument> document;
    std::string fileName;
    std::array<Entry, CourseCount> entries;
    DemoSync* sync;
};

}  // namespace Vantro
