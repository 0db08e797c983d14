#!/usr/bin/env python3
"""Checks libmethod.so call by call against a plain model of the methods.

The model below is written straight from the rules of the ticket procedure,
without looking at the library's code. Many random calculations (parameter
sets, include and lucky lists, failures and resets) are run through both; any
difference in a ticket, or in success against failure, fails the test.

Usage: reference_model.py path/to/libmethod.so [rounds]
"""
import ctypes
import random
import sys

MASK = 0xFFFFFFFF
REFUSED_DRAW_FACTOR = 1000  # METHOD_REFUSED_DRAW_FACTOR in method.h


class Failure(Exception):
    pass


class Model:
    def __init__(self):
        self.k = self.n = self.level = 0
        self.pool_built = False
        self.pool = []
        self.marks = []
        self.state = 0

    # -- shared steps --------------------------------------------------------
    def random_below(self, n):
        self.state = (self.state * 134775813 + 1) & MASK
        return (self.state * (n & MASK)) >> 32

    @staticmethod
    def parse(text):
        text = text.strip("".join(chr(c) for c in range(33)))
        if text == "":
            return []
        text += " "
        out = []
        while " " in text:
            part, text = text.split(" ", 1)
            out.append(Model.to_int(part))
        return out

    @staticmethod
    def to_int(part):
        body = part[1:] if part[:1] in ("+", "-") else part
        if body == "" or any(c not in "0123456789" for c in body):
            return 0
        value = int(part)
        return value if -2**31 <= value < 2**31 else 0

    def in_ticket(self, v):
        return v in self.slots

    def allows(self, b):
        chosen = [c for c in self.slots if c != 0]
        up = sum(1 for c in chosen if c in (b + 1, b + 2))
        down = sum(1 for c in chosen if c in (b - 1, b - 2))
        if up >= 2 or down >= 2:
            return False
        if self.level != 0:
            pair = any(abs(a - c) == 1 for i, a in enumerate(chosen) for c in chosen[i + 1:])
            if pair and any(abs(b - c) == 1 for c in chosen):
                return False
        return True

    def place(self, v):
        self.slots[self.slots.index(0)] = v

    def full(self):
        return 0 not in self.slots or self.k == 0

    def lucky_phase(self, lucky_text):
        lucky = self.parse(lucky_text)
        if not lucky:
            return
        count = len(lucky)
        bound = int(count / 1.5 + 0.5)
        tries = self.random_below(bound) + 1
        for _ in range(tries):
            if self.full():
                break
            v = lucky[self.random_below(count)]
            if not self.in_ticket(v) and self.allows(v):
                self.place(v)

    def fill(self, source):
        if not source:
            raise Failure()
        refused = 0
        while not self.full():
            v = source[self.random_below(len(source))]
            if not self.in_ticket(v) and self.allows(v):
                self.place(v)
                refused = 0
            else:
                refused += 1
                if refused >= REFUSED_DRAW_FACTOR * len(source):
                    raise Failure()

    def text(self):
        return "".join("%d " % v for v in self.slots)

    def start(self):
        self.slots = [0] * self.k

    # -- the four functions --------------------------------------------------
    def set_params(self, k, n, level):
        self.k, self.n, self.level = k, n, level
        self.pool_built = False
        self.pool = []
        return 1

    def heaps(self, include_text, lucky_text):
        self.start()
        include = self.parse(include_text)
        if not self.pool_built:
            self.pool_built = True
            layout = self.random_below(2) + 1
            if layout == 1:
                self.position_window(include)
            else:
                self.value_windows(include)
        self.lucky_phase(lucky_text)
        self.fill(self.pool)
        return self.text()

    def position_window(self, include):
        s = len(include)
        p = s // 3
        lo = hi = tries = 0
        while hi - lo < 3 * self.k:
            lo = self.random_below(p) + 1
            hi = self.random_below(s - p) + p + 1
            tries += 1
            if tries > 100:
                raise Failure()
        for j in range(s):
            if lo < j < hi:
                self.pool.append(include[j])

    def value_windows(self, include):
        q, h = self.n // 4, self.n // 2
        lo = hi = tries = 0
        while hi - lo < 2 * self.k:
            lo = self.random_below(q) + 1
            hi = lo + self.random_below(q) + 1
            tries += 1
            if tries > 100:
                raise Failure()
        self.pool += [v for v in include if lo < v < hi]
        wa = hi - lo
        lo = hi = tries = 0
        while hi - lo < 4 * self.k - wa:
            lo = self.random_below(q) + 1 + h
            hi = self.random_below(h) + 1 + h
            tries += 1
            if tries > 100:
                raise Failure()
        self.pool += [v for v in include if lo < v < hi]

    def method7plus1(self, include_text, lucky_text, reset):
        self.start()
        include = self.parse(include_text)
        s = len(include)
        if reset:
            self.marks = []
        if len(self.marks) == 0 or len(self.marks) != s:
            self.marks = [False] * s
        self.clear_if_all_used()
        self.lucky_phase(lucky_text)
        if s == 0:
            raise Failure()
        misses = refused = 0
        while not self.full():
            self.clear_if_all_used()
            p = self.random_below(s)
            v = include[p]
            if not self.marks[p] and not self.in_ticket(v) and self.allows(v):
                self.marks[p] = True
                self.place(v)
                refused = 0
            else:
                misses += 1
                refused += 1
            if misses > len(self.marks):
                self.marks = [False] * len(self.marks)
                misses = 0
            if refused >= REFUSED_DRAW_FACTOR * s:
                raise Failure()
        return self.text()

    def clear_if_all_used(self):
        if self.marks and all(self.marks):
            self.marks = [False] * len(self.marks)

    def method_mixed(self, include_text, lucky_text):
        self.start()
        include = self.parse(include_text)
        self.lucky_phase(lucky_text)
        if include:
            self.fill(include)
        return self.text()


