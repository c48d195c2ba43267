<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>TF_Notify</name>
    <message>
        <location filename="../src/notify/Notificacoes.cpp" line="+98"/>
        <source>É Necessário Informar uma Mensagem para a Entidade: </source>
        <translation>Es Necesario Informar un Mensaje para la Entidad: </translation>
    </message>
    <message>
        <location line="+2"/>
        <source>É Necessário Informar o Remetente para a Entidade: </source>
        <translation>Es Necesario Informar el Remitente para la Entidad: </translation>
    </message>
    <message>
        <location line="+2"/>
        <source>É Necessário Informar o Assunto para a Entidade: </source>
        <translation>Es Necesario Informar el Asunto para la Entidad: </translation>
    </message>
    <message>
        <location line="+2"/>
        <source>É Necessário informar o Email para a Entidade: </source>
        <translation>Es Necesario informar el Email para la Entidad: </translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Email Inválido para a Entidade: </source>
        <translation>Email Inválido para la Entidad: </translation>
    </message>
    <message>
        <location filename="../src/notify/U_Notify.cpp" line="+272"/>
        <source>Notificação</source>
        <translation>Notificación</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+2"/>
        <source>&amp;Enviar</source>
        <translation>&amp;Enviar</translation>
    </message>
    <message>
        <location line="-1"/>
        <source>Enviar Notificação</source>
        <translation>Enviar Notificación</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Remetente</source>
        <translation>Remitente</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Destinatários</source>
        <translation>Destinatarios</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Adicionar um e-mail cadastrado da entidade</source>
        <translation>Agregar un e-mail registrado de la entidad</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Selecionar Todos</source>
        <translation>Seleccionar Todos</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Desmarcar Todos</source>
        <translation>Desmarcar Todos</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Inverter Seleção</source>
        <translation>Invertir Selección</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Assunto</source>
        <translation>Asunto</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Selecionar o Assunto</source>
        <translation>Seleccionar el Asunto</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Mensagem</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Anexo</source>
        <translation>Adjunto</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+232"/>
        <source>Anexar Arquivo</source>
        <translation>Adjuntar Archivo</translation>
    </message>
    <message>
        <location line="-231"/>
        <source>Remover Anexo</source>
        <translation>Quitar Adjunto</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Arquivo</source>
        <translation>Archivo</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Tamanho</source>
        <translation>Tamaño</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Razão Social</source>
        <translation>Razón Social</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>e-mail</source>
        <translation>e-mail</translation>
    </message>
    <message>
        <location line="+183"/>
        <source>ATENÇÃO: O Arquivo &quot; %1&quot; já foi anexado. Por favor verifique.</source>
        <translation>ATENCIÓN: El Archivo &quot; %1&quot; ya fue adjuntado. Por favor verifique.</translation>
    </message>
    <message>
        <location line="+43"/>
        <source>Todos os arquivos (*)</source>
        <translation>Todos los archivos (*)</translation>
    </message>
    <message>
        <location line="+115"/>
        <source>O assunto, o remetente e os destinatários não podem conter quebras de linha.</source>
        <translation>El asunto, el remitente y los destinatarios no pueden contener saltos de línea.</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Não foi possível ler o arquivo &quot;%1&quot;: %2</source>
        <translation>No fue posible leer el archivo &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Erro ao gerar Anexo Notificação. Erro: </source>
        <translation>Error al generar Adjunto de la Notificación. Error: </translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Erro ao gerar Notificação. Erro: </source>
        <translation>Error al generar Notificación. Error: </translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Deseja Enviar as Notificações?</source>
        <translation>¿Desea Enviar las Notificaciones?</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>ATENÇÃO! Não existe(m) destinatário(s) selecionado(s). Por favor verifique.</source>
        <translation>¡ATENCIÓN! No existe(n) destinatario(s) seleccionado(s). Por favor verifique.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Notificações Geradas com Sucesso!</source>
        <translation>¡Notificaciones Generadas con Éxito!</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Erro: </source>
        <translation>Error: </translation>
    </message>
</context>
</TS>
