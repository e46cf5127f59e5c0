/* Runs commands one after the other, ROUNDS times over, and prints each command's median
 * wall time with its quartiles and range. hyperfine runs all of one command's runs before
 * the next command's, so on a machine shared with other work a change of load between the
 * blocks shows as a difference between the commands; taken in turn, every command meets
 * the same load. Each command is a single argument split at blanks (no shell), its output
 * going to /dev/null; the first ten rounds warm up and are not counted.
 *
 *   in_turn ROUNDS COMMAND...
 * cc -O2 -o in_turn in_turn.c
 */
#define _GNU_SOURCE
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

enum { kWarmUp = 10, kMaxWords = 64 };

static double NowMs(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec * 1e3 + (double)t.tv_nsec / 1e6;
}

static int Ascending(const void* a, const void* b) {
  const double x = *(const double*)a, y = *(const double*)b;
  return (x > y) - (x < y);
}

/* The command's words, split in place at blanks. */
static char** Words(char* command) {
  char** words = calloc(kMaxWords + 1, sizeof *words);
  int n = 0;
  for (char* word = strtok(command, " "); word != NULL && n < kMaxWords; word = strtok(NULL, " "))
    words[n++] = word;
  return words;
}

/* One run: its wall time in ms, or a negative number when it did not end with status 0. */
static double Run(char** words) {
  const double start = NowMs();
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    execvp(words[0], words);
    _exit(127);
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) < 0) return -1;
  const double took = NowMs() - start;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? took : -1;
}

int main(int argc, char** argv) {
  if (argc < 3 || atoi(argv[1]) < 1) {
    fprintf(stderr, "usage: in_turn ROUNDS COMMAND...\n");
    return 2;
  }
  const int rounds = atoi(argv[1]);
  const int count = argc - 2;
  char*** commands = calloc((size_t)count, sizeof *commands);
  double* times = calloc((size_t)count * (size_t)rounds, sizeof *times);
  for (int c = 0; c < count; ++c) commands[c] = Words(strdup(argv[c + 2]));

  for (int round = -kWarmUp; round < rounds; ++round) {
    /* Each round starts with another command, so that none always follows the same one. */
    for (int k = 0; k < count; ++k) {
      const int c = (k + (round > 0 ? round : 0)) % count;
      const double took = Run(commands[c]);
      if (took < 0) {
        fprintf(stderr, "in_turn: failed: %s\n", argv[c + 2]);
        return 1;
      }
      if (round >= 0) times[c * rounds + round] = took;
    }
  }
  for (int c = 0; c < count; ++c) {
    double* t = times + c * rounds;
    qsort(t, (size_t)rounds, sizeof *t, Ascending);
    printf("%.2f ms (quartiles %.2f-%.2f, range %.2f-%.2f)  %s\n", t[rounds / 2], t[rounds / 4],
           t[3 * rounds / 4], t[0], t[rounds - 1], argv[c + 2]);
  }
  return 0;
}
