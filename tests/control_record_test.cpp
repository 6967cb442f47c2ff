/*
 * Checks that a ControlSpec keeps its name and four numbers unchanged through construction,
 * copying and assignment, and that a long name loses its end but nothing else.
 */
#include <gtest/gtest.h>

#include <string>

#include "robot/control_record.h"

namespace {

// Floats are compared exactly, because storing or copying a value must not alter it at all.
void expectFields(const ControlSpec& spec, const std::string& name, float min, float max,
                  float step, float value)
{
    EXPECT_EQ(std::string(spec.name), name);
    EXPECT_EQ(spec.min, min);
    EXPECT_EQ(spec.max, max);
    EXPECT_EQ(spec.step, step);
    EXPECT_EQ(spec.value, value);
}

TEST(ControlSpec, DefaultRecordIsAUnitRangeWithAStepOfOneTenth)
{
    ControlSpec spec;
    EXPECT_EQ(spec.min, 0.0f);
    EXPECT_EQ(spec.max, 1.0f);
    EXPECT_EQ(spec.step, 0.1f);
    EXPECT_EQ(spec.value, 0.0f);
}

TEST(ControlSpec, NamesOf128CharactersOrMoreAreCutTo127)
{
    struct Case {
        size_t length;
        size_t kept;
    };
    const Case cases[] = {{0, 0}, {12, 12}, {127, 127}, {128, 127}, {300, 127}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "name of " << c.length << " characters");
        std::string name;
        // The letters run a to z and start over, so a cut in the wrong place shows. With 128
        // characters the last one, index 127, is 'x' (127 % 26 = 23), and it alone is dropped.
        for (size_t i = 0; i < c.length; ++i)
            name += char('a' + i % 26);
        expectFields(ControlSpec(name.c_str(), -1, 2, 0.5f, 1), name.substr(0, c.kept), -1, 2,
                     0.5f, 1);
    }
}

TEST(ControlSpec, CopiesCarryAllFiveFields)
{
    const ControlSpec original("Left Elbow", -135, 10, 1, -20.5f);
    ControlSpec copied(original);
    expectFields(copied, "Left Elbow", -135, 10, 1, -20.5f);

    // The target starts with a longer name, whose tail would show if the assignment did not end
    // the shorter one.
    ControlSpec assigned("Something Longer Than The Original", 5, 6, 7, 8);
    assigned = original;
    expectFields(assigned, "Left Elbow", -135, 10, 1, -20.5f);
}

TEST(ControlSpec, SelfAssignmentKeepsTheRecord)
{
    ControlSpec spec(std::string(127, 'x').c_str(), -90, 125, 1, 3);
    ControlSpec& same = spec;
    spec = same;
    expectFields(spec, std::string(127, 'x'), -90, 125, 1, 3);
}

}  // namespace
