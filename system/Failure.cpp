#include "system/Failure.h"

#include <atomic>
#include <cstdio>

namespace {
// The one process-wide slot (see TFailureSinkScope); the sink itself is owned by whoever
// installed it.
std::atomic<IFailureSink*> installedSink{nullptr};
}  // namespace

TFailureSinkScope::TFailureSinkScope(IFailureSink& sink) : previous_(installedSink.exchange(&sink)) {}

TFailureSinkScope::~TFailureSinkScope() { installedSink.store(previous_); }

void ReportFailure(const std::exception_ptr& failure) noexcept {
  if (IFailureSink* const sink = installedSink.load()) {
    sink->Failed(failure);
    return;
  }
  try {
    if (failure) std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Unhandled failure: %s\n", e.what());
  } catch (...) {
    std::fputs("Unhandled failure\n", stderr);
  }
}
