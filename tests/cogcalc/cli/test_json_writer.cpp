/*
 * Checks the writer's JSON both against literal expected texts and by parsing it back with
 * nlohmann::json as a second opinion. Single numbers each get a fresh writer, so no separator from
 * an earlier value can enter the text. The nesting test drives one writer through a whole
 * document, each key before its value and each Begin matched by its End.
 */
#include "cogcalc/cli/json_writer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>

namespace cogcalc {
namespace {

std::string NumberText(double x) {
    JsonWriter w;
    w.Number(x);
    return w.Text();
}

struct NumberCase {
    const char* name;
    double value;
    const char* text;
};

// Finite values take the fewest digits that still read back as the same double: 0.1 needs one, but
// 0.1 + 0.2 is a different double from 0.3 and needs 17. JSON has no infinity or NaN, so these
// become null.
const NumberCase kNumbers[] = {
    {"Whole", 2, "2"},
    {"OneTenth", 0.1, "0.1"},
    {"Third", 1.0 / 3, "0.3333333333333333"},
    {"SumNotATenth", 0.1 + 0.2, "0.30000000000000004"},
    {"NegativeZero", -0.0, "-0"},
    {"Large", 1e300, "1e+300"},
    {"SmallestSubnormal", std::numeric_limits<double>::denorm_min(), "5e-324"},
    {"Infinity", std::numeric_limits<double>::infinity(), "null"},
    {"NotANumber", std::numeric_limits<double>::quiet_NaN(), "null"},
};

class JsonNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(JsonNumberTest, IsTheShortestRoundTrip) {
    EXPECT_EQ(NumberText(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Values, JsonNumberTest, ::testing::ValuesIn(kNumbers),
                         [](const auto& info) { return std::string(info.param.name); });

// Every double written reads back bit for bit.
TEST(JsonWriter, NumbersReadBackExactly) {
    std::uint64_t bits = 0x3FF0000000000001u;
    for (int i = 0; i < 2000; ++i) {
        // Unsigned arithmetic wraps modulo 2^64, and the fixed start gives the same 2000 patterns
        // in every run.
        bits = bits * 6364136223846793005u + 1442695040888963407u;
        const double x = std::bit_cast<double>(bits);
        // These are written as null, which get<double>() refuses with an exception.
        if (!std::isfinite(x))
            continue;
        const double back = nlohmann::json::parse(NumberText(x)).get<double>();
        // Compared as bits because == would accept 0 for -0.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(x))
            << NumberText(x);
    }
}

TEST(JsonWriter, EscapesStringsAndNests) {
    static const char kText[] = "a\"b\\c\nd\re\tf\x01g\x7fh těžiště\0i";
    // The length is explicit because a plain C string would end at the \0 and lose the i.
    const std::string text(kText, sizeof kText - 1);
    JsonWriter w;
    w.BeginObject();
    w.Key("text");
    w.String(text);
    w.Key("list");
    w.BeginArray();
    w.Integer(-3);
    w.Bool(true);
    w.Null();
    w.BeginObject();
    w.EndObject();
    w.BeginArray();
    w.EndArray();
    w.EndArray();
    w.EndObject();
    EXPECT_EQ(w.Text(), "{\"text\": \"a\\\"b\\\\c\\nd\\re\\tf\\u0001g\\u007fh těžiště\\u0000i\", "
                        "\"list\": [-3, true, null, {}, []]}");
    const nlohmann::json parsed = nlohmann::json::parse(w.Text());
    EXPECT_EQ(parsed["text"].get<std::string>(), text);
}

} // namespace
} // namespace cogcalc
