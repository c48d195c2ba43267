<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>TF_Consult_Form5</name>
    <message>
        <location filename="../src/framework/C_Form5.cpp" line="53"/>
        <source>&amp;Localizar</source>
        <translation>&amp;Localizar</translation>
    </message>
    <message>
        <location filename="../src/framework/C_Form5.cpp" line="54"/>
        <source>Localiza um registro</source>
        <translation>Localiza un registro</translation>
    </message>
    <message>
        <location filename="../src/framework/C_Form5.cpp" line="55"/>
        <source>&amp;Detalhes</source>
        <translation>&amp;Detalles</translation>
    </message>
    <message>
        <location filename="../src/framework/C_Form5.cpp" line="56"/>
        <source>Exibir detalhes do item selecionado</source>
        <translation>Mostrar los detalles del ítem seleccionado</translation>
    </message>
    <message>
        <location filename="../src/framework/C_Form5.cpp" line="57"/>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <location filename="../src/framework/C_Form5.cpp" line="58"/>
        <source>Imprimir os dados da consulta</source>
        <translation>Imprimir los datos de la consulta</translation>
    </message>
    <message>
        <location filename="../src/framework/C_Form5.cpp" line="59"/>
        <source>&amp;Gráfico</source>
        <translation>&amp;Gráfico</translation>
    </message>
</context>
<context>
    <name>TF_DetailGrid2</name>
    <message>
        <location filename="../src/framework/C_DetailGrid.cpp" line="449"/>
        <location filename="../src/framework/C_DetailGrid.cpp" line="455"/>
        <source>&amp;Novo</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <location filename="../src/framework/C_DetailGrid.cpp" line="450"/>
        <source>Grava e insere um novo registro</source>
        <translation>Graba e inserta un nuevo registro</translation>
    </message>
    <message>
        <location filename="../src/framework/C_DetailGrid.cpp" line="451"/>
        <location filename="../src/framework/C_DetailGrid.cpp" line="456"/>
        <source>&amp;Grava</source>
        <translation>&amp;Graba</translation>
    </message>
    <message>
        <location filename="../src/framework/C_DetailGrid.cpp" line="452"/>
        <source>Grava e fecha a tela</source>
        <translation>Graba y cierra la pantalla</translation>
    </message>
    <message>
        <location filename="../src/framework/C_DetailGrid.cpp" line="453"/>
        <location filename="../src/framework/C_DetailGrid.cpp" line="457"/>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <location filename="../src/framework/C_DetailGrid.cpp" line="454"/>
        <source>Fechar a tela</source>
        <translation>Cerrar la pantalla</translation>
    </message>
    <message>
        <location filename="../src/framework/C_DetailGrid.cpp" line="458"/>
        <source>&amp;Adiciona</source>
        <translation>&amp;Agrega</translation>
    </message>
    <message>
        <location filename="../src/framework/C_DetailGrid.cpp" line="459"/>
        <source>&amp;Modifica</source>
        <translation>&amp;Modifica</translation>
    </message>
    <message>
        <location filename="../src/framework/C_DetailGrid.cpp" line="460"/>
        <source>&amp;Exclui</source>
        <translation>&amp;Elimina</translation>
    </message>
    <message>
        <location filename="../src/framework/C_DetailGrid.h" line="115"/>
        <source>Deseja excluir registro?</source>
        <translation>¿Desea eliminar el registro?</translation>
    </message>
    <message>
        <location filename="../src/framework/C_DetailGrid.h" line="118"/>
        <source>Dados alterados. Deseja gravar o registro?</source>
        <translation>Datos modificados. ¿Desea grabar el registro?</translation>
    </message>
