#include "Support/TimeFormatter.hpp"

#include "Support/VoltFormatter.hpp"

namespace Support {

std::optional<std::string> TimeFormatter::string(const Foundation::Any& value) const {
  const auto v = Foundation::conditionalCast<float>(value);
  if (!v || *v == 0) return std::string();
  // The volt ladder without its last band (1.00mV): such values fall through to microvolts.
  return detail::voltText(*v, detail::voltBands().first(3));
}

}  // namespace Support
