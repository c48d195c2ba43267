#!/usr/bin/env python3
"""A PIX API server of a receiving bank, on the loopback address, for tests.

    fake_psp.py FOLDER --client-id ID --client-secret SECRET

Makes in FOLDER, with openssl, a test CA, the server's certificate (for
127.0.0.1) and a client certificate with its key and a PFX, then listens with
TLS on three ports and prints "PORT <main> OTHER <other> DEAD <dead>":

- main: the token service (/as/token.oauth2, /api/jwt), the PIX API under
  /pix_recebimentos/v2 (client certificate required) and under the sandbox path
  /sandboxapi/pix_recebimentos_ext_v2/v2, and the certificate requests;
- other: another origin, where location 9301 is redirected to;
- dead: accepts connections and never answers.

Every request is appended to FOLDER/requests.jsonl (method, path, headers,
body, whether a client certificate came). FOLDER/control.json, read at each
request, changes behaviour: {"revoke_upto": n} makes the first n tokens
issued invalid; {"cobv_patch": "fail" | "lose"} makes the removal of a due-date
charge fail, or be done with its answer lost; {"pay": {"<txid>": "12.34"}}
concludes an immediate charge with one payment; {"expires_in": s} sets the
validity of the tokens issued from then on; {"no_copy_paste": true} leaves
pixCopiaECola out of new charges.
"""

import argparse
import binascii
import gzip
import json
import os
import re
import signal
import socket
import ssl
import subprocess
import threading
import time
import uuid
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, urlsplit

PROD = "/pix_recebimentos/v2"
SANDBOX = "/sandboxapi/pix_recebimentos_ext_v2/v2"
AMOUNT = re.compile(r"^\d{1,10}\.\d{2}$")


def openssl(*args, folder):
    subprocess.run(["openssl", *args], cwd=folder, check=True, capture_output=True)


def make_pki(folder, pfx_password):
    openssl("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "ca.key", "-out",
            "ca.pem", "-days", "1", "-subj", "/CN=Korva Test PSP CA", folder=folder)
    with open(os.path.join(folder, "san.ext"), "w") as f:
        f.write("subjectAltName=IP:127.0.0.1\n")
    for name, subject, ext in (("server", "/CN=127.0.0.1", ["-extfile", "san.ext"]),
                               ("client", "/CN=korva-client", [])):
        openssl("req", "-newkey", "rsa:2048", "-nodes", "-keyout", name + ".key", "-out",
                name + ".csr", "-subj", subject, folder=folder)
        openssl("x509", "-req", "-in", name + ".csr", "-CA", "ca.pem", "-CAkey", "ca.key",
                "-CAcreateserial", "-out", name + ".pem", "-days", "1", *ext, folder=folder)
    openssl("pkcs12", "-export", "-in", "client.pem", "-inkey", "client.key", "-out",
            "client.pfx", "-passout", "pass:" + pfx_password, folder=folder)


def tls_context(folder):
    ctx = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    ctx.load_cert_chain(os.path.join(folder, "server.pem"), os.path.join(folder, "server.key"))
    ctx.load_verify_locations(os.path.join(folder, "ca.pem"))
    ctx.verify_mode = ssl.CERT_OPTIONAL
    return ctx


def crc16(data):
    return "%04X" % binascii.crc_hqx(data.encode("ascii"), 0xFFFF)


def tlv(tag, value):
    return "%s%02d%s" % (tag, len(value), value)


def dynamic_code(url):
    body = (tlv("00", "01") + tlv("01", "12") + tlv("26", tlv("00", "br.gov.bcb.pix") + tlv("25", url))
            + tlv("52", "0000") + tlv("53", "986") + tlv("58", "BR") + tlv("59", "PSP DE TESTE")
            + tlv("60", "SAO PAULO") + tlv("62", tlv("05", "***")) + "6304")
    return body + crc16(body)


class State:
    def __init__(self, args):
        self.args = args
        self.lock = threading.Lock()
        self.tokens = {}
        self.token_seq = 0
        self.loc_seq = 100
        self.cob = {}
        self.cobv = {}
        self.loc = {}
        self.other_port = 0

    def control(self):
        try:
            with open(os.path.join(self.args.folder, "control.json")) as f:
                return json.load(f)
        except (OSError, ValueError):
            return {}

    def record(self, entry):
        with self.lock, open(os.path.join(self.args.folder, "requests.jsonl"), "a") as f:
            f.write(json.dumps(entry) + "\n")

    def new_loc(self, tipo, txid=None):
        with self.lock:
            self.loc_seq += 1
            loc = {"id": self.loc_seq, "location": "pix.example.com/qr/v2/%s" % uuid.uuid4().hex,
                   "tipoCob": tipo, "criacao": "2026-12-17T10:00:00.000Z"}
            if txid:
                loc["txid"] = txid
            self.loc[str(loc["id"])] = loc
            return dict(loc)


