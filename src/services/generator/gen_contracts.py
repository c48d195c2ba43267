#!/usr/bin/env python3
"""Writes the C++ data contracts, call messages, interfaces and registration of
one service family from its descriptor file (src/services/contracts/*.desc).

Usage: gen_contracts.py DESCRIPTOR OUT_DIR
Writes OUT_DIR/<Unit>.h and OUT_DIR/<Unit>.cpp for each unit the descriptor names.

Descriptor lines ('#' starts a comment; indented lines belong to the line above):
  unit NAME [NAME...]               C++ namespace(s) korva::services::NAME; more than
                                    one name writes identical copies
  ns ALIAS URI                      a namespace alias; "{other}" inside URI expands
  members optional|required         default for the members of the types that follow
  enum NAME @ALIAS: A B C           an enumeration, serialised by member name
  type NAME @ALIAS [: BASE] [xml=X] a data contract; indented lines are its members:
      MEMBER KIND [opt|req] [item=ITEM] [xml=XML]
    KIND: text int long short byte boolean decimal dateTime bytes variant, an enum,
    a type, or an array: text[] int[] TYPE[] (ArrayOf<item>, items in the array's
    namespace). Several types of one XML name in different namespaces get class
    names with "2", "3"... appended in the order written.
  envelope NAME @ALIAS KIND         RetornoOf<...>: CodigoMensagem, DataRetorno,
                                    Mensagem, Objeto (KIND), Status
  page NAME @ALIAS ITEM [item=X]    PaginacaoOf<...>: Itens (ITEM[]), NumeroTotalDeRegistro
  array NAME @ALIAS ITEM [item=X]   a named array type (an RPC result such as CepStructArray)
  names @ALIAS: A B C               contracts known by name only (class and registration)
  interface NAME @ALIAS style=document|rpc|get|post [encoding=E] [action=PATTERN]
            [params=typed|iface|none] [result=@ALIAS|iface|none] [return=Result|return]
            [arrays=@ALIAS] [stream=@ALIAS]
      OPERATION(KIND name, var KIND name, out KIND name, ...) -> KIND | nothing
"""

import re
import sys
from pathlib import Path

SIMPLE = {
    'text': ('Text', 'QString', 'string'),
    'int': ('Int', 'qint32', 'int'),
    'long': ('Long', 'qint64', 'long'),
    'short': ('Short', 'qint16', 'short'),
    'byte': ('Byte', 'quint8', 'unsignedByte'),
    'boolean': ('Boolean', 'bool', 'boolean'),
    'decimal': ('Decimal', 'std::unique_ptr<soap::Decimal>', 'decimal'),
    'dateTime': ('DateTime', 'std::unique_ptr<soap::DateTime>', 'dateTime'),
    'bytes': ('Bytes', 'QByteArray', 'base64Binary'),
    'StreamBody': ('Bytes', 'QByteArray', 'base64Binary'),
    'variant': ('Variant', 'QVariant', 'anyType'),
}
CPP_KEYWORDS = {'and', 'or', 'not', 'int', 'long', 'short', 'bool', 'class', 'default', 'delete',
                'new', 'return', 'this', 'union', 'register', 'signals', 'slots', 'emit', 'unix',
                'linux', 'template', 'typename', 'operator', 'private', 'public', 'protected'}


def fail(where, msg):
    sys.exit(f'{where}: {msg}')


def cname(name):
    return name + '_' if name in CPP_KEYWORDS else name


class Member:
    def __init__(self, name, kind, optional, item=None, xml=None):
        self.name = name
        self.kind = kind          # as written: text, int[], Protocolos, ...
        self.optional = optional
        self.item = item
        self.xml = xml or name
        self.ns_alias = None      # element namespace (messages); None = owner's


class Type:
    def __init__(self, xml, alias, base=None):
        self.xml = xml
        self.alias = alias
        self.base = base
        self.members = []
        self.cls = xml
        self.where = ''


