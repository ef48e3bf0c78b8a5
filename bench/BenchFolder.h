#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

// A folder of the benchmark's own in the working folder, removed with everything in it.
class BenchFolder {
public:
    BenchFolder()
    {
        std::string pattern = (std::filesystem::current_path() / "brx_bench_XXXXXX").string();
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~BenchFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};
