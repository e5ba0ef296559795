// Coverage-guided target of the image decoder (PNG and JPEG, as remote images and bundles
// hand it): a bad image is an error in its result, never an exception.

#include "FuzzSupport.h"
#include "engine/render/ImageCodec.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        engine::ImageCodec::Decode(std::span(data, size));
    } catch (const std::exception& e) {
        fuzz::Unexpected("The image decoder", e);
    }
    return 0;
}
