#pragma once

#include <functional>

// A large list makes a million small allocations: with the C library's heap in huge pages
// the kernel maps it in two-megabyte steps instead of four-kilobyte ones, and opening a
// list of a million contacts takes about a third less. The C library reads that setting
// only when a program starts, so the program starts itself again once with it, before
// doing anything else, and then puts the environment back as it was for the programs it
// starts. Starting again loads every library a second time: `conviene`, when given, asked
// only in the first start, says whether the run is worth it. A GLIBC_TUNABLES that already
// names the setting is kept as it is (glibc.malloc.hugetlb=0 turns it off, =1 gives huge
// pages without a restart); with raised privileges, under valgrind, started through the
// dynamic loader, or if starting again fails, the program goes on as it is.
void riavviaConPagineGrandi(char** argv, const std::function<bool()>& conviene = {});
