<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>TF_Erro</name>
    <message>
        <location filename="../src/session/erro/U_Erro.cpp" line="30"/>
        <location filename="../src/session/erro/U_Erro.cpp" line="108"/>
        <source>Mensagem</source>
        <translation>Message</translation>
    </message>
    <message>
        <location filename="../src/session/erro/U_Erro.cpp" line="49"/>
        <location filename="../src/session/erro/U_Erro.cpp" line="109"/>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location filename="../src/session/erro/U_Erro.cpp" line="56"/>
        <location filename="../src/session/erro/U_Erro.cpp" line="110"/>
        <source>Copiar informações técnicas</source>
        <translation>Copy technical details</translation>
    </message>
    <message>
        <location filename="../src/session/erro/U_Erro.cpp" line="58"/>
        <location filename="../src/session/erro/U_Erro.cpp" line="111"/>
        <source>Fechar</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <location filename="../src/session/erro/U_Erro.cpp" line="291"/>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <location filename="../src/session/erro/U_Erro.cpp" line="292"/>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <location filename="../src/session/erro/U_Erro.cpp" line="293"/>
        <source>Chave</source>
        <translation>Key</translation>
    </message>
    <message>
        <location filename="../src/session/erro/U_Erro.cpp" line="294"/>
        <source>Espécie</source>
        <translation>Type</translation>
    </message>
    <message>
        <location filename="../src/session/erro/U_Erro.cpp" line="295"/>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <location filename="../src/session/erro/U_Erro.cpp" line="296"/>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <location filename="../src/session/erro/U_Erro.cpp" line="315"/>
        <source>Inconsistências Contábeis</source>
        <translation>Accounting Inconsistencies</translation>
    </message>
    <message>
        <location filename="../src/session/erro/U_Erro.cpp" line="316"/>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <location filename="../src/session/erro/U_Erro.cpp" line="317"/>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
</context>
</TS>