class Family:
    def __init__(self):
        self.units = []
        self.ns = {}
        self.enums = {}
        self.types = []
        self.arrays = []          # (name, alias, item, itemName)
        self.interfaces = []

    def expand(self, alias, where):
        if alias not in self.ns:
            fail(where, f'unknown namespace alias @{alias}')
        return self.ns[alias]


def lines_of(path):
    """The descriptor's lines, with those of the files it includes ("include FILE")."""
    for number, raw in enumerate(Path(path).read_text(encoding='utf-8').splitlines(), 1):
        if raw.startswith('include '):
            yield from lines_of(Path(path).parent / raw.split(None, 1)[1].strip())
        else:
            yield f'{Path(path).name}:{number}', raw


def parse(path):
    fam = Family()
    optional = True
    current = None
    for where, raw in lines_of(path):
        line = raw.split('#', 1)[0].rstrip()
        if not line.strip():
            continue
        if line[0] in ' \t':
            if current is None:
                fail(where, 'indented line outside a type or interface')
            current(line.strip(), where)
            continue
        current = None
        word, _, rest = line.partition(' ')
        rest = rest.strip()
        if word == 'unit':
            fam.units = rest.split()
        elif word == 'ns':
            alias, uri = rest.split(None, 1)
            fam.ns[alias] = re.sub(r'\{(\w+)\}', lambda m: fam.ns[m.group(1)], uri.strip())
        elif word == 'members':
            optional = rest == 'optional'
        elif word == 'enum':
            head, _, members = rest.partition(':')
            name, alias = head.split()
            fam.enums[name] = (alias.lstrip('@'), members.split())
        elif word in ('type', 'envelope', 'page'):
            m = re.match(r'(\w+)\s+@(\w+)\s*(.*)$', rest)
            if not m:
                fail(where, 'expected NAME @ALIAS')
            name, alias, tail = m.groups()
            opts = dict(o.split('=', 1) for o in tail.split() if '=' in o)
            words = [o for o in tail.split() if '=' not in o]
            t = Type(opts.get('xml', name), alias)
            t.cls = name
            t.where = where
            if word == 'type':
                if words[:1] == [':']:
                    t.base = words[1]
                t.opt_default = optional

                def add_member(text, w, t=t):
                    parts = text.split()
                    o = dict(p.split('=', 1) for p in parts[2:] if '=' in p)
                    flags = [p for p in parts[2:] if '=' not in p]
                    opt = t.opt_default
                    if 'req' in flags:
                        opt = False
                    if 'opt' in flags:
                        opt = True
                    t.members.append(Member(parts[0], parts[1], opt, o.get('item'), o.get('xml')))
                current = add_member
            elif word == 'envelope':
                carried = words[0]
                for n, k in (('CodigoMensagem', 'int'), ('DataRetorno', 'text'), ('Mensagem', 'text'),
                             ('Objeto', carried), ('Status', 'boolean')):
                    t.members.append(Member(n, k, optional, opts.get('item') if n == 'Objeto' else None))
            else:
                t.members.append(Member('Itens', words[0] + '[]', optional, opts.get('item')))
                t.members.append(Member('NumeroTotalDeRegistro', 'int', optional))
            fam.types.append(t)
        elif word == 'array':
            m = re.match(r'(\w+)\s+@(\w+)\s+(\w+)\s*(.*)$', rest)
            opts = dict(o.split('=', 1) for o in m.group(4).split() if '=' in o)
            fam.arrays.append((m.group(1), m.group(2), m.group(3), opts.get('item', m.group(3))))
        elif word == 'names':
            head, _, names = rest.partition(':')
            alias = head.strip().lstrip('@')
            declared = {t.xml for t in fam.types} | set(fam.enums)
            for n in names.split():
                if n in declared:
                    continue
                t = Type(n, alias)
                t.where = where
                fam.types.append(t)
        elif word == 'interface':
            m = re.match(r'(\w+)\s+@(\w+)\s*(.*)$', rest)
            opts = dict(re.findall(r'(\w+)=("[^"]*"|\S+)', m.group(3)))
            opts = {k: v.strip('"') for k, v in opts.items()}
            iface = {'name': m.group(1), 'alias': m.group(2), 'opts': opts, 'ops': [], 'where': where}
            fam.interfaces.append(iface)

            def add_op(text, w, iface=iface):
                om = re.match(r'(\w+)\((.*)\)\s*->\s*(\w+)$', text)
                if not om:
                    fail(w, 'expected OPERATION(params) -> RESULT')
                params = []
                for p in filter(None, (x.strip() for x in om.group(2).split(','))):
                    ps = p.split()
                    direction = 'in'
                    if ps[0] in ('var', 'out'):
                        direction = ps.pop(0)
                    params.append((direction, ps[0], ps[1]))
                iface['ops'].append((om.group(1), params, om.group(3), w))
            current = add_op
        else:
            fail(where, f'unknown line "{word}"')
    return fam


