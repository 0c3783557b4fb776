/*
 * Checks the optional UBIDIUM interface library. loadUbidiumOnce opens it at most once per
 * UbidiumLibrary record, the begin-run and keypress calls forward to it, and shutdownUbidium or
 * the record's destruction stops and unloads it. The library under test writes one line per call
 * into the file named by ZIELORA_UBIDIUM_LOG. The fixture points that variable at a fresh file for
 * each test and calls() reads the lines back, while resident() checks whether the library is still
 * mapped.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "timing/ubidium.h"

using namespace zielora;

namespace {

namespace fs = std::filesystem;

// Paths supplied by the build; the incomplete library loads but is treated as absent.
constexpr char kLibrary[] = ZIELORA_UBIDIUM_LIBRARY;
constexpr char kIncompleteLibrary[] = ZIELORA_UBIDIUM_INCOMPLETE_LIBRARY;

// Whether the library file is mapped into this process right now.
bool resident(const char* path) {
    // RTLD_NOLOAD returns a handle only if the library is already mapped and never maps it.
    // dlclose drops the extra reference this probe took, so the check does not keep the library
    // loaded.
    void* handle = dlopen(path, RTLD_NOW | RTLD_NOLOAD);
    if (!handle) return false;
    dlclose(handle);
    return true;
}

// Points the substitute library's call record at a fresh file for each test.
class UbidiumTest : public ::testing::Test {
protected:
    // The process id and test name in the file name keep concurrent runs from writing into each
    // other's record.
    fs::path log = fs::temp_directory_path() /
                   ("zielora_ubidium_" + std::to_string(getpid()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".log");

    void SetUp() override {
        // Removing a leftover file first means calls() sees only this test's lines.
        fs::remove(log);
        setenv("ZIELORA_UBIDIUM_LOG", log.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("ZIELORA_UBIDIUM_LOG");
        fs::remove(log);
    }

    std::vector<std::string> calls() const {
        std::vector<std::string> lines;
        std::ifstream in(log);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

// Shutdown records stop, then unload. Afterwards the record reports unavailable and keypress
// fails.
TEST_F(UbidiumTest, PresentLibraryIsStartedAndStoppedAndUnloadedAtExit) {
    UbidiumLibrary lib;
    ASSERT_TRUE(loadUbidiumOnce(lib, kLibrary));
    EXPECT_TRUE(ubidiumAvailable(lib));
    EXPECT_STREQ(ubidiumChoiceText(lib), "Verbindung zu UBIDIUM-Server");

    EXPECT_TRUE(ubidiumBeginTimingRun(lib, true, "192.168.100.200"));
    EXPECT_TRUE(ubidiumKeypress(lib));
    EXPECT_TRUE(resident(kLibrary));

    shutdownUbidium(lib);
    EXPECT_FALSE(ubidiumAvailable(lib));
    EXPECT_FALSE(ubidiumKeypress(lib));
    EXPECT_FALSE(resident(kLibrary));
    EXPECT_EQ(calls(), (std::vector<std::string>{"load", "start 192.168.100.200", "keypress 88", "stop", "unload"}));
}

// A path that does not exist, an unknown name, an empty name and the incomplete library all fail
// to load and give the same fallback choice text. Begin-run and keypress then fail, and shutdown
// on the failed record adds nothing to the call record.
TEST_F(UbidiumTest, MissingOrIncompleteLibraryCountsAsAbsentAndIsNotKeptLoaded) {
    const fs::path missingFile = fs::temp_directory_path() / "zielora_no_such_dir" / "libUbidiumGRPC.so";
    for (const std::string& name : {missingFile.string(), std::string("ZieloraNoSuchLibrary"), std::string(),
                                   std::string(kIncompleteLibrary)}) {
        SCOPED_TRACE(name);
        UbidiumLibrary lib;
        EXPECT_FALSE(loadUbidiumOnce(lib, name));
        EXPECT_FALSE(ubidiumAvailable(lib));
        EXPECT_STREQ(ubidiumChoiceText(lib), "Kein Ubidium Interface vorhanden");
        EXPECT_FALSE(resident(kIncompleteLibrary));
        EXPECT_FALSE(ubidiumBeginTimingRun(lib, true, "10.0.0.1"));
        EXPECT_FALSE(ubidiumKeypress(lib));
        shutdownUbidium(lib);
    }
    // The incomplete library was loaded once and dropped again; none of its entry points ran.
    EXPECT_EQ(calls(), (std::vector<std::string>{"load", "unload"}));
}

// A failed first attempt sticks: the later call with the real path still fails and does not map
// the library. Once loaded, further calls succeed without loading again, so only one load line
// appears. Shutdown records stop even though no run was started.
TEST_F(UbidiumTest, OnlyTheFirstLoadAttemptOfARunCounts) {
    UbidiumLibrary missing;
    EXPECT_FALSE(loadUbidiumOnce(missing, "ZieloraNoSuchLibrary"));
    EXPECT_FALSE(loadUbidiumOnce(missing, kLibrary));
    EXPECT_FALSE(resident(kLibrary));

    UbidiumLibrary present;
    EXPECT_TRUE(loadUbidiumOnce(present, kLibrary));
    EXPECT_TRUE(loadUbidiumOnce(present, kLibrary));
    EXPECT_TRUE(loadUbidiumOnce(present, "ZieloraNoSuchLibrary"));
    shutdownUbidium(present);
    EXPECT_EQ(calls(), (std::vector<std::string>{"load", "stop", "unload"}));
}

// The typed address is cut to 15 characters, which drops a port suffix, and ends at an embedded
// zero byte. Each begin-run call sends its own start.
TEST_F(UbidiumTest, AddressReachesTheLibraryCutToFifteenCharacters) {
    struct Case {
        std::string typed;
        std::string passed;
    };
    const Case cases[] = {
        {"10.0.0.1", "10.0.0.1"},
        {"123.123.123.123", "123.123.123.123"},
        {"123.123.123.123:3601", "123.123.123.123"},
        {std::string("10.0.0.9\0garbage", 16), "10.0.0.9"},
    };
    UbidiumLibrary lib;
    ASSERT_TRUE(loadUbidiumOnce(lib, kLibrary));
    std::vector<std::string> expected{"load"};
    for (const Case& c : cases) {
        EXPECT_TRUE(ubidiumBeginTimingRun(lib, true, c.typed));
        expected.push_back("start " + c.passed);
    }
    shutdownUbidium(lib);
    expected.insert(expected.end(), {"stop", "unload"});
    EXPECT_EQ(calls(), expected);
}

// Keypress is forwarded while the library is loaded and no run has begun, and refused after a run
// that bypasses the library. It is forwarded again once a run goes through the library. A direct
// run leaves the library available.
TEST_F(UbidiumTest, KeypressGoesToTheLibraryOnlyWhileTimingRunsThroughIt) {
    UbidiumLibrary lib;
    ASSERT_TRUE(loadUbidiumOnce(lib, kLibrary));
    EXPECT_TRUE(ubidiumKeypress(lib));  // loaded, no run yet

    EXPECT_FALSE(ubidiumBeginTimingRun(lib, false, "10.0.0.1"));
    EXPECT_FALSE(ubidiumKeypress(lib));
    EXPECT_TRUE(ubidiumAvailable(lib));

    EXPECT_TRUE(ubidiumBeginTimingRun(lib, true, "10.0.0.2"));
    EXPECT_TRUE(ubidiumKeypress(lib));

    // A later direct run must not keep the started client from being stopped at exit.
    EXPECT_FALSE(ubidiumBeginTimingRun(lib, false, "10.0.0.3"));
    shutdownUbidium(lib);
    EXPECT_EQ(calls(),
              (std::vector<std::string>{"load", "keypress 88", "start 10.0.0.2", "keypress 88", "stop", "unload"}));
}

// Leaving the scope without shutdownUbidium still stops and unloads the library when the record is
// destroyed.
TEST_F(UbidiumTest, DroppingTheRecordStopsAndUnloads) {
    {
        UbidiumLibrary lib;
        ASSERT_TRUE(loadUbidiumOnce(lib, kLibrary));
        ubidiumBeginTimingRun(lib, true, "10.0.0.1");
    }
    EXPECT_FALSE(resident(kLibrary));
    EXPECT_EQ(calls(), (std::vector<std::string>{"load", "start 10.0.0.1", "stop", "unload"}));
}

// The program's own lookup: a base name maps to the platform's file name, found in
// the program's folder.
TEST_F(UbidiumTest, BaseNameIsFoundBesideTheProgram) {
    // Copies the library into the program's folder under the platform file name for a per-process
    // base name; loading by the base name must map that copy.
    const std::string base = "ZieloraUbidiumProbe" + std::to_string(getpid());
    const fs::path beside = fs::path(programDirectory()) / libraryFileName(base);
    std::error_code error;
    fs::copy_file(kLibrary, beside, fs::copy_options::overwrite_existing, error);
    ASSERT_FALSE(error) << error.message();

    UbidiumLibrary lib;
    EXPECT_TRUE(loadUbidiumOnce(lib, base));
    EXPECT_TRUE(resident(beside.c_str()));
    shutdownUbidium(lib);
    fs::remove(beside);
    EXPECT_EQ(calls(), (std::vector<std::string>{"load", "stop", "unload"}));
}

}  // namespace
