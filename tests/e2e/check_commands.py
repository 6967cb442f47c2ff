"""What the end-to-end check scripts share: how a check fails, and the
command line that names a check and hands it its arguments."""
import sys


def die(message):
    """Fails the check, with `message` on standard error."""
    sys.exit(message)


def run_check(commands, argv, usage):
    """Runs the check named by argv[1] with the arguments after it.

    `commands` maps each name to (function, how many arguments, or None for
    any number); a name or count it does not take ends with `usage`.
    """
    if len(argv) < 2 or argv[1] not in commands:
        die(usage)
    function, count = commands[argv[1]]
    if count is not None and len(argv) - 2 != count:
        die(usage)
    function(*argv[2:])
