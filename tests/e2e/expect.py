"""The checks the command-line and package tests share: a failed check is a
Failure whose message shows what was got beside what was expected."""


class Failure(Exception):
    pass


def shown(value):
    """A value for a report: long bytes cut in the middle, a result (exit
    status, standard output, standard error) part by part."""
    if isinstance(value, tuple):
        return "(" + ", ".join(shown(v) for v in value) + ")"
    if isinstance(value, bytes) and len(value) >= 300:
        return repr(value[:150]) + "..." + repr(value[-150:])
    return repr(value)


def expect(what, actual, expected):
    if actual != expected:
        raise Failure(f"{what}: got {shown(actual)}, expected {shown(expected)}")
