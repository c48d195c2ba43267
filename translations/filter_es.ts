<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>TF_FiltroGlobal</name>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="179"/>
        <source>Filtro</source>
        <translation>Filtro</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="180"/>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="181"/>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancela</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="182"/>
        <source>Critério de Seleção</source>
        <translation>Criterio de Selección</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="183"/>
        <source>Classificação</source>
        <translation>Ordenación</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="184"/>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="186"/>
        <source>Campos disponíveis</source>
        <translation>Campos disponibles</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="185"/>
        <source>Critério</source>
        <translation>Criterio</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="187"/>
        <source>Classificar por</source>
        <translation>Ordenar por</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="188"/>
        <source>Operadores</source>
        <translation>Operadores</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="189"/>
        <source>&amp;Limpar</source>
        <translation>&amp;Limpiar</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="190"/>
        <source>&amp;Restaurar</source>
        <translation>&amp;Restaurar</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="191"/>
        <source>&amp;Adiciona &gt;&gt;</source>
        <translation>&amp;Agrega &gt;&gt;</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="192"/>
        <source>&lt;&lt; &amp;Remove</source>
        <translation>&lt;&lt; &amp;Quita</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="193"/>
        <source>Decrescente</source>
        <translation>Descendente</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="194"/>
        <source>Igual</source>
        <translation>Igual</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="195"/>
        <source>Valor igual a</source>
        <translation>Valor igual a</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="196"/>
        <source>Diferente</source>
        <translation>Diferente</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="197"/>
        <source>Diferente de</source>
        <translation>Diferente de</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="198"/>
        <source>Menor</source>
        <translation>Menor</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="199"/>
        <source>Menor que</source>
        <translation>Menor que</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="200"/>
        <source>Maior</source>
        <translation>Mayor</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="201"/>
        <source>Maior que</source>
        <translation>Mayor que</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="202"/>
        <source>Menor ou Igual</source>
        <translation>Menor o igual</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="203"/>
        <source>Menor ou igual a</source>
        <translation>Menor o igual a</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="204"/>
        <source>Maior ou Igual</source>
        <translation>Mayor o igual</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="205"/>
        <source>Maior ou igual a</source>
        <translation>Mayor o igual a</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="206"/>
        <source>Iniciado por</source>
        <translation>Iniciado por</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="207"/>
        <source>Contendo</source>
        <translation>Conteniendo</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="208"/>
        <source>Finalizado por</source>
        <translation>Terminado en</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="209"/>
        <source>Período</source>
        <translation>Período</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="210"/>
        <source>Abre Parênteses</source>
        <translation>Abre paréntesis</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="211"/>
        <source>Fecha Parênteses</source>
        <translation>Cierra paréntesis</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="212"/>
        <source>E</source>
        <translation>Y</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="213"/>
        <source>OU</source>
        <translation>O</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="236"/>
        <source>Data Inválida!</source>
        <translation>¡Fecha inválida!</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="236"/>
        <source>Estilo válido : DD/MM/AAAA</source>
        <translation>Estilo válido : DD/MM/AAAA</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="246"/>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="278"/>
        <source>Selecione um campo disponível!</source>
        <translation>¡Seleccione un campo disponible!</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="258"/>
        <source>Nenhum campo foi selecionado !</source>
        <translation>¡Ningún campo fue seleccionado!</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="281"/>
        <source>Valor Inicial</source>
        <translation>Valor inicial</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="284"/>
        <source>Valor Final</source>
        <translation>Valor final</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="384"/>
        <source>Erro no filtro!</source>
        <translation>¡Error en el filtro!</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="385"/>
        <source>Verifique se o CRITÉRIO DE SELEÇÃO não possui erros.</source>
        <translation>Verifique si el CRITERIO DE SELECCIÓN no tiene errores.</translation>
    </message>
</context>
<context>
    <name>TF_FiltroGlobal2</name>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal2.cpp" line="145"/>
        <source>Filtro</source>
        <translation>Filtro</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal2.cpp" line="146"/>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal2.cpp" line="147"/>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancela</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal2.cpp" line="148"/>
        <source>Critério de Seleção</source>
        <translation>Criterio de Selección</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal2.cpp" line="149"/>
        <source>Campo</source>
        <translation>Campo</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal2.cpp" line="150"/>
        <source>Operador</source>
        <translation>Operador</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal2.cpp" line="151"/>
        <source>Valor</source>
        <translation>Valor</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal2.cpp" line="397"/>
        <source>Data Inválida!</source>
        <translation>¡Fecha inválida!</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal2.cpp" line="397"/>
        <source>Formato válido : DD/MM/AAAA</source>
        <translation>Formato válido : DD/MM/AAAA</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal2.cpp" line="418"/>
        <source>Erro no Critério de Seleção!</source>
        <translation>¡Error en el Criterio de Selección!</translation>
    </message>
</context>
<context>
    <name>TFilter</name>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal2.cpp" line="443"/>
        <source>Filter</source>
        <translation>Filtro</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal2.cpp" line="444"/>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal2.cpp" line="445"/>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancela</translation>
    </message>
</context>
</TS>
