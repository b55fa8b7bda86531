#pragma once
// CanonicalText: a text brought to Unicode Normalization Form C, so that it compares the way the
// platform's strings compare: by canonical equivalence, not by bytes. "café" written with U+00E9 and
// with e + U+0301 are equal; letter case and every other character still count.
//
//   const Foundation::CanonicalText text("cafe\u0301");
//   text.matches("caf\u00e9");   // true: the argument is a text already in NFC
//   text.matches("Caf\u00e9");   // false
//
// Lifetime: a text that is already in NFC (every ASCII text, for one) is not copied: the object then
// views the caller's bytes and lives no longer than they do. Ill-formed UTF-8 is read with U+FFFD in
// place of each bad sequence, as the platform does when it makes a string from bytes.

#include <string>
#include <string_view>

namespace Foundation {

class CanonicalText {
 public:
  explicit CanonicalText(std::string_view text);
  CanonicalText(const CanonicalText&) = delete;
  CanonicalText& operator=(const CanonicalText&) = delete;

  // The text in NFC.
  [[nodiscard]] std::string_view nfc() const noexcept { return view_; }
  // Whether the text is canonically equivalent to `nfcText`, a text known to be in NFC.
  [[nodiscard]] bool matches(std::string_view nfcText) const noexcept { return view_ == nfcText; }

 private:
  std::string storage_;  // the normalised copy, when the text needed one
  std::string_view view_;
};

// Whether two UTF-8 texts are canonically equivalent (their NFC forms are identical).
[[nodiscard]] bool canonicallyEquivalent(std::string_view left, std::string_view right);

}  // namespace Foundation
