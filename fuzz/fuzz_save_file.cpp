// Save files: any bytes on disk (plain or scrambled) read as a whole record or take the
// unsuccessful path, never both, never neither; a record that reads saves and reads back equal.
// The first byte chooses the form: odd, the rest is JSON text that is scrambled first; even, the
// rest is the file as it is.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/BackgroundFileWriter.h"
#include "engine/reflect/FieldVisitor.h"
#include "fuzz/support/Scratch.h"
#include "mobile/save/DataSaveLoad.h"

using MobileGameSystems::DataSaveLoad;

namespace {

struct Record {
    std::string text;
    int32_t value = 0;
    int64_t big = 0;
    bool flag = false;
    std::vector<int32_t> list;
    void Fields(engine::FieldVisitor& v) {
        engine::Visit(v, "text", text);
        engine::Visit(v, "value", value);
        engine::Visit(v, "big", big);
        engine::Visit(v, "flag", flag);
        engine::Visit(v, "list", list);
    }
    bool operator==(const Record&) const = default;
};

int Read(Record& out) {
    int callbacks = 0, ok = 0;
    DataSaveLoad::ReadSavedObject<Record>(
        "fuzz",
        [&](Record r) {
            out = std::move(r);
            ++callbacks;
            ok = 1;
        },
        [&] { ++callbacks; });
    if (callbacks != 1 || DataSaveLoad::IsLoading()) __builtin_trap();
    return ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const auto& folder = fuzz::Scratch();
    std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] & 1) {
        std::string why;
        body = DataSaveLoad::Scramble(body, why).value();
    }
    std::ofstream(folder / "fuzz", std::ios::binary | std::ios::trunc) << body;
    Record first;
    if (Read(first)) {
        bool saved = false;
        DataSaveLoad::SaveObject("fuzz", first, false, [&](bool ok) { saved = ok; });
        engine::BackgroundFileWriter::Shared().Flush();  // delivers the save's outcome
        Record second;
        if (!saved || !Read(second) || !(second == first)) __builtin_trap();
    }
    return 0;
}
