// Stands in for the transfer application under the service. Told by its environment:
//   STANDIN_RECORD   file that gets its argv, environment and open descriptors, then a line per
//                    event ("ready", "close <window index>")
//   STANDIN_WINDOWS  "class|title;class|title;..." windows to make (default: the application's
//                    frame, class HxrTransferFrame with the Japanese title)
//   STANDIN_MODE     "close" (ends soon after the first WM_CLOSE; default), "ignore" (never ends
//                    by itself), "crash" (dies by SIGABRT once ready), "exit:N" (exits with N once
//                    ready)
#include <dirent.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/msg_api.h"

extern char** environ;

namespace {

std::FILE* g_record = nullptr;

void Record(const std::string& line) {
    if (!g_record) return;
    std::fprintf(g_record, "%s\n", line.c_str());
    std::fflush(g_record);
}

std::string Env(const char* name, const char* fallback) {
    const char* v = std::getenv(name);
    return v ? v : fallback;
}

std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t at = text.find(sep, start);
        out.push_back(text.substr(start, at - start));
        if (at == std::string::npos) return out;
        start = at + 1;
    }
}

void RecordStart(int argc, char** argv) {
    for (int i = 0; i < argc; ++i) Record(std::string("argv ") + argv[i]);
    for (char** e = environ; *e; ++e) Record(std::string("env ") + *e);
    // Descriptors, less the one reading the folder.
    DIR* dir = opendir("/proc/self/fd");
    const int own = dir ? dirfd(dir) : -1;
    const int record_fd = g_record ? fileno(g_record) : -1;
    while (dirent* d = dir ? readdir(dir) : nullptr) {
        if (d->d_name[0] == '.') continue;
        const int fd = std::atoi(d->d_name);
        if (fd != own && fd != record_fd) Record("fd " + std::to_string(fd));
    }
    if (dir) closedir(dir);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string record = Env("STANDIN_RECORD", "");
    if (!record.empty()) g_record = std::fopen(record.c_str(), "ae");
    RecordStart(argc, argv);
    Record("pid " + std::to_string(getpid()));

    const std::string mode = Env("STANDIN_MODE", "close");
    const std::string spec =
        Env("STANDIN_WINDOWS", "HxrTransferFrame|HX-Rシリーズ データ転送ソフト");
    plat::msg::HWND timer_window = 0;
    std::vector<plat::msg::HWND> windows;
    const std::vector<std::string> entries = Split(spec, ';');
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::vector<std::string> parts = Split(entries[i], '|');
        const std::string title = parts.size() > 1 ? parts[1] : "";
        windows.push_back(
            plat::msg::CreateWindow(parts[0], title,
                                    [i, mode, &timer_window](plat::msg::HWND, uint32_t message,
                                                             uint64_t, int64_t) -> int64_t {
                                        if (message == plat::msg::WM_CLOSE) {
                                            Record("close " + std::to_string(i));
                                            // A little while for the other windows' messages, then
                                            // end.
                                            if (mode == "close")
                                                plat::msg::SetTimer(timer_window, 1, 300);
                                        } else if (message == plat::msg::WM_TIMER) {
                                            plat::msg::PostQuitMessage(0);
                                        }
                                        return 0;
                                    }));
        if (i == 0) timer_window = windows.back();
    }
    Record("ready");
    if (mode == "crash") {
        rlimit none{0, 0};
        setrlimit(RLIMIT_CORE, &none);
        std::abort();
    }
    if (mode.rfind("exit:", 0) == 0) return std::atoi(mode.c_str() + 5);

    plat::msg::Msg m;
    while (plat::msg::GetMessage(m)) plat::msg::DispatchMessage(m);
    Record("end");
    return 0;
}
