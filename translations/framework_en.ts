<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>TF_Consult_Form5</name>
    <message>
        <location filename="../src/framework/C_Form5.cpp" line="53"/>
        <source>&amp;Localizar</source>
        <translation>&amp;Locate</translation>
    </message>
    <message>
        <location filename="../src/framework/C_Form5.cpp" line="54"/>
        <source>Localiza um registro</source>
        <translation>Locates a record</translation>
    </message>
    <message>
        <location filename="../src/framework/C_Form5.cpp" line="55"/>
        <source>&amp;Detalhes</source>
        <translation>&amp;Details</translation>
    </message>
    <message>
        <location filename="../src/framework/C_Form5.cpp" line="56"/>
        <source>Exibir detalhes do item selecionado</source>
        <translation>Show the details of the selected item</translation>
    </message>
    <message>
        <location filename="../src/framework/C_Form5.cpp" line="57"/>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <location filename="../src/framework/C_Form5.cpp" line="58"/>
        <source>Imprimir os dados da consulta</source>
        <translation>Print the query data</translation>
    </message>
    <message>
        <location filename="../src/framework/C_Form5.cpp" line="59"/>
        <source>&amp;Gráfico</source>
        <translation>C&amp;hart</translation>
    </message>
</context>
<context>
    <name>TF_DetailGrid2</name>
    <message>
        <location filename="../src/framework/C_DetailGrid.cpp" line="449"/>
        <location filename="../src/framework/C_DetailGrid.cpp" line="455"/>
        <source>&amp;Novo</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <location filename="../src/framework/C_DetailGrid.cpp" line="450"/>
        <source>Grava e insere um novo registro</source>
        <translation>Saves and inserts a new record</translation>
    </message>
    <message>
        <location filename="../src/framework/C_DetailGrid.cpp" line="451"/>
        <location filename="../src/framework/C_DetailGrid.cpp" line="456"/>
        <source>&amp;Grava</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <location filename="../src/framework/C_DetailGrid.cpp" line="452"/>
        <source>Grava e fecha a tela</source>
        <translation>Saves and closes the window</translation>
    </message>
    <message>
        <location filename="../src/framework/C_DetailGrid.cpp" line="453"/>
        <location filename="../src/framework/C_DetailGrid.cpp" line="457"/>
        <source>&amp;Sair</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <location filename="../src/framework/C_DetailGrid.cpp" line="454"/>
        <source>Fechar a tela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <location filename="../src/framework/C_DetailGrid.cpp" line="458"/>
        <source>&amp;Adiciona</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <location filename="../src/framework/C_DetailGrid.cpp" line="459"/>
        <source>&amp;Modifica</source>
        <translation>&amp;Modify</translation>
    </message>
    <message>
        <location filename="../src/framework/C_DetailGrid.cpp" line="460"/>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <location filename="../src/framework/C_DetailGrid.h" line="115"/>
        <source>Deseja excluir registro?</source>
        <translation>Do you want to delete the record?</translation>
    </message>
    <message>
        <location filename="../src/framework/C_DetailGrid.h" line="118"/>
        <source>Dados alterados. Deseja gravar o registro?</source>
        <translation>The data has been changed. Do you want to save the record?</translation>
    </message>
</context>
<context>
    <name>TF_DetailGrid5</name>
    <message>
        <location filename="../src/framework/C_DetailGrid.cpp" line="481"/>
        <location filename="../src/framework/C_DetailGrid.cpp" line="487"/>
        <source>&amp;Novo</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <location filename="../src/framework/C_DetailGrid.cpp" line="482"/>
        <source>Gravar e inserir um registro</source>
        <translation>Save and insert a record</translation>
    </message>
    <message>
        <location filename="../src/framework/C_DetailGrid.cpp" line="483"/>
        <location filename="../src/framework/C_DetailGrid.cpp" line="488"/>
        <source>&amp;Grava</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <location filename="../src/framework/C_DetailGrid.cpp" line="484"/>
        <source>Gravar e fechar a tela</source>
        <translation>Save and close the window</translation>
    </message>
    <message>
        <location filename="../src/framework/C_DetailGrid.cpp" line="485"/>
        <location filename="../src/framework/C_DetailGrid.cpp" line="489"/>
        <source>&amp;Sair</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <location filename="../src/framework/C_DetailGrid.cpp" line="486"/>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <location filename="../src/framework/C_DetailGrid.cpp" line="490"/>
        <source>&amp;Adiciona</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <location filename="../src/framework/C_DetailGrid.cpp" line="491"/>
        <source>&amp;Modifica</source>
        <translation>&amp;Modify</translation>
    </message>
    <message>
        <location filename="../src/framework/C_DetailGrid.cpp" line="492"/>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <location filename="../src/framework/C_DetailGrid.h" line="132"/>
        <source>Deseja excluir registro?</source>
        <translation>Do you want to delete the record?</translation>
    </message>
    <message>
        <location filename="../src/framework/C_DetailGrid.h" line="133"/>
        <source>Dados alterados. Deseja gravar o registro?</source>
        <translation>The data has been changed. Do you want to save the record?</translation>
    </message>
