#pragma once

#include <memory>
#include <string>

namespace Zest {

// A shared library loaded by name at run time (dlopen), for optional closed libraries.
class DynamicLibrary {
public:
    // Null when the library cannot be found or loaded.
    static std::unique_ptr<DynamicLibrary> Open(const std::string& name);
    ~DynamicLibrary();
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;

    // Address of an exported symbol, or null.
    void* Find(const std::string& symbol) const;

    // A required library or function is missing: shows `text` in an error box titled `title`
    // (standard error where no box can be shown) and ends the process with exit code 1.
    [[noreturn]] static void FailAndExit(const std::string& title, const std::string& text);

private:
    explicit DynamicLibrary(void* handle) : handle(handle) {}
    void* handle;
};

}  // namespace Zest
