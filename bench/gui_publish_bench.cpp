// A forced publish of the 5000-record database with 20 000 pictures in the real window, under an X server
// (Xvfb) with a window manager (openbox), against the same publish headless, as whole processes, the
// sides alternating round by round.
//
// Each side is this program run again for one publish: it starts the program in the database's folder
// (the folder is its start folder and holds "folivex.db" with its configuration, whose publish folder
// "site" holds an earlier site), waits for the first load to bring the records in and, on the X server,
// for the main window to be shown and painted, then chooses "Force Publish of ALL records" from the
// Publish menu as a user does (in the window: the menu's action; headless: the menu item's click), and
// ends when the publish has ended with every record published. The window's side is the program as
// folivex runs it: Qt's loop, the desktop services and the view (view/desktop.h). A side that starts the
// program and ends after the load, without publishing, is run beside each, as its floor: what a user
// waits for after the click is each publishing side less its floor, and that is the goal: the publish in
// the window at most 1.5 x the publish headless. The whole processes' ratio is printed beside.
//
// Without Xvfb the bench says so and exits 0. Usage: bench_gui_publish [rounds]; FOLIVEX_KEEP_BENCH_FILES
// keeps the folder.
#include <QAction>
#include <QApplication>
#include <QWidget>
#include <QWindow>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "alternating.h"
#include "app/folivex_form.h"
#include "app/startup.h"
#include "gnuplot_peer.h"
#include "picture_database.h"
#include "platform/ui/menu.h"
#include "publish/publish_setup_form.h"
#include "program/program.h"
#include "view/desktop.h"
#include "view/desktop_look.h"
#include "whole_process.h"

namespace {

namespace fs = std::filesystem;

bool Loaded(const fv::Program& p) { return p.FolivexForm->Visible() && !p.IsLoading && p.RecordCount == fv::MaxRecords; }

bool AllPublished(const fv::Program& p) {
    if (p.PublishCancelled) return false;
    for (int r = 0; r < p.RecordCount; ++r)
        if (p.RecordTable[std::size_t(r)].NeedsPublishing) return false;
    return true;
}

// The headless side: started, loaded, then (with `publish`) the menu item clicked.
int Headless(const fs::path& dir, bool publish) {
    fv::bench::HeadlessProgram started(dir);
    if (const int failed = started.Start()) return failed;
    fv::Program& program = started.program;
    if (!started.loop.RunUntil([&] { return Loaded(program); }, 60000)) return 4;
    if (!publish) std::exit(0);
    program.FolivexForm->ForcePublishofALLrecords1->Click();
    std::exit(AllPublished(program) ? 0 : 6);
}

// The window's side: the program as folivex runs it, on the X server DISPLAY names.
int InWindow(int argc, char** argv, const fs::path& dir, bool publish) {
    QApplication qtApp(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    fv::ApplyDesktopLook();
    if (!fv::ChangeDirectory(dir.string())) return 2;
    fv::Desktop desktop;
    fv::Program program(desktop.app);
    program.ResourceDirectory = std::string(FOLIVEX_SOURCE_DIR) + "/resources";
    desktop.app.ExitHook = [](int code) { std::exit(code); };
    if (!fv::StartProgram(program)) return 3;
    QWidget* main = desktop.view.WindowOf(*program.FolivexForm);
    // The records in, the main window on the screen, and what was waiting to be painted painted.
    const bool ready = desktop.loop.RunUntil(
        [&] { return Loaded(program) && main && main->windowHandle() && main->windowHandle()->isExposed(); }, 60000);
    if (!ready) return 4;
    desktop.loop.ProcessPending();
    // The menu's action as the main window's menu bar holds it (asking the view for it would make the
    // windows of every form, which a user's click does not).
    QAction* choice = nullptr;
    for (QAction* a : main->findChildren<QAction*>())
        if (a->text() == QStringLiteral("Force Publish of ALL records")) choice = a;
    if (!choice) return 5;
    if (!publish) std::exit(0);
    // The publish ends where its closing message would show (the search script's size warning, on this
    // database): the messages are answered at once, as headless, so that the process ends there.
    desktop.app.SetMessages(nullptr);
    choice->trigger();
    std::exit(AllPublished(program) ? 0 : 6);
}

bool OnPath(const char* tool) { return std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) == 0; }

// An X server of its own with a window manager; DISPLAY names it for the children.
struct XServer {
    pid_t server = -1, manager = -1;
    std::string display;

