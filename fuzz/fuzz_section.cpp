// libFuzzer harness for the section file reader: any bytes, read into a
// model in its start-up state, must give a result or a message, never a crash.
#include "model/SectionFile.h"
#include "util/TextFile.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    korsec::SectionModel m;
    korsec::StartUp(m);
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        korsec::LOAD_KOR_SEC_DATA(m, korsec::SplitLines(text));
        std::vector<std::string> out;
        korsec::SAVE_KOR_SEC_DATA(m, out);
    } catch (const std::exception&) {
        // a refused file is a correct outcome
    }
    return 0;
}