</context>
<context>
    <name>TF_EntryGrid2</name>
    <message>
        <location filename="../src/framework/C_EntryGrid.cpp" line="78"/>
        <location filename="../src/framework/C_EntryGrid.cpp" line="90"/>
        <source>&amp;Novo</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid.cpp" line="79"/>
        <source>Cria um novo registro</source>
        <translation>Creates a new record</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid.cpp" line="80"/>
        <location filename="../src/framework/C_EntryGrid.cpp" line="116"/>
        <source>&amp;Visualiza</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid.cpp" line="80"/>
        <location filename="../src/framework/C_EntryGrid.cpp" line="116"/>
        <source>&amp;Altera</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid.cpp" line="81"/>
        <source>Altera o registro corrente</source>
        <translation>Edits the current record</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid.cpp" line="82"/>
        <location filename="../src/framework/C_EntryGrid.cpp" line="92"/>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid.cpp" line="83"/>
        <source>Exclui o registro corrente</source>
        <translation>Deletes the current record</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid.cpp" line="84"/>
        <location filename="../src/framework/C_EntryGrid.cpp" line="93"/>
        <source>&amp;Filtro</source>
        <translation>&amp;Filter</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid.cpp" line="85"/>
        <source>Filtra os dados</source>
        <translation>Filters the data</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid.cpp" line="86"/>
        <location filename="../src/framework/C_EntryGrid.cpp" line="94"/>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid.cpp" line="87"/>
        <source>Imprime relatório de conferência</source>
        <translation>Prints the verification report</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid.cpp" line="88"/>
        <location filename="../src/framework/C_EntryGrid.cpp" line="95"/>
        <source>&amp;Sair</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid.cpp" line="89"/>
        <source>Fechar a tela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid.cpp" line="96"/>
        <source>Permissões</source>
        <translation>Permissions</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid.cpp" line="144"/>
        <source>Listagem </source>
        <translation>Listing </translation>
    </message>
</context>
<context>
    <name>TF_EntryGrid5</name>
    <message>
        <location filename="../src/framework/C_EntryGrid.cpp" line="318"/>
        <location filename="../src/framework/C_EntryGrid.cpp" line="333"/>
        <source>&amp;Novo</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid.cpp" line="319"/>
        <source>Cria um novo registro</source>
        <translation>Creates a new record</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid.cpp" line="320"/>
        <location filename="../src/framework/C_EntryGrid.cpp" line="350"/>
        <source>&amp;Visualiza</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid.cpp" line="320"/>
        <location filename="../src/framework/C_EntryGrid.cpp" line="350"/>
        <source>&amp;Altera</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid.cpp" line="321"/>
        <source>Altera o registro corrente</source>
        <translation>Edits the current record</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid.cpp" line="322"/>
        <location filename="../src/framework/C_EntryGrid.cpp" line="335"/>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid.cpp" line="323"/>
        <source>Exclui o registro corrente</source>
        <translation>Deletes the current record</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid.cpp" line="324"/>
        <location filename="../src/framework/C_EntryGrid.cpp" line="336"/>
        <source>&amp;Filtro</source>
        <translation>&amp;Filter</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid.cpp" line="325"/>
        <source>Filtra os dados</source>
        <translation>Filters the data</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid.cpp" line="326"/>
        <source>&amp;Localiza</source>
        <translation>&amp;Locate</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid.cpp" line="327"/>
        <source>Localiza um registro</source>
        <translation>Locates a record</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid.cpp" line="328"/>
        <source>&amp;Pesquisa</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid.cpp" line="329"/>
        <location filename="../src/framework/C_EntryGrid.cpp" line="337"/>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid.cpp" line="330"/>
        <source>Imprime relatório de conferência</source>
        <translation>Prints the verification report</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid.cpp" line="331"/>
        <location filename="../src/framework/C_EntryGrid.cpp" line="338"/>
        <source>&amp;Sair</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid.cpp" line="332"/>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid.h"/>
        <source>Listagem </source>
        <translation>Listing </translation>
    </message>
</context>
<context>
    <name>TF_Single_Form</name>
    <message>
        <location filename="../src/framework/C_Global_Form.cpp" line="352"/>
        <source>&amp;Sair</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <location filename="../src/framework/C_Global_Form.cpp" line="353"/>
        <source>Cerra la pantalla</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <location filename="../src/framework/C_Global_Form.cpp" line="354"/>
        <source>&amp;Salir</source>
        <translation>&amp;Close</translation>
    </message>
</context>
<context>
    <name>TF_Single_Form5</name>
    <message>
        <location filename="../src/framework/C_Form5.cpp" line="28"/>
        <location filename="../src/framework/C_Form5.cpp" line="30"/>
        <source>&amp;Sair</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <location filename="../src/framework/C_Form5.cpp" line="29"/>
        <source>Fechar a tela</source>
        <translation>Close the window</translation>
    </message>
</context>
<context>
    <name>korva</name>
    <message>
        <location filename="../src/framework/C_EntryGrid.h" line="93"/>
        <source>Listagem </source>
        <translation>Listing </translation>
    </message>
</context>
<context>
    <name>korva::Dialogs</name>
    <message>
        <source>Informação</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Atenção</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Confirmação</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>&amp;Cancelar</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
</context>
</TS>
