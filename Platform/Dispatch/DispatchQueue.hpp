#pragma once
// DispatchQueue: a serial queue that runs blocks synchronously, one at a time, in the caller's thread.
// A mutex is all a serial queue used only through sync() needs: blocks run in turn, never together.
//
//   Dispatch::DispatchQueue queue("buffer serial queue");
//   const auto copy = queue.sync([&] { return buffer; });
//
// As with the platform's queue, calling sync() from inside a block of the same queue deadlocks.

#include <mutex>
#include <string>
#include <utility>

namespace Dispatch {

class DispatchQueue {
 public:
  explicit DispatchQueue(std::string label) : label_(std::move(label)) {}
  DispatchQueue(const DispatchQueue&) = delete;
  DispatchQueue& operator=(const DispatchQueue&) = delete;

  [[nodiscard]] const std::string& label() const noexcept { return label_; }

  // Runs `block` once no other block of this queue runs, and returns its result.
  template <class Block>
  decltype(auto) sync(Block&& block) {
    const std::lock_guard lock(mutex_);
    return std::forward<Block>(block)();
  }

 private:
  std::string label_;
  std::mutex mutex_;
};

}  // namespace Dispatch
