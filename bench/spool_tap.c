/* A preload library for bench/report_checksums.sh: the spool file of a report shown on the
 * screen has no name and is gone once the viewer has its lines, so the only way to see its
 * bytes from outside is to copy them just before the program closes it. Every file opened
 * with O_TMPFILE is remembered; when it is closed, its whole content is written to
 * $VEVUZ1_SPOOL_TAP/spool-N (N counting from 1). Nothing else of the program changes.
 *
 * cc -shared -fPIC -O2 -o spool_tap.so spool_tap.c -ldl
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#define MAX_FDS 1024

static unsigned char tapped[MAX_FDS];
static int taken;

typedef int (*open_fn)(const char*, int, ...);
typedef int (*close_fn)(int);

static void Remember(int fd, int flags) {
  if (fd >= 0 && fd < MAX_FDS && (flags & O_TMPFILE) == O_TMPFILE) tapped[fd] = 1;
}

static int OpenThrough(const char* name, const char* path, int flags, va_list args) {
  static open_fn real[2];
  const int which = name[4] == '6';
  if (!real[which]) real[which] = (open_fn)dlsym(RTLD_NEXT, name);
  mode_t mode = 0;
  if ((flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE) mode = va_arg(args, mode_t);
  const int fd = real[which](path, flags, mode);
  Remember(fd, flags);
  return fd;
}

int open(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const int fd = OpenThrough("open", path, flags, args);
  va_end(args);
  return fd;
}

int open64(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const int fd = OpenThrough("open64", path, flags, args);
  va_end(args);
  return fd;
}

static void Copy(int fd) {
  const char* folder = getenv("VEVUZ1_SPOOL_TAP");
  if (!folder) return;
  char name[4096];
  snprintf(name, sizeof name, "%s/spool-%d", folder, ++taken);
  FILE* out = fopen(name, "wb");
  if (!out) return;
  char buffer[65536];
  off_t at = 0;
  for (;;) {
    const ssize_t n = pread(fd, buffer, sizeof buffer, at);
    if (n <= 0) break;
    fwrite(buffer, 1, (size_t)n, out);
    at += n;
  }
  fclose(out);
}

int close(int fd) {
  static close_fn real;
  if (!real) real = (close_fn)dlsym(RTLD_NEXT, "close");
  if (fd >= 0 && fd < MAX_FDS && tapped[fd]) {
    tapped[fd] = 0;
    Copy(fd);
  }
  return real(fd);
}
