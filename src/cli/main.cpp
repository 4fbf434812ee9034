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

// Names reach the JSON through ToUtf8Display; a text that still is not
// UTF-8 is printed with replacement characters rather than ending the run.
void PrintJson(const Json& value)
{
    std::cout << value.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
}

void PrintLines(const std::vector<std::string>& lines)
{
    for (const auto& l : lines)
        std::cout << l << '\n';
}

void StderrNotifier::Message(const std::string& text) { std::cerr << text << '\n'; }

bool StderrNotifier::Ask(const std::string&) { return true; }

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
        std::cerr << e.what() << '\n';
        return 1;
    }
    return 0;
}
