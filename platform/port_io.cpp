// PC port output through ioperm; without the permission the write is dropped.
#include "platform/port_io.h"

#if defined(__linux__) && (defined(__x86_64__) || defined(__i386__))
#include <sys/io.h>
#define TVC_HAVE_PORT_IO 1
#endif

namespace platform {

void Out32(uint16_t port, uint16_t value) {
#ifdef TVC_HAVE_PORT_IO
  if (ioperm(port, 1, 1) == 0) outb(static_cast<uint8_t>(value), port);
#else
  (void)port;
  (void)value;
#endif
}

}  // namespace platform
