// korsec-cli: the section tools without a window.
#include "cli/Cli.h"
#include "model/SectionModel.h"
#include "util/Errors.h"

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

void PrintJson(const Json& value) { std::cout << value.dump(2) << '\n'; }

void PrintLines(const std::vector<std::string>& lines)
{
    for (const auto& l : lines)
        std::cout << l << '\n';
}

void StderrNotifier::Message(const std::string& text)
{
    std::cerr << EscapeControlBytes(text) << '\n';
}

bool StderrNotifier::Ask(const std::string&) { return true; }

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

int main(int argc, char** argv)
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
