"""The game-server protocol's line form (docs/game-server-protocol.md).

A body is lines ended by a line feed; a line is fields separated by single
blanks; every field is percent-escaped, so a value can never hold a blank,
a line end or add fields of its own.
"""

REQUEST_MAGIC = "BX-REQUEST 1"
ANSWER_MAGIC = "BX-ANSWER 1"

# Bounds of what a request may hold.
MAX_LINES = 4000
MAX_COMMANDS = 64
MAX_PARAMETERS = 32
MAX_FIELD_BYTES = 4096           # names and most values
MAX_DATA_BYTES = 1 << 20         # the parameters that carry rides and blobs
DATA_PARAMETERS = ("data",)

_KEPT = frozenset(b"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~")
_HEX = b"0123456789ABCDEF"


class ProtocolError(Exception):
    """The body is not a request of this protocol."""


def escape(value):
    """The escaped field of a value (bytes or text, text as UTF-8)."""
    if isinstance(value, str):
        value = value.encode("utf-8")
    out = bytearray()
    for byte in value:
        if byte in _KEPT:
            out.append(byte)
        else:
            out += b"%" + _HEX[byte >> 4:(byte >> 4) + 1] + _HEX[byte & 15:(byte & 15) + 1]
    return out.decode("ascii")


def unescape(field):
    """The bytes of an escaped field; ProtocolError when it is not one."""
    out = bytearray()
    raw = field.encode("ascii", "strict") if isinstance(field, str) else field
    i = 0
    while i < len(raw):
        byte = raw[i]
        if byte == 0x25:  # '%'
            pair = raw[i + 1:i + 3]
            if len(pair) != 2:
                raise ProtocolError("cut escape")
            try:
                out.append(int(pair.decode("ascii"), 16))
            except ValueError:
                raise ProtocolError("bad escape") from None
            i += 3
        elif byte <= 0x20 or byte >= 0x7F:
            raise ProtocolError("unescaped byte")
        else:
            out.append(byte)
            i += 1
    return bytes(out)


def line(*values):
    return " ".join(escape(value) for value in values) + "\n"


class Command:
    """One command of a request: its name and its parameters in order."""

    def __init__(self, name):
        self.name = name
        self.parameters = []  # (kind, name, value bytes)

    def get(self, name, default=None):
        for _kind, parameter, value in self.parameters:
            if parameter == name:
                return value
        return default


class Request:
    def __init__(self):
        self.session = {}
        self.login = None   # (edition, language, nickname, password hash, text, client hash)
        self.commands = []


def parse_request(body):
    """The Request of a body (bytes); ProtocolError when it breaks a rule."""
    if not body.endswith(b"\n"):
        raise ProtocolError("the body does not end with a line feed")
    lines = body[:-1].split(b"\n")
    if len(lines) > MAX_LINES:
        raise ProtocolError("too many lines")
    if lines[0].rstrip(b"\r") != REQUEST_MAGIC.encode():
        raise ProtocolError("not a request")
    request = Request()
    for raw_line in lines[1:]:
        try:
            fields = [unescape(f) for f in raw_line.rstrip(b"\r").split(b" ")]
        except UnicodeDecodeError:
            raise ProtocolError("unescaped byte") from None
        key = fields[0]
        for index, value in enumerate(fields):
            is_data = index == 2 and len(fields) == 3 and fields[1].decode("ascii", "replace") in DATA_PARAMETERS
            limit = MAX_DATA_BYTES if is_data else MAX_FIELD_BYTES
            if len(value) > limit:
                raise ProtocolError("a field is too long")
        if key == b"session" and len(fields) == 3:
            request.session[_text(fields[1])] = _text(fields[2])
        elif key == b"login" and len(fields) == 7 and request.login is None:
            request.login = tuple(_text(f) for f in fields[1:])
        elif key == b"command" and len(fields) == 2:
            if len(request.commands) == MAX_COMMANDS:
                raise ProtocolError("too many commands")
            request.commands.append(Command(_text(fields[1])))
        elif key in (b"int", b"text", b"wide") and len(fields) == 3 and request.commands:
            command = request.commands[-1]
            if len(command.parameters) == MAX_PARAMETERS:
                raise ProtocolError("too many parameters")
            command.parameters.append((key.decode(), _text(fields[1]), fields[2]))
        else:
            raise ProtocolError("unknown line")
    return request


def _text(value):
    try:
        return value.decode("utf-8")
    except UnicodeDecodeError:
        raise ProtocolError("a field is no UTF-8") from None


class Answer:
    """What the server answers to one request."""

    def __init__(self):
        self.error = 0
        self.failed = None      # (command index, code, message)
        self.session = {}
        self.commands = []      # (name, [columns])

    def encode(self):
        out = [ANSWER_MAGIC + "\n", line("error", str(self.error))]
        if self.failed is not None:
            index, code, message = self.failed
            out.append(line("failed", str(index), str(code), message))
        for name, value in sorted(self.session.items()):
            out.append(line("session", name, value))
        for name, columns in self.commands:
            out.append(line("command", name))
            for column in columns:
                out.append(line("column", column if isinstance(column, (bytes, str)) else str(column)))
        return "".join(out).encode("ascii")
