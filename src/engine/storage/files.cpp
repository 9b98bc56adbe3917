/*
 * Reads, maps and replaces whole files through POSIX calls. Descriptor closes each file on every
 * way out, and calls broken off by a signal are repeated. WriteFileAtomically has WriteAndSync put
 * the bytes into a temporary file and then renames that over the target.
 */
#include "engine/storage/files.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <utility>

namespace topsy {
namespace {

class Descriptor {
public:
    Descriptor(const std::filesystem::path& path, int flags) : number_(open(path.c_str(), flags | O_CLOEXEC, 0666)) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (number_ >= 0) close(number_);
    }

    /// Negative when opening failed.
    int Number() const { return number_; }

private:
    int number_;
};

std::error_code LastError() {
    // Must run before another system call can overwrite errno. In a return statement it is
    // evaluated before the Descriptor closes.
    return {errno, std::generic_category()};
}

std::error_code WriteAndSync(const std::filesystem::path& path, std::string_view bytes) {
    const Descriptor file(path, O_WRONLY | O_CREAT | O_TRUNC);
    if (file.Number() < 0) return LastError();
    // A write may take only part: of 10 bytes it may accept 4, and the next round offers the other
    // 6. After EINTR nothing is removed and the same bytes go again.
    while (!bytes.empty()) {
        const ssize_t written = write(file.Number(), bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR) return LastError();
        if (written > 0) bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    // The bytes must reach the disk before the caller renames the file, or a power cut could leave
    // the new name on incomplete contents.
    return fsync(file.Number()) == 0 ? std::error_code() : LastError();
}

}  // namespace

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    const Descriptor file(path, O_RDONLY);
    if (file.Number() < 0) return std::nullopt;
    // Straight into a string of the file's size, and then on in blocks for a file that grew or that tells no size.
    struct stat status {};
    const auto size = fstat(file.Number(), &status) == 0 ? std::max<off_t>(status.st_size, 0) : 0;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const ssize_t count = read(file.Number(), bytes.data() + filled, bytes.size() - filled);
        // The file ended sooner than its reported size; the resize below cuts off the unfilled
        // rest.
        if (count == 0) break;
        if (count < 0 && errno != EINTR) return std::nullopt;
        if (count > 0) filled += static_cast<std::size_t>(count);
    }
    bytes.resize(filled);
    std::array<char, 1 << 16> block;
    // Only 0, the end of the file, stops this loop. An interrupted read gives -1, which counts as
    // true, and is tried again.
    while (const ssize_t count = read(file.Number(), block.data(), block.size())) {
        if (count < 0 && errno != EINTR) return std::nullopt;
        if (count > 0) bytes.append(block.data(), static_cast<std::size_t>(count));
    }
    return bytes;
}

MappedFile::MappedFile(const std::filesystem::path& path) {
    const Descriptor file(path, O_RDONLY);
    struct stat status {};
    // An empty file stops here too, as mmap refuses a length of zero.
    if (file.Number() < 0 || fstat(file.Number(), &status) != 0 || status.st_size <= 0) return;
    void* const start =
        mmap(nullptr, static_cast<std::size_t>(status.st_size), PROT_READ, MAP_PRIVATE, file.Number(), 0);
    if (start == MAP_FAILED) return;
    // The mapping stays valid after the descriptor closes at the end of this constructor.
    start_ = start;
    size_ = static_cast<std::size_t>(status.st_size);
}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
    if (this != &other) {
        if (start_) munmap(start_, size_);
        // The source is left empty, so its destructor does not unmap the same range again.
        start_ = std::exchange(other.start_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

MappedFile::~MappedFile() {
    if (start_) munmap(start_, size_);
}

std::error_code WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    // A bare file name has an empty parent path, which could be neither created nor opened below.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return error;

    // The process id keeps two running copies of the game out of each other's half-written file.
    const std::filesystem::path temporary = path.string() + "." + std::to_string(getpid()) + ".tmp";
    error = WriteAndSync(temporary, bytes);
    // The temporary file lies in the target's own folder, as rename replaces atomically only
    // within one file system.
    if (!error) std::filesystem::rename(temporary, path, error);
    if (error) {
        unlink(temporary.c_str());
        return error;
    }
    // Syncing the folder makes the rename itself last through a power cut. Its result is not
    // reported, as the path already holds the new bytes.
    fsync(Descriptor(folder, O_RDONLY | O_DIRECTORY).Number());
    return {};
}

}  // namespace topsy
