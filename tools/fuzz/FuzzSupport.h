#pragma once

// What the coverage-guided targets share: the entry points libFuzzer calls, the quiet
// start, and the way an undocumented error becomes a find.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace fuzz {

// Turns the log's echo off: readers log every bad input, and printing them would be most
// of a run's time. Call from LLVMFuzzerInitialize.
void Quiet();

// The input as text.
std::string_view Text(const std::uint8_t* data, std::size_t size);

// "name\nbody" split at the first line break; the whole input is the name without one.
std::pair<std::string_view, std::string_view> SplitFirstLine(std::string_view text);

// With `--write-seeds=DIR` among the arguments: writes the inputs `seeds` gives into DIR
// (seed-0, seed-1, ...) and exits; how the corpus of a target whose inputs only C++ can
// encode is made. Call from LLVMFuzzerInitialize.
void WriteSeedsIfAsked(int argc, char** argv,
                       const std::function<std::vector<std::vector<std::uint8_t>>()>& seeds);

// An error the reader does not document came out of it: prints it and aborts, which the
// fuzzer records as a find (and the corpus replay as a failure).
[[noreturn]] void Unexpected(std::string_view reader, const std::exception& e);

}  // namespace fuzz
