#pragma once
// CodingValue: the value tree under the coders. Encoders build a tree and turn it into bytes; the
// property-list decoder turns bytes into a tree and reads typed values out of it, so a format only
// converts between its bytes and this tree. (The JSON decoder reads from the parser instead, and
// makes a tree only for JSONDecoder::read and where a type reads in an order the text cannot follow.) Dictionaries keep
// their keys in insertion order, which encoders write out as it stands.
//
//   auto tree = Foundation::CodingValue::dictionary({{"version", Foundation::CodingValue::integer(2)}});
//   tree.find("version")->get<std::int64_t>();   // points at 2
//   tree.find("created");                          // nullptr
//
// A node is 16 bytes: texts, bytes and containers sit behind one pointer, so large arrays of numbers
// stay compact. Copies are deep. A tree is copied, compared and freed without recursion, however deep
// it nests (a tree built by hand may nest far deeper than any decoder reads).
//
// Assignment takes its value before it lets the old one go, so a node may be given a value from inside
// its own tree (`tree = tree.get<CodingValue::Array>()->front()`, or std::move of it), or itself. A node
// moved from is null. What no value can be is a tree that holds itself: a node inside a tree may be
// assigned a copy of that tree, but not the tree itself moved, nor be swapped with it (the tree would
// then hold itself, and never be freed).

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "Platform/Foundation/Coding/KeyIndex.hpp"
#include "Platform/Foundation/Files/Data.hpp"
#include "Platform/Foundation/Time/Date.hpp"

namespace Foundation {
namespace detail {

// Where the keys of a large dictionary being encoded lie, so that writing n entries into it costs O(n).
// Entries added since the last look-up are taken in then; entries taken away start it over.
class EntryPositions {
 public:
  // The position of `key` in `entries` (pairs of a key and a value, keys unique), else KeyIndex::none.
  template <class Entries>
  [[nodiscard]] std::size_t find(const Entries& entries, std::string_view key) {
    const auto keyAt = [&entries](std::size_t position) { return std::string_view(entries[position].first); };
    if (entries.size() < covered_) *this = {};
    for (; covered_ < entries.size(); ++covered_) {
      (void)index_.add(keyAt, entries[covered_].first, keyHash(entries[covered_].first), covered_);
    }
    return index_.find(keyAt, key, keyHash(key));
  }

 private:
  KeyIndex index_;
  std::size_t covered_ = 0;  // the entries taken in so far
};

template <class T>
struct IsEntryList : std::false_type {};
template <class V>
struct IsEntryList<std::vector<std::pair<std::string, V>>> : std::true_type {};

// A heap-held T with value semantics: copied deeply, compared by content. The cell also counts the
// encoder containers that write into it (see Shared), so that a container keeps what it writes into
// however its parent's entry changes; only an encoder shares a cell, and a copy never does.
template <class T>
class Boxed {
 public:
  explicit Boxed(T value) : cell_(new Cell{std::move(value)}) {}
  Boxed(const Boxed& other) : cell_(new Cell{other.cell_->value}) {}
  Boxed(Boxed&& other) noexcept : cell_(std::exchange(other.cell_, nullptr)) {}
  Boxed& operator=(const Boxed& other) {
    if (this != &other) *this = Boxed(other);
    return *this;
  }
  // Leaves `other` without a cell, as a move does: nothing to free, which CodingValue counts on.
  Boxed& operator=(Boxed&& other) noexcept {
    if (this != &other) {
      release(cell_);
      cell_ = std::exchange(other.cell_, nullptr);
    }
    return *this;
  }
  ~Boxed() { release(cell_); }

  [[nodiscard]] T& operator*() noexcept { return cell_->value; }
  [[nodiscard]] const T& operator*() const noexcept { return cell_->value; }
  // Whether this node is the only one holding its cell (no encoder container writes into it); false
  // after a move.
  [[nodiscard]] bool unique() const noexcept {
    return cell_ != nullptr && cell_->uses.load(std::memory_order_acquire) == 1;
  }
  friend bool operator==(const Boxed& left, const Boxed& right) { return *left == *right; }

 private:
  template <class U>
  friend class Shared;

  struct NoIndex {};
  struct Cell {
    T value;
    std::atomic<std::size_t> uses{1};
    // A dictionary's key index, made once an encoder writes into it at a size where a look-up would
    // cost more than a hash.
    [[no_unique_address]] std::conditional_t<IsEntryList<T>::value, std::unique_ptr<EntryPositions>, NoIndex> index{};
  };
  // The one owner of the cells: the last node or container to let go deletes it.
  static void release(Cell* cell) noexcept {
    if (cell != nullptr && cell->uses.fetch_sub(1, std::memory_order_acq_rel) == 1) delete cell;
  }

