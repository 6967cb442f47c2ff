// One animation step without drawing: the physics functions on the body
// parts and joints captured by one real draw of the robot, the balls in
// play as the step leaves them. Two forms: the physics alone, and the
// physics with the control values read from and written to the sliders as
// the view's step does.
//
//   step_bench [--smoke] [Google Benchmark options]
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/modeler_application.h"
#include "app/modeler_windows.h"
#include "bench/robot_app.h"
#include "bench/table.h"
#include "robot/animation.h"
#include "robot/robot_view.h"

namespace {

const double STEP_GOAL_US = 5.0;

RobotView* robot = nullptr;

void stepBalls(RobotView& view)
{
    for (int b = 0; b < NUM_BALLS; ++b) {
        Ball& ball = view.balls[b];
        if (ball.active) {
            moveBall(ball);
            collideBall(view.balls, b, view.parts, view.joints);
        } else {
            throwBall(ball, view.random);
        }
    }
}

void physicsOnly(benchmark::State& state)
{
    double values[NUM_JOINTS];
    for (int i = 0; i < NUM_JOINTS; ++i)
        values[i] = ModelerApplication::Instance()->GetControlValue(i);
    for (auto _ : state) {
        applyPulls(robot->parts, robot->joints);
        stepJoints(robot->parts, robot->joints, values);
        stepBalls(*robot);
        benchmark::DoNotOptimize(values);
        benchmark::ClobberMemory();
    }
}

void physicsWithSliders(benchmark::State& state)
{
    ModelerApplication* app = ModelerApplication::Instance();
    for (auto _ : state) {
        applyPulls(robot->parts, robot->joints);
        double values[NUM_JOINTS];
        for (int i = 0; i < NUM_JOINTS; ++i)
            values[i] = app->GetControlValue(i);
        stepJoints(robot->parts, robot->joints, values);
        for (int i = 0; i < NUM_JOINTS; ++i)
            if (robot->joints[i].inUse)
                app->SetControlValue(i, values[i]);
        stepBalls(*robot);
        benchmark::ClobberMemory();
    }
}

BENCHMARK(physicsOnly);
BENCHMARK(physicsWithSliders);

const char* figureFor(const std::string& benchmark)
{
    return benchmark == "physicsOnly" ? "one animation step without drawing, physics alone"
                                      : "one animation step without drawing, with the sliders";
}

// Google Benchmark's console output, plus the medians for the table.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    MedianReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.aggregate_name == "median" || (run.run_type == Run::RT_Iteration && repetitions == 1))
                medians.push_back({run.run_name.function_name,
                                   run.GetAdjustedRealTime() *
                                       benchmark::GetTimeUnitMultiplier(benchmark::kMicrosecond) /
                                       benchmark::GetTimeUnitMultiplier(run.time_unit)});
    }

    struct Median {
        std::string name;
        double microseconds;
    };
    std::vector<Median> medians;
    int repetitions = 7;
};

}  // namespace

int main(int argc, char** argv)
{
    bool smoke = argc > 1 && std::strcmp(argv[1], "--smoke") == 0;
    std::vector<char*> args = {argv[0]};
    std::string repetitions = smoke ? "--benchmark_repetitions=1" : "--benchmark_repetitions=7";
    std::string minTime = smoke ? "--benchmark_min_time=0.01" : "--benchmark_min_time=0.5";
    std::string aggregates = "--benchmark_report_aggregates_only=true";
    args.push_back(&repetitions[0]);
    args.push_back(&minTime[0]);
    args.push_back(&aggregates[0]);
    for (int i = smoke ? 2 : 1; i < argc; ++i)
        args.push_back(argv[i]);
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 2;

    keepFreedMemoryInHeap();
    ModelerWindows* windows = initRobotApplication(createRobotView);
    showRobotWindows(windows);  // one real draw captures the parts and joints
    robot = static_cast<RobotView*>(windows->view);

    MedianReporter reporter;
    reporter.repetitions = smoke ? 1 : 7;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::vector<Row> rows;
    for (const auto& m : reporter.medians)
        rows.push_back({figureFor(m.name),
                        formatValue(m.microseconds, "us"), "-", m.microseconds,
                        Goal::atMost(STEP_GOAL_US, "us")});
    printTable(stdout, "Animation step without drawing (" + std::to_string(reporter.repetitions) +
                           " repetitions, median)",
               rows);
    return 0;
}
