// cogcalc-cli's input reader over the text-file layer, on any file.
//
// Input: byte 0 gives --count (2 to 5 when (byte 0 & 7) is one of them,
// else none); byte 1 the window's decimal separator ("," when odd, else
// "."); the rest is the file.
// Properties:
//   - only InputError escapes; its message is one line, names the file and
//     ends with a full stop;
//   - a measurement has at least two lines, at most five from a coordinate
//     file, and one value line per line unless a number was out of range;
//   - up to five lines, the window's own conversion of the texts handed to
//     it gives exactly the values read, and fails with EOverflow where the
//     reader found a number out of range: both agree on every field.
#include "cogcalc/cli/measurement_input.h"
#include "cogcalc/core/measurement.h"
#include "common/errors/exceptions.h"
#include "tests/fuzz/fuzz_check.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>

namespace {

bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

template <typename Vector> bool SamePoint(const cogcalc::Point& p, const Vector& v) {
    return SameBits(p.x.value(), v[0]) && SameBits(p.y.value(), v[1]) &&
           SameBits(p.z.value(), v[2]);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const int countByte = data[0] & 7;
    const std::optional<int> count =
        countByte >= 2 && countByte <= 5 ? std::optional<int>(countByte) : std::nullopt;
    const std::string separator = (data[1] & 1) != 0 ? "," : ".";
    const std::string path = fuzz::PrivateFolder() + "/input.txt";
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data + 2), std::streamsize(size - 2));

    cogcalc::MeasurementInput in;
    try {
        in = cogcalc::ReadMeasurementInput(path, count, separator);
    } catch (const cogcalc::InputError& e) {
        const std::string message = e.what();
        FUZZ_CHECK(message.rfind(path + ":", 0) == 0, "%s", message.c_str());
        FUZZ_CHECK(message.back() == '.', "%s", message.c_str());
        for (const char c : message)
            FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F, "%s", message.c_str());
        return 0;
    }

    FUZZ_CHECK(in.count >= 2, "count %d", in.count);
    FUZZ_CHECK(in.isTable || in.count <= cogcalc::kSuspensionSlots, "count %d", in.count);
    FUZZ_CHECK(!count || in.count == *count, "count %d", in.count);
    FUZZ_CHECK(in.outOfRange || in.lines.size() == std::size_t(in.count), "%zu lines of %d",
               in.lines.size(), in.count);
    if (in.count > cogcalc::kSuspensionSlots)
        return 0;
    try {
        const cogcalc::MeasurementSet window =
            cogcalc::GatherMeasurements(in.texts, in.count, separator);
        FUZZ_CHECK(!in.outOfRange, "the window read '%s'", in.outOfRange->c_str());
        for (int k = 0; k < in.count; ++k) {
            const cogcalc::SuspensionLine& line = window.suspensions[std::size_t(k)];
            FUZZ_CHECK(SamePoint(line.A, in.lines[std::size_t(k)].a), "line %d, A", k + 1);
            FUZZ_CHECK(SamePoint(line.B, in.lines[std::size_t(k)].b), "line %d, B", k + 1);
        }
    } catch (const common::EOverflow&) {
        FUZZ_CHECK(in.outOfRange.has_value(), "the window overflowed, the reader did not");
    } catch (const common::EConvertError& e) {
        FUZZ_CHECK(false, "the window could not convert: %s", e.message().c_str());
    }
    return 0;
}
