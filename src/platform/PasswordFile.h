#pragma once

#include <QString>

#include <optional>

namespace valorama {

// The password of a scheduled run, from the first line of a file that only its owner can read
// and change (chmod 600). Returns nullopt and sets problem (one line in Portuguese) when the
// file cannot be read, is not a regular file, can be read or written by its group or by others,
// or is empty.
std::optional<QString> readPasswordFile(const QString &path, QString *problem);

} // namespace valorama
