#!/usr/bin/python3
"""SOAP services on the loopback address for the client's tests, built with
python3-spyne, on a free port printed as "PORT <n>" once listening.

  /cargas   the cargo service (document/literal): nested contracts, arrays,
            optional members left out, a fault on request
  /atm      the cargo-insurance service (RPC style)
  /sivira   the delivery-tracking service's plain HTTP POST binding
  /bad/...  answers that are wrong on purpose (see BAD below)
"""

import logging
import sys
import threading
import time
from socketserver import ThreadingMixIn
from wsgiref.simple_server import WSGIServer, WSGIRequestHandler, make_server

from spyne import Application, ComplexModel, ServiceBase, rpc
from spyne.error import Fault
from spyne.model.complex import Array
from spyne.model.primitive import Boolean, Decimal, Integer32, Unicode
from spyne.protocol.soap import Soap11
from spyne.server.wsgi import WsgiApplication
from spyne.util.xml import get_object_as_xml
from lxml import etree
from urllib.parse import parse_qs

TEMPURI = 'http://tempuri.org/'
DC = 'http://schemas.datacontract.org/2004/07/'
SGT = DC + 'SGT.WebService'
WS = DC + 'Dominio.ObjetosDeValor.WebService'
CARGA = DC + 'Dominio.ObjetosDeValor.WebService.Carga'
SIVIRA = 'http://sivira.example/SiviraFullWebService'


class Pessoa(ComplexModel):
    __namespace__ = DC + 'Dominio.ObjetosDeValor.Embarcador.Pessoas'


class Protocolos(ComplexModel):
    __namespace__ = CARGA
    _type_info = [
        ('Destinatario', Pessoa),
        ('ParametroIdentificacaoCliente', Unicode),
        ('RastreamentoPedido', Unicode),
        ('Remetente', Pessoa),
        ('protocoloIntegracaoCarga', Integer32),
        ('protocoloIntegracaoPedido', Integer32),
    ]


class PaginacaoOfProtocolosVQbIXuKl(ComplexModel):
    __namespace__ = WS
    _type_info = [
        ('Itens', Array(Protocolos)),
        ('NumeroTotalDeRegistro', Integer32),
    ]


def retorno_of(name, carried):
    return type(name, (ComplexModel,), {
        '__namespace__': SGT,
        '_type_info': [
            ('CodigoMensagem', Integer32),
            ('DataRetorno', Unicode),
            ('Mensagem', Unicode),
            ('Objeto', carried),
            ('Status', Boolean),
        ]})


RetornoOfPagina = retorno_of('RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU', PaginacaoOfProtocolosVQbIXuKl)
RetornoOfint = retorno_of('RetornoOfint', Integer32)
RetornoOfboolean = retorno_of('RetornoOfboolean', Boolean)


class Cargas(ServiceBase):
    @rpc(Integer32, Integer32, Unicode, Unicode, _returns=RetornoOfPagina,
         _out_variable_name='BuscarCargasPendentesIntegracaoResult')
    def BuscarCargasPendentesIntegracao(ctx, inicio, limite, codigoIntegracaoTipoOperacao, codigoIntegracaoFilial):
        itens = []
        for n in range(inicio, inicio + limite):
            p = Protocolos(protocoloIntegracaoCarga=n, Remetente=Pessoa())
            if n % 2 == 0:
                # Members the answer leaves out stay unassigned on the client.
                p.protocoloIntegracaoPedido = n * 10
                p.ParametroIdentificacaoCliente = f'{codigoIntegracaoTipoOperacao}/{codigoIntegracaoFilial}'
            itens.append(p)
        pagina = PaginacaoOfProtocolosVQbIXuKl(Itens=itens, NumeroTotalDeRegistro=1000)
        return RetornoOfPagina(CodigoMensagem=0, DataRetorno='17/12/2026 08:00:00', Mensagem='ok',
                               Objeto=pagina, Status=True)

    @rpc(Array(Integer32, member_name='int'), _returns=RetornoOfint, _out_variable_name='AgruparCargasResult')
    def AgruparCargas(ctx, ProtocoloCargas):
        return RetornoOfint(Objeto=sum(ProtocoloCargas or []), Status=True)

    @rpc(Integer32, Integer32, Unicode, Integer32, Unicode, Unicode, Decimal, _returns=RetornoOfboolean,
         _out_variable_name='AverbarCargaResult')
    def AverbarCarga(ctx, protocoloIntegracaoCarga, codigoBooking, numeroBooking, codigoOrdemServico,
                     numeroOrgemServico, forma, novoValorMercadoria):
        if numeroBooking == 'falha':
            raise Fault(faultcode='Server.Averbacao', faultstring='Carga sem apólice',
                        detail={'protocolo': str(protocoloIntegracaoCarga)})
        return RetornoOfboolean(Status=True, Mensagem=f'{forma} {novoValorMercadoria}', Objeto=True)


class Atm(ServiceBase):
    @rpc(Unicode, Unicode, Unicode, Unicode, _returns=Unicode)
    def averbaCTe(ctx, usuario, senha, codatm, xmlCTe):
        return f'averbado {codatm} ({len(xmlCTe or "")} caracteres) para {usuario}'


class Retorno(ComplexModel):
    __namespace__ = SIVIRA
    _type_info = [('Id', Integer32), ('Mensagem', Unicode), ('Identificador', Unicode)]


