/*
 * Replaces the program's global new and delete with versions that count, and on request records
 * the call stacks behind the allocations. Control runs from operator new through Allocate to Keep,
 * which fills a fixed array while the caller's flags are true; PrintAllocationTraces later groups
 * those stacks and has Describe turn their addresses into source lines. The state is shared by the
 * whole process, except for a per-thread guard against recursion. Starting, printing and clearing
 * are separate calls, so stacks from an earlier trace stay until they are cleared.
 */
#include "AllocationCounter.h"

#include <dlfcn.h>
#include <unistd.h>
#include <execinfo.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace {
// Constant-initialised, so it is ready before any static constructor in the program allocates.
std::atomic<std::uint64_t> allocations{0};

// The stacks are kept in fixed arrays: keeping one must not allocate.
constexpr int kDepth = 48;
constexpr int kKept = 8192;
struct Stack {
  void* frames[kDepth];
  int depth;
  std::size_t size;
};
Stack kept[kKept];
std::atomic<int> keptCount{0};
std::atomic<std::uint64_t> missed{0};
std::atomic<const bool*> traceWhen{nullptr};
std::atomic<const bool*> traceAlso{nullptr};
// backtrace can itself allocate, typically on its first call; this guard stops that from
// re-entering Keep. It is per thread, so other threads go on tracing meanwhile.
thread_local bool inTrace = false;

void Keep(std::size_t size) {
  const bool* when = traceWhen.load(std::memory_order_relaxed);
  if (!when || !*when || inTrace) return;
  if (const bool* also = traceAlso.load(std::memory_order_relaxed); also && !*also) return;
  inTrace = true;
  // Claiming the index atomically gives each thread its own slot. Once the array is full, index
  // 8192 fails the test below and the count is put back to 8192, so it does not creep up towards
  // overflow.
  const int at = keptCount.fetch_add(1);
  if (at < kKept) {
    kept[at].depth = backtrace(kept[at].frames, kDepth);
    kept[at].size = size;
  } else {
    keptCount.store(kKept);
    missed.fetch_add(1);
  }
  inTrace = false;
}

void* Allocate(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  Keep(size);
  // malloc(0) may return null, which would read as a failure here, so a request for zero bytes
  // asks for one.
  if (void* memory = std::malloc(size ? size : 1)) return memory;
  throw std::bad_alloc();
}

// "function at file:line" (with the frames inlined there) for each return address, through
// one addr2line run per program or library.
std::map<void*, std::string> Describe(const std::vector<void*>& addresses) {
  std::map<std::string, std::vector<std::pair<void*, std::uintptr_t>>> byModule;
  std::map<void*, std::string> described;
  for (void* address : addresses) {
    Dl_info info{};
    if (!dladdr(address, &info) || !info.dli_fname) {
      char text[32];
      std::snprintf(text, sizeof text, "%p\n", address);
      described[address] = text;
      continue;
    }
    // A return address points after the call; one byte back lies inside it.
    const auto offset = reinterpret_cast<std::uintptr_t>(address) - reinterpret_cast<std::uintptr_t>(info.dli_fbase) - 1;
    // With a module loaded at 0x1000, the return address 0x1235 gives the offset 0x234. The order
    // within a module matters, because the output is matched to it by position.
    byModule[info.dli_fname].emplace_back(address, offset);
  }
  for (const auto& [module, offsets] : byModule) {
    char list[] = "/tmp/orvik-alloc-XXXXXX";
    const int fd = mkstemp(list);
    // Without the temporary file this module's addresses get no description, and the printout
    // skips those frames.
    if (fd < 0) continue;
    std::FILE* file = fdopen(fd, "w");
    for (const auto& entry : offsets) std::fprintf(file, "0x%zx\n", static_cast<std::size_t>(entry.second));
    std::fclose(file);
    const std::string command = "addr2line -C -f -i -p -a -e '" + module + "' < " + list + " 2>/dev/null";
    std::FILE* pipe = popen(command.c_str(), "r");
    std::size_t at = 0;
    std::string* text = nullptr;
    char line[4096];
    while (pipe && std::fgets(line, sizeof line, pipe)) {
      // "0x1234: function at file:line", then " (inlined by) ..." lines.
      if (std::strncmp(line, "0x", 2) == 0 && at < offsets.size()) {
        // Answers come in input order, so the next line starting with an address belongs to the
        // next offset. `text` then stays on that entry to collect the inlined lines that follow.
        text = &described[offsets[at++].first];
        const char* rest = std::strchr(line, ':');
        *text += "    ";
        *text += rest ? rest + 2 : line;
      } else if (text) {
        *text += "    ";
        *text += line;
      }
    }
    if (pipe) pclose(pipe);
    std::remove(list);
  }
  return described;
}
}  // namespace

