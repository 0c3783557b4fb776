#pragma once
// Adapter for the Ubidium client library. The library is loaded at most once per
// program run; it is present only when it loads and exports all three entry
// points. Once started with the address of the Ubidium system it serves passings
// like a decoder on the local machine, so the decoder client then connects to
// kUbidiumLocalAddress instead of the typed address.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/dynamic_library.h"

namespace zielora {

inline constexpr char kUbidiumLibraryName[] = "UbidiumGRPC";
inline constexpr char kUbidiumLocalAddress[] = "127.0.0.1";
inline constexpr std::size_t kUbidiumAddressLength = 15;  // characters passed to the library
inline constexpr std::int32_t kUbidiumStartKey = 88;      // key code sent before a start time is set

// Texts of the library choice in the race|result dialog.
inline constexpr char kUbidiumChoiceText[] = "Verbindung zu UBIDIUM-Server";
inline constexpr char kUbidiumMissingText[] = "Kein Ubidium Interface vorhanden";

// The library's entry points (C calling convention); their results are not used.
using UbidiumStartFunction = std::int32_t (*)(const char* address);
using UbidiumKeypressFunction = std::int32_t (*)(std::int32_t keyCode);
using UbidiumStopFunction = std::int32_t (*)();

struct UbidiumLibrary {
    DynamicLibrary library;
    bool attempted = false;  // the one load attempt of this run has been made
    UbidiumStartFunction start = nullptr;
    UbidiumKeypressFunction keypress = nullptr;
    UbidiumStopFunction stop = nullptr;
    // Whether key presses go to the library: off while timing runs directly from a
    // decoder, on again once a run goes through the library.
    bool passKeypress = false;

    UbidiumLibrary() = default;
    UbidiumLibrary(const UbidiumLibrary&) = delete;
    UbidiumLibrary& operator=(const UbidiumLibrary&) = delete;
    ~UbidiumLibrary();
};

// Loads the library on the first call and resolves its entry points; later calls
// only report the outcome of that first attempt. `name` is a base name looked up
// beside the program and on the library path, or a file path when it has a '/'.
bool loadUbidiumOnce(UbidiumLibrary& lib, std::string_view name = kUbidiumLibraryName);

bool ubidiumAvailable(const UbidiumLibrary& lib);

// Text next to the library check box; the box is enabled only when the library is available.
const char* ubidiumChoiceText(const UbidiumLibrary& lib);

// Start of a timing run. With `useLibrary` and the library available, starts the
// library's client with the address (cut to kUbidiumAddressLength characters) and
// returns true: the decoder client must then connect to kUbidiumLocalAddress.
// Otherwise returns false and key presses stop going to the library.
bool ubidiumBeginTimingRun(UbidiumLibrary& lib, bool useLibrary, std::string_view address);

// Before a competition start time is set: passes kUbidiumStartKey to the library
// when key presses go to it. Returns whether the library was called.
bool ubidiumKeypress(UbidiumLibrary& lib);

// At program exit: stops the library's client and unloads the library.
void shutdownUbidium(UbidiumLibrary& lib);

}  // namespace zielora
