/*
 * Allocates the program's buffers with nothrow new, so a failure shows as null and one test covers
 * both.
 */
#include "run_buffers.h"

#include <new>

#include "screen.h"

bank_store* bank = nullptr;
help_store* help = nullptr;

void allocate_buffers(bool with_bank) {
  if (with_bank) bank = new (std::nothrow) bank_store;
  help = new (std::nothrow) help_store;
  if ((with_bank && bank == nullptr) || help == nullptr) {
    error_exit(error_no_memory, "MAIN");
  }
}
