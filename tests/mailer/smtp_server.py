#!/usr/bin/env python3
"""A mail server on the loopback address for the sender's tests.

Prints "PORT <n>" once it listens, then writes every message it accepts as
<n>.json in the given folder: envelope, decoded headers, text body and the
attachments' names and bytes. Options refuse recipients, hold the answer to a
message, and ask for STARTTLS and a login. Stops on SIGTERM.
"""
import argparse
import asyncio
import base64
import email
import json
import os
import signal
import socket
import subprocess
import ssl
import threading
import logging
import warnings
from email import policy

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword


class Handler:
    def __init__(self, folder, refuse, hold):
        self.folder = folder
        self.refuse = {a.lower() for a in refuse}
        self.hold = hold
        self.count = 0
        self.lock = threading.Lock()

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.lower() in self.refuse:
            return "550 5.1.1 <%s>: recipient refused" % address
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        raw = envelope.original_content or envelope.content
        msg = email.message_from_bytes(raw, policy=policy.default)
        body = msg.get_body(preferencelist=("plain",))
        record = {
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            "from": str(msg["From"]),
            "to": str(msg["To"]),
            "subject": str(msg["Subject"]),
            "message_id": str(msg["Message-ID"]),
            "body": body.get_content().replace("\r\n", "\n") if body is not None else None,
            "attachments": [
                {"filename": part.get_filename(),
                 "content_type": part.get_content_type(),
                 "data": base64.b64encode(part.get_payload(decode=True) or b"").decode()}
                for part in msg.iter_attachments()
            ],
            "tls": session.ssl is not None,
            "login": session.auth_data.login.decode() if session.auth_data is not None else None,
        }
        with self.lock:
            self.count += 1
            n = self.count
        path = os.path.join(self.folder, "%04d.json" % n)
        with open(path + ".tmp", "w", encoding="utf-8") as f:
            json.dump(record, f, ensure_ascii=False)
        os.rename(path + ".tmp", path)
        if self.hold:
            await asyncio.sleep(self.hold)
        return "250 Message accepted"


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def tls_context(folder):
    cert, key = os.path.join(folder, "cert.pem"), os.path.join(folder, "key.pem")
    if not os.path.exists(cert):
        subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key,
                        "-out", cert, "-days", "1", "-subj", "/CN=127.0.0.1",
                        "-addext", "subjectAltName=IP:127.0.0.1"],
                       check=True, capture_output=True)
    ctx = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    ctx.load_cert_chain(cert, key)
    return ctx


def main():
    # The library's own notices (a refused handshake, a deprecated field) are
    # not the test's output.
    warnings.filterwarnings("ignore", message="Session.login_data")
    logging.getLogger("mail.log").setLevel(logging.CRITICAL)
    p = argparse.ArgumentParser()
    p.add_argument("folder")
    p.add_argument("--refuse", action="append", default=[])
    p.add_argument("--hold", type=float, default=0)
    p.add_argument("--tls", help="folder of the certificate; STARTTLS is then required")
    p.add_argument("--user")
    p.add_argument("--password")
    a = p.parse_args()

    kwargs = {}
    if a.tls:
        kwargs.update(tls_context=tls_context(a.tls), require_starttls=True)
    if a.user:
        def authenticator(server, session, envelope, mechanism, auth_data):
            ok = isinstance(auth_data, LoginPassword) and \
                auth_data.login.decode() == a.user and auth_data.password.decode() == a.password
            return AuthResult(success=ok, handled=False, auth_data=auth_data)
        kwargs.update(authenticator=authenticator, auth_required=True, auth_require_tls=True)

    handler = Handler(a.folder, a.refuse, a.hold)
    port = free_port()
    controller = Controller(handler, hostname="127.0.0.1", port=port, **kwargs)
    controller.start()
    print("PORT %d" % port, flush=True)
    stop = threading.Event()
    signal.signal(signal.SIGTERM, lambda *_: stop.set())
    signal.signal(signal.SIGINT, lambda *_: stop.set())
    while not stop.wait(0.2):
        pass
    controller.stop()


if __name__ == "__main__":
    main()