def make_handler(state, origin):
    class Handler(BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, *args):
            pass

        def answer(self, status, body=None, headers=()):
            data = b"" if body is None else (body if isinstance(body, bytes)
                                             else json.dumps(body).encode())
            self.send_response(status)
            for k, v in headers:
                self.send_header(k, v)
            if body is not None and not any(k.lower() == "content-type" for k, _ in headers):
                self.send_header("Content-Type", "application/json")
            if "gzip" in self.headers.get("Accept-Encoding", "") and len(data) > 0 \
                    and self.command == "GET":
                data = gzip.compress(data)
                self.send_header("Content-Encoding", "gzip")
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            self.wfile.write(data)

        def problem(self, status, title, detail):
            self.answer(status, {"type": "https://pix.bcb.gov.br/api/v2/error/" + title,
                                 "title": title, "status": status, "detail": detail},
                        [("Content-Type", "application/problem+json")])

        def handle_any(self):
            length = int(self.headers.get("Content-Length") or 0)
            body = self.rfile.read(length) if length else b""
            cert = self.connection.getpeercert()
            url = urlsplit(self.path)
            state.record({"origin": origin, "method": self.command, "path": url.path,
                          "query": url.query, "headers": dict(self.headers.items()),
                          "body": body.decode("utf-8", "replace"), "client_cert": bool(cert)})
            if origin == "other":
                return self.answer(200, {"id": 9301, "location": "pix.example.com/qr/v2/outra",
                                         "tipoCob": "cob", "criacao": "2026-12-17T10:00:00Z"})
            path = url.path
            if path in ("/as/token.oauth2", "/api/jwt") and self.command == "POST":
                return self.token(path, body, bool(cert))
            if path.startswith("/seguranca/v1/certificado/") or \
                    path.startswith("/sandboxapi/seguranca/v1/certificado/"):
                return self.certificate(body)
            for prefix in (PROD, SANDBOX):
                if path.startswith(prefix + "/"):
                    if prefix == PROD and not cert:
                        return self.problem(403, "CertificadoAusente", "certificado do cliente exigido")
                    if not self.authorized(prefix):
                        return self.problem(401, "NaoAutorizado", "token ausente ou inválido")
                    return self.api(prefix, path[len(prefix):], parse_qs(url.query), body)
            return self.problem(404, "NaoEncontrado", "caminho desconhecido: " + path)

        do_GET = do_POST = do_PUT = do_PATCH = handle_any

        def token(self, path, body, cert):
            if path == "/as/token.oauth2" and not cert:
                return self.problem(403, "CertificadoAusente", "certificado do cliente exigido")
            form = parse_qs(body.decode())
            if form.get("grant_type") != ["client_credentials"] or \
                    form.get("client_id") != [state.args.client_id] or \
                    form.get("client_secret") != [state.args.client_secret]:
                return self.answer(401, {"error": "invalid_client"})
            with state.lock:
                state.token_seq += 1
                token = "tok-%d-%s" % (state.token_seq, uuid.uuid4().hex)
                state.tokens[token] = state.token_seq
            expires = int(state.control().get("expires_in", 300))
            self.answer(200, {"access_token": token, "token_type": "Bearer", "expires_in": expires,
                              "refresh_token": "ref-" + uuid.uuid4().hex})

        def authorized(self, prefix):
            auth = self.headers.get("Authorization", "")
            if not auth.startswith("Bearer "):
                return False
            token = auth[len("Bearer "):]
            if prefix == SANDBOX and self.headers.get("x-sandbox-token") != token:
                return False
            seq = state.tokens.get(token)
            return seq is not None and seq > int(state.control().get("revoke_upto", 0))

        def certificate(self, body):
            if not self.headers.get("Authorization", "").startswith("Bearer "):
                return self.problem(401, "NaoAutorizado", "token ausente")
            folder = state.args.folder
            name = "req-%s" % uuid.uuid4().hex
            with open(os.path.join(folder, name + ".csr"), "wb") as f:
                f.write(body)
            try:
                openssl("req", "-verify", "-noout", "-in", name + ".csr", folder=folder)
                openssl("x509", "-req", "-in", name + ".csr", "-CA", "ca.pem", "-CAkey", "ca.key",
                        "-CAcreateserial", "-out", name + ".pem", "-days", "1", folder=folder)
            except subprocess.CalledProcessError:
                return self.problem(400, "CSRInvalido", "requisição de certificado inválida")
            with open(os.path.join(folder, name + ".pem"), "rb") as f:
                self.answer(200, f.read(), [("Content-Type", "text/plain")])

        def api(self, prefix, path, query, body):
            control = state.control()
            parts = path.strip("/").split("/")
            kind, key = parts[0], (parts[1] if len(parts) > 1 else None)
            try:
                doc = json.loads(body) if body else {}
            except ValueError:
                return self.problem(400, "JsonInvalido", "corpo não é JSON")
            if kind == "loc" and self.command == "POST" and key is None:
                if doc.get("tipoCob") not in ("cob", "cobv"):
                    return self.problem(400, "TipoCobInvalido", "tipoCob ausente")
                return self.answer(201, state.new_loc(doc["tipoCob"]))
            if kind == "loc" and self.command == "GET" and key:
                if key == "9301":
                    return self.answer(301, b"", [("Location", "https://127.0.0.1:%d%s/loc/9301"
                                                   % (state.other_port, prefix))])
                if key == "9302":
                    return self.answer(302, b"", [("Location", "http://127.0.0.1:%d%s/loc/1"
                                                   % (state.other_port, prefix))])
                if key == "9303":
                    return self.answer(307, b"", [("Location", "9304")])
                if key == "9304":
                    return self.answer(200, {"id": 9304, "location": "pix.example.com/qr/v2/9304",
                                             "tipoCob": "cob", "criacao": "2026-12-17T10:00:00Z"})
                if key == "9500":
                    return self.answer(500, b"erro interno", [("Content-Type", "text/plain")])
                if key in state.loc:
                    return self.answer(200, state.loc[key])
                return self.problem(404, "LocNaoEncontrado", "location %s não existe" % key)
            if kind in ("cob", "cobv") and key:
                store = state.cob if kind == "cob" else state.cobv
                if self.command == "PUT":
                    return self.create(kind, store, key, doc, control)
                if self.command == "GET":
                    if key not in store:
                        return self.problem(404, "CobNaoEncontrada", "cobrança %s não existe" % key)
                    cob = store[key]
                    paid = control.get("pay", {}).get(key)
                    if paid and kind == "cob":
                        cob["status"] = "CONCLUIDA"
                        cob["pix"] = [{"endToEndId": "E00000000202612171000abcdef123456",
                                       "txid": key, "valor": paid,
                                       "horario": "2026-12-17T10:05:30.000Z"}]
                    return self.answer(200, cob)
                if self.command == "PATCH" and kind == "cobv":
                    if key not in store:
                        return self.problem(404, "CobNaoEncontrada", "cobrança %s não existe" % key)
                    mode = control.get("cobv_patch")
                    if mode == "fail":
                        return self.problem(503, "ServicoIndisponivel", "tente mais tarde")
                    if doc.get("status"):
                        store[key]["status"] = doc["status"]
                    if mode == "lose":
                        # Done, and the answer never comes.
                        self.close_connection = True
                        self.connection.shutdown(socket.SHUT_RDWR)
                        return None
                    return self.answer(200, store[key])
            return self.problem(404, "NaoEncontrado", "recurso desconhecido: " + path)

        def create(self, kind, store, txid, doc, control):
            valor = doc.get("valor", {})
            if not AMOUNT.match(str(valor.get("original", ""))):
                return self.problem(400, "ValorInvalido", "valor.original inválido")
            devedor = doc.get("devedor")
            if devedor is not None:
                if not devedor.get("nome") or (("cpf" in devedor) == ("cnpj" in devedor)):
                    return self.problem(400, "DevedorInvalido", "devedor inválido")
            if kind == "cobv" and not doc.get("calendario", {}).get("dataDeVencimento"):
                return self.problem(400, "VencimentoAusente", "dataDeVencimento ausente")
            loc = state.new_loc(kind, txid)
            cob = dict(doc)
            cob.update({"txid": txid, "revisao": 0, "status": "ATIVA", "loc": loc,
                        "location": loc["location"]})
            if not control.get("no_copy_paste"):
                cob["pixCopiaECola"] = "  " + dynamic_code(loc["location"]) + " "
            store[txid] = cob
            self.answer(201, cob)

    return Handler


