#include "Platform/Dispatch/DispatchQueue.hpp"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

TEST(DispatchQueueTest, SyncReturnsTheBlocksResult) {
  Dispatch::DispatchQueue queue("buffer serial queue");
  EXPECT_EQ(queue.label(), "buffer serial queue");
  EXPECT_EQ(queue.sync([] { return 42; }), 42);
  int touched = 0;
  queue.sync([&] { touched = 1; });
  EXPECT_EQ(touched, 1);
}

// Blocks from many threads run one at a time: a plain counter loses no update (and the thread sanitizer
// or a lost count shows if they did not).
TEST(DispatchQueueTest, BlocksFromManyThreadsRunOneAtATime) {
  Dispatch::DispatchQueue queue("serial");
  long counter = 0;
  std::vector<std::thread> threads;
  for (int thread = 0; thread < 4; ++thread)
    threads.emplace_back([&] {
      for (int step = 0; step < 10000; ++step) queue.sync([&] { counter = counter + 1; });
    });
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(counter, 40000);
}

}  // namespace
