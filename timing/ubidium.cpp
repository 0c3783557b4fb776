#include "timing/ubidium.h"

#include "core/text.h"

namespace zielora {

namespace {

template <class Function>
Function resolve(const DynamicLibrary& library, const char* name) {
    return reinterpret_cast<Function>(library.symbol(name));
}

void forgetEntryPoints(UbidiumLibrary& lib) {
    lib.start = nullptr;
    lib.keypress = nullptr;
    lib.stop = nullptr;
    lib.passKeypress = false;
}

}  // namespace

UbidiumLibrary::~UbidiumLibrary() { shutdownUbidium(*this); }

bool loadUbidiumOnce(UbidiumLibrary& lib, std::string_view name) {
    if (lib.attempted) return ubidiumAvailable(lib);
    lib.attempted = true;
    if (!lib.library.open(name)) return false;
    lib.start = resolve<UbidiumStartFunction>(lib.library, "StartUbidiumClient");
    lib.keypress = resolve<UbidiumKeypressFunction>(lib.library, "KeypressUbidiumClient");
    lib.stop = resolve<UbidiumStopFunction>(lib.library, "StopUbidiumClient");
    if (!lib.start || !lib.keypress || !lib.stop) {
        forgetEntryPoints(lib);
        lib.library.close();
        return false;
    }
    lib.passKeypress = true;
    return true;
}

bool ubidiumAvailable(const UbidiumLibrary& lib) { return lib.library.isOpen() && lib.start != nullptr; }

const char* ubidiumChoiceText(const UbidiumLibrary& lib) {
    return ubidiumAvailable(lib) ? kUbidiumChoiceText : kUbidiumMissingText;
}

bool ubidiumBeginTimingRun(UbidiumLibrary& lib, bool useLibrary, std::string_view address) {
    if (!useLibrary || !ubidiumAvailable(lib)) {
        lib.passKeypress = false;
        return false;
    }
    // The library gets its own terminated copy: it never reads past the cut, and
    // whatever it does with the buffer stays away from the caller's text.
    char text[kUbidiumAddressLength + 1];
    setField(text, address);
    lib.start(text);
    lib.passKeypress = true;
    return true;
}

bool ubidiumKeypress(UbidiumLibrary& lib) {
    if (!lib.passKeypress || !ubidiumAvailable(lib)) return false;
    lib.keypress(kUbidiumStartKey);
    return true;
}

void shutdownUbidium(UbidiumLibrary& lib) {
    // The client is stopped even after a run without the library: an earlier run may
    // have started it, and its threads must end before the code is unloaded.
    if (ubidiumAvailable(lib)) lib.stop();
    forgetEntryPoints(lib);
    lib.library.close();
}

}  // namespace zielora
