// A file of the fuzzer's own under $TMPDIR (or /tmp), for readers that take
// a path; removed at a normal exit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class TempFile {
public:
    explicit TempFile(const char* role);
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    // Replaces the contents; aborts when the file cannot be written, since
    // every later read would then test nothing.
    void write(const uint8_t* data, size_t size) const;

    const char* path() const { return path_.c_str(); }

private:
    std::string path_;
};
