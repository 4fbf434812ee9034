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

    // The temporary file's name, for messages. Libraries write through
    // Descriptor() or Write(), never by reopening this name: what is found
    // under it by then may no longer be the file made here.
    const std::string& TempPath();
    // The open temporary file, for a library that writes to an open file;
    // it stays this object's to close.
    int Descriptor();
    // Appends bytes to the temporary file.
    void Write(const std::string& bytes);
    // Appends the content of the file FROM, read in pieces (a library's
    // output in a PrivateFolder). A file that cannot be read throws the
    // FileError that names the target.
    void WriteFileContent(const std::string& from);
    // The last n bytes of the temporary file as it stands, to check that a
    // library finished what it wrote.
    std::string Tail(size_t n);
    // Flushes the temporary file to disk, renames it over the target and
    // flushes the folder, so the new name is on disk too.
    void Commit();
    // Throws the FileError that names the target; the temporary file goes
    // when this object does.
    [[noreturn]] void Fail(const std::string& reason) const;

private:
    void Open();
    void WriteBytes(const char* bytes, size_t count);
    void Discard() noexcept;

    std::string path_;   // as the user named it, for messages
    std::string target_; // the file that gets the content, links followed
    std::string temp_;
    int fd_ = -1;
    bool existed_ = false, committed_ = false;
    unsigned mode_ = 0, uid_ = 0, gid_ = 0;
};

// A folder among the system's temporary files that only this user may enter
// (made by mkdtemp, mode 0700), for a library that can only write files by
// name: nothing another user plants can redirect what it writes there. The
// folder goes, with what is in it, when this object does. Throws FileError.
class PrivateFolder {
public:
    PrivateFolder();
    ~PrivateFolder();
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// Refuses an output that is one of the inputs (the same file on the same
// device, however the names lead to it: links, other spellings), before a
// command reads and overwrites it. Empty names are ignored. Throws
// FileError("Cannot create file \"out\". It is the same file as the input \"in\"").
void RefuseInputAsOutput(const std::string& output, const std::vector<std::string>& inputs);

} // namespace korsec
