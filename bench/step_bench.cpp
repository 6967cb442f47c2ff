// One animation step without drawing, on the body parts and joints
// captured by one real draw of the robot, the balls in play as the steps
// leave them. Two forms, both the animation's own step with a ball drawing
// that draws nothing: the physics alone on an array of control values, and
// the view's step, which reads the controls from the sliders and writes
// them back. The goal is under 5 microseconds.
//
//   step_bench [Google Benchmark options]
#include <benchmark/benchmark.h>

#include "app/modeler_application.h"
#include "app/modeler_windows.h"
#include "bench/robot_app.h"
#include "bench/runs.h"
#include "robot/animation.h"
#include "robot/robot_view.h"

namespace {

RobotView* robot = nullptr;

void drawNothing(const Ball&) {}

void physicsOnly(benchmark::State& state)
{
    double values[NUM_JOINTS];
    for (int i = 0; i < NUM_JOINTS; ++i)
        values[i] = ModelerApplication::Instance()->GetControlValue(i);
    for (auto _ : state) {
        stepAnimation(robot->parts, robot->joints, robot->balls, robot->random, values, drawNothing);
        benchmark::DoNotOptimize(values);
        benchmark::ClobberMemory();
    }
}

void physicsWithSliders(benchmark::State& state)
{
    for (auto _ : state) {
        robot->animationStep(drawNothing);
        benchmark::ClobberMemory();
    }
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    const bool smoke = smokeRun();
    for (auto* b : {benchmark::RegisterBenchmark("animation_step/physics", physicsOnly),
                    benchmark::RegisterBenchmark("animation_step/with_sliders", physicsWithSliders)})
        b->Unit(benchmark::kMicrosecond)
            ->MinTime(smoke ? 0.01 : 0.5)
            ->Repetitions(smoke ? 1 : RUNS)
            ->ReportAggregatesOnly(!smoke);

    keepFreedMemoryInHeap();
    ModelerWindows* windows = initRobotModeler(createRobotView);
    showRobotWindows(windows);  // one real draw captures the parts and joints
    robot = static_cast<RobotView*>(windows->view());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