  Cell* cell_;  // never null, except after a move
};

// A share of a node's array or dictionary, held by the encoder container that writes into it.
template <class T>
class Shared {
 public:
  explicit Shared(Boxed<T>& box) noexcept : cell_(box.cell_) { cell_->uses.fetch_add(1, std::memory_order_relaxed); }
  Shared(const Shared& other) noexcept : cell_(other.cell_) { cell_->uses.fetch_add(1, std::memory_order_relaxed); }
  Shared& operator=(const Shared&) = delete;
  ~Shared() { Boxed<T>::release(cell_); }

  [[nodiscard]] T& operator*() const noexcept { return cell_->value; }
  [[nodiscard]] T* operator->() const noexcept { return &cell_->value; }

  // The position of the entry under `key` in a shared dictionary, else KeyIndex::none: a plain search
  // while it is small, its index beyond.
  [[nodiscard]] std::size_t position(std::string_view key) const
    requires IsEntryList<T>::value
  {
    auto& entries = cell_->value;
    if (entries.size() > 16) {
      if (!cell_->index) cell_->index = std::make_unique<EntryPositions>();
      return cell_->index->find(entries, key);
    }
    for (std::size_t at = 0; at < entries.size(); ++at) {
      if (entries[at].first == key) return at;
    }
    return KeyIndex::none;
  }

 private:
  typename Boxed<T>::Cell* cell_;
};

}  // namespace detail

class CodingValue {
 public:
  using Array = std::vector<CodingValue>;
  using Dictionary = std::vector<std::pair<std::string, CodingValue>>;  // unique keys, insertion order

  enum class Kind { null, boolean, integer, unsignedInteger, real, date, string, data, array, dictionary, bigNumber };

  // A number that JSON may write but no integer type holds: a whole number beyond the 64-bit ranges, or
  // a magnitude beyond every double. Kept as written, for what it fits in and for the messages about
  // what it does not; `value` is its nearest double where it has one.
  struct BigNumber {
    std::string text;
    std::optional<double> value;
    friend bool operator==(const BigNumber&, const BigNumber&) = default;
  };

  CodingValue() noexcept = default;  // null
  CodingValue(const CodingValue& other) : storage_(other.isContainer() ? Storage() : other.storage_) {
    if (other.isContainer()) copyTree(other);
  }
  // Leaves `other` null.
  CodingValue(CodingValue&& other) noexcept : storage_(std::move(other.storage_)) { other.becomeNull(); }
  // Both take the new value, a copy or what `other` held, before the old one goes: `other` may lie in
  // the tree being replaced. A node assigned itself stays as it is.
  CodingValue& operator=(const CodingValue& other) {
    if (this != &other) {
      CodingValue copy(other);
      storage_.swap(copy.storage_);
    }
    return *this;
  }
  CodingValue& operator=(CodingValue&& other) noexcept {
    if (this == &other) return *this;
    if (isContainer()) {
      // Only a container's tree may hold `other`: the tree goes once the new value is in.
      const CodingValue old(std::move(*this));
      return *this = std::move(other);
    }
    storage_ = std::move(other.storage_);
    other.becomeNull();
    return *this;
  }
  friend void swap(CodingValue& left, CodingValue& right) noexcept { left.storage_.swap(right.storage_); }
  ~CodingValue() {
    if (isContainer()) releaseNested();
  }
  // A node holding one payload; the factories below say the same with a name.
  template <class T>
    requires std::is_same_v<T, bool> || std::is_same_v<T, std::int64_t> || std::is_same_v<T, std::uint64_t> ||
             std::is_same_v<T, double> || std::is_same_v<T, Date>
  explicit CodingValue(T value) noexcept : storage_(value) {}

