/*
 * A failed call and anything but a regular file both give the default value, whose `esiste` is
 * false, so callers test one field.
 */
#include "platform/file/identita_file.h"

#include <QFile>

#include <sys/stat.h>

namespace {

IdentitaFile daStat(const struct stat& info) {
    if (!S_ISREG(info.st_mode))
        return {};
    // Whole seconds are scaled before the rest is added: 2 s and 5 ns give 2'000'000'005.
    return {true, static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
            static_cast<std::int64_t>(info.st_size),
            static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
}

} // namespace

IdentitaFile IdentitaFile::di(const QString& percorso) {
    struct stat info {};
    if (::stat(QFile::encodeName(percorso).constData(), &info) != 0)
        return {};
    return daStat(info);
}

IdentitaFile IdentitaFile::diDescrittore(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return {};
    return daStat(info);
}
