/*
 * Copies text into and out of the record's fixed-size fields.
 */
#include "plugins/ImportRecord.h"

bool ImportRecord::setFile(const std::string& path)
{
    bytes().setText(kFileAt, kFileSize, path.c_str());
    return path.size() < kFileSize;
}

std::string ImportRecord::textOf(size_t offset, size_t size) const
{
    // Sized for the larger field, 256 bytes, so the 128-byte text fits too.
    char text[kFileSize];
    bytes().text(offset, size, text, size);
    return text;
}
