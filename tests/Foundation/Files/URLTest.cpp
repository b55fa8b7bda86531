/*
 * Checks file URL path building: appending a component adds exactly one slash whether or not the
 * base ends in one. Given a content type, the type's extension is added only when the component
 * lacks it.
 */
#include "Platform/Foundation/Files/URL.hpp"

#include <gtest/gtest.h>

namespace {

using Foundation::URL;
using Foundation::UTType;

TEST(URLTest, AppendsComponentsAndContentTypeExtensions) {
  const URL base = URL::fileURL("/srv/group");
  EXPECT_EQ(base.appendingPathComponent("WidgetData").path(), "/srv/group/WidgetData");
  EXPECT_EQ(URL::fileURL("/srv/group/").appendingPathComponent("x").path(), "/srv/group/x");
  // The name already ends in .json, so the type adds nothing.
  EXPECT_EQ(base.appendingPathComponent("widgetData.json", UTType::json()).path(), "/srv/group/widgetData.json");
  // Without an extension, the JSON type's ".json" is appended.
  EXPECT_EQ(base.appendingPathComponent("widgetData", UTType::json()).path(), "/srv/group/widgetData.json");
  EXPECT_EQ(base.appendingPathComponent("widgetData.json").lastPathComponent(), "widgetData.json");
  EXPECT_EQ(UTType::json().identifier(), "public.json");
}

}  // namespace
