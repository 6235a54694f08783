// Data files: each is read whole into memory at open, then read, sought and
// scanned from there. ScanDataFile is our own small scanner so that every
// table reads the same on every system:
//   - blanks (space, tab, CR, LF) are skipped before every conversion, %[ too;
//   - %d: optional sign and decimal digits (saturating at the int range);
//   - %s: a run of non-blanks; %[set] / %[^set]: a run of set characters,
//     at least one, as in scanf: a row that starts with a comma stores
//     nothing and consumes nothing, so table readers must stop on a scan
//     that returns 0;
//   - %s and %[ take a width (characters stored, without the final zero);
//   - a blank in the format skips any blanks; any other character must match
//     the next input character exactly; %% matches a percent sign.
// It returns the number of fields stored, or -1 when the input ends before
// the first field.
#include <climits>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform.h"
#include "platform_internal.h"

namespace {

constexpr int MAX_DATA_FILES = 64;
constexpr size_t MAX_DATA_FILE_SIZE = size_t{64} << 20;

struct DataFile {
    int handle;  // 0: free
    uint8_t* bytes;
    int64_t size;
    int64_t position;
};

DataFile g_dataFiles[MAX_DATA_FILES];
int g_nextDataHandle = 1;

DataFile* FindDataFile(int file) {
    if (file <= 0) return nullptr;
    for (DataFile& f : g_dataFiles)
        if (f.handle == file) return &f;
    return nullptr;
}

bool IsBlank(int c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Reading cursor over one file's bytes.
struct Input {
    const uint8_t* bytes;
    int64_t size;
    int64_t position;

    bool AtEnd() const { return position >= size; }
    int Peek() const { return bytes[position]; }
    void SkipBlanks() {
        while (!AtEnd() && IsBlank(Peek())) ++position;
    }
};

// The character set of a %[ directive; returns the format just past the ']'
// or null when the set is not closed.
const char* ParseSet(const char* format, bool member[256]) {
    bool negate = false;
    if (*format == '^') {
        negate = true;
        ++format;
    }
    bool inSet[256] = {};
    const char* p = format;
    if (*p == ']') {  // a leading ']' is a member, not the end
        inSet[static_cast<unsigned char>(']')] = true;
        ++p;
    }
    while (*p != '\0' && *p != ']') {
        const unsigned char first = static_cast<unsigned char>(*p);
        if (p[1] == '-' && p[2] != ']' && p[2] != '\0') {
            const unsigned char last = static_cast<unsigned char>(p[2]);
            for (unsigned c = first; c <= last; ++c) inSet[c] = true;
            p += 3;
        } else {
            inSet[first] = true;
            ++p;
        }
    }
    if (*p != ']') return nullptr;
    for (int c = 0; c < 256; ++c) member[c] = negate ? !inSet[c] : inSet[c];
    return p + 1;
}

// A decimal int with optional sign, at most width characters (0: no limit).
bool ScanInt(Input& in, int width, int* out) {
    int64_t limit = width > 0 ? width : INT64_MAX;
    bool negative = false;
    if (!in.AtEnd() && limit > 0 && (in.Peek() == '-' || in.Peek() == '+')) {
        // A sign alone is not a number; look ahead before taking it.
        if (limit < 2 || in.position + 1 >= in.size || in.bytes[in.position + 1] < '0' ||
            in.bytes[in.position + 1] > '9')
            return false;
        negative = in.Peek() == '-';
        ++in.position;
        --limit;
    }
    if (in.AtEnd() || in.Peek() < '0' || in.Peek() > '9') return false;
    int64_t value = 0;
    while (!in.AtEnd() && limit > 0 && in.Peek() >= '0' && in.Peek() <= '9') {
        if (value <= static_cast<int64_t>(INT_MAX) + 1) value = value * 10 + (in.Peek() - '0');
        ++in.position;
        --limit;
    }
    if (negative) value = -value;
    if (value > INT_MAX) value = INT_MAX;
    if (value < INT_MIN) value = INT_MIN;
    *out = static_cast<int>(value);
    return true;
}

// Copies a run of characters for which member is true into out (at most
// width of them when width > 0). An empty run stores nothing and fails.
bool ScanRun(Input& in, int width, const bool member[256], char* out) {
    if (in.AtEnd() || !member[in.Peek()]) return false;
    int64_t stored = 0;
    while (!in.AtEnd() && member[in.Peek()] && (width <= 0 || stored < width)) {
        out[stored++] = static_cast<char>(in.Peek());
        ++in.position;
    }
    out[stored] = '\0';
    return true;
}

int Scan(DataFile& file, const char* format, va_list args) {
    Input in{file.bytes, file.size, file.position};
    int stored = 0;
    const char* f = format;
    // Ends the scan: an input that ran out before any field reports -1.
    auto finish = [&](bool inputEnded) {
        file.position = in.position;
        return (inputEnded && stored == 0) ? -1 : stored;
    };
    while (*f != '\0') {
        if (IsBlank(static_cast<unsigned char>(*f))) {
            in.SkipBlanks();
            ++f;
            continue;
        }
        if (*f != '%' || f[1] == '%') {
            const char literal = *f == '%' ? '%' : *f;
            f += *f == '%' ? 2 : 1;
            if (in.AtEnd()) return finish(true);
            if (in.Peek() != static_cast<unsigned char>(literal)) return finish(false);
            ++in.position;
            continue;
        }
        ++f;
        int width = 0;
        while (*f >= '0' && *f <= '9') {
            if (width < 100000000) width = width * 10 + (*f - '0');
            ++f;
        }
        const char conversion = *f++;
        if (conversion != 'd' && conversion != 's' && conversion != '[') return finish(false);
        in.SkipBlanks();
        if (in.AtEnd()) return finish(true);
        if (conversion == 'd') {
            int value = 0;
            if (!ScanInt(in, width, &value)) return finish(false);
            *va_arg(args, int*) = value;
        } else if (conversion == 's') {
            bool member[256];
            for (int c = 0; c < 256; ++c) member[c] = !IsBlank(c);
            if (!ScanRun(in, width, member, va_arg(args, char*))) return finish(false);
        } else {
            bool member[256];
            f = ParseSet(f, member);
            if (f == nullptr) return finish(false);
            if (!ScanRun(in, width, member, va_arg(args, char*))) return finish(false);
        }
        ++stored;
    }
    return finish(false);
}

}  // namespace

int OpenDataFile(const char* path) {
    if (path == nullptr) return 0;
    DataFile* slot = nullptr;
    for (DataFile& f : g_dataFiles)
        if (f.handle == 0) {
            slot = &f;
            break;
        }
    if (slot == nullptr || g_nextDataHandle == INT_MAX) return 0;
    const WholeFile file = ReadRegularFile(path, MAX_DATA_FILE_SIZE);
    uint8_t* bytes = file.bytes;
    int64_t size = static_cast<int64_t>(file.size);
    if (file.result == FILE_EMPTY) {
        // An empty file opens as one with nothing in it: its reader says
        // what it lacks.
        bytes = static_cast<uint8_t*>(std::malloc(1));
        size = 0;
    } else if (file.result != FILE_READ_OK) {
        ReportFileReadFault(path, file);
        return 0;
    }
    if (bytes == nullptr) return 0;
    slot->handle = g_nextDataHandle++;
    slot->bytes = bytes;
    slot->size = size;
    slot->position = 0;
    return slot->handle;
}

// Origin 0 from the start, 1 from the current position, 2 from the end. A
// target outside the file moves to its end (later reads find nothing) and
// returns -1.
int SeekDataFile(int file, int64_t offset, int origin) {
    DataFile* f = FindDataFile(file);
    if (f == nullptr) return -1;
    int64_t base = 0;
    if (origin == 1)
        base = f->position;
    else if (origin == 2)
        base = f->size;
    else if (origin != 0)
        return -1;
    if (offset < -f->size || offset > f->size || base + offset < 0 || base + offset > f->size) {
        f->position = f->size;
        return -1;
    }
    f->position = base + offset;
    return 0;
}

// Returns the bytes read; the part of the buffer past the end of the file is
// zeroed so a short file never leaves stale bytes behind.
int ReadDataFile(void* buffer, int size, int file) {
    DataFile* f = FindDataFile(file);
    if (f == nullptr || buffer == nullptr || size < 0) return -1;
    const int64_t left = f->size - f->position;
    const int count = static_cast<int>(left < size ? left : size);
    std::memcpy(buffer, f->bytes + f->position, static_cast<size_t>(count));
    if (count < size) std::memset(static_cast<uint8_t*>(buffer) + count, 0, static_cast<size_t>(size - count));
    f->position += count;
    return count;
}

int ScanDataFile(int file, const char* format, ...) {
    DataFile* f = FindDataFile(file);
    if (f == nullptr || format == nullptr) return -1;
    va_list args;
    va_start(args, format);
    const int result = Scan(*f, format, args);
    va_end(args);
    return result;
}

int IsDataFileAtEnd(int file) {
    const DataFile* f = FindDataFile(file);
    return (f == nullptr || f->position >= f->size) ? 1 : 0;
}

int CloseDataFile(int file) {
    DataFile* f = FindDataFile(file);
    if (f == nullptr) return -1;
    std::free(f->bytes);
    *f = DataFile{};
    return 0;
}

void CloseAllDataFiles() {
    for (DataFile& f : g_dataFiles)
        if (f.handle != 0) CloseDataFile(f.handle);
}
