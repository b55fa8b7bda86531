#include "Platform/Foundation/Coding/DecodingScope.hpp"

#include <cstddef>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace Foundation::detail {

namespace {

// Cells of threads that have ended, for threads to come; none is ever freed.
struct CellPool {
  std::mutex mutex;
  std::deque<ScopeCell> cells;  // which growing leaves where they are
  std::vector<ScopeCell*> free;

  ScopeCell* take() {
    const std::lock_guard lock(mutex);
    if (!free.empty()) {
      ScopeCell* cell = free.back();
      free.pop_back();
      return cell;
    }
    return &cells.emplace_back(0);
  }
  void giveBack(const std::vector<ScopeCell*>& given) {
    const std::lock_guard lock(mutex);
    free.insert(free.end(), given.begin(), given.end());
  }
};

CellPool& pool() {
  static auto* const cells = new CellPool();  // never destroyed: threads may end after static destruction
  return *cells;
}

// This thread's cells, one for each level of nested decodes it has reached.
struct ThreadCells {
  std::vector<ScopeCell*> cells;
  std::size_t depth = 0;
  ~ThreadCells() { pool().giveBack(cells); }
};

thread_local ThreadCells threadCells;

}  // namespace

DecodingScope::DecodingScope() : outer_(currentScopeCell) {
  ThreadCells& own = threadCells;
  if (own.depth == own.cells.size()) own.cells.push_back(pool().take());
  currentScopeCell = own.cells[own.depth++];
}

DecodingScope::~DecodingScope() {
  ThreadCells& own = threadCells;
  own.cells[--own.depth]->fetch_add(1, std::memory_order_release);
  currentScopeCell = outer_;
}

void ScopeMark::throwEnded() {
  throw std::logic_error("A decoding container was used after the decode that made it returned.");
}

}  // namespace Foundation::detail