class Generator:
    def __init__(self, fam, unit):
        self.fam = fam
        self.unit = unit
        self.cpp_ns = f'korva::services::{unit}'
        self.arrays_alias = None
        # Class names: namesakes in other namespaces get a numeric suffix.
        seen = {}
        self.by_class = {}
        for t in fam.types:
            if t.cls == t.xml:
                count = seen.get(t.xml, 0) + 1
                seen[t.xml] = count
                if count > 1:
                    t.cls = f'{t.xml}{count}'
            if t.cls in self.by_class:
                fail(t.where, f'class {t.cls} declared twice')
            self.by_class[t.cls] = t
        self.by_xml = {}
        for t in fam.types:
            self.by_xml.setdefault(t.xml, t)
        self.array_types = {}  # (alias, name) -> info

    def q(self, cls):
        return f'::{self.cpp_ns}::{cls}'

    def type_of(self, name, where):
        t = self.by_class.get(name) or self.by_xml.get(name)
        if not t:
            fail(where, f'unknown type {name}')
        return t

    def all_members(self, t):
        base = self.type_of(t.base, t.where) if t.base else None
        return (self.all_members(base) if base else []) + [(t, m) for m in t.members]

    def ns_uri(self, alias, where=''):
        return self.fam.expand(alias, where)

    # What a kind as written means: (Kind, storage type, extra PropertyInfo fields)
    def describe(self, kind, item, where, arrays_alias):
        if kind in SIMPLE:
            return {'kind': SIMPLE[kind][0], 'store': SIMPLE[kind][1]}
        if kind in self.fam.enums:
            return {'kind': 'Enum', 'store': 'int', 'enum': kind}
        array_name = None
        if kind.endswith('[]'):
            inner = kind[:-2]
        elif kind.startswith('ArrayOf') and (kind[7:] in ('int', 'string') or kind[7:] in self.by_class
                                              or kind[7:] in self.by_xml):
            inner = kind[7:]
        else:
            for (name, alias, it, itname) in self.fam.arrays:
                if name == kind:
                    t = self.type_of(it, where)
                    return {'kind': 'ObjectArray', 'store': 'soap::ObjectArray<%s>' % self.q(t.cls),
                            'type': t, 'item': item or itname, 'itemns': alias, 'arrayType': name}
            t = self.type_of(kind, where)
            return {'kind': 'Object', 'store': 'std::unique_ptr<soap::Remotable>', 'type': t}
        if inner in ('text', 'string'):
            return {'kind': 'TextArray', 'store': 'QStringList', 'item': item or 'string',
                    'itemns': arrays_alias, 'arrayType': array_name or 'ArrayOfstring'}
        if inner == 'int':
            return {'kind': 'IntArray', 'store': 'QList<qint32>', 'item': item or 'int',
                    'itemns': arrays_alias, 'arrayType': array_name or 'ArrayOfint'}
        t = self.type_of(inner, where)
        return {'kind': 'ObjectArray', 'store': 'soap::ObjectArray<%s>' % self.q(t.cls), 'type': t,
                'item': item or t.xml, 'itemns': t.alias, 'arrayType': 'ArrayOf' + t.xml}

    def prop_info(self, owner_cls, m, d, ns_uri, by_reference=False):
        fields = [f'"{m.name}"', f'"{m.xml}"', f'soap::Kind::{d["kind"]}', f'"{ns_uri}"',
                  'true' if m.optional else 'false']
        fields.append(f'&{self.q(d["type"].cls)}::staticTypeInfo()' if 'type' in d else 'nullptr')
        fields.append(f'&enum_{d["enum"]}' if 'enum' in d else 'nullptr')
        if 'item' in d:
            item_ns = self.ns_uri(d['itemns'] or '', m.name)
            fields += [f'"{d["item"]}"', f'"{item_ns}"', f'"{d["arrayType"]}"']
        else:
            fields += ['nullptr', 'nullptr', 'nullptr']
        fields.append(f'&{owner_cls}::f_{m.name}')
        fields.append(f'&{owner_cls}::s_{m.name}' if m.optional else 'nullptr')
        fields.append('true' if by_reference else 'false')
        return '{' + ', '.join(fields) + '}'

    def arrays_alias_for_types(self):
        return self.fam.interfaces[0]['opts'].get('arrays', '@').lstrip('@') if self.fam.interfaces else ''

    # ---- contracts ----
    def contract_header(self, t, out):
        base = self.q(t.base and self.type_of(t.base, t.where).cls) if t.base else 'soap::Remotable'
        arrays = self.arrays_alias_for_types() or None
        out.append(f'// {{{self.ns_uri(t.alias, t.where)}}}{t.xml}')
        out.append(f'class {t.cls} : public {base}\n{{\npublic:')
        out.append(f'    static const soap::TypeInfo &staticTypeInfo();')
        out.append(f'    const soap::TypeInfo &typeInfo() const override {{ return staticTypeInfo(); }}')
        priv = []
        for m in t.members:
            d = self.describe(m.kind, m.item, t.where, arrays)
            n = cname(m.name)
            flag = f' m_{m.name}_specified = true;' if m.optional else ''
            k = d['kind']
            if k in ('Text', 'Bytes', 'Variant', 'TextArray', 'IntArray'):
                out.append(f'    const {d["store"]} &{n}() const {{ return m_{m.name}; }}')
                out.append(f'    void set{m.name}(const {d["store"]} &value) {{ m_{m.name} = value;{flag} }}')
            elif k in ('Int', 'Long', 'Short', 'Byte', 'Boolean'):
                out.append(f'    {d["store"]} {n}() const {{ return m_{m.name}; }}')
                out.append(f'    void set{m.name}({d["store"]} value) {{ m_{m.name} = value;{flag} }}')
            elif k == 'Enum':
                e = self.q(d['enum'])
                out.append(f'    {e} {n}() const {{ return {e}(m_{m.name}); }}')
                out.append(f'    void set{m.name}({e} value) {{ m_{m.name} = int(value);{flag} }}')
            elif k in ('Decimal', 'DateTime'):
                c = 'soap::' + k
                out.append(f'    const {c} *{n}() const {{ return m_{m.name}.get(); }}')
                out.append(f'    void set{m.name}(const {c} &value) {{ m_{m.name} = std::make_unique<{c}>(value);{flag} }}')
            elif k == 'Object':
                c = self.q(d['type'].cls)
                out.append(f'    {c} *{n}() const {{ return static_cast<{c} *>(m_{m.name}.get()); }}')
                out.append(f'    {c} *set{m.name}(std::unique_ptr<{c}> value) {{ m_{m.name} = std::move(value);{flag} return {n}(); }}')
            elif k == 'ObjectArray':
                c = self.q(d['type'].cls)
                out.append(f'    const {d["store"]} &{n}() const {{ return m_{m.name}; }}')
                out.append(f'    {c} *add{m.name}(std::unique_ptr<{c}> item = std::make_unique<{c}>()) {{{flag} return m_{m.name}.append(std::move(item)); }}')
            if m.optional:
                out.append(f'    bool {m.name}_Specified() const {{ return m_{m.name}_specified; }}')
            init = ''
            if k in ('Int', 'Long', 'Short', 'Byte', 'Enum'):
                init = ' = 0'
            elif k == 'Boolean':
                init = ' = false'
            priv.append(f'    {d["store"]} m_{m.name}{init};')
            if m.optional:
                priv.append(f'    bool m_{m.name}_specified = false;')
            priv.append(f'    static void *f_{m.name}(soap::Remotable *o);')
            if m.optional:
                priv.append(f'    static bool *s_{m.name}(soap::Remotable *o);')
        out.append('\nprotected:')
        out.extend(priv)
        out.append('};\n')

    def accessors(self, cls, m, out):
        out.append(f'void *{cls}::f_{m.name}(soap::Remotable *o) {{ return &static_cast<{cls} *>(o)->m_{m.name}; }}')
        if m.optional:
            out.append(f'bool *{cls}::s_{m.name}(soap::Remotable *o) {{ return &static_cast<{cls} *>(o)->m_{m.name}_specified; }}')

    def contract_source(self, t, out):
        arrays = self.arrays_alias_for_types() or None
        for m in t.members:
            self.accessors(t.cls, m, out)
        props = []
        for owner, m in self.all_members(t):
            d = self.describe(m.kind, m.item, owner.where, arrays)
            props.append('    ' + self.prop_info(owner.cls, m, d, self.ns_uri(owner.alias, owner.where)) + ',')
        base = f'&{self.q(self.type_of(t.base, t.where).cls)}::staticTypeInfo()' if t.base else 'nullptr'
        out.append(f'const soap::TypeInfo &{t.cls}::staticTypeInfo()\n{{')
        if props:
            out.append('    static const soap::PropertyInfo properties[] = {')
            out.extend(props)
            out.append('    };')
        out.append(f'    static const soap::TypeInfo info{{"{t.cls}", "{t.xml}", "{self.ns_uri(t.alias, t.where)}", {base}, '
                   f'{"properties" if props else "nullptr"}, {len(props)}, '
                   f'[]() -> std::unique_ptr<soap::Remotable> {{ return std::make_unique<{t.cls}>(); }}}};')
        out.append('    return info;\n}\n')

    # ---- interfaces ----
    def param_ns(self, iface, kind, d):
        rule = iface['opts'].get('params', 'typed')
        if rule == 'none':
            return ''
        if rule == 'iface':
            return self.ns_uri(iface['alias'])
        if kind == 'StreamBody':
            return self.ns_uri(iface['opts']['stream'].lstrip('@'))
        if d['kind'] == 'Object':
            return self.ns_uri(d['type'].alias)
        if d['kind'] == 'Enum':
            return self.ns_uri(self.fam.enums[kind][0])
        if d['kind'] in ('TextArray', 'IntArray', 'ObjectArray'):
            return self.ns_uri(d['itemns'])
        return ''

    def result_ns(self, iface):
        rule = iface['opts'].get('result', 'iface')
        if rule == 'none':
            return ''
        if rule == 'iface':
            return self.ns_uri(iface['alias'])
        return self.ns_uri(rule.lstrip('@'))

    def cpp_param(self, direction, kind, d):
        k = d['kind']
        if direction != 'in':
            return f'{d["store"]} &' if k not in ('Decimal', 'DateTime', 'Object', 'ObjectArray', 'Enum') else None
        if k == 'Object':
            return f'const {self.q(d["type"].cls)} &'
        if k == 'ObjectArray':
            return f'const {d["store"]} &'
        if k == 'Enum':
            return f'{self.q(kind)} '
        if k in ('Decimal', 'DateTime'):
            return f'const soap::{k} &'
        if k in ('Int', 'Long', 'Short', 'Byte', 'Boolean'):
            return f'{d["store"]} '
        return f'const {d["store"]} &'

    def interface(self, iface, hdr, src):
        name = iface['name']
        opts = iface['opts']
        style = {'document': 'Document', 'rpc': 'RpcEncoded', 'get': 'HttpGet', 'post': 'HttpPost'}[opts['style']]
        arrays = opts.get('arrays', '@').lstrip('@') or None
        ns = self.ns_uri(iface['alias'], iface['where'])
        action = opts.get('action', '').replace('%ns%', ns)
        ret = opts.get('return', 'Result')
        methods, ops_info, msgs = [], [], []
        for opname, params, result, where in iface['ops']:
            in_members, out_members, sig, body_in, body_out = [], [], [], [], []
            for direction, kind, pname in params:
                d = self.describe(kind, None, where, arrays)
                m = Member(pname, kind, False)
                pns = self.param_ns(iface, kind, d)
                cp = self.cpp_param(direction, kind, d)
                if cp is None:
                    fail(where, f'{direction} parameters of kind {kind} are not supported')
                sig.append(f'{cp}{cname(pname)}')
                if direction in ('in', 'var'):
                    in_members.append((m, d, pns))
                    if d['kind'] in ('Object', 'ObjectArray'):
                        body_in.append(f'    in.m_{pname} = &{cname(pname)};')
                    elif d['kind'] == 'Enum':
                        body_in.append(f'    in.m_{pname} = int({cname(pname)});')
                    elif d['kind'] in ('Decimal', 'DateTime'):
                        body_in.append(f'    in.m_{pname} = std::make_unique<soap::{d["kind"]}>({cname(pname)});')
                    else:
                        body_in.append(f'    in.m_{pname} = {cname(pname)};')
                if direction in ('var', 'out'):
                    out_members.append((m, d, pns))
                    body_out.append(f'    {cname(pname)} = std::move(out.m_{pname});')
            has_result = result != 'nothing'
            rtype = 'void'
            if has_result:
                d = self.describe(result, None, where, arrays)
                rname = opname + 'Result' if ret == 'Result' else 'return'
                out_members.insert(0, (Member('result', result, False, xml=rname), d, self.result_ns(iface)))
                if d['kind'] == 'Object':
                    rtype = f'std::unique_ptr<{self.q(d["type"].cls)}>'
                    body_out.append(f'    return {rtype}(static_cast<{self.q(d["type"].cls)} *>(out.m_result.release()));')
                elif d['kind'] == 'Enum':
                    rtype = self.q(result)
                    body_out.append(f'    return {rtype}(out.m_result);')
                else:
                    rtype = d['store']
                    body_out.append('    return std::move(out.m_result);')
            for suffix, members, by_ref in (('In', in_members, True), ('Out', out_members, False)):
                cls = f'{name}_{opname}_{suffix}'
                msgs.append(f'struct {cls} : soap::Remotable\n{{')
                msgs.append(f'    static const soap::TypeInfo &staticTypeInfo();')
                msgs.append(f'    const soap::TypeInfo &typeInfo() const override {{ return staticTypeInfo(); }}')
                props = []
                for m, d, pns in members:
                    ref = by_ref and d['kind'] in ('Object', 'ObjectArray')
                    store = d['store']
                    if ref:
                        store = 'const soap::Remotable *' if d['kind'] == 'Object' else 'const soap::ObjectArrayBase *'

                    init = ' = 0' if d['kind'] in ('Int', 'Long', 'Short', 'Byte', 'Enum') else (' = false' if d['kind'] == 'Boolean' else '')
                    if ref:
                        init = ' = nullptr'
                    msgs.append(f'    {store} m_{m.name}{init};')
                    msgs.append(f'    static void *f_{m.name}(soap::Remotable *o) {{ return &static_cast<{cls} *>(o)->m_{m.name}; }}')
                    props.append('        ' + self.prop_info(cls, m, d, pns, ref) + ',')
                msgs.append('};')
                src.append(f'const soap::TypeInfo &{cls}::staticTypeInfo()\n{{')
                if props:
                    src.append('    static const soap::PropertyInfo properties[] = {')
                    src.extend(props)
                    src.append('    };')
                xml = opname if suffix == 'In' else opname + 'Response'
                src.append(f'    static const soap::TypeInfo info{{"{cls}", "{xml}", "{ns}", nullptr, '
                           f'{"properties" if props else "nullptr"}, {len(props)}, '
                           f'[]() -> std::unique_ptr<soap::Remotable> {{ return std::make_unique<{cls}>(); }}}};')
                src.append('    return info;\n}\n')
            index = len(ops_info)
            pinfo = ', '.join(f'{{"{p}", soap::Direction::{dr.capitalize()}}}' for dr, _, p in params)
            ops_info.append((opname, has_result, (opname + 'Result' if ret == 'Result' else 'return') if has_result else '', pinfo, len(params)))
            methods.append((opname, rtype, sig, body_in, body_out, index))

        hdr.extend(msgs)
        hdr.append(f'\nclass {name}\n{{\npublic:')
        hdr.append(f'    {name}(soap::Transport &transport, const QString &endpoint);')
        hdr.append('    static const soap::InterfaceInfo &info();')
        for opname, rtype, sig, *_ in methods:
            hdr.append(f'    {rtype} {opname}({", ".join(sig)});')
        hdr.append('\nprivate:\n    soap::Client m_client;\n};\n')

        for i, (opname, has_result, rname, pinfo, count) in enumerate(ops_info):
            src.append(f'static const soap::ParameterInfo params_{name}_{opname}[] = {{{pinfo or "{nullptr, soap::Direction::In}"}}};')
        src.append(f'const soap::InterfaceInfo &{name}::info()\n{{')
        src.append('    static const soap::OperationInfo operations[] = {')
        for opname, has_result, rname, pinfo, count in ops_info:
            src.append(f'        {{"{opname}", &{name}_{opname}_In::staticTypeInfo(), &{name}_{opname}_Out::staticTypeInfo(), '
                       f'{"true" if has_result else "false"}, "{rname}", params_{name}_{opname}, {count}}},')
        src.append('    };')
        src.append(f'    static const soap::InterfaceInfo info{{"{name}", "{self.unit}", "{ns}", "{opts.get("encoding", "")}", '
                   f'"{action}", soap::Style::{style}, operations, {len(ops_info)}}};')
        src.append('    return info;\n}\n')
        src.append(f'{name}::{name}(soap::Transport &transport, const QString &endpoint)\n'
                   f'    : m_client(info(), transport, endpoint)\n{{}}\n')
        for opname, rtype, sig, body_in, body_out, index in methods:
            src.append(f'{rtype} {name}::{opname}({", ".join(sig)})\n{{')
            src.append(f'    {name}_{opname}_In in;')
            src.extend(body_in)
            src.append(f'    {name}_{opname}_Out out;')
            src.append(f'    m_client.call(info().operations[{index}], in, out);')
            src.extend(body_out)
            src.append('}\n')

    def write(self, out_dir, source):
        hdr = ['// Written by gen_contracts.py from ' + source + '; do not edit.', '#pragma once', '',
               '#include "soap/Remotable.h"', '#include "soap/Registry.h"', '#include "soap/Transport.h"', '',
               f'namespace {self.cpp_ns} {{', '',
               f'// Registers the unit\'s interfaces, contracts, arrays and enumerations (once).',
               'void registerUnit(soap::Registry &registry);', '']
        src = [f'// Written by gen_contracts.py from {source}; do not edit.', f'#include "{self.unit}.h"', '',
               f'namespace {self.cpp_ns} {{', '']
        for e, (alias, members) in self.fam.enums.items():
            hdr.append(f'enum class {e} {{ {", ".join(members)} }};')
            src.append(f'static const char *const enumMembers_{e}[] = {{{", ".join(chr(34) + m + chr(34) for m in members)}}};')
            src.append(f'static const soap::EnumInfo enum_{e}{{"{e}", "{self.ns_uri(alias)}", enumMembers_{e}, {len(members)}}};')
        hdr.append('')
        for t in self.fam.types:
            hdr.append(f'class {t.cls};')
        hdr.append('')
        # Bases before derived classes.
        done, ordered = set(), []

        visiting = set()

        def visit(t):
            if t.cls in done or t.cls in visiting:
                return
            visiting.add(t.cls)
            if t.base:
                visit(self.type_of(t.base, t.where))
            for m in t.members:
                d = self.describe(m.kind, m.item, t.where, self.arrays_alias_for_types() or None)
                if 'type' in d:
                    visit(d['type'])
            done.add(t.cls)
            ordered.append(t)
        for t in self.fam.types:
            visit(t)
        for t in ordered:
            self.contract_header(t, hdr)
            self.contract_source(t, src)
        for iface in self.fam.interfaces:
            self.interface(iface, hdr, src)
        # Array types, registered with their item types.
        arrays = {}
        alias_arrays = self.arrays_alias_for_types() or None
        for t in self.fam.types:
            for m in t.members:
                d = self.describe(m.kind, m.item, t.where, alias_arrays)
                if 'arrayType' in d:
                    arrays.setdefault((d['itemns'], d['arrayType']), d)
        for iface in self.fam.interfaces:
            a = iface['opts'].get('arrays', '@').lstrip('@') or None
            for opname, params, result, where in iface['ops']:
                for kind in [p[1] for p in params] + ([result] if result != 'nothing' else []):
                    d = self.describe(kind, None, where, a)
                    if 'arrayType' in d:
                        arrays.setdefault((d['itemns'], d['arrayType']), d)
        src.append('void registerUnit(soap::Registry &registry)\n{')
        src.append(f'    registry.registerUnit(QStringLiteral("{self.unit}"), [](soap::Registry &r) {{')
        for iface in self.fam.interfaces:
            src.append(f'        r.addInterface({iface["name"]}::info());')
        for e in self.fam.enums:
            src.append(f'        r.addEnum(enum_{e});')
        for t in self.fam.types:
            src.append(f'        r.addType({t.cls}::staticTypeInfo());')
        for i, ((alias, name), d) in enumerate(sorted(arrays.items(), key=lambda x: (x[0][0] or '', x[0][1]))):
            item_type = f'&{self.q(d["type"].cls)}::staticTypeInfo()' if 'type' in d else 'nullptr'
            src.append(f'        static const soap::TypeInfo array{i}{{"{name}", "{name}", "{self.ns_uri(alias or "")}", '
                       f'nullptr, nullptr, 0, nullptr, true, soap::Kind::{d["kind"].replace("Array", "") if d["kind"] != "ObjectArray" else "Object"}, '
                       f'{item_type}, "{d["item"]}"}};')
            src.append(f'        r.addType(array{i});')
        src.append('    });\n}\n')
        hdr.append(f'}} // namespace {self.cpp_ns}')
        src.append(f'}} // namespace {self.cpp_ns}')
        (out_dir / f'{self.unit}.h').write_text('\n'.join(hdr) + '\n', encoding='utf-8')
        (out_dir / f'{self.unit}.cpp').write_text('\n'.join(src) + '\n', encoding='utf-8')


def main():
    descriptor, out_dir = Path(sys.argv[1]), Path(sys.argv[2])
    out_dir.mkdir(parents=True, exist_ok=True)
    fam = parse(descriptor)
    fam.ns.setdefault('', '')
    for unit in fam.units:
        Generator(fam, unit).write(out_dir, descriptor.name)


if __name__ == '__main__':
    main()
