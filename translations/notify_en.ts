<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>TF_Notify</name>
    <message>
        <location filename="../src/notify/Notificacoes.cpp" line="+98"/>
        <source>É Necessário Informar uma Mensagem para a Entidade: </source>
        <translation>A Message Must Be Given for the Entity: </translation>
    </message>
    <message>
        <location line="+2"/>
        <source>É Necessário Informar o Remetente para a Entidade: </source>
        <translation>The Sender Must Be Given for the Entity: </translation>
    </message>
    <message>
        <location line="+2"/>
        <source>É Necessário Informar o Assunto para a Entidade: </source>
        <translation>The Subject Must Be Given for the Entity: </translation>
    </message>
    <message>
        <location line="+2"/>
        <source>É Necessário informar o Email para a Entidade: </source>
        <translation>The Email Must Be Given for the Entity: </translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Email Inválido para a Entidade: </source>
        <translation>Invalid Email for the Entity: </translation>
    </message>
    <message>
        <location filename="../src/notify/U_Notify.cpp" line="+272"/>
        <source>Notificação</source>
        <translation>Notification</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+2"/>
        <source>&amp;Enviar</source>
        <translation>&amp;Send</translation>
    </message>
    <message>
        <location line="-1"/>
        <source>Enviar Notificação</source>
        <translation>Send Notification</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Remetente</source>
        <translation>Sender</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Destinatários</source>
        <translation>Recipients</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Adicionar um e-mail cadastrado da entidade</source>
        <translation>Add a registered e-mail of the entity</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Selecionar Todos</source>
        <translation>Select All</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Desmarcar Todos</source>
        <translation>Unselect All</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Inverter Seleção</source>
        <translation>Invert Selection</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Assunto</source>
        <translation>Subject</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Selecionar o Assunto</source>
        <translation>Select the Subject</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Mensagem</source>
        <translation>Message</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Anexo</source>
        <translation>Attachment</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+232"/>
        <source>Anexar Arquivo</source>
        <translation>Attach File</translation>
    </message>
    <message>
        <location line="-231"/>
        <source>Remover Anexo</source>
        <translation>Remove Attachment</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Arquivo</source>
        <translation>File</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Tamanho</source>
        <translation>Size</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Razão Social</source>
        <translation>Company Name</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>e-mail</source>
        <translation>e-mail</translation>
    </message>
    <message>
        <location line="+183"/>
        <source>ATENÇÃO: O Arquivo &quot; %1&quot; já foi anexado. Por favor verifique.</source>
        <translation>ATTENTION: The File &quot; %1&quot; has already been attached. Please check.</translation>
    </message>
    <message>
        <location line="+43"/>
        <source>Todos os arquivos (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <location line="+115"/>
        <source>O assunto, o remetente e os destinatários não podem conter quebras de linha.</source>
        <translation>The subject, the sender and the recipients cannot contain line breaks.</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Não foi possível ler o arquivo &quot;%1&quot;: %2</source>
        <translation>Could not read the file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Erro ao gerar Anexo Notificação. Erro: </source>
        <translation>Error generating Notification Attachment. Error: </translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Erro ao gerar Notificação. Erro: </source>
        <translation>Error generating Notification. Error: </translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Deseja Enviar as Notificações?</source>
        <translation>Do you want to Send the Notifications?</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>ATENÇÃO! Não existe(m) destinatário(s) selecionado(s). Por favor verifique.</source>
        <translation>ATTENTION! There is no selected recipient. Please check.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Notificações Geradas com Sucesso!</source>
        <translation>Notifications Generated Successfully!</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Erro: </source>
        <translation>Error: </translation>
    </message>
</context>
</TS>
