"""The pressure of each campaign level (1 when not listed): a factor on its group sizes and on the flyers and heavy
walkers a row may have. It started from 1 + level / 45, by band of ten levels (levels 10-19 x 0.75, 15-19 a further
x 0.6, 20-39 x 1.3, 50-59 x 1.2) and half on the two-lane templates whose flying routes pass no walkable platform;
then, level by level against campaign-check, a level lost or left with less life than 16 - level / 10 went down by
x 0.8 and one left with more than 20 - level / 10 went up by x 1.3 (at most 6), keeping the highest pressure that
still won with that life. When the towers gained their skills, the levels whose life rose past 20 - level / 10
went up once more by x 1.3 (49 twice, 24 to the cap) where they still won with at least the life they had
before (24, 26, 35, 49).
Read by levelgen.py."""
PRESSURE = {
    1: 1.897, 2: 1.94, 3: 1.979, 4: 0.544, 5: 0.556, 6: 0.567, 7: 0.578, 8: 0.589, 9: 0.6, 10: 0.458, 11: 0.467,
    12: 0.38, 13: 0.309, 14: 0.492, 15: 0.649, 16: 0.659, 17: 0.671, 18: 0.682, 19: 0.832, 20: 4.29, 21: 6.0,
    22: 5.53, 23: 6.0, 24: 6.0, 25: 1.618, 26: 2.133, 27: 0.682, 28: 0.864, 29: 0.7, 30: 6.0, 31: 6.0, 32: 6.0,
    33: 6.0, 34: 6.0, 35: 3.905, 36: 5.348, 37: 6.0, 38: 3.242, 39: 3.281, 40: 6.0, 41: 6.0, 42: 6.0, 43: 6.0,
    44: 4.345, 45: 6.0, 46: 6.0, 47: 4.856, 48: 6.0, 49: 4.963, 50: 6.0, 51: 5.624, 52: 4.547, 53: 4.593, 54: 6.0,
    55: 6.0, 56: 6.0, 57: 6.0, 58: 6.0, 59: 6.0, 60: 4.101, 61: 3.982, 62: 4.178, 63: 3.12, 64: 6.0, 65: 5.07,
    66: 5.07, 67: 5.07, 68: 5.07, 69: 5.07, 70: 2.556, 71: 2.062, 72: 2.08, 73: 4.61, 74: 4.468, 75: 6.0,
    76: 4.094, 77: 6.0, 78: 6.0, 79: 6.0, 80: 6.0, 81: 6.0, 82: 6.0, 83: 6.0, 84: 6.0, 85: 4.062, 86: 3.149,
    87: 4.5, 88: 4.158, 89: 4.53,
}
