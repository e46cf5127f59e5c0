/* Runs a full-screen program in a new 80 x 25 pseudo-terminal and ends as soon as the text
 * MARKER has come out of it COUNT times (escape sequences left out, so a marker is a run of
 * characters the program prints in one go): the start-up to its first complete screen, as a
 * person at the terminal would wait for it. The program is then killed and reaped. Exit
 * status 0 when the marker came, 1 when the program ended or 5 seconds passed without it.
 *
 *   first_screen [-d] [-t] COUNT MARKER PROGRAM ARGS...
 * -d writes what came out to standard error, to choose a marker; -t ends the program with
 * SIGTERM instead, so that a program run under valgrind --tool=callgrind writes its counts.
 * Built by bench/whole_process.sh: cc -O2 -o first_screen first_screen.c -lutil
 */
#define _GNU_SOURCE
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static long long NowMs(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (long long)t.tv_sec * 1000 + t.tv_nsec / 1000000;
}

int main(int argc, char** argv) {
  int dump = 0;
  int ending = SIGKILL;
  int first = 1;
  for (; first < argc && argv[first][0] == '-'; ++first) {
    if (strcmp(argv[first], "-d") == 0) dump = 1;
    if (strcmp(argv[first], "-t") == 0) ending = SIGTERM;
  }
  if (argc < first + 3) {
    fprintf(stderr, "usage: first_screen [-d] [-t] COUNT MARKER PROGRAM ARGS...\n");
    return 2;
  }
  int count = atoi(argv[first]);
  ++first;
  const char* marker = argv[first];
  const size_t markerLength = strlen(marker);

  struct winsize size = {25, 80, 0, 0};
  int master = -1;
  const pid_t child = forkpty(&master, NULL, NULL, &size);
  if (child < 0) {
    perror("forkpty");
    return 2;
  }
  if (child == 0) {
    setenv("TERM", "xterm-256color", 1);
    execvp(argv[first + 1], argv + first + 1);
    _exit(127);
  }

  /* The text so far without escape sequences; only its tail matters. */
  char text[8192];
  size_t have = 0;
  enum { kText, kEscape, kIntermediate, kCsi, kString } state = kText;
  int found = 0;
  const long long deadline = NowMs() + 5000;
  while (!found) {
    const long long left = deadline - NowMs();
    if (left <= 0) break;
    struct pollfd fd = {master, POLLIN, 0};
    if (poll(&fd, 1, (int)left) <= 0) continue;
    char buffer[65536];
    const ssize_t n = read(master, buffer, sizeof buffer);
    if (n <= 0) break;
    if (dump) fwrite(buffer, 1, (size_t)n, stderr);
    for (ssize_t i = 0; i < n && !found; ++i) {
      const unsigned char c = (unsigned char)buffer[i];
      switch (state) {
        case kText:
          if (c == 0x1b) {
            state = kEscape;
          } else if (c >= 0x20) {
            if (have == sizeof text) {
              memmove(text, text + sizeof text / 2, sizeof text / 2);
              have = sizeof text / 2;
            }
            text[have++] = (char)c;
            if (have >= markerLength &&
                memcmp(text + have - markerLength, marker, markerLength) == 0) {
              found = --count <= 0;
            }
          }
          break;
        case kEscape:
          if (c == '[') {
            state = kCsi;
          } else if (c == ']' || c == 'P') {
            state = kString;
          } else {
            /* ESC ( B and the like: intermediate bytes, then one final byte. */
            state = c >= 0x20 && c <= 0x2f ? kIntermediate : kText;
          }
          break;
        case kIntermediate:
          if (c >= 0x30) state = kText;
          break;
        case kCsi:
          if (c >= 0x40 && c <= 0x7e) state = kText;
          break;
        case kString:
          if (c == 0x07 || c == 0x1b) state = kText;
          break;
      }
    }
  }
  kill(child, ending);
  if (ending != SIGKILL) {
    /* The program's last output is read and dropped, so that it never blocks on a full
       terminal while it ends; a program that has not ended after 5 seconds is killed. */
    const long long end = NowMs() + 5000;
    char buffer[65536];
    for (;;) {
      const long long left = end - NowMs();
      struct pollfd fd = {master, POLLIN, 0};
      if (left <= 0 || poll(&fd, 1, (int)left) <= 0 || read(master, buffer, sizeof buffer) <= 0)
        break;
    }
    kill(child, SIGKILL);
  }
  waitpid(child, NULL, 0);
  return found ? 0 : 1;
}