def model_call(model, name, *args):
    try:
        return getattr(model, name)(*args)
    except Failure:
        return None


class Library:
    def __init__(self, path):
        lib = ctypes.CDLL(path)
        lib.SetParams.argtypes = [ctypes.c_uint16] * 3
        lib.SetParams.restype = ctypes.c_uint8
        for name in ("Heaps", "MethodMixed"):
            getattr(lib, name).argtypes = [ctypes.c_char_p, ctypes.c_char_p]
            getattr(lib, name).restype = ctypes.c_char_p
        lib.Method7plus1.argtypes = [ctypes.c_char_p, ctypes.c_char_p, ctypes.c_uint8]
        lib.Method7plus1.restype = ctypes.c_char_p
        self.lib = lib

    def call(self, name, *args):
        if name == "set_params":
            return self.lib.SetParams(*args)
        encoded = [a.encode("latin-1") if isinstance(a, str) else a for a in args]
        function = {"heaps": self.lib.Heaps, "method7plus1": self.lib.Method7plus1,
                    "method_mixed": self.lib.MethodMixed}[name]
        result = function(*encoded)
        return None if result is None else result.decode("latin-1")


def random_list(rng, n):
    kind = rng.random()
    if kind < 0.55:  # what the program sends: distinct numbers in ascending order
        numbers = sorted(rng.sample(range(1, n + 1), rng.randint(0, n)))
        return " ".join(map(str, numbers))
    if kind < 0.8:  # duplicates, any order, out of range
        return " ".join(str(rng.randint(-2, n + 3)) for _ in range(rng.randint(0, 30)))
    if kind < 0.9:  # double spaces and blanks at the ends
        items = [str(rng.randint(1, n)) for _ in range(rng.randint(1, 20))]
        return "\t " + "  ".join(items) + " \n"
    return rng.choice(["", " ", "x", "1 x 3", "+5 -0 007", "2147483647 -2147483648", "99999999999 4"])


def random_calculation(rng):
    k = rng.choice([1, 2, 3, 5, 6, 6, 6, 7, 10, 30])
    n = rng.choice([10, 20, 36, 45, 49, 49, 69, 90])
    level = rng.choice([0, 0, 1, 2, 3])
    include = random_list(rng, n)
    lucky = rng.choice(["", "", random_list(rng, n), str(rng.randint(1, n))])
    method = rng.choice(["heaps", "method7plus1", "method_mixed"])
    reset = rng.choice([0, 1, 0, 2])
    return k, n, level, include, lucky, method, reset


def main():
    path = sys.argv[1]
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 400
    rng = random.Random(20240611)
    library, model = Library(path), Model()
    calls = failures = 0
    for round_ in range(rounds):
        k, n, level, include, lucky, method, reset = random_calculation(rng)
        calls_left = rng.randint(1, 25)
        next_call = ("set_params", k, n, level)
        while next_call:
            name, *args = next_call
            expected = model_call(model, name, *args)
            actual = library.call(name, *args)
            calls += 1
            if expected != actual:
                print("round %d: %s%r: model %r, library %r" % (round_, name, tuple(args), expected, actual))
                return 1
            if actual is None:
                failures += 1
                # The program sets the parameters again after every failed call.
                if library.call("set_params", k, n, level) != model_call(model, "set_params", k, n, level):
                    print("round %d: SetParams differs after a failure" % round_)
                    return 1
            # Now and then another include list for the rest of the calculation.
            if rng.random() < 0.1:
                include = random_list(rng, n)
            if calls_left == 0:
                break
            calls_left -= 1
            args = (include, lucky, reset) if method == "method7plus1" else (include, lucky)
            next_call = (method,) + args
    print("%d calls agree with the model (%d failed in both)" % (calls, failures))
    return 0


if __name__ == "__main__":
    sys.exit(main())
