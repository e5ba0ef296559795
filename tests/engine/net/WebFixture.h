#pragma once

#include <chrono>
#include <memory>
#include <ostream>
#include <span>
#include <thread>

#include "engine/EngineFixture.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebSystem.h"
#include "engine/net/WebWorker.h"
#include "engine/system/Paths.h"

namespace engine {
inline void PrintTo(WebResult result, std::ostream* out) {
    *out << EnumToString(result);
}
}  // namespace engine

namespace engine::testing {

// Stands in for the texture module: "decodes" bytes that start with the PNG signature.
class FakeTexture : public Object {
public:
    size_t byteCount = 0;
};

inline std::shared_ptr<Object> FakeDecode(std::span<const uint8_t> bytes) {
    if (bytes.size() < 8 || bytes[0] != 0x89 || bytes[1] != 'P')
        return nullptr;
    auto texture = std::make_shared<FakeTexture>();
    texture->byteCount = bytes.size();
    return texture;
}

inline const std::string pngBytes = std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);

// An engine fixture with a data folder of its own and the fake image decoder installed.
class WebFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Paths::SetPersistentDataPath(data_.Path());
        WebRequest::SetImageDecoder(FakeDecode);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        WebRequest::SetImageDecoder(nullptr);
    }

    // Runs frames until the request is done (with a generous bound so a fault cannot hang
    // the suite); false if it never finished.
    bool FramesUntilDone(const WebRequest& request) {
        for (int i = 0; i < 5000 && !request.IsDone(); ++i) {
            Frame();
            if (!request.IsDone())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return request.IsDone();
    }

    std::string FileUrl(const std::filesystem::path& path) { return "file://" + path.string(); }

    TempFolder data_;
};

}  // namespace engine::testing
