// A read-only stream buffer over an open C file, so that a file opened
// with openFileForReading can be read with an input stream's formatted
// extraction.
#pragma once

#include <cstdio>
#include <streambuf>

class FileInputBuffer : public std::streambuf {
public:
    // Takes the file and closes it when destroyed.
    explicit FileInputBuffer(FILE* file);
    ~FileInputBuffer() override;

    // True once a read of the file failed (an I/O error), which the
    // stream sees as the end of the file.
    bool readFailed() const;

    FileInputBuffer(const FileInputBuffer&) = delete;
    FileInputBuffer& operator=(const FileInputBuffer&) = delete;

protected:
    int_type underflow() override;

private:
    FILE* file;
    char buffer[4096];
};
