#pragma once

#include "framework/ui/settings/ScriptableSetting.h"

namespace Fendrel::Data {

/// An empty settings asset (content/settings/QuickAccessDatabase.json); it holds nothing yet.
class QuickAccessDatabase : public ScriptableSetting<QuickAccessDatabase> {
public:
    static constexpr const char* kSimpleName = "QuickAccessDatabase";
    static constexpr const char* kFullName = "Fendrel.Data.QuickAccessDatabase";
};

} // namespace Fendrel::Data
