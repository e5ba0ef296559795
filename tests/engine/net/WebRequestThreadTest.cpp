#include <gtest/gtest.h>

#include <fstream>

#include "engine/net/LocalHttpServer.h"
#include "engine/net/WebFixture.h"
#include "engine/routine/Routine.h"

using namespace engine;
using namespace engine::testing;

namespace {

// Downloads that really run on the worker thread, against a server on this machine.
class WebRequestThreadTest : public WebFixture {};

TEST_F(WebRequestThreadTest, DownloadsTextAndBytes) {
    struct Case {
        const char* name;
        std::string contentType;
        std::string body;
        bool image;
    };
    const Case cases[] = {
        {"text", "text/plain; charset=utf-8", "{\"enablePatchServer\": true}", false},
        {"binary", "application/octet-stream", std::string("\0\xff\x01zero\0", 8), false},
        {"image", "image/png", pngBytes, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalHttpServer server;
        server.AnswerOnce(LocalHttpServer::Response(200, "OK", c.contentType, c.body));
        auto request = WebRequest::Get(server.Url("/config/serverConfig.json"));
        EXPECT_FALSE(request->IsDone());
        ASSERT_TRUE(FramesUntilDone(*request));
        server.Join();
        EXPECT_TRUE(server.Request().starts_with("GET /config/serverConfig.json HTTP/1.1\r\n"));

        EXPECT_FALSE(request->HasError()) << request->Error();
        EXPECT_EQ(request->Result(), WebResult::Success);
        EXPECT_EQ(request->ResponseCode(), 200);
        EXPECT_EQ(request->Text(), c.body);
        EXPECT_EQ(request->Bytes(), std::vector<uint8_t>(c.body.begin(), c.body.end()));
        EXPECT_EQ(request->ContentType(), c.contentType);
        EXPECT_EQ(request->IsImage(), c.image);
        EXPECT_EQ(request->Progress(), 1.0f);
        auto texture = request->TextureAs<FakeTexture>();
        EXPECT_EQ(texture != nullptr, c.image);
        if (texture) {
            EXPECT_EQ(texture->byteCount, c.body.size());
        }
    }
}

TEST_F(WebRequestThreadTest, TextureRequestsDecodeThroughTheInstalledHook) {
    struct Case {
        const char* name;
        std::string body;
        bool decoder;
        WebResult result;
        const char* error;
    };
    const Case cases[] = {
        {"image", pngBytes, true, WebResult::Success, ""},
        {"not an image", "<html>sorry</html>", true, WebResult::DataProcessingError,
         "not a readable image"},
        {"no decoder", pngBytes, false, WebResult::DataProcessingError, "no image decoder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WebRequest::SetImageDecoder(c.decoder ? WebRequest::ImageDecoder(FakeDecode) : nullptr);
        LocalHttpServer server;
        server.AnswerOnce(LocalHttpServer::Response(200, "OK", "image/png", c.body));
        auto request = WebRequest::GetTexture(server.Url("/icon.png"));
        ASSERT_TRUE(FramesUntilDone(*request));
        EXPECT_EQ(request->Result(), c.result);
        EXPECT_NE(request->Error().find(c.error), std::string::npos) << request->Error();
        EXPECT_EQ(request->TextureAs<FakeTexture>() != nullptr, c.result == WebResult::Success);
        EXPECT_EQ(request->Bytes().size(), c.body.size());
    }
}

TEST_F(WebRequestThreadTest, AnErrorStatusIsAProtocolErrorWithTheBodyKept) {
    LocalHttpServer server;
    server.AnswerOnce(LocalHttpServer::Response(404, "Not Found", "text/html", "no such page"));
    auto request = WebRequest::Get(server.Url("/missing"));
    ASSERT_TRUE(FramesUntilDone(*request));
    EXPECT_TRUE(request->HasError());
    EXPECT_EQ(request->Result(), WebResult::ProtocolError);
    EXPECT_EQ(request->ResponseCode(), 404);
    EXPECT_EQ(request->Error(), "HTTP/1.1 404 Not Found");
    EXPECT_EQ(request->Text(), "no such page");
}

TEST_F(WebRequestThreadTest, AnAnswerLongerThanTheLimitEndsWithAnError) {
    LocalHttpServer server;
    server.ServePaths(
        {{"/big", LocalHttpServer::Response(200, "OK", "text/plain", std::string(5000, 'x'))}});
    WriteAsset("Data/big.txt", std::string(5000, 'y'));
    WebRequestOptions limited;
    limited.maxBytes = 4096;
    auto big = WebRequest::Get(server.Url("/big"), limited);
    auto file = WebRequest::Get(FileUrl(assets_.Path() / "Data/big.txt"), limited);
    limited.maxBytes = 5000;
    auto fits = WebRequest::Get(server.Url("/big"), limited);
    for (auto* request : {big.get(), file.get(), fits.get()})
        ASSERT_TRUE(FramesUntilDone(*request));
    for (auto* request : {big.get(), file.get()}) {
        EXPECT_EQ(request->Result(), WebResult::ConnectionError);
        EXPECT_NE(request->Error().find("larger than 4096 bytes"), std::string::npos)
            << request->Error();
    }
    EXPECT_FALSE(fits->HasError()) << fits->Error();
    EXPECT_EQ(fits->Bytes().size(), 5000u);
    EXPECT_EQ(server.RequestCount("/big"), 2);
}

TEST_F(WebRequestThreadTest, AServerThatNeverAnswersTimesOut) {
    LocalHttpServer silent;  // listens, never answers
    auto request = WebRequest::Get(silent.Url("/slow"), {.connectTimeout = 5, .timeout = 0.2f});
    ASSERT_TRUE(FramesUntilDone(*request));
    EXPECT_TRUE(request->HasError());
    EXPECT_EQ(request->Result(), WebResult::ConnectionError);
    EXPECT_NE(request->Error().find("timed out"), std::string::npos) << request->Error();
    EXPECT_EQ(request->ResponseCode(), 0);
}

TEST_F(WebRequestThreadTest, ReadsFilesOfTheAssetsAndDataFolders) {
    WriteAsset("Data/Common/hello world.txt", "hello from the assets");
    std::filesystem::create_directories(data_.Path() / "ImageCache");
    std::ofstream(data_.Path() / "ImageCache" / "-1234", std::ios::binary) << pngBytes;

    auto text = WebRequest::Get(FileUrl(assets_.Path() / "Data/Common/hello%20world.txt"));
    // The way a cache path is often glued on: "file:///" + an absolute path.
    auto image = WebRequest::Get("file:///" + (data_.Path() / "ImageCache/-1234").string());
    auto missing = WebRequest::Get(FileUrl(assets_.Path() / "Data/absent.txt"));
    ASSERT_TRUE(FramesUntilDone(*text));
    ASSERT_TRUE(FramesUntilDone(*image));
    ASSERT_TRUE(FramesUntilDone(*missing));

    EXPECT_FALSE(text->HasError()) << text->Error();
    EXPECT_EQ(text->Text(), "hello from the assets");
    EXPECT_EQ(text->ResponseCode(), 200);
    EXPECT_FALSE(text->IsImage());

    EXPECT_FALSE(image->HasError()) << image->Error();
    EXPECT_EQ(image->ContentType(), "image/png");
    EXPECT_TRUE(image->IsImage());
    EXPECT_NE(image->TextureAs<FakeTexture>(), nullptr);

    EXPECT_EQ(missing->Result(), WebResult::ConnectionError);
    EXPECT_NE(missing->Error().find("no such file"), std::string::npos) << missing->Error();
}

Routine FetchConfig(std::string url, std::vector<std::string>& steps) {
    steps.push_back("asked");
    auto request = WebRequest::Get(std::move(url));
    co_await request;
    steps.push_back(request->HasError() ? "failed" : "got " + request->Text());
}

TEST_F(WebRequestThreadTest, ARoutineWaitsForTheDownload) {
    LocalHttpServer server;
    server.AnswerOnce(LocalHttpServer::Response(200, "OK", "application/json", "{}"));
    std::vector<std::string> steps;
    auto& host = GameObject::Create("Loader").AddComponent<Recorder>();
    host.StartRoutine(FetchConfig(server.Url("/config"), steps));
    EXPECT_EQ(steps, std::vector<std::string>{"asked"});
    for (int i = 0; i < 5000 && steps.size() < 2; ++i) {
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(steps, (std::vector<std::string>{"asked", "got {}"}));
}

TEST_F(WebRequestThreadTest, AbortEndsTheRequestAtOnce) {
    LocalHttpServer silent;
    auto request = WebRequest::Get(silent.Url("/never"));
    int completions = 0;
    request->OnCompleted([&](AsyncOperation&) { ++completions; });
    Frame();
    request->Abort();
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->Result(), WebResult::ConnectionError);
    EXPECT_EQ(request->Error(), "Request aborted");
    request->Abort();
    Frame();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(WebSystem::Get().InFlightCount(), 0u);
}

TEST_F(WebRequestThreadTest, ResetAndQuitStopTheWorkerThread) {
    {
        LocalHttpServer silent;
        auto abandoned = WebRequest::Get(silent.Url("/never"));
        EXPECT_EQ(WebWorker::LiveCount(), 1);
        Engine::Reset();
        EXPECT_EQ(WebWorker::LiveCount(), 0);
        EXPECT_FALSE(abandoned->IsDone());
    }
    LocalHttpServer silent;
    auto request = WebRequest::Get(silent.Url("/never"));
    Frame();
    EXPECT_EQ(WebWorker::LiveCount(), 1);
    Engine::Get().Shutdown();
    EXPECT_EQ(WebWorker::LiveCount(), 0);
    ASSERT_TRUE(request->IsDone());
    EXPECT_NE(request->Error().find("quitting"), std::string::npos);
    auto late = WebRequest::Get(silent.Url("/late"));
    EXPECT_TRUE(late->HasError());
    EXPECT_EQ(WebWorker::LiveCount(), 0);
}

}  // namespace