    bool Start() {
        int fds[2];
        if (pipe(fds) != 0) return false;
        server = fork();
        if (server == 0) {
            close(fds[0]);
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                   "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        char number[32] = {};
        ssize_t n = 0, got;
        while (n < ssize_t(sizeof number - 1) && (got = read(fds[0], number + n, 1)) == 1 && number[n] != '\n') ++n;
        close(fds[0]);
        number[n] = 0;
        if (n == 0) return false;
        display = ":" + std::string(number);
        setenv("DISPLAY", display.c_str(), 1);
        if (OnPath("openbox")) {
            manager = fork();
            if (manager == 0) {
                const int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
                _exit(127);
            }
            // The manager has taken the screen once it names its own window on the root.
            if (OnPath("xprop"))
                for (int i = 0; i < 500; ++i) {
                    if (std::system("xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'") == 0) break;
                    usleep(20000);
                }
        }
        return true;
    }

    ~XServer() {
        for (pid_t p : {manager, server})
            if (p > 0) {
                kill(p, SIGTERM);
                waitpid(p, nullptr, 0);
            }
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3) {
        const std::string mode = argv[1];
        if (mode == "headless-publish" || mode == "headless-start") return Headless(argv[2], mode == "headless-publish");
        if (mode == "window-publish" || mode == "window-start") return InWindow(argc, argv, argv[2], mode == "window-publish");
        if (mode == "save") {
            // The database given its publish folder "site" and saved, as after the user set it up.
            fv::bench::HeadlessProgram started(argv[2]);
            if (const int failed = started.Start()) return failed;
            if (!started.loop.RunUntil([&] { return Loaded(started.program); }, 60000)) return 4;
            if (!started.program.PublishSetupForm->PublishDirectory->SetDirectory((fs::path(argv[2]) / "site").string()))
                return 5;
            return started.program.FolivexForm->SaveDatabase() ? 0 : 6;
        }
    }
    const int rounds = argc > 1 ? std::max(3, std::atoi(argv[1])) : 7;
    if (!OnPath("Xvfb")) {
        std::printf("forced publish in the window under Xvfb: not measured, Xvfb is not installed "
                    "(Debian package xvfb; scripts/install-deps.sh test installs it)\n");
        return 0;
    }
    XServer x;
    if (!x.Start()) {
        std::printf("forced publish in the window under Xvfb: not measured, Xvfb could not start\n");
        return 0;
    }
    const fs::path dir = fv::bench::NewWorkDir("folivex-gui-publish");
    fv::bench::MakePictureDatabase(dir);
    fv::bench::MakePublishedSite(dir / "site");
    const std::string self = fv::bench::OwnProgram();
    bool failed = !fv::bench::RunWholeProcess({self, "save", dir.string()});
    if (failed) std::printf("the database could not be saved with its publish folder\n");
    const std::vector<std::pair<std::string, std::string>> window = {{"QT_QPA_PLATFORM", "xcb"}, {"HOME", dir.string()},
                                                                      {"XDG_RUNTIME_DIR", dir.string()}};
    auto side = [&](const char* mode, const std::vector<std::pair<std::string, std::string>>& env) {
        return [&, mode, env] {
            if (!fv::bench::RunWholeProcess({self, mode, dir.string()}, env, dir.string())) {
                std::printf("side %s failed\n", mode);
                failed = true;
            }
        };
    };
    std::vector<fv::bench::TimedSide> sides = {
        {"window (Xvfb, openbox): start, load, forced publish", side("window-publish", window)},
        {"window (Xvfb, openbox): start, load (floor)", side("window-start", window)},
        {"headless: start, load, forced publish", side("headless-publish", {})},
        {"headless: start, load (floor)", side("headless-start", {})},
    };
    std::printf("a forced publish of %d records with %d pictures in the real window under Xvfb (display %s%s) "
                "against headless, whole processes, %d rounds alternating:\n",
                fv::MaxRecords, fv::MaxRecords * fv::ImageCount, x.display.c_str(),
                x.manager > 0 ? ", openbox" : ", no window manager", rounds);
    fv::bench::RunAlternating(sides, rounds);
    fv::bench::PrintSides(sides);
    const double windowClock = sides[0].ClockMedian() - sides[1].ClockMedian();
    const double headlessClock = sides[2].ClockMedian() - sides[3].ClockMedian();
    const double windowCpu = sides[0].Median() - sides[1].Median();
    const double headlessCpu = sides[2].Median() - sides[3].Median();
    std::printf("the publish a user waits for (each publishing side less its floor): window %.1f ms, headless %.1f "
                "ms on the clock; window %.1f ms, headless %.1f ms of processor\n",
                windowClock * 1e3, headlessClock * 1e3, windowCpu * 1e3, headlessCpu * 1e3);
    fv::bench::PrintRatio("forced publish in the window / headless, less the floors (clock)", windowClock, headlessClock, 1.5);
    fv::bench::PrintRatio("forced publish in the window / headless, less the floors (processor)", windowCpu, headlessCpu, 1.5);
    std::printf("for scale, the whole processes with the publish, window / headless: %.3f x on the clock, %.3f x of "
                "processor (no goal: the window's start waits for its splash)\n",
                sides[0].ClockMedian() / sides[2].ClockMedian(), sides[0].Median() / sides[2].Median());
    if (failed) std::printf("a side failed (the publish did not end with every record published)\n");
    if (!std::getenv("FOLIVEX_KEEP_BENCH_FILES")) fs::remove_all(dir);
    return failed ? 1 : 0;
}
