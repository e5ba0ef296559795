#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "engine/fields/Enum.h"
#include "engine/fields/Fields.h"

namespace services {

// The records of the cloud copy of the save documents, carried as BSON objects.

enum class CloudStorageResult : int32_t {
    Success = 0,
    InvalidArgument = 1,
    InvalidHash = 2,
    InvalidVersion = 3,
    InvalidPatch = 4
};
ENGINE_ENUM(CloudStorageResult, Success, InvalidArgument, InvalidHash, InvalidVersion, InvalidPatch)

// One document: its save counter, its JSON text and the MD5 of that text.
struct CloudDocument {
    int32_t docVersion = 0;
    std::string hash;
    std::string data;

    static constexpr auto DeclaredFields() {
        using T = CloudDocument;
        return std::make_tuple(engine::Field("docVersion", &T::docVersion),
                               engine::Field("hash", &T::hash), engine::Field("data", &T::data));
    }
};

// The four save documents.
struct CloudDocumentPackage {
    CloudDocument player;
    CloudDocument inventory;
    CloudDocument state;
    CloudDocument version;

    static constexpr auto DeclaredFields() {
        using T = CloudDocumentPackage;
        return std::make_tuple(
            engine::Field("player", &T::player), engine::Field("inventory", &T::inventory),
            engine::Field("state", &T::state), engine::Field("version", &T::version));
    }
};

// The change of one document from the server's copy: the two save counters, an RFC 6902
// JSON Patch (empty: no change of content) and the MD5 of the patched text (empty with no
// patch).
struct CloudPatch {
    int32_t sourceDocVersion = 0;
    int32_t targetDocVersion = 0;
    std::string hash;
    std::string diff;

    static constexpr auto DeclaredFields() {
        using T = CloudPatch;
        return std::make_tuple(engine::Field("sourceDocVersion", &T::sourceDocVersion),
                               engine::Field("targetDocVersion", &T::targetDocVersion),
                               engine::Field("hash", &T::hash), engine::Field("diff", &T::diff));
    }
};

struct CloudPatchPackage {
    CloudPatch player;
    CloudPatch inventory;
    CloudPatch state;
    CloudPatch version;

    static constexpr auto DeclaredFields() {
        using T = CloudPatchPackage;
        return std::make_tuple(
            engine::Field("player", &T::player), engine::Field("inventory", &T::inventory),
            engine::Field("state", &T::state), engine::Field("version", &T::version));
    }
};

}  // namespace services
