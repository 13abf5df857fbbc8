// libFuzzer target: the throttled PNG decoder must fail cleanly on any input, never crash,
// hang or allocate what a hostile header claims. The last byte picks the channel count.

#include <cstddef>
#include <cstdint>

#include "Resources/ThrottledPngDecoder.h"
#include "utils/Timer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Timer timer;
    timer.start();
    mivom::ThrottledPngDecoder decoder(1.0e9f, 1.0e9f, timer);
    mivom::PngImage image;
    const int channels = size ? data[size - 1] % 5 : 4;
    decoder.decodeMemory(data, size, channels, image);
    return 0;
}
