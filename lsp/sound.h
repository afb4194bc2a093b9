// The server's host with the player: plays through the default audio output
// on a thread of its own, one song at a time, and renders WAVE files.
#pragma once

#include <atomic>
#include <mutex>
#include <thread>

#include "server.h"

namespace lsp {

class PlayerHost : public FileHost {
 public:
  PlayerHost() = default;
  ~PlayerHost() override;

  std::string Play(std::string project, int32_t clock) override;
  void Stop() override;
  std::string SaveWave(std::string_view project, const std::string& path) override;
  std::vector<std::string> TakeReports() override;

 private:
  void Report(std::string message);

  std::jthread playing_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;  // guards reports_
  std::vector<std::string> reports_;
};

}  // namespace lsp