class StatusVeiculo(ComplexModel):
    __namespace__ = SIVIRA
    _type_info = [('Placa', Unicode), ('Status', Unicode), ('CodigoStatus', Integer32)]


def autenticar(Login, Senha):
    if Senha != 'segredo':
        return Retorno(Mensagem='senha inválida')  # no Id: a required element missing
    return Retorno(Id=7, Mensagem=f'bem-vindo, {Login}')


def retornar_status_veiculo(Login, Senha, Placa):
    return StatusVeiculo(Placa=Placa, Status='Em viagem', CodigoStatus=3)


SIVIRA_OPERATIONS = {'Autenticar': (autenticar, Retorno), 'RetornarStatusVeiculo': (retornar_status_veiculo, StatusVeiculo)}


def sivira(environ, start_response):
    """The HTTP POST binding: form fields in, the result type's element out, no envelope."""
    operation = environ['PATH_INFO'].strip('/')
    if environ['REQUEST_METHOD'] != 'POST' or operation not in SIVIRA_OPERATIONS:
        start_response('404 Not Found', [('Content-Type', 'text/plain')])
        return [b'no such operation']
    form = parse_qs(environ['wsgi.input'].read(int(environ.get('CONTENT_LENGTH') or 0)).decode('utf-8'))
    function, cls = SIVIRA_OPERATIONS[operation]
    result = function(**{k: v[0] for k, v in form.items()})
    data = etree.tostring(get_object_as_xml(result, cls, cls.__name__), xml_declaration=True, encoding='utf-8')
    start_response('200 OK', [('Content-Type', 'text/xml; charset=utf-8'), ('Content-Length', str(len(data)))])
    return [data]


def soap_app(service, tns):
    return WsgiApplication(Application([service], tns=tns, in_protocol=Soap11(), out_protocol=Soap11()))


ENVELOPE = ('<?xml version="1.0" encoding="utf-8"?>'
            '<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body>{}</s:Body></s:Envelope>')
FAULT = ENVELOPE.format('<s:Fault><faultcode>s:Client</faultcode><faultstring>Protocolo inválido</faultstring>'
                        '</s:Fault>')
GOOD_RESULT = ('<AgruparCargasResponse xmlns="http://tempuri.org/"><AgruparCargasResult>'
               '<Objeto xmlns="' + SGT + '">{}</Objeto><Status xmlns="' + SGT + '">true</Status>'
               '</AgruparCargasResult></AgruparCargasResponse>')


def bad(environ, start_response):
    """/bad/<case>: answers to AgruparCargas that are wrong in one way each."""
    case = environ['PATH_INFO'].rsplit('/', 1)[-1]
    environ['wsgi.input'].read(int(environ.get('CONTENT_LENGTH') or 0))
    status, body = '200 OK', ''
    if case == 'malformed':
        body = ENVELOPE.format(GOOD_RESULT.format('5')).replace('</s:Body>', '')
    elif case == 'namespace':
        body = ENVELOPE.format(GOOD_RESULT.format('5').replace('http://tempuri.org/', 'http://outro.example/'))
    elif case == 'missing':
        # Sivira's Autenticar answer without its required Id, as a SOAP answer would carry it.
        body = ('<Retorno xmlns="' + SIVIRA + '"><Mensagem>sem id</Mensagem></Retorno>')
    elif case == 'fault500':
        status, body = '500 Internal Server Error', FAULT
    elif case == 'plain500':
        status, body = '500 Internal Server Error', 'Internal Server Error'
    elif case == 'big':
        # About 10 MB in one answer: a long text in the result.
        body = ENVELOPE.format(GOOD_RESULT.format('5').replace(
            '<Status', '<Mensagem xmlns="' + SGT + '">' + 'x' * (10 * 1024 * 1024) + '</Mensagem><Status'))
    elif case == 'stall':
        time.sleep(30)
        body = ENVELOPE.format(GOOD_RESULT.format('5'))
    else:
        status, body = '404 Not Found', 'no such case'
    data = body.encode('utf-8')
    start_response(status, [('Content-Type', 'text/xml; charset=utf-8'), ('Content-Length', str(len(data)))])
    return [data]


APPS = {
    'cargas': soap_app(Cargas, TEMPURI),
    'atm': soap_app(Atm, 'urn:ATMWebSvr'),
    'sivira': sivira,
    'bad': bad,
}


def dispatch(environ, start_response):
    path = environ.get('PATH_INFO', '/').lstrip('/')
    first, _, rest = path.partition('/')
    app = APPS.get(first)
    if app is None:
        start_response('404 Not Found', [('Content-Type', 'text/plain')])
        return [b'not found']
    environ['SCRIPT_NAME'] = '/' + first
    environ['PATH_INFO'] = '/' + rest
    return app(environ, start_response)


class Quiet(WSGIRequestHandler):
    def log_message(self, *args):
        pass


class ThreadingServer(ThreadingMixIn, WSGIServer):
    daemon_threads = True


def main():
    # A fault raised on purpose is not news: spyne would print its traceback.
    logging.getLogger('spyne').setLevel(logging.CRITICAL)
    server = make_server('127.0.0.1', 0, dispatch, server_class=ThreadingServer, handler_class=Quiet)
    print(f'PORT {server.server_port}', flush=True)
    # The test holds our standard input; when it goes, so does the server.
    threading.Thread(target=lambda: (sys.stdin.read(), server.shutdown()), daemon=True).start()
    server.serve_forever()


if __name__ == '__main__':
    main()
