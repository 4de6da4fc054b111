// The command line: splitting it into parameters and taking each one.
#include "framework/app/ZestAppBase.h"

#include "framework/platform/FaultSignals.h"
#include "framework/platform/Platform.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace Zest {

namespace {

std::vector<std::string>& ProcessArguments()
{
    static std::vector<std::string> arguments;
    return arguments;
}

// Demo files named prefix + number + ".dmo" in the folder, by number.
std::vector<int> DemoNumbers(const std::string& folder, const std::string& prefix)
{
    std::vector<int> numbers;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.size() <= prefix.size() + 4 || name.compare(0, prefix.size(), prefix) != 0 ||
            name.compare(name.size() - 4, 4, ".dmo") != 0)
            continue;
        const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - 4);
        if (std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }) && digits.size() < 9)
            numbers.push_back(std::atoi(digits.c_str()));
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

}  // namespace

void ZestAppBase::SetProcessArguments(int argc, char** argv)
{
    ProcessArguments().assign(argv + std::min(argc, 1), argv + std::max(argc, 0));
}

void ZestAppBase::PrepareProcess(const std::string& productName)
{
    SetWindowClass(FolderNameOf(productName));
}

// Rebuilds the command line from the program's arguments (skipping the program name): an argument
// that holds a blank, or is empty, is quoted so that it stays one parameter.
void ZestAppBase::ParseCommandLine()
{
    std::string text;
    for (const std::string& argument : ProcessArguments()) {
        if (!text.empty())
            text += ' ';
        const bool quote = argument.empty() || argument.find(' ') != std::string::npos;
        text += quote ? "\"" + argument + "\"" : argument;
    }
    if (!text.empty())
        ParseCommandLineArgs(text);
    commandLineParsed = true;
}

// name[=value] parameters separated by blanks; a double quote opens or closes a quoted part, and
// a closing quote ends the parameter. A blank right after that quote separates the next parameter
// and is not an empty parameter of its own; two blanks in a row are.
void ZestAppBase::ParseCommandLineArgs(const std::string& text)
{
    std::string name;
    std::string value;
    bool inQuote = false;
    bool inValue = false;
    bool afterQuote = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        bool end = false;
        bool skip = false;
        if (c == '"') {
            end = inQuote;
            inQuote = !inQuote;
        } else if (c == ' ' && !inQuote) {
            end = !afterQuote;
            skip = afterQuote;
        } else if (c == '=' && !inValue) {
            inValue = true;
        } else {
            (inValue ? value : name) += c;
        }
        afterQuote = end && c == '"';
        if (end || (i + 1 == text.size() && !skip)) {
            HandleCmdLineParam(name, value);
            name.clear();
            value.clear();
            inValue = false;
        }
    }
}

// A name with a folder in it is a path the user typed: a relative one belongs to the folder the
// program was started from, which Init leaves for the program's own. A bare name stays as it is
// (it lives in the demo folder).
std::string ZestAppBase::DemoFileFromStartFolder(const std::string& name)
{
    const std::filesystem::path path(name);
    if (name.find('/') == std::string::npos || path.is_absolute())
        return name;
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? name : absolute.lexically_normal().string();
}

bool ZestAppBase::HandleCmdLineParam(const std::string& name, const std::string& value)
{
    if (name == "-play") {
        playingDemo = true;
        recordingDemo = false;
    } else if (name == "-record") {
        recordingDemo = true;
        playingDemo = false;
    } else if (name == "-demofile") {
        demoFileName = DemoFileFromStartFolder(value);
    } else if (name == "-recnum") {
        ChooseRecordingFile(std::atoi(value.c_str()));
    } else if (name == "-playnum") {
        ChoosePlaybackFile(std::atoi(value.c_str()));
    } else if (name == "-crash") {
        // A real access violation, so the report comes through the same path as any fault.
        CauseAccessViolation();
    } else if (name == "-screensaver") {
        isScreenSaver = true;
    } else {
        Popup("Invalid Command Line Param: " + name);
        ExitWithCode(0);
    }
    return true;
}

// Keeps at most `keep` numbered demos: when there are that many already, the oldest goes, and the
// new recording takes the next number.
void ZestAppBase::ChooseRecordingFile(int keep)
{
    if (keep < 1)
        keep = 5;
    const std::vector<int> numbers = DemoNumbers(DemoDirectory(), demoPrefix);
    if (static_cast<int>(numbers.size()) >= keep) {
        std::error_code ignored;
        std::filesystem::remove(DemoDirectory() + "/" + demoPrefix + std::to_string(numbers.front()) + ".dmo", ignored);
    }
    demoFileName = demoPrefix + std::to_string(numbers.empty() ? 1 : numbers.back() + 1) + ".dmo";
    recordingDemo = true;
    playingDemo = false;
}

// 1 plays the most recent numbered demo, 2 the one before, and so on.
void ZestAppBase::ChoosePlaybackFile(int back)
{
    const int k = std::max(back - 1, 0);
    const std::vector<int> numbers = DemoNumbers(DemoDirectory(), demoPrefix);
    const int highest = numbers.empty() ? 0 : numbers.back();
    demoFileName = demoPrefix + std::to_string(highest - k) + ".dmo";
    playingDemo = true;
    recordingDemo = false;
}

}  // namespace Zest
