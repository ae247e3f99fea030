"""Reads game packets written by the C++ suite with Python's struct module and checks every field
against the values the suite put in (see PacketLayoutTest). Usage: packet_layout.py DIR. Prints
"layout ok" and exits 0 when every packet reads back as expected."""
import math
import os
import struct
import sys


def close(a, b):
    return math.isclose(a, b, rel_tol=1e-6, abs_tol=1e-6)


def check_kick(data):
    assert len(data) == 32 + 145 * 72 + 5 * 40 == 10672, len(data)
    word, size, ptype = struct.unpack_from("<IHH", data, 0)
    assert (word, size, ptype) == (0, 10672, 1001), (word, size, ptype)
    wind = struct.unpack_from("<3f", data, 8)
    force = struct.unpack_from("<3f", data, 20)
    assert all(close(a, b) for a, b in zip(wind, (1.5, -2.0, 3.25))), wind
    assert all(close(a, b) for a, b in zip(force, (-4.0, 0.0, 0.5))), force
    for i in range(145):
        base = 32 + 72 * i
        (dispatch, valid, spare, bounces, time, px, py, pz, vx, vy, vz, wx, wy, wz, qx, qy, qz, qw,
         nxt, prev) = struct.unpack_from("<IBBh14fII", data, base)
        assert dispatch == 0 and nxt == 0 and prev == 0, ("pointer words", i)
        assert valid == (1 if i % 2 == 0 else 0) and spare == 0, ("valid", i)
        assert bounces == i % 7 - 3, ("bounces", i, bounces)
        expected = [i / 15.0, i, 0.11, -i * 0.5, 10.0, 4.5, -20.0, 30.0, 0.0, -1.0, 0.0, 0.0, 0.0, 1.0]
        got = [time, px, py, pz, vx, vy, vz, wx, wy, wz, qx, qy, qz, qw]
        assert all(close(a, b) for a, b in zip(got, expected)), ("node", i, got)
    for i in range(5):
        base = 10472 + 40 * i
        index, = struct.unpack_from("<i", data, base)
        floats = struct.unpack_from("<9f", data, base + 4)
        if i < 2:
            assert index == 7 + i, ("blocker index", i, index)
            expected = [i, 0.0, -9.0, 0.0, 0.5 * i, 0.0, 0.25, 0.2, -1.0]
            assert all(close(a, b) for a, b in zip(floats, expected)), ("blocker", i, floats)
        else:
            assert index == -1, ("terminator", i, index)


def check_header_only(data):
    assert struct.unpack("<IHH", data) == (0, 8, 1004), data


def check_seed(data):
    assert struct.unpack("<IHHi", data) == (0, 12, 1002, 35423422), data


def check_goal(data):
    assert struct.unpack("<IHHBBHi", data) == (0, 16, 10001, 1, 0, 0, 42), data


def main(folder):
    checks = {"kick.bin": check_kick, "timed_out.bin": check_header_only, "seed.bin": check_seed,
              "goal.bin": check_goal}
    for name, check in checks.items():
        with open(os.path.join(folder, name), "rb") as packet:
            check(packet.read())
    print("layout ok")


if __name__ == "__main__":
    main(sys.argv[1])
