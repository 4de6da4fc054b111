/*
 * Opens a library when constructed and resolves function names, trying the exact name first and
 * then the name without its decoration. A missing library, or a missing function that is required,
 * ends the process.
 */
#include "framework/audio/LibraryBinding.h"

namespace Zest {

namespace {

// "_FSOUND_Init@12" -> "FSOUND_Init"; other names are returned unchanged.
std::string Undecorated(const std::string& name)
{
    const std::size_t at = name.rfind('@');
    if (name.empty() || name[0] != '_' || at == std::string::npos)
        return name;
    // For "_FSOUND_Init@12", at is 12, so the 11 characters from index 1 give "FSOUND_Init".
    return name.substr(1, at - 1);
}

}  // namespace

LibraryBinding::LibraryBinding(std::string dllName, const std::string& fileName)
    : dllName(std::move(dllName)), library(DynamicLibrary::Open(fileName))
{
    if (!library)
        DynamicLibrary::FailAndExit("Error", "Can't find " + this->dllName + ".");
}

void* LibraryBinding::Find(const std::string& name, bool required) const
{
    void* address = library->Find(name);
    if (!address)
        address = library->Find(Undecorated(name));
    if (!address && required)
        DynamicLibrary::FailAndExit("Error", name + " function not found in " + dllName);
    return address;
}

}  // namespace Zest
