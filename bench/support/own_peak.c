/* Preloaded into one program by bench/nest_run.sh: at its exit it appends its own peak memory
   (kilobytes, its children not counted) to $TALMIRO_BENCH_OWN_RSS. The programs it starts do
   not inherit it. (GNU time's figure is the largest of the program and every child it waited
   for.) */
#define _GNU_SOURCE
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <unistd.h>

static char target[4096];

__attribute__((constructor)) static void TakeTarget(void) {
  const char* path = getenv("TALMIRO_BENCH_OWN_RSS");
  if (path != NULL && strlen(path) < sizeof target) strcpy(target, path);
  unsetenv("TALMIRO_BENCH_OWN_RSS");
  unsetenv("LD_PRELOAD");
}

__attribute__((destructor)) static void WritePeak(void) {
  struct rusage usage;
  if (target[0] == '\0' || getrusage(RUSAGE_SELF, &usage) != 0) return;
  char line[32];
  const int n = snprintf(line, sizeof line, "%ld\n", usage.ru_maxrss);
  const int fd = open(target, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return;
  if (write(fd, line, (size_t)n) < 0) perror(target);
  close(fd);
}
