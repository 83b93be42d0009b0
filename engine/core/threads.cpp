#include "engine/core/threads.h"

#ifdef __linux__
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace eng::threads {

void lower_priority_of_this_thread() {
#ifdef __linux__
  // setpriority with a thread id changes that thread alone on Linux.
  (void)setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
#endif
}

}  // namespace eng::threads
