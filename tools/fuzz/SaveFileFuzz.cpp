// Coverage-guided target of the save file reader. The first byte picks the mode:
//   0      the rest is a whole save file (payload and HMAC) as it lies in the data folder;
//   1 to 5 the rest is a JSON text the target encrypts and signs with a test key, so the
//          mutations reach the end of decryption and the reader of one document (player,
//          inventory, state, version, counters).
// The reader documents no error of its own: a bad file gives "none" (logged). Reading a
// document may throw, which the storage catches and logs.

#include <optional>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "data/document/Inventory.h"
#include "data/document/Player.h"
#include "data/document/State.h"
#include "data/document/Version.h"
#include "services/save/Metadata.h"
#include "services/save/SaveCipher.h"
#include "services/save/SaveHelper.h"

namespace {

using services::SaveHelper;

const services::SaveCipher& TestCipher() {
    static const std::shared_ptr<const services::SaveCipher> cipher = services::SaveCipher::Derive(
        {"fuzz-password", "fuzz-password-salt", "fuzz-iv-password", "fuzz-iv-salt", 32, 16});
    return *cipher;
}

template <class T>
void ReadDocument(const std::string& text) {
    try {
        SaveHelper::FromJsonText<T>(text);
    } catch (const std::exception&) {
        // Logged by the storage, which then takes the backup.
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    TestCipher();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const int mode = data[0] % 6;
    std::vector<std::uint8_t> file;
    if (mode == 0) {
        file.assign(data + 1, data + size);
    } else {
        const services::SaveFileBytes encoded =
            SaveHelper::Encode(fuzz::Text(data + 1, size - 1), &TestCipher());
        file = encoded.payload;
        file.insert(file.end(), encoded.mac.begin(), encoded.mac.end());
    }
    std::optional<std::string> text;
    try {
        text = SaveHelper::DecodeFileBytes(std::move(file), "Fuzz.json", &TestCipher());
    } catch (const std::exception& e) {
        fuzz::Unexpected("The save file reader", e);
    }
    if (!text)
        return 0;
    switch (mode) {
        case 1:
            ReadDocument<data::Player>(*text);
            break;
        case 2:
            ReadDocument<data::Inventory>(*text);
            break;
        case 3:
            ReadDocument<data::State>(*text);
            break;
        case 4:
            ReadDocument<data::Version>(*text);
            break;
        default:
            ReadDocument<services::Metadata>(*text);
            break;
    }
    return 0;
}
