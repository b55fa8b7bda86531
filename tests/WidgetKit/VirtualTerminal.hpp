#pragma once
// A terminal screen for the host's tests, as far as the watch uses one: text that wraps at the screen's
// width (a pending wrap at the last column, as xterm has it) and scrolls at its foot, newlines as the tty
// sends them (carriage return and line feed), the cursor moves and erasures of ECMA-48, styles ignored,
// and the alternate screen with the cursor's visibility. Each UTF-8 character takes one column.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace TestHelpers {

class VirtualTerminal {
 public:
  VirtualTerminal(std::size_t width, std::size_t height) : width_(width), height_(height), main_(blank()), alternate_(blank()) {}

  void write(std::string_view bytes) {
    for (std::size_t index = 0; index < bytes.size();) {
      if (bytes[index] == '\x1b' && index + 1 < bytes.size() && bytes[index + 1] == '[') {
        const std::size_t end = bytes.find_first_of("@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~", index + 2);
        control(bytes.substr(index + 2, end - index - 2), bytes[end]);
        index = end + 1;
      } else if (bytes[index] == '\n') {
        lineFeed();
        column_ = 0;
        pendingWrap_ = false;
        ++index;
      } else if (bytes[index] == '\r') {
        column_ = 0;
        pendingWrap_ = false;
        ++index;
      } else {
        std::size_t length = 1;
        while (index + length < bytes.size() && (static_cast<unsigned char>(bytes[index + length]) & 0xC0) == 0x80) ++length;
        put(std::string(bytes.substr(index, length)));
        index += length;
      }
    }
  }

  // The rows shown now, each without its trailing blanks, without the blank rows at the foot.
  [[nodiscard]] std::vector<std::string> rows() const {
    std::vector<std::string> shown;
    for (const auto& row : screen()) {
      std::string text;
      for (const auto& cell : row) text += cell;
      shown.push_back(text.substr(0, text.find_last_not_of(' ') + 1));
    }
    while (!shown.empty() && shown.back().empty()) shown.pop_back();
    return shown;
  }

  [[nodiscard]] bool onAlternateScreen() const noexcept { return onAlternate_; }
  [[nodiscard]] bool cursorVisible() const noexcept { return cursorVisible_; }

 private:
  using Screen = std::vector<std::vector<std::string>>;

  [[nodiscard]] Screen blank() const { return Screen(height_, std::vector<std::string>(width_, " ")); }
  [[nodiscard]] Screen& screen() { return onAlternate_ ? alternate_ : main_; }
  [[nodiscard]] const Screen& screen() const { return onAlternate_ ? alternate_ : main_; }

  void put(std::string character) {
    if (pendingWrap_) {
      lineFeed();
      column_ = 0;
      pendingWrap_ = false;
    }
    screen()[row_][column_] = std::move(character);
    if (column_ + 1 == width_) {
      pendingWrap_ = true;
    } else {
      ++column_;
    }
  }

  void lineFeed() {
    if (row_ + 1 < height_) {
      ++row_;
      return;
    }
    screen().erase(screen().begin());
    screen().emplace_back(width_, " ");
  }

  void erase(std::size_t row, std::size_t from) {
    std::fill(screen()[row].begin() + static_cast<std::ptrdiff_t>(from), screen()[row].end(), " ");
  }

  void control(std::string_view parameters, char final) {
    pendingWrap_ = false;
    if (parameters == "?1049") {  // the cursor is saved on entering and restored on leaving
      if (final == 'h' && !onAlternate_) {
        saved_ = {row_, column_};
        alternate_ = blank();
      } else if (final == 'l' && onAlternate_) {
        row_ = saved_.row;
        column_ = saved_.column;
      }
      onAlternate_ = final == 'h';
      return;
    }
    if (parameters == "?25") {
      cursorVisible_ = final == 'h';
      return;
    }
    const std::size_t count = parameters.empty() ? 1 : std::stoul(std::string(parameters));
    switch (final) {
      case 'H': row_ = 0; column_ = 0; break;  // the watch only ever goes home
      case 'F': row_ -= std::min(row_, count); column_ = 0; break;
      case 'A': row_ -= std::min(row_, count); break;
      case 'K': erase(row_, column_); break;
      case 'J':
        erase(row_, column_);
        for (std::size_t row = row_ + 1; row < height_; ++row) erase(row, 0);
        break;
      default: break;  // styles
    }
  }

  struct Cursor {
    std::size_t row = 0;
    std::size_t column = 0;
  };

  std::size_t width_;
  std::size_t height_;
  Screen main_;
  Screen alternate_;
  bool onAlternate_ = false;
  bool cursorVisible_ = true;
  bool pendingWrap_ = false;
  std::size_t row_ = 0;
  std::size_t column_ = 0;
  Cursor saved_;
};

}  // namespace TestHelpers
