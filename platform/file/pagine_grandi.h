#pragma once

#include <cstddef>
#include <vector>

// A text of a million lines lives in a few buffers of tens of megabytes. Backed by huge
// pages they take some fifty page faults instead of tens of thousands, and a sort, which
// jumps around the text, misses the address cache far less: reading such a text takes
// about half the time. The kernel gives them only to memory that asks (its setting
// "madvise"), and only as it is first touched: so a buffer asks before it is written.
// Smaller buffers keep small pages. Only advice: where the kernel has no huge pages the
// buffers work all the same.
//
// Of the first `daScrivere` bytes, those the caller is about to write, the small pages are
// also made present at once, in one call: the head and tail of a buffer, which no huge page
// covers, and buffers too small to ask for them. On a virtual machine every page fault is a
// trip out of the guest, a hundredth of a millisecond each, and a list of a million lines
// took thousands of them. Only what will be written: room kept for later costs no memory.
void chiediPagineGrandi(const void* inizio, std::size_t byte, std::size_t daScrivere = 0);
// Room for `n` elements, in huge pages when it is large, the first `daScrivere` present.
template <class T>
void riservaInPagineGrandi(std::vector<T>& v, std::size_t n, std::size_t daScrivere = 0) {
    v.reserve(n);
    chiediPagineGrandi(v.data(), v.capacity() * sizeof(T), daScrivere * sizeof(T));
}
