#pragma once
// DecodingScope: the life of one decode, against which the containers it hands out are checked. A
// container reads the stored value in place, through the decoder's path and reading state, all of
// which go when the decode returns; a container kept past that (on the heap, or in a static) throws
// std::logic_error at its next use rather than read what is gone, and its destruction touches nothing
// but itself.
//
//   template <class T> T decode(...) {
//     const detail::DecodingScope scope;  // every container made until it ends is marked with it
//     ...
//   }
//   detail::ScopeMark mark;                // in a container: the scope of the decode running here
//   mark.require();                        // at each use: std::logic_error once that decode is over
//
// Each thread keeps a cell for each level of decodes nested in one another (a type that decodes
// another document while it is decoded); a scope's end counts its cell on, which every mark of it sees
// from any thread. Cells are never freed, so a mark outliving everything still reads one.

#include <atomic>
#include <cstdint>

namespace Foundation::detail {

using ScopeCell = std::atomic<std::uint64_t>;

// The cell of the innermost decode running on this thread; none outside every decode.
inline constinit thread_local ScopeCell* currentScopeCell = nullptr;

class DecodingScope {
 public:
  DecodingScope();
  ~DecodingScope();
  DecodingScope(const DecodingScope&) = delete;
  DecodingScope& operator=(const DecodingScope&) = delete;

 private:
  ScopeCell* outer_;
};

class ScopeMark {
 public:
  // Of the decode running on this thread. A container made outside any (on a thread a type started
  // itself) is not checked.
  ScopeMark() noexcept
      : cell_(currentScopeCell), count_(cell_ != nullptr ? cell_->load(std::memory_order_relaxed) : 0) {}
  // Whether the decode it was made under is still running.
  [[nodiscard]] bool live() const noexcept {
    return cell_ == nullptr || cell_->load(std::memory_order_acquire) == count_;
  }
  void require() const {
    if (!live()) [[unlikely]] throwEnded();
  }

 private:
  [[noreturn]] static void throwEnded();
  const ScopeCell* cell_;
  std::uint64_t count_;
};

}  // namespace Foundation::detail
