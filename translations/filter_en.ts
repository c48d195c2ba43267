<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>TF_FiltroGlobal</name>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="179"/>
        <source>Filtro</source>
        <translation>Filter</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="180"/>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="181"/>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="182"/>
        <source>Critério de Seleção</source>
        <translation>Selection Criterion</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="183"/>
        <source>Classificação</source>
        <translation>Sorting</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="184"/>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="186"/>
        <source>Campos disponíveis</source>
        <translation>Available fields</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="185"/>
        <source>Critério</source>
        <translation>Criterion</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="187"/>
        <source>Classificar por</source>
        <translation>Sort by</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="188"/>
        <source>Operadores</source>
        <translation>Operators</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="189"/>
        <source>&amp;Limpar</source>
        <translation>&amp;Clear</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="190"/>
        <source>&amp;Restaurar</source>
        <translation>&amp;Restore</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="191"/>
        <source>&amp;Adiciona &gt;&gt;</source>
        <translation>&amp;Add &gt;&gt;</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="192"/>
        <source>&lt;&lt; &amp;Remove</source>
        <translation>&lt;&lt; &amp;Remove</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="193"/>
        <source>Decrescente</source>
        <translation>Descending</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="194"/>
        <source>Igual</source>
        <translation>Equal</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="195"/>
        <source>Valor igual a</source>
        <translation>Value equal to</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="196"/>
        <source>Diferente</source>
        <translation>Different</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="197"/>
        <source>Diferente de</source>
        <translation>Different from</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="198"/>
        <source>Menor</source>
        <translation>Less</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="199"/>
        <source>Menor que</source>
        <translation>Less than</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="200"/>
        <source>Maior</source>
        <translation>Greater</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="201"/>
        <source>Maior que</source>
        <translation>Greater than</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="202"/>
        <source>Menor ou Igual</source>
        <translation>Less or equal</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="203"/>
        <source>Menor ou igual a</source>
        <translation>Less than or equal to</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="204"/>
        <source>Maior ou Igual</source>
        <translation>Greater or equal</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="205"/>
        <source>Maior ou igual a</source>
        <translation>Greater than or equal to</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="206"/>
        <source>Iniciado por</source>
        <translation>Starting with</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="207"/>
        <source>Contendo</source>
        <translation>Containing</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="208"/>
        <source>Finalizado por</source>
        <translation>Ending with</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="209"/>
        <source>Período</source>
        <translation>Period</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="210"/>
        <source>Abre Parênteses</source>
        <translation>Open parenthesis</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="211"/>
        <source>Fecha Parênteses</source>
        <translation>Close parenthesis</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="212"/>
        <source>E</source>
        <translation>AND</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="213"/>
        <source>OU</source>
        <translation>OR</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="236"/>
        <source>Data Inválida!</source>
        <translation>Invalid date!</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="236"/>
        <source>Estilo válido : DD/MM/AAAA</source>
        <translation>Valid style : DD/MM/YYYY</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="246"/>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="278"/>
        <source>Selecione um campo disponível!</source>
        <translation>Select an available field!</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="258"/>
        <source>Nenhum campo foi selecionado !</source>
        <translation>No field was selected!</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="281"/>
        <source>Valor Inicial</source>
        <translation>Initial value</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="284"/>
        <source>Valor Final</source>
        <translation>Final value</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="384"/>
        <source>Erro no filtro!</source>
        <translation>Error in the filter!</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal.cpp" line="385"/>
        <source>Verifique se o CRITÉRIO DE SELEÇÃO não possui erros.</source>
        <translation>Check the SELECTION CRITERION for errors.</translation>
    </message>
</context>
<context>
    <name>TF_FiltroGlobal2</name>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal2.cpp" line="145"/>
        <source>Filtro</source>
        <translation>Filter</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal2.cpp" line="146"/>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal2.cpp" line="147"/>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal2.cpp" line="148"/>
        <source>Critério de Seleção</source>
        <translation>Selection Criterion</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal2.cpp" line="149"/>
        <source>Campo</source>
        <translation>Field</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal2.cpp" line="150"/>
        <source>Operador</source>
        <translation>Operator</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal2.cpp" line="151"/>
        <source>Valor</source>
        <translation>Value</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal2.cpp" line="397"/>
        <source>Data Inválida!</source>
        <translation>Invalid date!</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal2.cpp" line="397"/>
        <source>Formato válido : DD/MM/AAAA</source>
        <translation>Valid format : DD/MM/YYYY</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal2.cpp" line="418"/>
        <source>Erro no Critério de Seleção!</source>
        <translation>Error in the selection criterion!</translation>
    </message>
</context>
<context>
    <name>TFilter</name>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal2.cpp" line="443"/>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal2.cpp" line="444"/>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <location filename="../src/framework/filter/C_FiltroGlobal2.cpp" line="445"/>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
</TS>
