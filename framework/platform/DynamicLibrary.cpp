/*
 * Wraps dlopen, dlsym and dlclose so that a library stays loaded exactly as long as its
 * DynamicLibrary object lives.
 */
#include "framework/platform/DynamicLibrary.h"

#include "framework/platform/MessageBox.h"

#include <dlfcn.h>

#include <cstdlib>

namespace Zest {

std::unique_ptr<DynamicLibrary> DynamicLibrary::Open(const std::string& name)
{
    // RTLD_NOW resolves every symbol at load, so a library with unresolved references fails here
    // rather than at its first call.
    void* handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return nullptr;
    // The constructor is private, so make_unique cannot reach it.
    return std::unique_ptr<DynamicLibrary>(new DynamicLibrary(handle));
}

DynamicLibrary::~DynamicLibrary()
{
    dlclose(handle);
}

void* DynamicLibrary::Find(const std::string& symbol) const
{
    return dlsym(handle, symbol.c_str());
}

void DynamicLibrary::FailAndExit(const std::string& title, const std::string& text)
{
    ShowMessageBox(nullptr, title, text, MbOk | MbIconError);
    // std::exit still runs static destructors and atexit handlers.
    std::exit(1);
}

}  // namespace Zest
