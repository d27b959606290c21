#!/usr/bin/env python3
"""A small HTTP/1.0 server for tests of the updater: it serves a folder on
127.0.0.1 and can misbehave on chosen paths.

  update_test_server.py --root DIR --port-file FILE [--fault PATH=MODE]...

The server listens on a free port of 127.0.0.1 and writes its number to the
port file once it accepts connections. A request's query text is ignored. A
fault applies to every request of the path it names; its modes:
  long      Content-Length 100 bytes more than the body
  short     Content-Length 10 bytes less than the body (the whole body sent)
  close     the connection closed after half the body
  slow:S    nothing sent for S seconds, then the answer
  404, 500  that status with a short text
  html      status 200 with an HTML error page
  echo      status 200 with the request's own bytes (line and headers)
A request through a proxy (an absolute "http://host:port/path") is served
as the path.
"""

import argparse
import http.server
import os
import socketserver
import sys
import time


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"
    server_version = "UpdateTestServer"

    def log_message(self, format, *args):
        pass

    def do_GET(self):
        path = self.path.split("?", 1)[0]
        if path.startswith("http://"):
            path = "/" + path[len("http://"):].split("/", 1)[-1]
        fault = self.server.faults.get(path, "")
        if fault.startswith("slow:"):
            time.sleep(float(fault[5:]))
            fault = ""
        if fault in ("404", "500"):
            self.send_error(int(fault))
            return
        if fault == "echo":
            head = self.requestline + "\r\n"
            head += "".join(name + ": " + value + "\r\n" for name, value in self.headers.items())
            self.answer((head + "\r\n").encode("latin-1"), 0)
            return
        if fault == "html":
            self.answer(b"<!DOCTYPE html><html><body>Error</body></html>", 0)
            return
        local = os.path.realpath(os.path.join(self.server.root, path.lstrip("/")))
        if not local.startswith(self.server.root + os.sep) or not os.path.isfile(local):
            self.send_error(404)
            return
        size = os.path.getsize(local)
        with open(local, "rb") as source:
            if fault == "":
                self.send_response(200)
                self.send_header("Content-Length", str(size))
                self.end_headers()
                if size:
                    self.connection.sendfile(source)
                return
            body = source.read()
        if fault == "long":
            self.answer(body, 100)
        elif fault == "short":
            self.answer(body, -10)
        elif fault == "close":
            self.send_response(200)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body[: len(body) // 2])
            self.wfile.flush()
        else:
            raise ValueError("unknown fault " + fault)

    def answer(self, body, extra):
        self.send_response(200)
        self.send_header("Content-Length", str(max(len(body) + extra, 0)))
        self.end_headers()
        self.wfile.write(body)


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--port-file", required=True)
    parser.add_argument("--fault", action="append", default=[])
    options = parser.parse_args()

    server = Server(("127.0.0.1", 0), Handler)
    server.root = os.path.realpath(options.root)
    server.faults = dict(fault.split("=", 1) for fault in options.fault)
    temporary = options.port_file + ".part"
    with open(temporary, "w") as port_file:
        port_file.write(str(server.server_address[1]))
    os.replace(temporary, options.port_file)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
