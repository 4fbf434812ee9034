// korsec-cli: the section tools without a window.
#include "cli/Cli.h"
#include "model/SectionModel.h"
#include "util/Errors.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace korsec::cli {

std::vector<CommandSetup>& Commands()
{
    static std::vector<CommandSetup> commands;
    return commands;
}

SectionModel LoadSection(const std::string& path)
{
    SectionModel m;
    StartUp(m);
    OpenSection(m, path);
    return m;
}

namespace {

std::string StdoutFailure(int err)
{
    return std::string("Cannot write to standard output. ") + std::strerror(err != 0 ? err : EIO);
}

// Standard output is checked as any file is: a full disk or a closed pipe
// fails the command instead of losing its output without a word. errno is
// cleared before the output, so it tells what went wrong.
void FlushStdout()
{
    std::cout.flush();
    if (!std::cout || std::fflush(stdout) != 0 || std::ferror(stdout))
        throw FileError(StdoutFailure(errno));
}

// Writes what is still buffered and closes standard output; the message of
// a failure, or an empty text.
std::string CloseStdout()
{
    errno = 0;
    std::cout.flush();
    bool ok = !std::cout.fail() && std::fflush(stdout) == 0 && !std::ferror(stdout);
    const int err = errno;
    ok = std::fclose(stdout) == 0 && ok;
    return ok ? std::string() : StdoutFailure(err != 0 ? err : errno);
}

} // namespace

// Names reach the JSON through ToUtf8Display; a text that still is not
// UTF-8 is printed with replacement characters rather than ending the run.
void PrintJson(const Json& value)
{
    errno = 0;
    std::cout << value.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
    FlushStdout();
}

void PrintLines(const std::vector<std::string>& lines)
{
    errno = 0;
    for (const auto& l : lines)
        std::cout << l << '\n';
    FlushStdout();
}

void StderrNotifier::Message(const std::string& text)
{
    std::cerr << EscapeControlBytes(text) << '\n';
}

bool StderrNotifier::Ask(const std::string&) { return true; }

void AddMinimumOptions(CLI::App* cmd, MemberCheckForm& minimums)
{
    cmd->add_option("--min-p", minimums.minPText,
                    "minimum axial force, kN: a smaller one is raised to it (0: as given)")
        ->capture_default_str();
    cmd->add_option("--min-mx", minimums.minMxText,
                    "minimum Mx (Myy), kNm: a smaller one is raised to it (0: as given)")
        ->capture_default_str();
    cmd->add_option("--min-my", minimums.minMyText,
                    "minimum My (Mxx), kNm: a smaller one is raised to it (0: as given)")
        ->capture_default_str();
}

StderrProgress::StderrProgress(double intervalSeconds)
    : interval_(intervalSeconds), last_(std::chrono::steady_clock::now())
{
}

void StderrProgress::Report(const std::string& text)
{
    const auto now = std::chrono::steady_clock::now();
    if (interval_ < 0 || std::chrono::duration<double>(now - last_).count() < interval_)
        return;
    last_ = now;
    std::cerr << text << std::endl;
}

} // namespace korsec::cli

namespace {

int Run(int argc, char** argv)
{
    CLI::App app{"KOR Section command line: section files, meshing, analyses and exports"};
    app.require_subcommand(1);
    for (const auto& setup : korsec::cli::Commands())
        setup(app);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int code = app.exit(e);
        return code == 0 ? 0 : 2;
    } catch (const std::exception& e) {
        // A message may quote a file's bytes: never send its control bytes raw.
        std::cerr << korsec::EscapeControlBytes(e.what()) << '\n';
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // A reader that has gone away shows as a failed write (EPIPE), reported
    // with the other output errors, rather than a silent end by signal.
    std::signal(SIGPIPE, SIG_IGN);
    const int code = Run(argc, argv);
    // Output still buffered is written now; failing that fails the command
    // (a failure already reported keeps its own exit code and message).
    const std::string failure = korsec::cli::CloseStdout();
    if (failure.empty() || code != 0)
        return code;
    std::cerr << failure << '\n';
    return 1;
}