</context>
<context>
    <name>TF_DetailGrid5</name>
    <message>
        <location filename="../src/framework/C_DetailGrid.cpp" line="481"/>
        <location filename="../src/framework/C_DetailGrid.cpp" line="487"/>
        <source>&amp;Novo</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <location filename="../src/framework/C_DetailGrid.cpp" line="482"/>
        <source>Gravar e inserir um registro</source>
        <translation>Grabar e insertar un registro</translation>
    </message>
    <message>
        <location filename="../src/framework/C_DetailGrid.cpp" line="483"/>
        <location filename="../src/framework/C_DetailGrid.cpp" line="488"/>
        <source>&amp;Grava</source>
        <translation>&amp;Graba</translation>
    </message>
    <message>
        <location filename="../src/framework/C_DetailGrid.cpp" line="484"/>
        <source>Gravar e fechar a tela</source>
        <translation>Grabar y cerrar la pantalla</translation>
    </message>
    <message>
        <location filename="../src/framework/C_DetailGrid.cpp" line="485"/>
        <location filename="../src/framework/C_DetailGrid.cpp" line="489"/>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <location filename="../src/framework/C_DetailGrid.cpp" line="486"/>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
    </message>
    <message>
        <location filename="../src/framework/C_DetailGrid.cpp" line="490"/>
        <source>&amp;Adiciona</source>
        <translation>&amp;Agrega</translation>
    </message>
    <message>
        <location filename="../src/framework/C_DetailGrid.cpp" line="491"/>
        <source>&amp;Modifica</source>
        <translation>&amp;Modifica</translation>
    </message>
    <message>
        <location filename="../src/framework/C_DetailGrid.cpp" line="492"/>
        <source>&amp;Exclui</source>
        <translation>&amp;Elimina</translation>
    </message>
    <message>
        <location filename="../src/framework/C_DetailGrid.h" line="132"/>
        <source>Deseja excluir registro?</source>
        <translation>¿Desea eliminar el registro?</translation>
    </message>
    <message>
        <location filename="../src/framework/C_DetailGrid.h" line="133"/>
        <source>Dados alterados. Deseja gravar o registro?</source>
        <translation>Datos modificados. ¿Desea grabar el registro?</translation>
    </message>
</context>
<context>
    <name>TF_EntryGrid2</name>
    <message>
        <location filename="../src/framework/C_EntryGrid.cpp" line="78"/>
        <location filename="../src/framework/C_EntryGrid.cpp" line="90"/>
        <source>&amp;Novo</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid.cpp" line="79"/>
        <source>Cria um novo registro</source>
        <translation>Crea un nuevo registro</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid.cpp" line="80"/>
        <location filename="../src/framework/C_EntryGrid.cpp" line="116"/>
        <source>&amp;Visualiza</source>
        <translation>&amp;Visualiza</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid.cpp" line="80"/>
        <location filename="../src/framework/C_EntryGrid.cpp" line="116"/>
        <source>&amp;Altera</source>
        <translation>&amp;Modifica</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid.cpp" line="81"/>
        <source>Altera o registro corrente</source>
        <translation>Modifica el registro actual</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid.cpp" line="82"/>
        <location filename="../src/framework/C_EntryGrid.cpp" line="92"/>
        <source>&amp;Exclui</source>
        <translation>&amp;Elimina</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid.cpp" line="83"/>
        <source>Exclui o registro corrente</source>
        <translation>Elimina el registro actual</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid.cpp" line="84"/>
        <location filename="../src/framework/C_EntryGrid.cpp" line="93"/>
        <source>&amp;Filtro</source>
        <translation>&amp;Filtro</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid.cpp" line="85"/>
        <source>Filtra os dados</source>
        <translation>Filtra los datos</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid.cpp" line="86"/>
        <location filename="../src/framework/C_EntryGrid.cpp" line="94"/>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid.cpp" line="87"/>
        <source>Imprime relatório de conferência</source>
        <translation>Imprime el informe de verificación</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid.cpp" line="88"/>
        <location filename="../src/framework/C_EntryGrid.cpp" line="95"/>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid.cpp" line="89"/>
        <source>Fechar a tela</source>
        <translation>Cerrar la pantalla</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid.cpp" line="96"/>
        <source>Permissões</source>
        <translation>Permisos</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid.cpp" line="144"/>
        <source>Listagem </source>
        <translation>Listado </translation>
    </message>
