// libFuzzer harness for the DXF import: any bytes, read as a drawing into a
// model in its start-up state, must give a section or a message, never a
// crash; the section read must then export again and read back as a section
// file.
#include "cad/DxfExport.h"
#include "cad/DxfImport.h"
#include "util/TextFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    korsec::SectionModel m;
    korsec::StartUp(m);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    try {
        korsec::RecordingNotifier notifier;
        korsec::ImportDxfText(m, korsec::DecodeDxfText(bytes), notifier);
        std::vector<std::string> out;
        korsec::BuildDxfLines(m, out);
    } catch (const std::exception&) {
        // a refused drawing is a correct outcome
        return 0;
    }
    try {
        std::vector<std::string> lines;
        korsec::SAVE_KOR_SEC_DATA(m, lines);
        korsec::SectionModel back;
        korsec::LOAD_KOR_SEC_DATA(back, lines);
    } catch (const std::exception&) {
        std::abort(); // the import made a section the section reader refuses
    }
    return 0;
}
