#pragma once
#include <cstdint>
#include <cstdio>

// Every allocation of the benchmark program goes through a counting operator new, so a
// benchmark can tell how many allocations the code under measurement makes.
std::uint64_t AllocationCount();

// Where they come from: while `*when` is true (and `*also`, when given), the call stack of each
// allocation is kept (the first few thousand), to be printed with its source lines by
// PrintAllocationTraces. Null stops keeping them. Set ORVIK_ALLOC_TRACE=1 for a benchmark or a
// test to print them.
void TraceAllocationsWhile(const bool* when, const bool* also = nullptr);
// The kept stacks, the same ones together, most frequent first; true if there were any.
bool PrintAllocationTraces(std::FILE* out);
// Forgets the kept stacks.
void ClearAllocationTraces();
// True when ORVIK_ALLOC_TRACE asks for the stacks to be printed.
bool AllocationTracesWanted();
