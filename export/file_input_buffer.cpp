/*
 * Feeds an input stream from a C file in blocks of up to 4096 bytes, refilled by underflow once
 * the stream has used them up.
 */
#include "export/file_input_buffer.h"

FileInputBuffer::FileInputBuffer(FILE* file) : file(file)
{
    // An empty get area makes the first read call underflow.
    setg(buffer, buffer, buffer);
}

FileInputBuffer::~FileInputBuffer()
{
    std::fclose(file);
}

FileInputBuffer::int_type FileInputBuffer::underflow()
{
    if (gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    size_t count = std::fread(buffer, 1, sizeof buffer, file);
    if (count == 0)
        return traits_type::eof();
    setg(buffer, buffer, buffer + count);
    return traits_type::to_int_type(*gptr());
}

bool FileInputBuffer::readFailed() const
{
    return std::ferror(file) != 0;
}
