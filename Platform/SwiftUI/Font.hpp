#pragma once
// Font: the text styles and weights a view asks for. Their sizes are the renderer's business.

namespace SwiftUI {

enum class Font { body, headline, subheadline };

enum class FontWeight { regular, medium, semibold, bold };

}  // namespace SwiftUI
