#pragma once
// Libraries loaded while the program runs. A library that cannot be found or
// loaded, and a name it does not export, simply count as absent: nothing is
// reported and nothing else changes.

#include <string>
#include <string_view>

namespace zielora {

// The file name the platform gives a library with this base name:
// "UbidiumGRPC" -> "libUbidiumGRPC.so" (".dylib" on macOS).
std::string libraryFileName(std::string_view baseName);

// Folder of the running program, without a trailing '/'; empty when unknown.
std::string programDirectory();

class DynamicLibrary {
public:
    DynamicLibrary() = default;
    ~DynamicLibrary() { close(); }
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;
    DynamicLibrary(DynamicLibrary&& other) noexcept;
    DynamicLibrary& operator=(DynamicLibrary&& other) noexcept;

    // Opens a library, closing any open one first. A name with a '/' is the path of
    // the file; any other name is a base name, whose platform file name is looked up
    // first in the program's folder and then on the system's library path.
    bool open(std::string_view name);
    bool isOpen() const { return handle_ != nullptr; }
    // Address of an exported name; null when it is missing or no library is open.
    void* symbol(const char* name) const;
    void close();

private:
    void* handle_ = nullptr;
};

}  // namespace zielora
