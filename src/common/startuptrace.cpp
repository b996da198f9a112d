#include "startuptrace.h"

#include <QByteArray>
#include <QFile>
#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace {

double bootClockMs() {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
}

// When the kernel started this process, on the boot clock (to its tick, 10 ms).
double processStartMs() {
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly)) return bootClockMs();
    const QByteArray line = stat.readAll();
    // Field 22, counted after the command name, which may hold spaces.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 20) return bootClockMs();
    return fields[19].toDouble() * 1000.0 / sysconf(_SC_CLK_TCK);
}

struct Trace {
    bool on = qEnvironmentVariableIsSet("SOLVIRTA_STARTUP_TRACE");
    double origin = on ? processStartMs() : 0;
    double previous = origin;
    double previousCpu = 0;
};

Trace &trace() {
    static Trace instance;
    return instance;
}

} // namespace

bool StartupTrace::enabled() {
    return trace().on;
}

void StartupTrace::mark(const char *step) {
    Trace &t = trace();
    if (!t.on) return;
    const double now = bootClockMs();
    // The calling thread's own CPU time: what the step cost, apart from waiting.
    timespec cpu{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
    const double cpuMs = cpu.tv_sec * 1000.0 + cpu.tv_nsec / 1e6;
    std::fprintf(stderr, "solvirta: start-up %7.1f ms  +%6.1f  (cpu +%6.1f)  %s\n", now - t.origin,
                 now - t.previous, cpuMs - t.previousCpu, step);
    t.previous = now;
    t.previousCpu = cpuMs;
}
