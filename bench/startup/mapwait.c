/* mapwait: starts a program on the X display and reports, for one run,
 *   map_ms     time from just before fork() to the MapNotify of its first
 *              ordinary top-level window (not override-redirect, larger than 1x1)
 *   maxrss_kb  the peak resident memory of the process (wait4), after it was
 *              left running --linger-ms past the map and then terminated
 * The display must have no window manager, so top-level windows are children of
 * the root window and their MapNotify reaches us through SubstructureNotify. */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

static int ignore_errors(Display *d, XErrorEvent *e)
{
    (void)d;
    (void)e;
    return 0; /* a window may be gone by the time we ask about it */
}

static void usage(void)
{
    fprintf(stderr, "usage: mapwait [--linger-ms N] [--timeout-ms N] [--verbose] -- PROGRAM [ARGS...]\n");
    exit(2);
}

int main(int argc, char **argv)
{
    int linger = 1000, timeout = 30000, verbose = 0, i = 1;
    for (; i < argc; ++i) {
        if (!strcmp(argv[i], "--linger-ms") && i + 1 < argc)
            linger = atoi(argv[++i]);
        else if (!strcmp(argv[i], "--timeout-ms") && i + 1 < argc)
            timeout = atoi(argv[++i]);
        else if (!strcmp(argv[i], "--verbose"))
            verbose = 1;
        else if (!strcmp(argv[i], "--")) {
            ++i;
            break;
        } else
            usage();
    }
    if (i >= argc)
        usage();

    Display *d = XOpenDisplay(NULL);
    if (!d) {
        fprintf(stderr, "mapwait: cannot open display\n");
        return 1;
    }
    XSetErrorHandler(ignore_errors);
    Window root = DefaultRootWindow(d);
    XSelectInput(d, root, SubstructureNotifyMask);
    XSync(d, False);

    const double start = now_ms();
    pid_t pid = fork();
    if (pid < 0) {
        perror("fork");
        return 1;
    }
    if (pid == 0) {
        close(ConnectionNumber(d));
        execvp(argv[i], argv + i);
        perror("execvp");
        _exit(127);
    }

    double mapped = -1, deadline = start + timeout;
    int status = 0, exited = 0;
    struct rusage ru;
    memset(&ru, 0, sizeof ru);
    struct pollfd pfd = {ConnectionNumber(d), POLLIN, 0};
    for (;;) {
        while (XPending(d)) {
            XEvent ev;
            XNextEvent(d, &ev);
            if (ev.type != MapNotify || ev.xmap.override_redirect || mapped >= 0)
                continue;
            XWindowAttributes wa;
            if (!XGetWindowAttributes(d, ev.xmap.window, &wa) || wa.width <= 1 || wa.height <= 1)
                continue;
            mapped = now_ms();
            if (verbose) {
                char *name = NULL;
                XFetchName(d, ev.xmap.window, &name);
                fprintf(stderr, "mapwait: mapped 0x%lx %dx%d \"%s\" at %.1f ms\n", ev.xmap.window, wa.width,
                        wa.height, name ? name : "", mapped - start);
                if (name)
                    XFree(name);
            }
            deadline = mapped + linger;
        }
        if (!exited && wait4(pid, &status, WNOHANG, &ru) == pid)
            exited = 1;
        if (exited || now_ms() >= deadline)
            break;
        int wait = (int)(deadline - now_ms());
        if (wait > 10)
            wait = 10;
        if (wait < 0)
            wait = 0;
        poll(&pfd, 1, wait);
    }
    int early = exited;
    if (!exited) {
        kill(pid, SIGTERM);
        const double give_up = now_ms() + 3000;
        while (wait4(pid, &status, WNOHANG, &ru) != pid) {
            if (now_ms() > give_up) {
                kill(pid, SIGKILL);
                wait4(pid, &status, 0, &ru);
                break;
            }
            usleep(5000);
        }
    }
    XCloseDisplay(d);
    if (mapped < 0) {
        fprintf(stderr, "mapwait: %s mapped no window (%s)\n", argv[i], early ? "it exited" : "timed out");
        return 1;
    }
    printf("map_ms=%.2f maxrss_kb=%ld exited_by_itself=%d\n", mapped - start, ru.ru_maxrss, early);
    return 0;
}
