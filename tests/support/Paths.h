#pragma once
#include <string>

namespace korsec::test {

// A file of the source tree, e.g. SourcePath("examples/square400.sec").
inline std::string SourcePath(const std::string& relative) { return std::string(KORSEC_SOURCE_DIR) + "/" + relative; }

// A file in the tests' output folder of the build tree.
inline std::string OutputPath(const std::string& name) { return std::string(KORSEC_TEST_OUTPUT_DIR) + "/" + name; }

} // namespace korsec::test
