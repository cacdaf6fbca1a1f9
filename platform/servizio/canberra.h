#pragma once

#include <canberra.h>

// The functions of libcanberra that the sounds use, from the library loaded at the first
// sound instead of linked to the program: linked, it would load at every start, with the
// libraries it needs, for sounds that come seldom.
struct Canberra {
    decltype(&ca_context_create) context_create;
    decltype(&ca_context_destroy) context_destroy;
    decltype(&ca_context_play_full) context_play_full;
    decltype(&ca_context_cancel) context_cancel;
    decltype(&ca_proplist_create) proplist_create;
    decltype(&ca_proplist_sets) proplist_sets;
    decltype(&ca_proplist_destroy) proplist_destroy;

    // Loads the library on the first call; null when it, or any of the functions, is
    // missing. It stays loaded for the rest of the run.
    static const Canberra* carica();
};
