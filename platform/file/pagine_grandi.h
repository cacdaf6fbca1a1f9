#pragma once

#include <cstddef>
#include <vector>

// A text of a million lines lives in a few buffers of tens of megabytes. Backed by huge
// pages they take some fifty page faults instead of tens of thousands, and a sort, which
// jumps around the text, misses the address cache far less: reading such a text takes
// about half the time. The kernel gives them only to memory that asks (its setting
// "madvise"), and only as it is first touched: so a buffer asks before it is written.
// Smaller buffers are left as they are. Only advice: where the kernel has no huge pages
// the buffers work all the same.
void chiediPagineGrandi(const void* inizio, std::size_t byte);

// Room for `n` elements, in huge pages when it is large.
template <class T> void riservaInPagineGrandi(std::vector<T>& v, std::size_t n) {
    v.reserve(n);
    chiediPagineGrandi(v.data(), v.capacity() * sizeof(T));
}
