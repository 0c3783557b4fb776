#include "platform/dynamic_library.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>
#include <utility>

namespace zielora {

namespace {

void* openFile(const std::string& file) {
    // Resolve everything now, so that a library with unmet dependencies is refused
    // here instead of failing at its first call.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) dlerror();  // drop the error text; absence is not reported
    return handle;
}

}  // namespace

std::string libraryFileName(std::string_view baseName) {
#if defined(__APPLE__)
    constexpr std::string_view suffix = ".dylib";
#else
    constexpr std::string_view suffix = ".so";
#endif
    std::string file = "lib";
    file.append(baseName);
    file.append(suffix);
    return file;
}

std::string programDirectory() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || !program.has_parent_path()) return {};
    return program.parent_path().string();
}

DynamicLibrary::DynamicLibrary(DynamicLibrary&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}

DynamicLibrary& DynamicLibrary::operator=(DynamicLibrary&& other) noexcept {
    if (this != &other) {
        close();
        handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
}

bool DynamicLibrary::open(std::string_view name) {
    close();
    if (name.empty() || name.find('\0') != std::string_view::npos) return false;
    if (name.find('/') != std::string_view::npos) {
        handle_ = openFile(std::string(name));
        return handle_ != nullptr;
    }
    const std::string file = libraryFileName(name);
    const std::string folder = programDirectory();
    if (!folder.empty()) handle_ = openFile(folder + '/' + file);
    // Without a '/' the loader searches its usual path (LD_LIBRARY_PATH, cache, system folders).
    if (!handle_) handle_ = openFile(file);
    return handle_ != nullptr;
}

void* DynamicLibrary::symbol(const char* name) const {
    if (!handle_ || !name) return nullptr;
    void* address = dlsym(handle_, name);
    if (!address) dlerror();
    return address;
}

void DynamicLibrary::close() {
    if (handle_) dlclose(std::exchange(handle_, nullptr));
}

}  // namespace zielora
