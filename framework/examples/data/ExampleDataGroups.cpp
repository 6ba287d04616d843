/*
 * Sets up the example's value groups and fills them with random data. Each constructor hands new
 * values to `AddData`, which takes them over, and keeps the returned pointers for direct access;
 * they are not to be deleted here. The number given to each value is its id within the group, so
 * it must differ from its neighbours' and stay the same for stored data to be found again.
 */
#include "framework/examples/data/ExampleDataGroups.h"

#include "engine/core/Random.h"
#include "framework/runtime/DateTime.h"

namespace Zandu::Example::Data::KeyValue {

int Roll() { return Engine::Random::Range(0, 100); }

ExamplePlainValuesGroup::ExamplePlainValuesGroup(int pId) : DataGroup(pId) {
    integerData = AddData(std::make_unique<IntegerData>(0, 0));
    floatData = AddData(std::make_unique<FloatData>(1, 0.0f));
    longData = AddData(std::make_unique<LongData>(2, 0));
    stringData = AddData(std::make_unique<StringData>(3, ""));
    boolData = AddData(std::make_unique<BoolData>(4, false));
    dateTimeData = AddData(std::make_unique<DateTimeData>(5));
}

void ExamplePlainValuesGroup::RandomizeValues() {
    integerData->SetValue(Roll());
    floatData->SetValue(static_cast<float>(Roll() * 100));
    // Widened before multiplying, so the product is 64-bit: a roll of 99 gives 990000.
    longData->SetValue(static_cast<std::int64_t>(Roll()) * 10000);
    stringData->SetValue(std::to_string(Roll()) + "asd");
    // True for rolls 51 to 99, so 49 times in 100.
    boolData->SetValue(Roll() > 50);
    dateTimeData->Set(DateTime::Now());
}

ExampleDataMainGroup1::ExampleDataMainGroup1(int pId) : ExamplePlainValuesGroup(pId) {
    // The base constructor has already added ids 0 to 5.
    subGroup = AddData(std::make_unique<ExampleDataSubGroup>(7));
    timedTask = AddData(std::make_unique<TimedTaskData>(8));
}

ExampleDataMainGroup2::ExampleDataMainGroup2(int pId) : DataGroup(pId) {
    toggleIsOn = AddData(std::make_unique<BoolData>(0, false));
    inputFieldText = AddData(std::make_unique<StringData>(1, ""));
    progressBarValue = AddData(std::make_unique<FloatData>(2, 0.0f));
    tabIndex = AddData(std::make_unique<IntegerData>(4, 0));
}

} // namespace Zandu::Example::Data::KeyValue
