// Registry files: any bytes parse; writing back and parsing again is stable, and a change made
// to the parsed file survives the round trip.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/registry_document.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using plat::reg::Document;
    using plat::reg::Root;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Document doc = Document::Parse(bytes);
    const std::string once = doc.Serialize();
    Document again = Document::Parse(once);
    if (again.Serialize() != once) std::abort();

    // Every key and value the file holds can be listed and read.
    const std::vector<std::string> none;
    for (const auto& sub : again.SubKeys(Root::kLocalMachine, none)) {
        const std::vector<std::string> path{sub};
        for (const auto& name : again.ValueNames(Root::kLocalMachine, path)) {
            plat::reg::Value v;
            (void)again.Query(Root::kLocalMachine, path, name, &v);
        }
    }

    const std::vector<std::string> key{"SOFTWARE", "VELDANE"};
    if (again.SetDword(Root::kLocalMachine, key, "LCID", 0x804) != plat::reg::kOk) std::abort();
    Document changed = Document::Parse(again.Serialize());
    plat::reg::Value v;
    if (changed.Query(Root::kLocalMachine, key, "lcid", &v) != plat::reg::kOk ||
        v.AsDword() != 0x804u)
        std::abort();
    return 0;
}
