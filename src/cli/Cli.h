#pragma once
// korsec-cli: each subcommand lives in its own file and registers itself
// with KORSEC_CLI_COMMAND. A command's callback throws the core's exceptions;
// main prints their message on stderr and exits with 1 (usage errors: 2).
#include "analysis/LoadCombinations.h"
#include "model/SectionFile.h"
#include "model/SectionModel.h"
#include "util/Notifier.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace korsec::cli {

using Json = nlohmann::ordered_json;
using CommandSetup = std::function<void(CLI::App& app)>;

std::vector<CommandSetup>& Commands();

struct Registrar {
    explicit Registrar(CommandSetup setup) { Commands().push_back(std::move(setup)); }
};

// Said after the note of loads raised to the minimums.
inline constexpr const char* CHECK_AS_GIVEN_HINT = "To check the loads as given, use --min-p 0 --min-mx 0 --min-my 0.";

// Adds --min-p, --min-mx and --min-my of a member check, bound to the form.
void AddMinimumOptions(CLI::App* cmd, MemberCheckForm& minimums);

// A model in the start-up state, with FILE merged into it as Open does.
SectionModel LoadSection(const std::string& path);

// Prints a JSON value on stdout, indented, with a final newline.
void PrintJson(const Json& value);

// A text line by line with the platform's line ends.
void PrintLines(const std::vector<std::string>& lines);

// Messages that let a computation go on are printed on stderr; questions are
// answered Yes (a command line has nobody to ask).
class StderrNotifier : public Notifier {
public:
    void Message(const std::string& text) override;
    bool Ask(const std::string& question) override;
};

// Progress of a long run on stderr: nothing while a run is shorter than the
// interval, then at most one line per interval (every report with 0).
class StderrProgress {
  public:
    explicit StderrProgress(double intervalSeconds = 1.0);
    void Report(const std::string& text);

  private:
    double interval_;
    std::chrono::steady_clock::time_point last_;
};

} // namespace korsec::cli

#define KORSEC_CLI_CONCAT2(a, b) a##b
#define KORSEC_CLI_CONCAT(a, b) KORSEC_CLI_CONCAT2(a, b)
#define KORSEC_CLI_COMMAND(fn) static const ::korsec::cli::Registrar KORSEC_CLI_CONCAT(korsecCli_, __LINE__){fn}