def serve(port, handler, ctx):
    server = ThreadingHTTPServer(("127.0.0.1", port), handler)
    server.daemon_threads = True
    server.socket = ctx.wrap_socket(server.socket, server_side=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def dead_server():
    sock = socket.socket()
    sock.bind(("127.0.0.1", 0))
    sock.listen(16)
    held = []

    def hold():
        while True:
            conn, _ = sock.accept()
            held.append(conn)  # read nothing, answer nothing

    threading.Thread(target=hold, daemon=True).start()
    return sock


def main():
    p = argparse.ArgumentParser()
    p.add_argument("folder")
    p.add_argument("--client-id", required=True)
    p.add_argument("--client-secret", required=True)
    p.add_argument("--pfx-password", default="")
    a = p.parse_args()
    make_pki(a.folder, a.pfx_password)
    ctx = tls_context(a.folder)
    state = State(a)
    main_server = serve(0, make_handler(state, "main"), ctx)
    other = serve(0, make_handler(state, "other"), ctx)
    state.other_port = other.server_address[1]
    dead = dead_server()
    print("PORT %d OTHER %d DEAD %d" % (main_server.server_address[1], state.other_port,
                                        dead.getsockname()[1]), flush=True)
    stop = threading.Event()
    signal.signal(signal.SIGTERM, lambda *_: stop.set())
    signal.signal(signal.SIGINT, lambda *_: stop.set())
    while not stop.wait(0.2):
        pass


if __name__ == "__main__":
    main()
