/*
 * Removes the listed files batch by batch on a worker thread, handing each batch's paths and found
 * facts to the remover and queueing each file's outcome under its row. Queued outcomes reach the
 * window in one waited call once the report interval has passed, and at the end; any throw stops
 * the batches, and every run closes with the end report.
 */
#include "engine/RemovalRun.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace {
uint32_t SteadyTick() {
  using namespace std::chrono;
  return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}
}  // namespace

TRemovalRun::TRemovalRun(TRemovalEnvironment environment, std::vector<TRemovalItem> files, bool toRecycleBin)
    : env_(std::move(environment)), files_(std::move(files)), toRecycleBin_(toRecycleBin) {
  if (!env_.Tick) env_.Tick = SteadyTick;
}

void TRemovalRun::Start(TRemovalEnvironment environment, std::vector<TRemovalItem> files, bool toRecycleBin,
                        const TThreadLauncher& launch) {
  // The lambda holds the shared pointer, so the run lives as long as the detached thread's body.
  auto worker = std::make_shared<TRemovalRun>(std::move(environment), std::move(files), toRecycleBin);
  std::function<void()> body = [worker] { worker->Execute(); };
  if (launch)
    launch(std::move(body));
  else
    std::thread(std::move(body)).detach();
}

void TRemovalRun::Execute() {
  bool failed = false;
  lastHandOff_ = env_.Tick();
  try {
    // A zero batch size would never advance first; e.g. 130 files in batches of 64 give 0-63,
    // 64-127 and 128-129.
    const size_t batchSize = std::max<size_t>(env_.BatchSize, 1);
    std::vector<std::wstring> paths;
    std::vector<tFoundFacts> facts;
    for (size_t first = 0; first < files_.size(); first += batchSize) {
      const size_t end = std::min(files_.size(), first + batchSize);
      paths.clear();
      facts.clear();
      for (size_t i = first; i < end; ++i) {
        paths.push_back(files_[i].Path);
        facts.push_back(files_[i].Facts);
      }
      const std::vector<tRemovalOutcome> outcomes = env_.Remover->RemoveBatch(paths, facts, toRecycleBin_);
      // Outcomes are read as outcomes[i - first], so a short reply would be read past its end.
      if (outcomes.size() != paths.size()) throw std::logic_error("a removal batch lost files");
      for (size_t i = first; i < end; ++i) {
        const tRemovalOutcome& outcome = outcomes[i - first];
        failed = failed || outcome.Result != tRemovalResult::Removed;
        decided_.push_back({files_[i].Row, outcome});
      }
      done_ = end;
      // Unsigned subtraction keeps the interval right across a tick wrap.
      if (env_.Tick() - lastHandOff_ >= env_.ReportInterval) HandOffDecided();
    }
    HandOffDecided();
  } catch (...) {
    failed = true;
    // An interrupted removal never reads as a complete success; what was decided is shown.
    try {
      // Its own catch keeps a failing hand-off from skipping the failure and end reports.
      HandOffDecided();
    } catch (...) {
    }
    env_.WindowThread->RunAndWait(
        [this, failure = std::current_exception()] { env_.Reports->OnRemovalFailure(failure); });
  }
  env_.WindowThread->RunAndWait([this, failed] { env_.Reports->OnRemovalEnded(failed); });
}

void TRemovalRun::HandOffDecided() {
  // Nothing queued means no window round trip, and the interval clock is left as it was.
  if (decided_.empty()) return;
  env_.WindowThread->RunAndWait([this] { env_.Reports->OnEntriesDecided(decided_, done_); });
  decided_.clear();
  lastHandOff_ = env_.Tick();
}
