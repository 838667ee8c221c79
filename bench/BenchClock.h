#pragma once
// The clocks and the memory figure of the benchmark programs.

#include <cstdint>
#include <ctime>
#include <fstream>
#include <string>

inline double NowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

inline double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// How long the calling thread has waited, runnable, for a processor that other programs held, in
// milliseconds (the kernel's scheduler statistics); 0 where the kernel keeps no such count.
inline double WaitedForAProcessorMs() {
    std::ifstream in("/proc/thread-self/schedstat");
    std::int64_t running = 0, waiting = 0;
    in >> running >> waiting;
    return in ? static_cast<double>(waiting) / 1e6 : 0;
}

// The most memory the process has held resident, in kilobytes (VmHWM).
inline long PeakRssKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

// Starts the peak resident memory afresh from what the process holds now, so that PeakRssKb no
// longer counts what was held before (writing 5 to clear_refs sets VmHWM to VmRSS).
inline bool ResetPeakRss() {
    std::ofstream out("/proc/self/clear_refs");
    out << "5";
    out.flush();
    return static_cast<bool>(out);
}
