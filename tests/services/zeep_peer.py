#!/usr/bin/python3
"""The python3-zeep side of the envelope comparisons and of the benchmark.

  zeep_peer.py envelope WSDL OPERATION ARGS_JSON    zeep's request, canonical form
  zeep_peer.py canon FILE                           a file's envelope, canonical form
  zeep_peer.py batch CASES_JSON
        for each case {name, wsdl, operation, part: request|response, args, ours}
        prints one JSON object: name -> {"zeep": canonical, "ours": canonical}
        (or {"error": text} when zeep refuses the case); with "without_encoding"
        the SOAP-encoding marks (xsi:type, encodingStyle, arrayType) are left
        out of both, as zeep writes none for RPC/encoded bindings
  zeep_peer.py bench WSDL OPERATION ARGS_JSON N ENVELOPE_FILE
        serialises the call N times and parses ENVELOPE_FILE (a request of the
        same operation) N times; prints "serialize_s: X" and "parse_s: Y"

The canonical form names every element and attribute by namespace URI and
local name (prefixes and where a namespace is declared do not count), keeps
attribute order out of it and drops whitespace-only text.
"""

import json
import sys
import time

from lxml import etree
import zeep
from zeep.transports import Transport


# SOAP-encoding marks, which zeep does not write for RPC/encoded bindings.
ENCODING_MARKS = {'{http://www.w3.org/2001/XMLSchema-instance}type',
                  '{http://schemas.xmlsoap.org/soap/envelope/}encodingStyle',
                  '{http://schemas.xmlsoap.org/soap/encoding/}arrayType'}


def canonical(elem, without_encoding=False):
    if not isinstance(elem.tag, str):
        return ''
    attrs = sorted((etree.QName(k).text, v) for k, v in elem.attrib.items()
                   if not (without_encoding and k in ENCODING_MARKS))
    out = [etree.QName(elem).text, repr(attrs)]
    text = (elem.text or '').strip()
    if text:
        out.append(repr(text))
    for child in elem:
        out.append(canonical(child, without_encoding))
    return '(' + ' '.join(out) + ')'


def client_for(wsdl):
    # The WSDL is a local file; zeep never goes to the network here.
    return zeep.Client(wsdl, transport=Transport(operation_timeout=5))


def values(v):
    """JSON to zeep values: {"$bytes": "text"} is the bytes of that text."""
    if isinstance(v, dict):
        if set(v) == {'$bytes'}:
            return v['$bytes'].encode('utf-8')
        return {k: values(x) for k, x in v.items()}
    if isinstance(v, list):
        return [values(x) for x in v]
    return v


def envelope(client, operation, args, part='request'):
    if part == 'request':
        return client.create_message(client.service, operation, **values(args))
    op = client.service._binding._operations[operation]
    return op.output.serialize(**values(args)).content


def batch(path):
    results = {}
    clients = {}
    for case in json.load(open(path, encoding='utf-8')):
        try:
            if case['wsdl'] not in clients:
                clients[case['wsdl']] = client_for(case['wsdl'])
            client = clients[case['wsdl']]
            bare = case.get('without_encoding', False)
            ours = canonical(etree.parse(case['ours']).getroot(), bare)
            theirs = canonical(envelope(client, case['operation'], case['args'], case.get('part', 'request')), bare)
            results[case['name']] = {'zeep': theirs, 'ours': ours}
        except Exception as e:  # the test shows which case zeep refused and why
            results[case['name']] = {'error': f'{type(e).__name__}: {e}'}
    print(json.dumps(results))


def main():
    command = sys.argv[1]
    if command == 'canon':
        print(canonical(etree.parse(sys.argv[2]).getroot()))
    elif command == 'batch':
        batch(sys.argv[2])
    elif command == 'envelope':
        client = client_for(sys.argv[2])
        print(canonical(envelope(client, sys.argv[3], json.loads(sys.argv[4]))))
    elif command == 'bench':
        client = client_for(sys.argv[2])
        operation, args, n = sys.argv[3], json.loads(sys.argv[4]), int(sys.argv[5])
        data = open(sys.argv[6], 'rb').read()
        binding = client.service._binding
        op = binding._operations[operation]
        start = time.perf_counter()
        for _ in range(n):
            etree.tostring(envelope(client, operation, args))
        serialize = time.perf_counter() - start
        start = time.perf_counter()
        for _ in range(n):
            op.input.deserialize(etree.fromstring(data))
        parse = time.perf_counter() - start
        print(f'serialize_s: {serialize}')
        print(f'parse_s: {parse}')
    else:
        sys.exit('unknown command ' + command)


if __name__ == '__main__':
    main()
