<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>TF_PesquisaBase</name>
    <message>
        <location filename="../src/framework/search/C_PesquisaBase.cpp" line="88"/>
        <source>Pesquisa </source>
        <translation>Search </translation>
    </message>
    <message>
        <location filename="../src/framework/search/C_PesquisaBase.cpp" line="89"/>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location filename="../src/framework/search/C_PesquisaBase.cpp" line="90"/>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <location filename="../src/framework/search/C_PesquisaBase.cpp" line="91"/>
        <source>&amp;Tabela</source>
        <translation>&amp;Table</translation>
    </message>
    <message>
        <location filename="../src/framework/search/C_PesquisaBase.cpp" line="92"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../src/framework/search/C_PesquisaBase.cpp" line="93"/>
        <source>Cancela</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../src/framework/search/C_PesquisaBase.cpp" line="94"/>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Search</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaColuna</name>
    <message>
        <location filename="../src/framework/search/C_PesquisaBase.cpp" line="203"/>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Upper case</translation>
    </message>
    <message>
        <location filename="../src/framework/search/C_PesquisaBase.cpp" line="204"/>
        <source>Mi&amp;núsculas</source>
        <translation>&amp;Lower case</translation>
    </message>
    <message>
        <location filename="../src/framework/search/C_PesquisaBase.cpp" line="205"/>
        <source>&amp;Idêntico</source>
        <translation>&amp;Exact</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal</name>
    <message>
        <location filename="../src/framework/search/C_PesquisaGlobal.cpp" line="57"/>
        <source>Modo de Pesquisa:</source>
        <translation>Search mode:</translation>
    </message>
    <message>
        <location filename="../src/framework/search/C_PesquisaGlobal.cpp" line="58"/>
        <source>Conteúdo</source>
        <translation>Content</translation>
    </message>
    <message>
        <location filename="../src/framework/search/C_PesquisaGlobal.cpp" line="59"/>
        <source>Considera o conteúdo do campo para executar a pesquisa</source>
        <translation>Searches the content of the field</translation>
    </message>
    <message>
        <location filename="../src/framework/search/C_PesquisaGlobal.cpp" line="60"/>
        <source>Iniciado por</source>
        <translation>Starting with</translation>
    </message>
    <message>
        <location filename="../src/framework/search/C_PesquisaGlobal.cpp" line="61"/>
        <source>Considera o início do campo para executar a pesquisa</source>
        <translation>Searches the beginning of the field</translation>
    </message>
    <message>
        <location filename="../src/framework/search/C_PesquisaGlobal.cpp" line="62"/>
        <source>Finalizado por</source>
        <translation>Ending with</translation>
    </message>
    <message>
        <location filename="../src/framework/search/C_PesquisaGlobal.cpp" line="63"/>
        <source>Considera o final do campo para executar a pesquisa</source>
        <translation>Searches the end of the field</translation>
    </message>
    <message>
        <location filename="../src/framework/search/C_PesquisaGlobal.cpp" line="64"/>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <location filename="../src/framework/search/C_PesquisaGlobal.cpp" line="65"/>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <location filename="../src/framework/search/C_PesquisaGlobal.cpp" line="151"/>
        <source>Erro no filtro!</source>
        <translation>Error in the filter!</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal2</name>
    <message>
        <location filename="../src/framework/search/C_PesquisaGlobal2.cpp" line="22"/>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Search</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5</name>
    <message>
        <location filename="../src/framework/search/C_PesquisaGlobal5.cpp" line="27"/>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <location filename="../src/framework/search/C_PesquisaGlobal5.cpp" line="28"/>
        <source>Localiza um registro</source>
        <translation>Finds a record</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5Report</name>
    <message>
        <location filename="../src/framework/search/C_PesquisaGlobal5Report.cpp" line="77"/>
        <source>Ativos</source>
        <translation>Active</translation>
    </message>
    <message>
        <location filename="../src/framework/search/C_PesquisaGlobal5Report.cpp" line="78"/>
        <source>Inativos</source>
        <translation>Inactive</translation>
    </message>
    <message>
        <location filename="../src/framework/search/C_PesquisaGlobal5Report.cpp" line="79"/>
        <source>Selecionar Todos</source>
        <translation>Select all</translation>
    </message>
    <message>
        <location filename="../src/framework/search/C_PesquisaGlobal5Report.cpp" line="80"/>
        <source>Desmarcar Todos</source>
        <translation>Unmark all</translation>
    </message>
    <message>
        <location filename="../src/framework/search/C_PesquisaGlobal5Report.cpp" line="81"/>
        <source>Inverter Seleção</source>
        <translation>Invert selection</translation>
    </message>
    <message>
        <location filename="../src/framework/search/C_PesquisaGlobal5Report.cpp" line="235"/>
        <source>Informe uma das situações, &quot;Ativo&quot; ou &quot;Inativo&quot; !</source>
        <translation>Choose one of the states, &quot;Active&quot; or &quot;Inactive&quot;!</translation>
    </message>
</context>
</TS>
