#pragma once

#include "framework/data/JObjectData.h"

namespace Zandu::Example::Data::JObject {

/// The daily-reward record; it stores nothing yet.
class DailyRewardData : public Zandu::Data::JObject::JObjectData {
public:
    ZANDU_JOBJECT_DATA(DailyRewardData)
};

} // namespace Zandu::Example::Data::JObject