</context>
<context>
    <name>TF_EntryGrid5</name>
    <message>
        <location filename="../src/framework/C_EntryGrid.cpp" line="318"/>
        <location filename="../src/framework/C_EntryGrid.cpp" line="333"/>
        <source>&amp;Novo</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid.cpp" line="319"/>
        <source>Cria um novo registro</source>
        <translation>Crea un nuevo registro</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid.cpp" line="320"/>
        <location filename="../src/framework/C_EntryGrid.cpp" line="350"/>
        <source>&amp;Visualiza</source>
        <translation>&amp;Visualiza</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid.cpp" line="320"/>
        <location filename="../src/framework/C_EntryGrid.cpp" line="350"/>
        <source>&amp;Altera</source>
        <translation>&amp;Modifica</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid.cpp" line="321"/>
        <source>Altera o registro corrente</source>
        <translation>Modifica el registro actual</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid.cpp" line="322"/>
        <location filename="../src/framework/C_EntryGrid.cpp" line="335"/>
        <source>&amp;Exclui</source>
        <translation>&amp;Elimina</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid.cpp" line="323"/>
        <source>Exclui o registro corrente</source>
        <translation>Elimina el registro actual</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid.cpp" line="324"/>
        <location filename="../src/framework/C_EntryGrid.cpp" line="336"/>
        <source>&amp;Filtro</source>
        <translation>&amp;Filtro</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid.cpp" line="325"/>
        <source>Filtra os dados</source>
        <translation>Filtra los datos</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid.cpp" line="326"/>
        <source>&amp;Localiza</source>
        <translation>&amp;Localiza</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid.cpp" line="327"/>
        <source>Localiza um registro</source>
        <translation>Localiza un registro</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid.cpp" line="328"/>
        <source>&amp;Pesquisa</source>
        <translation>&amp;Busca</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid.cpp" line="329"/>
        <location filename="../src/framework/C_EntryGrid.cpp" line="337"/>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid.cpp" line="330"/>
        <source>Imprime relatório de conferência</source>
        <translation>Imprime el informe de verificación</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid.cpp" line="331"/>
        <location filename="../src/framework/C_EntryGrid.cpp" line="338"/>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid.cpp" line="332"/>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
    </message>
    <message>
        <location filename="../src/framework/C_EntryGrid.h"/>
        <source>Listagem </source>
        <translation>Listado </translation>
    </message>
</context>
<context>
    <name>TF_Single_Form</name>
    <message>
        <location filename="../src/framework/C_Global_Form.cpp" line="352"/>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <location filename="../src/framework/C_Global_Form.cpp" line="353"/>
        <source>Cerra la pantalla</source>
        <translation>Cierra la pantalla</translation>
    </message>
    <message>
        <location filename="../src/framework/C_Global_Form.cpp" line="354"/>
        <source>&amp;Salir</source>
        <translation>&amp;Salir</translation>
    </message>
</context>
<context>
    <name>TF_Single_Form5</name>
    <message>
        <location filename="../src/framework/C_Form5.cpp" line="28"/>
        <location filename="../src/framework/C_Form5.cpp" line="30"/>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <location filename="../src/framework/C_Form5.cpp" line="29"/>
        <source>Fechar a tela</source>
        <translation>Cerrar la pantalla</translation>
    </message>
</context>
<context>
    <name>korva</name>
    <message>
        <location filename="../src/framework/C_EntryGrid.h" line="93"/>
        <source>Listagem </source>
        <translation>Listado </translation>
    </message>
</context>
<context>
    <name>korva::Dialogs</name>
    <message>
        <source>Informação</source>
        <translation>Información</translation>
    </message>
    <message>
        <source>Atenção</source>
        <translation>Atención</translation>
    </message>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Confirmação</source>
        <translation>Confirmación</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Sí</translation>
    </message>
    <message>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>&amp;Cancelar</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancelar</translation>
    </message>
</context>
</TS>
