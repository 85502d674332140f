#include "system/Failure.h"

#include <atomic>
#include <cstdio>

namespace {
std::atomic<TFailureSink> installedSink{nullptr};
}  // namespace

void InstallFailureSink(TFailureSink sink) { installedSink.store(sink); }

void ReportFailure(const std::exception_ptr& failure) noexcept {
  if (const TFailureSink sink = installedSink.load()) {
    sink(failure);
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
