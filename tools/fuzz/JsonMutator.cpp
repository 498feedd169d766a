/*
 * Parses an input that is a JSON object, puts values from a fixed list into its tree and writes it
 * back over the buffer, leaving other inputs to libFuzzer's own mutation of bytes.
 */
#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <random>

using nlohmann::json;

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

/// Most changes of single bytes only break the JSON, so three mutations in four give a few members awkward values.
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned seed) {
    constexpr std::ptrdiff_t MaxBrackets = 200; // writing JSON out is recursive
    static const json Awkward = json::parse(R"([0, -1, 1, 2, 6, 31, 91, 5000, 0.5, -0.5, 1e-30, 1e6, 1e9, 2147483647,
        -2147483648, 2147483648, 999999999999999, 9007199254740992, -9007199254740992, 18446744073709551615, 1e38, 1e308,
        "", "7", " 7 ", "nan", "1e30%", "{}", "\u0000", "\n\n\n", "兽", null, true, [], {}, [[]], [0, 0], [1e6, 1e-6]])");

    std::minstd_rand dice(seed);
    // The last argument turns exceptions off: broken JSON gives a discarded value, which is no
    // object.
    json value = json::parse(data, data + size, nullptr, false);
    if (!value.is_object() || value.empty() || std::count(data, data + size, '[') > MaxBrackets || dice() % 4 == 0) {
        return LLVMFuzzerMutate(data, size, maxSize);
    }

    // An object of nine members gets 1 + dice() % 3, so one to three changes.
    for (auto changes = 1 + dice() % (1 + value.size() / 4); changes > 0; --changes) {
        json* member = &value;
        // The first step leaves the root, which thus stays a filled object. Below it, a filled
        // container is replaced whole one time in eight.
        do {
            member = &*std::next(member->begin(), static_cast<int>(dice() % member->size()));
        } while (member->is_structured() && !member->empty() && dice() % 8 != 0);
        *member = Awkward[dice() % Awkward.size()];
    }
    const std::string text = value.dump();
    // Nothing is written yet, so the old size hands the input back unchanged.
    if (text.size() > maxSize) return size;
    std::ranges::copy(text, data);
    return text.size();
}
