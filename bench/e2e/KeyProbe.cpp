// keyprobe: starts a GUI command on $DISPLAY, waits until its window is up and the
// process idle, then presses keys (XTest) one after another and times each until the
// window's repaint (XDamage). Prints one line per key:
//   key=End first_ms=... settled_ms=... cpu_s=...
// first_ms: input to the first repaint wider than a caret (a caret blink is not an answer);
// settled_ms: input to the last repaint before the process went idle (or showed nothing
// new for two seconds).
// Before the keys a click at the window's centre gives the keyboard to what is there
// (without a window manager the window is never activated otherwise).
// Besides keys, "move:X,Y" moves the pointer and "click:X,Y" ("rclick:X,Y") presses and
// releases the left (right) button there, in window coordinates, each timed the same way.
// With -a MS the inputs do not wait for the program to settle: the click comes MS after
// the window is mapped and is timed like a key, and the line before the keys gives
// paint_ms, from the map to the window's first repaint (none: not painted by then).
// The last line gives quiet_ms, from the last input to the process going idle.
// usage: keyprobe [-t TIMEOUT_S] [-i IDLE_MS] [-a MS] -k End -k ctrl+Home -k x -k click:215,50 -- command args...
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

double nowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

long cpuTicks(pid_t pid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
    std::string s((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    const size_t p = s.rfind(')');
    if (p == std::string::npos) return -1;
    std::istringstream in(s.substr(p + 2));
    std::string field;
    long ut = 0, st = 0;
    for (int i = 3; in >> field; ++i) {
        if (i == 14) ut = std::atol(field.c_str());
        if (i == 15) {
            st = std::atol(field.c_str());
            break;
        }
    }
    return ut + st;
}

// Waits until the process used at most one tick during `idleMs`; false on timeout or exit.
bool waitIdle(pid_t pid, int idleMs, double deadline) {
    long wt = cpuTicks(pid);
    double ws = nowMs();
    for (;;) {
        usleep(10000);
        const long t = cpuTicks(pid);
        const double n = nowMs();
        if (t < 0) return false;
        if (t - wt > 1) {
            ws = n;
            wt = t;
        } else if (n - ws >= idleMs) {
            return true;
        }
        if (n > deadline) return false;
    }
}

int damageBase = 0;

// Drains the event queue; returns whether a repaint wider than a caret arrived.
bool drainDamage(Display* dpy) {
    bool real = false;
    while (XPending(dpy)) {
        XEvent ev;
        XNextEvent(dpy, &ev);
        if (ev.type != damageBase + XDamageNotify) continue;
        const auto* d = reinterpret_cast<XDamageNotifyEvent*>(&ev);
        if (d->area.width > 4) real = true;
    }
    return real;
}

}  // namespace

int main(int argc, char** argv) {
    int timeoutS = 150, idleMs = 400, atMs = -1, opt;
    std::vector<std::string> keys;
    while ((opt = getopt(argc, argv, "t:i:k:a:")) != -1) {
        if (opt == 't')
            timeoutS = std::atoi(optarg);
        else if (opt == 'a')
            atMs = std::atoi(optarg);
        else if (opt == 'i')
            idleMs = std::atoi(optarg);
        else if (opt == 'k')
            keys.emplace_back(optarg);
        else
            return 2;
    }
    if (optind >= argc || keys.empty()) return 2;
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fprintf(stderr, "no display\n");
        return 2;
    }
    int err, e1, e2, mj, mn;
    if (!XDamageQueryExtension(dpy, &damageBase, &err) || !XTestQueryExtension(dpy, &e1, &e2, &mj, &mn)) {
        std::fprintf(stderr, "no DAMAGE/XTEST\n");
        return 2;
    }
    XDamageQueryVersion(dpy, &mj, &mn);
    const Window root = DefaultRootWindow(dpy);
    XSelectInput(dpy, root, SubstructureNotifyMask);
    XSync(dpy, False);
    const double t0 = nowMs();
    const pid_t pid = fork();
    if (pid == 0) {
        setpgid(0, 0);
        close(ConnectionNumber(dpy));
        execvp(argv[optind], argv + optind);
        _exit(127);
    }
    setpgid(pid, pid);
    auto stop = [&](int rc) {
        kill(-pid, SIGTERM);
        const double kt = nowMs();
        int st;
        while (waitpid(pid, &st, WNOHANG) == 0) {
            if (nowMs() - kt > 5000) {
                kill(-pid, SIGKILL);
                waitpid(pid, &st, 0);
                break;
            }
            usleep(5000);
        }
        XCloseDisplay(dpy);
        return rc;
    };
    Window win = 0;
    while (!win) {
        while (XPending(dpy)) {
            XEvent ev;
            XNextEvent(dpy, &ev);
            if (ev.type == MapNotify && !ev.xmap.override_redirect && ev.xmap.event == root)
                win = ev.xmap.window;
        }
        if (nowMs() - t0 > timeoutS * 1e3) {
            std::fprintf(stderr, "no window\n");
            return stop(3);
        }
        usleep(5000);
    }
    const double mapped = nowMs();
    XWindowAttributes wa;
    XGetWindowAttributes(dpy, win, &wa);
    Window child;
    int wx, wy;
    XTranslateCoordinates(dpy, win, root, 0, 0, &wx, &wy, &child);
    Damage damage = 0;
    if (atMs >= 0) {
        // The user does not wait for the program: the first paint is timed from the
        // map, and the click that gives the keyboard comes at the set moment.
        damage = XDamageCreate(dpy, win, XDamageReportRawRectangles);
        XSync(dpy, False);
        double painted = -1;
        while (nowMs() - mapped < atMs) {
            pollfd pfd{ConnectionNumber(dpy), POLLIN, 0};
            poll(&pfd, 1, 10);
            if (drainDamage(dpy) && painted < 0) painted = nowMs();
        }
        if (painted < 0)
            std::printf("start_ms=%.0f paint_ms=none(%d ms)\n", mapped - t0, atMs);
        else
            std::printf("start_ms=%.0f paint_ms=%.0f\n", mapped - t0, painted - mapped);
        keys.insert(keys.begin(), "click:" + std::to_string(wa.width / 2) + "," + std::to_string(wa.height / 2));
    } else {
        // Past the program's own start-up work (a first timer tick): two seconds, then idle.
        while (nowMs() - mapped < 2000) usleep(10000);
        if (!waitIdle(pid, idleMs, t0 + timeoutS * 1e3)) {
            std::fprintf(stderr, "never idle\n");
            return stop(3);
        }
        std::printf("start_ms=%.0f\n", mapped - t0);
        // Without a window manager the keyboard follows the pointer.
        XTestFakeMotionEvent(dpy, -1, wx + wa.width / 2, wy + wa.height / 2, CurrentTime);
        XSync(dpy, False);
        XTestFakeButtonEvent(dpy, 1, True, CurrentTime);
        XTestFakeButtonEvent(dpy, 1, False, CurrentTime);
        XSync(dpy, False);
        usleep(300000);
        // A caret blinking in a costly line can keep the process from ever going idle;
        // the keys are then sent all the same, and the line says so.
        if (!waitIdle(pid, idleMs, nowMs() + 30e3)) std::printf("busy_after_click=1\n");
        damage = XDamageCreate(dpy, win, XDamageReportRawRectangles);
        XSync(dpy, False);
        usleep(300000);
        drainDamage(dpy);
    }
    double lastSent = nowMs();
    for (const std::string& key : keys) {
        // "move:X,Y" and "click:X,Y": the pointer, in the window's coordinates.
        const bool move = key.rfind("move:", 0) == 0, right = key.rfind("rclick:", 0) == 0;
        const bool click = right || key.rfind("click:", 0) == 0;
        int px = 0, py = 0;
        if ((move || click) && std::sscanf(key.c_str() + key.find(':') + 1, "%d,%d", &px, &py) != 2) {
            std::fprintf(stderr, "bad place %s\n", key.c_str());
            return stop(2);
        }
        // "ctrl+End": the key with Control held.
        const bool ctrl = key.rfind("ctrl+", 0) == 0;
        const std::string name = ctrl ? key.substr(5) : key;
        const KeyCode code = move || click ? 0 : XKeysymToKeycode(dpy, XStringToKeysym(name.c_str()));
        const KeyCode control = XKeysymToKeycode(dpy, XK_Control_L);
        if (!code && !move && !click) {
            std::fprintf(stderr, "unknown key %s\n", key.c_str());
            return stop(2);
        }
        drainDamage(dpy);
        const long c0 = cpuTicks(pid);
        const double sent = nowMs();
        if (move || click) {
            XTestFakeMotionEvent(dpy, -1, wx + px, wy + py, CurrentTime);
            if (click) {
                XTestFakeButtonEvent(dpy, right ? 3 : 1, True, CurrentTime);
                XTestFakeButtonEvent(dpy, right ? 3 : 1, False, CurrentTime);
            }
        } else {
            if (ctrl) XTestFakeKeyEvent(dpy, control, True, CurrentTime);
            XTestFakeKeyEvent(dpy, code, True, CurrentTime);
            XTestFakeKeyEvent(dpy, code, False, CurrentTime);
            if (ctrl) XTestFakeKeyEvent(dpy, control, False, CurrentTime);
        }
        XFlush(dpy);
        lastSent = sent;
        double first = -1, last = -1;
        long wt = cpuTicks(pid);
        double ws = nowMs();
        for (;;) {
            pollfd pfd{ConnectionNumber(dpy), POLLIN, 0};
            poll(&pfd, 1, 10);
            if (drainDamage(dpy)) {
                last = nowMs();
                if (first < 0) first = last;
            }
            const long t = cpuTicks(pid);
            if (t < 0) break;
            if (t - wt > 1) {
                wt = t;
                ws = nowMs();
            }
            if (first >= 0 && nowMs() - ws >= idleMs && nowMs() - last >= idleMs) break;
            if (first >= 0 && nowMs() - last >= 2000) break;  // busy, but nothing more to show
            if (nowMs() - sent > timeoutS * 1e3) break;
        }
        const double tk = double(sysconf(_SC_CLK_TCK));
        if (first < 0)
            std::printf("key=%s first_ms=timeout(%d s) cpu_s=%.2f\n", key.c_str(), timeoutS,
                        (cpuTicks(pid) - c0) / tk);
        else
            std::printf("key=%s first_ms=%.1f settled_ms=%.1f cpu_s=%.2f\n", key.c_str(), first - sent,
                        last - sent, (cpuTicks(pid) - c0) / tk);
        std::fflush(stdout);
        if (first < 0) break;
    }
    // How long the process kept working after the last input.
    if (waitIdle(pid, idleMs, nowMs() + timeoutS * 1e3))
        std::printf("quiet_ms=%.0f\n", std::max(0.0, nowMs() - idleMs - lastSent));
    else
        std::printf("quiet_ms=timeout(%d s)\n", timeoutS);
    (void)damage;  // goes with the connection
    return stop(0);
}
