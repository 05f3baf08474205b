#pragma once
#include <cstdint>

// Every allocation of the benchmark program goes through a counting operator new, so a
// benchmark can tell how many allocations the code under measurement makes.
std::uint64_t AllocationCount();
