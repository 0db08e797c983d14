#pragma once
/*
 * The combination-methods library `method` (libmethod.so): builds one lottery
 * ticket per call for the main program.
 *
 * Plain C interface, default calling convention of the platform. The library
 * keeps process-wide state between calls (parameters, the Heaps pool, the 7+1
 * usage marks and its own random generator, which starts at 0 on every load and
 * is never reseeded). Calls must come from one thread and must not overlap.
 *
 * Texts
 *   Arguments are NUL-terminated 8-bit number lists: decimal integers separated
 *   by single spaces ("3 17 25"). Leading and trailing characters with codes 0
 *   to 32 are ignored; two adjacent spaces give an entry 0, which never enters a
 *   ticket. A part that is not a whole decimal integer (optional sign, digits
 *   only, within the signed 32-bit range) reads as 0. A null pointer is read as
 *   an empty text. Texts of any length are safe.
 *
 * Results
 *   A ticket text: the TicketSize numbers in the order they were placed (lucky
 *   numbers first), each followed by one space, the last one too; not sorted.
 *   The text belongs to the library and stays valid until the next call of
 *   Heaps, Method7plus1 or MethodMixed, or until the library is unloaded. Copy
 *   it at once; never free it.
 *
 * Failure
 *   A method call that fails returns a null pointer; the library stays usable.
 *   The caller reports it with the message METHOD_FAILURE_MESSAGE and calls
 *   SetParams before the next Heaps call. A call fails when
 *     - a window search of Heaps finds no accepted window in 100 tries,
 *     - the source of the fill phase is empty (the Heaps pool, or the include
 *       list of Method7plus1; MethodMixed then returns the ticket with its
 *       empty places written as 0),
 *     - the fill phase draws METHOD_REFUSED_DRAW_FACTOR times the size of its
 *       source candidates in a row that cannot be placed (already in the
 *       ticket, refused by the neighbour rule, or, in Method7plus1, used in
 *       this cycle), i.e. the ticket cannot be completed from the source.
 *       For an ordinary include list of 40 numbers this bound is 40,000
 *       consecutive refusals, far beyond what any completable ticket needs.
 *     - memory runs out.
 *   No C++ exception ever leaves the library.
 */
#include <stdint.h>

#if defined(__GNUC__) || defined(__clang__)
#define METHOD_API __attribute__((visibility("default")))
#else
#define METHOD_API
#endif

/* One byte: 0 is false, any other value true. */
typedef uint8_t MethodBool;

/* The message the caller shows for a failed method call. */
#define METHOD_FAILURE_MESSAGE "xxx"

/* A fill phase gives up after this many times the size of its source
 * consecutive refused draws. */
#define METHOD_REFUSED_DRAW_FACTOR 1000

#ifdef __cplusplus
extern "C" {
#endif

/* Stores K (main numbers per ticket), N (largest main number, used by Heaps)
 * and the filter level (0 allows any pair of neighbours, any other value also
 * keeps a ticket to one pair of neighbours), and makes the next Heaps call
 * build a new pool. Keeps the 7+1 usage marks and the generator as they are.
 * Returns 1 when set, 0 on an internal failure (parameters already stored). */
METHOD_API MethodBool SetParams(uint16_t count, uint16_t range, uint16_t level);

/* Fills tickets from one or two heaps of the include list, chosen at random by
 * the first call after SetParams and kept until the next SetParams. */
METHOD_API const char* Heaps(const char* include, const char* lucky);

/* Fills tickets from the whole include list, using each include position once
 * per cycle across calls. reset drops the remembered usage first. */
METHOD_API const char* Method7plus1(const char* include, const char* lucky, MethodBool reset);

/* Fills tickets uniformly from the whole include list. An empty include list
 * gives the lucky numbers followed by 0 for every empty place. */
METHOD_API const char* MethodMixed(const char* include, const char* lucky);

#ifdef __cplusplus
}
#endif
