// Fuzz target: arbitrary bytes fed to the live protocol's reader, in two pieces. It must never crash;
// every message it finds must encode to bytes that stand in the input, and read alone gives itself.
#include "device/LiveProtocol.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Live::Reader reader(512);
    const std::size_t half = size / 2;
    std::vector<Live::Reader::Event> events = reader.Feed(data, half);
    const std::vector<Live::Reader::Event> rest = reader.Feed(data + half, size - half);
    events.insert(events.end(), rest.begin(), rest.end());
    for (const Live::Reader::Event &event : events) {
        if (event.kind != Live::Reader::Event::Found)
            continue;
        const std::vector<std::uint8_t> bytes = Live::Encoded(event.message);
        if (std::search(data, data + size, bytes.begin(), bytes.end()) == data + size)
            std::abort();
        Live::Reader alone(512);
        const auto again = alone.Feed(bytes.data(), bytes.size());
        if (again.size() != 1 || !(again[0].message == event.message))
            std::abort();
    }
    return 0;
}
