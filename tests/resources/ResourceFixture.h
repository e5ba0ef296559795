/*
 * Supplies the shared state and file builders for the resource tests. The library reads time from
 * ticks_ through a callback, so budgets and idle periods pass only when a test calls AdvanceMs.
 * Bundles and the manifest are written under res before the library reads them, and EnterPlayMode
 * then runs the first frame for tests that need more than direct engine calls.
 */
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/assets/BundleFormat.h"
#include "engine/system/AssetFiles.h"
#include "resources/BundleMainfest.h"
#include "resources/ResourceClock.h"
#include "resources/ResourceMainfest.h"
#include "resources/ResourceManager.h"

namespace resources::testing {

// A data asset of the tests' own.
class Tuning : public engine::DataAsset {
public:
    int speed = 0;
    // Ties the JSON key "speed" to the member, so {"speed": 9} in a data file sets speed to 9.
    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("speed", &Tuning::speed));
    }
    static void RegisterOnce() {
        // The static local runs the registration once per process, although SetUp calls this for
        // each test.
        static const bool registered = [] {
            engine::Assets::RegisterDataType<Tuning>("ResourceTestTuning");
            return true;
        }();
        (void)registered;
    }
};

// A fresh engine (assets and data folders of its own, a log capture), a fresh resource
// library and a manual tick clock for the library's budget and idle times.
class ResourceFixture : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Tuning::RegisterOnce();
        ResourceManager::ResetForTests();
        ResourceClock::SetTickSourceForTests([this] { return ticks_; });
    }
    void TearDown() override {
        ResourceManager::ResetForTests();
        // The callback captures this, so it must be removed before the fixture object dies.
        ResourceClock::SetTickSourceForTests(nullptr);
        EngineFixture::TearDown();
    }

    void EnterPlayMode() { Frame(); }
    // Multiplies milliseconds by ticks per millisecond. Time moves at once, but no frame runs
    // until the test asks for one.
    void AdvanceMs(int64_t ms) { ticks_ += ms * (ResourceClock::TICKS_PER_SECOND / 1000); }

    // A bundle file res/<id>.assetbundle of the assets folder holding these entries
    // ("name.ext" -> content).
    void WriteBundle(int id, const std::map<std::string, std::string>& files) {
        std::vector<engine::bundleformat::Input> inputs;
        for (const auto& [file, text] : files) {
            // Splits at the last dot and keeps it with the extension: "word.txt" gives "word" and
            // ".txt". A name without a dot would make the second substr throw. The spans point
            // into the map's strings, which outlive the Write call.
            const size_t dot = file.rfind('.');
            inputs.push_back({file.substr(0, dot), file.substr(dot),
                              std::span<const uint8_t>(
                                  reinterpret_cast<const uint8_t*>(text.data()), text.size())});
        }
        const auto bytes = engine::bundleformat::Write("res/" + std::to_string(id), inputs);
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(engine::WriteFileAtomically(
            assets_.Path() / "res" / (std::to_string(id) + ".assetbundle"),
            std::span<const uint8_t>(bytes)));
    }

public:
    using LoadState = BundleManager::BundleLoadState;
    using StorePos = BundleManager::BundleStorePos;
    // Static and public so that free functions, such as those building sample manifests, can use
    // it too.
    static BundleManager::BundleState State(std::string id,
                                            LoadState load = LoadState::UnloadOnUnloadAsset,
                                            StorePos pos = StorePos::StreamingAssets) {
        BundleManager::BundleState s;
        s.bundleID = std::move(id);
        s.loadState = load;
        s.storePos = pos;
        return s;
    }

protected:
    // Writes res/manifest.bytes into the assets folder.
    void WriteManifest(const BundleManager::BundleMainfest& manifest) {
        manifest.SaveBytes((assets_.Path() / "res" / "manifest.bytes").string());
    }

    int64_t ticks_ = 0;
};

}  // namespace resources::testing
