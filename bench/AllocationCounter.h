#pragma once

// Allocations the process has made so far (every operator new counts), so a benchmark can
// tell how many a measured stretch made.
long AllocationCount();