  [[nodiscard]] static CodingValue null() noexcept { return {}; }
  [[nodiscard]] static CodingValue boolean(bool value) { return CodingValue(value); }
  [[nodiscard]] static CodingValue integer(std::int64_t value) { return CodingValue(value); }
  // Only for values above the largest std::int64_t; smaller ones are integers.
  [[nodiscard]] static CodingValue unsignedInteger(std::uint64_t value) { return CodingValue(value); }
  [[nodiscard]] static CodingValue real(double value) { return CodingValue(value); }
  [[nodiscard]] static CodingValue date(Date value) { return CodingValue(value); }
  [[nodiscard]] static CodingValue string(std::string value) { return CodingValue(Boxed<std::string>(std::move(value))); }
  [[nodiscard]] static CodingValue data(Data value) { return CodingValue(Boxed<Data>(std::move(value))); }
  [[nodiscard]] static CodingValue bigNumber(std::string text, std::optional<double> value) {
    return CodingValue(Boxed<BigNumber>(BigNumber{std::move(text), value}));
  }
  [[nodiscard]] static CodingValue array(Array value = {}) { return CodingValue(Boxed<Array>(std::move(value))); }
  [[nodiscard]] static CodingValue dictionary(Dictionary value = {}) {
    return CodingValue(Boxed<Dictionary>(std::move(value)));
  }

  [[nodiscard]] Kind kind() const noexcept { return static_cast<Kind>(storage_.index()); }
  [[nodiscard]] bool isNull() const noexcept { return kind() == Kind::null; }
  // An array or a dictionary.
  [[nodiscard]] bool isContainer() const noexcept { return kind() == Kind::array || kind() == Kind::dictionary; }

  // The payload when the node holds a T (bool, std::int64_t, std::uint64_t, double, Date, std::string,
  // Data, Array, Dictionary or BigNumber), else nullptr.
  template <class T>
  [[nodiscard]] const T* get() const noexcept {
    if constexpr (isBoxed<T>) {
      const auto* box = std::get_if<Boxed<T>>(&storage_);
      return box ? &**box : nullptr;
    } else {
      return std::get_if<T>(&storage_);
    }
  }
  template <class T>
  [[nodiscard]] T* get() noexcept {
    return const_cast<T*>(std::as_const(*this).get<T>());
  }

  // The value under `key` when this is a dictionary holding it, else nullptr.
  [[nodiscard]] const CodingValue* find(std::string_view key) const noexcept;

  // Equal kinds and payloads, all the way down (so a tree holding NaN is not equal to itself).
  friend bool operator==(const CodingValue& left, const CodingValue& right) {
    if (left.storage_.index() != right.storage_.index()) return false;
    if (left.isContainer()) return sameTrees(left, right);
    return left.storage_ == right.storage_;
  }

  // A share of this node's array or dictionary, for the encoder container that writes into it; the
  // node must hold one.
  template <class T>
    requires std::is_same_v<T, Array> || std::is_same_v<T, Dictionary>
  [[nodiscard]] detail::Shared<T> share() noexcept {
    return detail::Shared<T>(std::get<Boxed<T>>(storage_));
  }

 private:
  template <class T>
  using Boxed = detail::Boxed<T>;
  template <class T>
  static constexpr bool isBoxed = std::is_same_v<T, std::string> || std::is_same_v<T, Data> ||
                                  std::is_same_v<T, Array> || std::is_same_v<T, Dictionary> ||
                                  std::is_same_v<T, BigNumber>;

  // Alternatives in the order of Kind.
  using Storage = std::variant<std::monostate, bool, std::int64_t, std::uint64_t, double, Date, Boxed<std::string>,
                               Boxed<Data>, Boxed<Array>, Boxed<Dictionary>, Boxed<BigNumber>>;

  template <class T>
  explicit CodingValue(Boxed<T> value) : storage_(std::move(value)) {}

  // Makes a node whose payload was just moved out null. What a move leaves (a box without its cell, or a
  // plain value) has nothing to free, so a null is made in its place without destroying it, which would
  // take a visit of the alternatives for each node moved.
  void becomeNull() noexcept { std::construct_at(&storage_); }
  // Frees the containers below this one from a list rather than by recursion.
  void releaseNested() noexcept;
  // Makes this null node a deep copy of the container `source`, and compares two containers of one
  // kind, each from a list rather than by recursion.
  void copyTree(const CodingValue& source);
  [[nodiscard]] static bool sameTrees(const CodingValue& left, const CodingValue& right);

  Storage storage_;
};

// The value under `key` in `dictionary`, else nullptr.
[[nodiscard]] const CodingValue* find(const CodingValue::Dictionary& dictionary, std::string_view key) noexcept;
// Puts `value` under `key`, in place of an earlier value under the same key, else at the end.
CodingValue& insertOrAssign(CodingValue::Dictionary& dictionary, std::string_view key, CodingValue value);

// A number the way the platform writes it: the shortest text that reads back to the same double,
// "750614760" for an integral value, "86400.5", "1e-05", "1e+16", "-0".
[[nodiscard]] std::string numberText(double value);
// The same, appended to `text`.
void appendNumberText(std::string& text, double value);

}  // namespace Foundation
