#pragma once

#include <QString>

#include <compare>
#include <cstdint>

// What tells one version of a file from another without reading it: the device and the
// inode (a file replaced by a rename is a new inode), its size and the time of its last
// change to the nanosecond. Symbolic links are followed to the file they name.
struct IdentitaFile {
    bool esiste = false;
    std::uint64_t dispositivo = 0;
    std::uint64_t inode = 0;
    std::int64_t dimensione = 0;
    std::int64_t modificaNs = 0;

    // The file now at the path; not existing when nothing, or no regular file, is there.
    static IdentitaFile di(const QString& percorso);
    // The open file of a descriptor.
    static IdentitaFile diDescrittore(int fd);

    // The same file, whatever its version: two paths that reach it, through a link or
    // another letter case on a disk that ignores it, give the same.
    bool stessoFile(const IdentitaFile& altra) const {
        return esiste && altra.esiste && dispositivo == altra.dispositivo && inode == altra.inode;
    }
    friend bool operator==(const IdentitaFile&, const IdentitaFile&) = default;
};
