#include <gtest/gtest.h>

#include <filesystem>

#include "engine/net/UrlCheck.h"
#include "engine/net/WebFixture.h"

using namespace engine;
using namespace engine::testing;

namespace {

// Refusals never reach the network or the worker thread.
class WebRequestTest : public WebFixture {};

TEST_F(WebRequestTest, OtherSchemesAndForeignFilesAreRefusedOnTheNextFrame) {
    WriteAsset("Data/inside.txt", "ok");
    std::filesystem::create_symlink("/etc/passwd", assets_.Path() / "Data/link.txt");
    const std::string assets = assets_.Path().string();
    struct Case {
        std::string url;
        const char* reason;
    };
    const Case cases[] = {
        {"ftp://example.com/file.txt", "scheme \"ftp\" is not supported"},
        {"FTP://example.com/file.txt", "scheme \"ftp\" is not supported"},
        {"gopher://example.com/", "not supported"},
        {"file:///etc/passwd", "only files inside the game's assets or data folder"},
        {"file://" + assets + "/../outside.txt", "only files inside"},
        {"file://" + assets + "/Data/%2e%2e/%2e%2e/outside.txt", "only files inside"},
        {"file://" + assets + "/Data/link.txt", "only files inside"},
        {"file://" + assets, "only files inside"},
        {"file://fileserver/share/x.txt", "must name a file on this device"},
        {"file://" + assets + "/Data/inside%00.txt", "malformed %-escape"},
        {"http://", "names no host"},
        {"https:///path", "names no host"},
        {"http://exa mple.com/", "must be %-escaped"},
        {"mailto:someone@example.com", "expected \"mailto://\""},
        {"just some words", "is not a URL"},
        {"", "is not a URL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        auto request = WebRequest::Get(c.url);
        int completions = 0;
        request->OnCompleted([&](AsyncOperation&) { ++completions; });
        EXPECT_FALSE(request->IsDone());
        Frame();
        ASSERT_TRUE(request->IsDone());
        EXPECT_EQ(completions, 1);
        EXPECT_TRUE(request->HasError());
        EXPECT_EQ(request->Result(), WebResult::ConnectionError);
        EXPECT_NE(request->Error().find(c.reason), std::string::npos) << request->Error();
        EXPECT_EQ(request->ResponseCode(), 0);
        EXPECT_TRUE(request->Bytes().empty());
    }
    EXPECT_EQ(WebWorker::LiveCount(), 0);
}

TEST_F(WebRequestTest, ARefusalAskedForDuringAFrameArrivesOnTheNextOne) {
    std::shared_ptr<WebRequest> request;
    auto& host = GameObject::Create("Host").AddComponent<Recorder>();
    host.onUpdate = [&] {
        if (!request)
            request = WebRequest::Get("ftp://example.com/");
    };
    Frame();
    ASSERT_TRUE(request);
    EXPECT_FALSE(request->IsDone());
    Frame();
    EXPECT_TRUE(request->IsDone());
}

TEST_F(WebRequestTest, FileUrlsResolveInsideTheGamesFolders) {
    WriteAsset("Data/a b.txt", "x");
    const auto assets = std::filesystem::weakly_canonical(assets_.Path());
    const auto data = std::filesystem::weakly_canonical(data_.Path());
    const std::filesystem::path folders[] = {assets, data};
    struct Case {
        std::string url;
        std::filesystem::path expected;
    };
    const Case cases[] = {
        {"file://" + assets.string() + "/Data/a%20b.txt", assets / "Data/a b.txt"},
        {"file:///" + assets.string() + "/Data/a b.txt", assets / "Data/a b.txt"},
        {"file://localhost" + assets.string() + "/Data/../Data/a b.txt", assets / "Data/a b.txt"},
        {"FILE://" + data.string() + "/ImageCache/123", data / "ImageCache/123"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        std::string error;
        auto target = CheckUrl(c.url, folders, error);
        ASSERT_TRUE(target) << error;
        EXPECT_EQ(target->kind, UrlTarget::Kind::File);
        EXPECT_EQ(target->file, c.expected);
    }
}

}  // namespace
