/*
 * Lets tests play the server for the cloud store without a network. The fixture hands the store
 * copies of its own documents, and a recording service keeps each request the store makes. A test
 * edits the documents, calls SyncAndWait, inspects what was recorded and then raises a reply
 * through ClientNetworkService, which the store handles before the call returns.
 */
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/HashUtility.h"
#include "engine/EngineFixture.h"
#include "services/ServicesReset.h"
#include "services/cloud/CloudStorageService.h"
#include "services/online/ClientNetworkService.h"
#include "services/server/IServerNetworkService.h"

namespace cloudtest {

// An account-service proxy that records the two cloud requests and ignores the rest.
class RecordingOnlineService : public services::IServerNetworkService {
public:
    // Shared ownership keeps a sent package available for inspection after the store has moved on.
    // The lists have no lock, so requests must be made on the thread that runs the frames.
    std::vector<std::shared_ptr<const services::CloudDocumentPackage>> uploads;
    std::vector<std::shared_ptr<const services::CloudPatchPackage>> syncs;

    void UploadCloudDocument(std::shared_ptr<const services::CloudDocumentPackage> p) override {
        uploads.push_back(std::move(p));
    }
    void SyncCloudDocument(std::shared_ptr<const services::CloudPatchPackage> p) override {
        syncs.push_back(std::move(p));
    }
    void CreateAccount(std::shared_ptr<const services::AccountArgs>) override {}
    void Login(std::shared_ptr<const services::AccountArgs>) override {}
    void Logout() override {}
    void Reconnect(std::shared_ptr<const services::ReconnectArgs>) override {}
    void GetServerVersion() override {}
    void SetUsername(const std::string&) override {}
    void SetUserIcon(const std::string&) override {}
    void SetPlayerLevel(int32_t) override {}
    void SetDeviceToken(const std::string&) override {}
    void SetPlatformInfo(std::shared_ptr<const services::PlatformInfo>) override {}
    void GetAccountData() override {}
    void GetGameStateData() override {}
    void GetMailboxData() override {}
    void GetSocialData() override {}
    void ReadMail(int32_t) override {}
    void ClaimMailReward(int32_t) override {}
    void GetLadderRank() override {}
    void GetNoticeboard() override {}
    void RedeemGift(const std::string&) override {}
    void SendServiceMail(std::shared_ptr<const services::ServiceMailMessage>) override {}
    void GetPopup() override {}
    void DownloadCloudDocument() override {}

    // Counts both kinds together, so a wait need not know whether the store chose an upload or a
    // patch.
    std::size_t Requests() const { return uploads.size() + syncs.size(); }
};

// Derives the hash from the text, so the two agree. The counter is the caller's choice and is not
// raised automatically when a text changes.
inline services::CloudDocument Document(const std::string& data, int32_t version) {
    return {version, core::HashUtility::GetMD5Hash(data), data};
}

// The store on a scene object, its documents from `documents`, its requests recorded.
class CloudFixture : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        services::ResetServicesForTests();
        documents_.player = Document(R"({"Gold":100,"Name":"A"})", 1);
        documents_.inventory = Document(R"({"Items":[1,2]})", 1);
        documents_.state = Document(R"({"Level":3})", 1);
        documents_.version = Document(R"({"Version":"1.0.1"})", 1);
        // The lambda returns the package by value, so later edits to documents_ do not reach a
        // package already handed out.
        services::CloudStorageService::SetPackageSource([this] { return documents_; });
        services::ClientNetworkService::Instance().SetServerService(online_);
        store_ = &engine::GameObject::Create("Cloud").AddComponent<services::CloudStorageService>();
    }
    void TearDown() override {
        // The source captured this fixture, so it is removed before the fixture is destroyed; a
        // later call would otherwise use a dangling pointer.
        services::CloudStorageService::SetPackageSource(nullptr);
        services::ResetServicesForTests();
        EngineFixture::TearDown();
    }

    // Runs frames until the store has sent its request or found nothing to send (at most
    // 2,000 rounds of 1 ms).
    void SyncAndWait() {
        store_->Sync();
        for (int round = 0; round < 2000; ++round) {
            // Read before the frame, since the request is sent while the frame runs.
            const std::size_t before = online_->Requests();
            Frame(0.001);
            // The second condition ends the wait when the documents are unchanged and no request
            // will come.
            if (online_->Requests() > before || !store_->SyncUnderWay())
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ADD_FAILURE() << "the sync never ended";
    }
    void ReplyUpload(services::CloudStorageResult result) {
        services::ClientNetworkService::Instance().ReplyUploadCloudDocumentEvent.Raise(result);
    }
    void ReplySync(services::CloudStorageResult result) {
        services::ClientNetworkService::Instance().ReplySyncCloudDocumentEvent.Raise(result);
    }

    services::CloudDocumentPackage documents_;
    std::shared_ptr<RecordingOnlineService> online_ = std::make_shared<RecordingOnlineService>();
    // Not owned here: the component belongs to the scene object created in SetUp.
    services::CloudStorageService* store_ = nullptr;
};

}  // namespace cloudtest
