#pragma once
// How every writer of the program replaces a file: the content goes into a
// temporary file beside the real target and is renamed over it only when it is
// complete and on disk, so a failed save never destroys what was there.
//
// The target is checked first. A symbolic link is written through (the link
// stays, the file it leads to gets the content); a folder, device, pipe or
// socket is refused; a read-only file, or a new file in a read-only folder, is
// refused by its permission bits, so that even a user whom the system would
// let write (root) does not replace it. A replaced file keeps its mode and,
// where the system allows, its owner.
//
// Every failure throws FileError("Cannot create file \"name\". reason") and
// leaves no temporary file behind.
#include <cstddef>
#include <string>
#include <vector>

namespace korsec {

class SafeWrite {
public:
    // Checks the target, so a command can stop before its work. The
    // temporary file is made when first needed: a random name, created
    // exclusively, so nothing planted in the folder can redirect the write.
    explicit SafeWrite(const std::string& path);
    ~SafeWrite(); // removes the temporary file unless Commit() succeeded
    SafeWrite(const SafeWrite&) = delete;
    SafeWrite& operator=(const SafeWrite&) = delete;

    // The temporary file, for libraries that write a file by its name.
    const std::string& TempPath();
    // Appends bytes to the temporary file.
    void Write(const std::string& bytes);
    // The last n bytes of the temporary file as it stands, to check that a
    // library finished what it wrote.
    std::string Tail(size_t n);
    // Flushes the temporary file to disk and renames it over the target.
    void Commit();
    // Throws the FileError that names the target; the temporary file goes
    // when this object does.
    [[noreturn]] void Fail(const std::string& reason) const;

private:
    void Open();
    void Discard() noexcept;

    std::string path_;   // as the user named it, for messages
    std::string target_; // the file that gets the content, links followed
    std::string temp_;
    int fd_ = -1;
    bool existed_ = false, committed_ = false;
    unsigned mode_ = 0, uid_ = 0, gid_ = 0;
};

// Refuses an output that is one of the inputs (the same file on the same
// device, however the names lead to it: links, other spellings), before a
// command reads and overwrites it. Empty names are ignored. Throws
// FileError("Cannot create file \"out\". It is the same file as the input \"in\"").
void RefuseInputAsOutput(const std::string& output, const std::vector<std::string>& inputs);

} // namespace korsec
