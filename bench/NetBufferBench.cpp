// Cost of writing and reading the sample record of the buffer tests, completely (a new
// record) and with one changed field, alone and as the 100 entries of a dictionary delta.
#include <benchmark/benchmark.h>

#include <memory>

#include "../tests/data/net/SampleRecord.h"
#include "core/Dictionary.h"
#include "data/net/NetBuffer.h"
#include "data/net/NetBufferExtension.h"

namespace {

using data::NetBuffer;
using data::NetBufferExtension;
using data::testing::MakeRecord;
using data::testing::SampleRecord;
using Records = core::Dictionary<int32_t, std::shared_ptr<SampleRecord>>;

void Fill(SampleRecord& record, int32_t id) {
    record.SetId(id);
    record.SetName("Level record");
    record.SetIsNew(true);
}

void BM_EncodeFullRecord(benchmark::State& state) {
    SampleRecord record;
    Fill(record, 42);
    for (auto _ : state) {
        record.SetDirtyFlags(-1);
        NetBuffer buffer;
        record.Serialize(buffer);
        benchmark::DoNotOptimize(buffer.Data().data());
    }
}
BENCHMARK(BM_EncodeFullRecord);

void BM_EncodeOneField(benchmark::State& state) {
    SampleRecord record;
    Fill(record, 42);
    bool isNew = false;
    for (auto _ : state) {
        record.SetIsNew(isNew = !isNew);
        NetBuffer buffer;
        record.Serialize(buffer);
        benchmark::DoNotOptimize(buffer.Data().data());
    }
}
BENCHMARK(BM_EncodeOneField);

void BM_DecodeFullRecord(benchmark::State& state) {
    SampleRecord source;
    Fill(source, 42);
    NetBuffer buffer;
    source.Serialize(buffer);
    for (auto _ : state) {
        buffer.SetPosition(0);
        SampleRecord record;
        record.Deserialize(buffer);
        benchmark::DoNotOptimize(record.Id());
    }
}
BENCHMARK(BM_DecodeFullRecord);

void BM_DecodeOneField(benchmark::State& state) {
    SampleRecord source;
    Fill(source, 42);
    NetBuffer ignored;
    source.Serialize(ignored);
    source.SetIsNew(false);
    NetBuffer buffer;
    source.Serialize(buffer);
    SampleRecord record;
    for (auto _ : state) {
        buffer.SetPosition(0);
        record.Deserialize(buffer);
        benchmark::DoNotOptimize(record.IsNew());
    }
}
BENCHMARK(BM_DecodeOneField);

// A dictionary of 100 records: the first push (every record added) and a push with one
// field changed in each record, written and read.
void BM_DeltaFirstPush(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Records current, shadow, reader;
        for (int32_t key = 0; key < 100; ++key)
            current.Add(key, MakeRecord(key, "Level record", true));
        state.ResumeTiming();
        NetBuffer buffer;
        NetBufferExtension::WriteMessageDictionaryDelta(buffer, current, shadow);
        NetBufferExtension::ReadMessageDictionaryDelta(buffer, reader);
        benchmark::DoNotOptimize(reader.Count());
    }
}
BENCHMARK(BM_DeltaFirstPush);

void BM_DeltaOneFieldEach(benchmark::State& state) {
    Records current, shadow, reader;
    for (int32_t key = 0; key < 100; ++key)
        current.Add(key, MakeRecord(key, "Level record", true));
    NetBuffer first;
    NetBufferExtension::WriteMessageDictionaryDelta(first, current, shadow);
    NetBufferExtension::ReadMessageDictionaryDelta(first, reader);
    bool isNew = false;
    for (auto _ : state) {
        isNew = !isNew;
        for (auto& [key, record] : current)
            record->SetIsNew(isNew);
        NetBuffer buffer;
        NetBufferExtension::WriteMessageDictionaryDelta(buffer, current, shadow);
        NetBufferExtension::ReadMessageDictionaryDelta(buffer, reader);
        benchmark::DoNotOptimize(buffer.LengthBits());
    }
}
BENCHMARK(BM_DeltaOneFieldEach);

}  // namespace
