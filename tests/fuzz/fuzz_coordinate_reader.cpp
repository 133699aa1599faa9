// The coordinate reader over the text-file layer, on any file.
//
// Input: byte 0 picks the selector index (-1 to 6); byte 1, when its top bit
// is set, stretches line (byte 1 & 63) % 40 + 1 to within two bytes of the
// line bound (byte 2 says where), so that short inputs reach the bound; the
// rest is the file.
// Properties, against a model of the line rules written here on its own:
//   - each field read gets its line: the bytes before LF, CRs dropped, cut at
//     the first Ctrl-Z, as Windows-1250; lines past the end are empty;
//   - fields are set in order, 12, 18, 24 or 30 of them by the index, and no
//     other;
//   - a needed line over the bound, or the value that takes the values over
//     their total, ends the load with the message naming its line, after
//     exactly the fields of the lines before it;
//   - only EInOutError escapes, and the file is closed.
#include "cogcalc/core/coordinate_fields.h"
#include "cogcalc/core/coordinate_reader.h"
#include "common/errors/exceptions.h"
#include "common/text/windows1250.h"
#include "tests/fuzz/fuzz_check.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

class RecordingForm : public cogcalc::CoordinateForm {
  public:
    explicit RecordingForm(int index) : index_(index) {}
    int SelectorIndex() const override { return index_; }
    void SetCoordinateText(int field, const std::string& utf8) override {
        FUZZ_CHECK(field == static_cast<int>(set.size()), "field %d after %zu", field, set.size());
        set.push_back(utf8);
    }
    std::vector<std::string> set;

  private:
    int index_;
};

std::vector<std::string> RawLines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t lf = std::min(bytes.find('\n', start), bytes.size());
        lines.push_back(bytes.substr(start, lf - start));
        start = lf + 1;
    }
    return lines;
}

std::string Stretched(std::string bytes, std::uint8_t how, std::uint8_t where) {
    if ((how & 0x80) == 0)
        return bytes;
    const int line = (how & 63) % 40; // 0-based
    std::size_t start = 0;
    for (int i = 0; i < line && start != std::string::npos; ++i) {
        start = bytes.find('\n', start);
        if (start != std::string::npos)
            ++start;
    }
    if (start == std::string::npos)
        return bytes;
    const std::size_t end = std::min(bytes.find('\n', start), bytes.size());
    const std::size_t length = cogcalc::kMaxCoordinateLineBytes - 2 + where % 5;
    if (end - start < length)
        bytes.insert(end, length - (end - start), 'x');
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3)
        return 0;
    const int index = data[0] % 8 - 1;
    const std::string bytes =
        Stretched(std::string(reinterpret_cast<const char*>(data + 3), size - 3), data[1], data[2]);
    const std::string name = fuzz::PrivateFolder() + "/vstup.dat";
    {
        std::ofstream out(name, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        FUZZ_CHECK(out.good());
    }

    // The model.
    const int records = index > 4 ? 10 : index > 3 ? 8 : index > 2 ? 6 : 4;
    std::vector<std::string> lines = RawLines(bytes);
    lines.resize(std::max<std::size_t>(lines.size(), 4 * records));
    std::vector<std::string> expected;
    std::optional<std::string> failure;
    std::size_t characters = 0;
    for (int line = 1; line <= 4 * records && !failure; ++line) {
        std::string raw = lines[static_cast<std::size_t>(line - 1)];
        if (raw.size() > cogcalc::kMaxCoordinateLineBytes) {
            failure = "Řádek " + std::to_string(line) + " souboru souřadnic je delší než " +
                      std::to_string(cogcalc::kMaxCoordinateLineBytes) + " znaků.";
        } else if (line % 4 != 1) {
            raw = raw.substr(0, raw.find('\x1A'));
            std::erase(raw, '\r');
            characters += raw.size(); // one byte, one character
            if (characters > cogcalc::kMaxCoordinateTextCharacters)
                failure = "Souřadnice v souboru mají do řádku " + std::to_string(line) +
                          " dohromady víc než " +
                          std::to_string(cogcalc::kMaxCoordinateTextCharacters) + " znaků.";
            else
                expected.push_back(common::Windows1250ToUtf8(raw));
        }
    }

    RecordingForm form(index);
    try {
        cogcalc::ReadCoordinateFile(name, form);
        FUZZ_CHECK(!failure, "expected: %s", failure->c_str());
    } catch (const common::EInOutError& e) {
        FUZZ_CHECK(failure && e.message() == *failure, "got: %s", e.message().c_str());
    }
    FUZZ_CHECK(form.set == expected, "%zu fields set, %zu expected", form.set.size(),
               expected.size());
    return 0;
}
