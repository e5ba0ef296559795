// Cost of coding one 2 KiB state push (encode on the sender, decode on the receiver) with
// compression and encryption each on or off; the run with both off is the baseline the
// others are read against.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "data/net/NetBuffer.h"
#include "services/net/MessageCodec.h"

namespace {

using services::net::MessageCodec;

// A state push of about 2 KiB: the id, then records of a few small fields each, as a
// changed level table sends them.
data::NetBuffer StatePush() {
    data::NetBuffer push;
    push.WriteUInt16(27345);
    for (int32_t level = 0; push.LengthBytes() < 2048; ++level) {
        push.WriteInt32(level);
        push.WriteBoolean(level % 3 == 0);
        push.WriteInt32(level % 4);
        push.WriteString("level_" + std::to_string(level % 40));
    }
    return push;
}

void BM_CodeStatePush(benchmark::State& state) {
    const bool compression = state.range(0) != 0;
    const bool encryption = state.range(1) != 0;
    MessageCodec::SetEnableCompression(compression);
    MessageCodec::SetEnableEncryption(encryption);
    MessageCodec sender("BenchKy");
    MessageCodec receiver("BenchKy");
    const data::NetBuffer push = StatePush();
    std::size_t sent = 0;
    for (auto _ : state) {
        data::NetBuffer message = push;
        sent = sender.EncodeMessage(message);
        receiver.DecodeMessage(message);
        benchmark::DoNotOptimize(message.Data().data());
    }
    state.counters["bytes_sent"] = static_cast<double>(sent);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(push.LengthBytes()));
    MessageCodec::SetEnableCompression(true);
    MessageCodec::SetEnableEncryption(true);
}
BENCHMARK(BM_CodeStatePush)
    ->ArgNames({"compression", "encryption"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1});

}  // namespace
