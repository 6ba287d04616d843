#pragma once

#include "framework/data/TimedTaskData.h"
#include "framework/data/ValueData.h"

/// How the key-value save system is used: groups of typed values under numeric ids, a collection that
/// stores them, and a manager that loads and saves the collection.
namespace Zandu::Example::Data::KeyValue {

using namespace Zandu::Data::KeyValue;

/// A random whole number from 0 to 99: the source of every random value the example stores.
int Roll();

/// A group that starts with six plain values, one of each kind, under ids 0 to 5.
class ExamplePlainValuesGroup : public DataGroup {
public:
    IntegerData* integerData = nullptr;
    FloatData* floatData = nullptr;
    LongData* longData = nullptr;
    StringData* stringData = nullptr;
    BoolData* boolData = nullptr;
    DateTimeData* dateTimeData = nullptr;

    /// The group with id `pId` and its six values.
    explicit ExamplePlainValuesGroup(int pId);
    /// Fills the six values with random data; the date becomes the local time now.
    void RandomizeValues();
};

/// The six plain values alone; stored as group 7 inside main group 1.
class ExampleDataSubGroup : public ExamplePlainValuesGroup {
public:
    using ExamplePlainValuesGroup::ExamplePlainValuesGroup;
    /// Fills every value with random data.
    void RandomizeData() { RandomizeValues(); }
};

/// Main group 1 (id 0): the six plain values, a sub-group (7) and a timed task (8). Id 6 is not used.
class ExampleDataMainGroup1 : public ExamplePlainValuesGroup {
public:
    ExampleDataSubGroup* subGroup = nullptr;
    TimedTaskData* timedTask = nullptr;

    /// The group with id `pId`.
    explicit ExampleDataMainGroup1(int pId);
    /// Fills the sub-group with random data (the manager fills this group's own values).
    void RandomizeData() { subGroup->RandomizeData(); }
};

/// Main group 2 (id 1): the values the example data panel binds to its controls. Id 3 is not used.
class ExampleDataMainGroup2 : public DataGroup {
public:
    BoolData* toggleIsOn = nullptr;
    StringData* inputFieldText = nullptr;
    FloatData* progressBarValue = nullptr;
    IntegerData* tabIndex = nullptr;

    /// The group with id `pId`.
    explicit ExampleDataMainGroup2(int pId);
};

} // namespace Zandu::Example::Data::KeyValue
