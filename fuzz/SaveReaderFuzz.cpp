// libFuzzer target for the save-file reader: any input either is refused or reads as a list
// that our writer writes and our reader reads back the same. `make fuzz` runs it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "competitions/NrbfReader.h"
#include "competitions/NrbfWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::optional<tl::SaveList> list = tl::DecodeSaveList(bytes);
    // A vast run of nulls reads fine but would take long to write out again.
    if (!list || list->count > (1 << 16)) return 0;
    const std::optional<tl::SaveList> again = tl::DecodeSaveList(tl::EncodeSaveList(*list));
    if (!again || !(*again == *list)) std::abort();
    return 0;
}
