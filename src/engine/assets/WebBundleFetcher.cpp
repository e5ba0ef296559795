#include "engine/assets/WebBundleFetcher.h"

#include "engine/net/WebRequest.h"

namespace engine {

BundleFetcher WebBundleFetcher() {
    return [](const std::string& url, std::function<void(FetchResult)> done) {
        std::shared_ptr<WebRequest> request = WebRequest::Get(url);
        // The request keeps itself alive until it completes: its callback list holds it.
        request->OnCompleted([request, done](AsyncOperation&) {
            if (request->Result() == WebResult::Success)
                done({true, request->Bytes(), {}});
            else
                done({false, {}, request->Error()});
        });
    };
}

}  // namespace engine
