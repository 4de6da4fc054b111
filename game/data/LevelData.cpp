/*
 * Reads the computer's timings for the five courses from an XML file into a fixed array. Load
 * fetches the bytes, through the demo sync when one is given, and hands them to LoadFromBytes.
 * LoadFromBytes fills the entries in document order, and the two getters read them back with fixed
 * values for out-of-range indexes.
 */
#include "game/data/LevelData.h"

#include "game/data/DataFile.h"
#include "game/data/XmlText.h"

#include <tinyxml.h>

#include <cstdlib>

namespace Vantro {

LevelData::LevelData(std::string fileName_, DemoSync* sync_)
    : document(std::make_unique<TiXmlDocument>(fileName_)), fileName(std::move(fileName_)), sync(sync_)
{
}

LevelData::~LevelData() = default;

bool LevelData::Load()
{
    const std::optional<std::string> bytes = ReadDataFile(fileName, sync);
    // When the bytes cannot be had, the entries keep the zeros they were built with and the call
    // still reports success.
    if (!bytes) return true;
    return LoadFromBytes(*bytes);
}

bool LevelData::LoadFromBytes(const std::string& bytes)
{
    if (!ParseXmlBytes(*document, bytes)) return true;
    // The document's first node, of whatever kind, is taken as the root.
    const TiXmlNode* root = document->FirstChild();
    if (!root) return true;
    // Comments and text between the entries are skipped; entries past the fifth are ignored.
    std::size_t k = 0;
    // The loop stops at whichever runs out first, the child elements or the five slots.
    for (const TiXmlElement* entry = root->FirstChildElement(); entry && k < entries.size();
         entry = entry->NextSiblingElement(), ++k) {
        // std::atof yields 0.0 for text it cannot read as a number, so an unreadable value leaves
        // a zero move time.
        entries[k].moveTime = static_cast<float>(std::atof(AttributeText(*entry, "movetime")));
        entries[k].thinkTime = ParseInt(AttributeText(*entry, "thinktime"));
    }
    return true;
}

float LevelData::GetMoveTime(int index) const
{
    // The range test guards the array index; for example, GetMoveTime(5) returns 0.5f without
    // touching the entries.
    if (index < 0 || index >= CourseCount) return 0.5f;
    return entries[static_cast<std::size_t>(index)].moveTime;
}

int LevelData::GetThinkTime(int index) const
{
    if (index < 0 || index >= CourseCount) return 800;
    return entries[static_cast<std::size_t>(index)].thinkTime;
}

}  // namespace Vantro
