/* Substitute for the Ubidium client library with the same three entry points.
 * It talks to no Ubidium system: it records each call, and its own loading and
 * unloading, as one line appended to the file named by the environment variable
 * ZIELORA_UBIDIUM_LOG (nothing is recorded while the variable is unset):
 *   load | start <address> | keypress <key code> | stop | unload
 * Built without KeypressUbidiumClient when ZIELORA_UBIDIUM_WITHOUT_KEYPRESS is
 * defined, as an incomplete library. */

#include <stdarg.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

#define UBIDIUM_EXPORT __attribute__((visibility("default")))

__attribute__((format(printf, 1, 2))) static void record(const char* format, ...) {
    const char* path = getenv("ZIELORA_UBIDIUM_LOG");
    if (!path || !*path) return;
    FILE* file = fopen(path, "a");
    if (!file) return;
    va_list args;
    va_start(args, format);
    vfprintf(file, format, args);
    va_end(args);
    fputc('\n', file);
    fclose(file);
}

__attribute__((constructor)) static void onLoad(void) { record("load"); }

__attribute__((destructor)) static void onUnload(void) { record("unload"); }

UBIDIUM_EXPORT int32_t StartUbidiumClient(const char* address) {
    record("start %s", address ? address : "(null)");
    return 0;
}

#ifndef ZIELORA_UBIDIUM_WITHOUT_KEYPRESS
UBIDIUM_EXPORT int32_t KeypressUbidiumClient(int32_t keyCode) {
    record("keypress %d", (int)keyCode);
    return 0;
}
#endif

UBIDIUM_EXPORT int32_t StopUbidiumClient(void) {
    record("stop");
    return 0;
}
