// Every test program runs with HOME and XDG_CONFIG_HOME in a folder of its own, set before main
// runs and removed at its exit, so that no test reads or writes the user's real configuration
// or cache.

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

struct TestHome {
    TestHome()
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/brx-home-XXXXXX";
        if (!mkdtemp(pattern.data()))
            return;
        folder = pattern;
        maker = getpid();
        const std::string config = folder + "/.config";
        std::filesystem::create_directories(config);
        setenv("HOME", folder.c_str(), 1);
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        unsetenv("XDG_CACHE_HOME");
        // No tile request leaves the machine: the port nothing listens on refuses at once.
        setenv("BRINDLEX_TILE_HOST", "127.0.0.1:1", 1);
    }
    ~TestHome()
    {
        std::error_code ignored;
        // A forked child that exits leaves the folder to the program.
        if (!folder.empty() && getpid() == maker)
            std::filesystem::remove_all(folder, ignored);
    }
    TestHome(const TestHome&) = delete;
    TestHome& operator=(const TestHome&) = delete;

    std::string folder;
    pid_t maker = 0;
};

const TestHome home;

} // namespace
