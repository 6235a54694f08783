// Reading a data file whole. Every loader of the kit (pictures, sounds, data
// files) comes here, so they all refuse the same things the same way: a pipe
// or device put where a data file belongs is refused at once instead of
// blocking the game in its open, a folder is not read as a file, and nothing
// larger than the loader's limit is read at all.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform_internal.h"

WholeFile ReadRegularFile(const char* path, size_t maxBytes) {
    WholeFile file{};
    if (path == nullptr) {
        file.result = FILE_MISSING;
        return file;
    }
    // Without O_NONBLOCK, opening a pipe waits for a writer that never comes.
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        file.error = errno;
        file.result = (errno == ENOENT || errno == ENOTDIR) ? FILE_MISSING : FILE_UNREADABLE;
        return file;
    }
    struct stat status;
    if (fstat(fd, &status) != 0) {
        file.error = errno;
        file.result = FILE_UNREADABLE;
    } else if (S_ISDIR(status.st_mode)) {
        file.result = FILE_FOLDER;
    } else if (!S_ISREG(status.st_mode)) {
        file.result = FILE_NOT_REGULAR;
    } else if (status.st_size == 0) {
        file.result = FILE_EMPTY;
    } else if (static_cast<uintmax_t>(status.st_size) > maxBytes) {
        file.size = static_cast<size_t>(status.st_size);
        file.result = FILE_TOO_LARGE;
    } else {
        const size_t size = static_cast<size_t>(status.st_size);
        uint8_t* bytes = static_cast<uint8_t*>(std::malloc(size));
        size_t got = 0;
        while (bytes != nullptr && got < size) {
            const ssize_t n = read(fd, bytes + got, size - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                file.error = n < 0 ? errno : 0;
                break;
            }
            got += static_cast<size_t>(n);
        }
        if (bytes != nullptr && got == size) {
            file.bytes = bytes;
            file.size = size;
            file.result = FILE_READ_OK;
        } else {
            // Shrunk while we read it, or the disk failed: not the file we measured.
            std::free(bytes);
            if (bytes == nullptr) file.error = ENOMEM;
            file.result = FILE_UNREADABLE;
        }
    }
    close(fd);
    return file;
}

void ReportFileReadFault(const char* path, const WholeFile& file) {
    switch (file.result) {
        case FILE_READ_OK:
            return;
        case FILE_MISSING:
            ReportDataFault(path, "missing");
            return;
        case FILE_FOLDER:
            ReportDataFault(path, "is a folder, not a file");
            return;
        case FILE_NOT_REGULAR:
            ReportDataFault(path, "is not a regular file (a pipe, socket or device); not read");
            return;
        case FILE_EMPTY:
            ReportDataFault(path, "is empty");
            return;
        case FILE_TOO_LARGE:
            ReportDataFault(path, "is too large (%zu bytes); not read", file.size);
            return;
        default:
            ReportDataFault(path, "cannot be read: %s", file.error != 0 ? std::strerror(file.error) : "read failed");
            return;
    }
}