std::uint64_t AllocationCount() { return allocations.load(std::memory_order_relaxed); }

void TraceAllocationsWhile(const bool* when, const bool* also) {
  // Only the pointers are stored, and Keep reads through them at later allocations, so both flags
  // must outlive the trace.
  traceAlso.store(also);
  traceWhen.store(when);
}

void ClearAllocationTraces() {
  // The slots keep their old contents; nothing reads past the count, so resetting it is enough.
  keptCount.store(0);
  missed.store(0);
}

bool AllocationTracesWanted() {
  const char* wanted = std::getenv("ORVIK_ALLOC_TRACE");
  return wanted && *wanted && std::strcmp(wanted, "0") != 0;
}

bool PrintAllocationTraces(std::FILE* out) {
  // Tracing is off until the end of the printout: the vectors and strings built here allocate, and
  // would otherwise add to the stacks being sorted.
  const bool* when = traceWhen.exchange(nullptr);
  const int count = std::min(keptCount.load(), kKept);
  // The same stacks together, the most frequent first.
  std::vector<int> order(count);
  for (int i = 0; i < count; ++i) order[i] = i;
  // Depth is compared first, so memcmp only sees arrays of equal length. The requested size takes
  // no part in the comparison.
  const auto less = [](const Stack& a, const Stack& b) {
    if (a.depth != b.depth) return a.depth < b.depth;
    return std::memcmp(a.frames, b.frames, sizeof(void*) * a.depth) < 0;
  };
  std::sort(order.begin(), order.end(), [&](int a, int b) { return less(kept[a], kept[b]); });
  std::vector<std::pair<int, int>> groups;  // first in order, how many
  for (int i = 0; i < count; ++i) {
    // In sorted order, a stack that the group's first is not less than must equal it: A, A, B
    // gives the groups (0, 2) and (2, 1).
    if (!groups.empty() && !less(kept[order[groups.back().first]], kept[order[i]]))
      ++groups.back().second;
    else
      groups.emplace_back(i, 1);
  }
  std::stable_sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  std::vector<void*> addresses;
  for (const auto& group : groups) {
    const Stack& stack = kept[order[group.first]];
    addresses.insert(addresses.end(), stack.frames, stack.frames + stack.depth);
  }
  std::sort(addresses.begin(), addresses.end());
  addresses.erase(std::unique(addresses.begin(), addresses.end()), addresses.end());
  const std::map<void*, std::string> described = Describe(addresses);
  for (const auto& group : groups) {
    const Stack& stack = kept[order[group.first]];
    std::fprintf(out, "%d allocation(s) of %zu bytes from:\n", group.second, stack.size);
    // The counter's own frames are left out.
    for (int frame = 0; frame < stack.depth; ++frame) {
      const auto found = described.find(stack.frames[frame]);
      // This matches the source file's name in the description, so renaming the file means
      // changing the string too.
      if (found == described.end() || found->second.find("AllocationCounter.cpp") != std::string::npos) continue;
      std::fputs(found->second.c_str(), out);
    }
  }
  if (missed.load()) std::fprintf(out, "and %llu more not kept\n", static_cast<unsigned long long>(missed.load()));
  traceWhen.store(when);
  return count > 0;
}

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
// Allocate takes its memory from malloc, so every delete form here must give it back with free.
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
